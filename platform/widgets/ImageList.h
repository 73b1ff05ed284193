#pragma once
// Image lists: numbered pictures for nodes, items and state marks, known by their descriptions.

#include <string>
#include <vector>

#include "platform/widgets/Component.h"

namespace tw::plat {

class TImageList : public TComponent {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  int Count() const { return static_cast<int>(images_.size()); }
  // Adds a picture and answers its index.
  int Add(std::string description) {
    images_.push_back(std::move(description));
    return Count() - 1;
  }
  // The description of image index, or "" when there is none.
  std::string Description(int index) const {
    return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : std::string();
  }
  void Clear() { images_.clear(); }

 private:
  int width_ = 16;
  int height_ = 16;
  std::vector<std::string> images_;
};

}  // namespace tw::plat
