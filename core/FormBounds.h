#pragma once
// What the saved window positions need of a window: its bounds.

namespace tw::core {

class TFormBounds {
 public:
  virtual ~TFormBounds() = default;
  virtual int GetTop() const = 0;
  virtual int GetLeft() const = 0;
  virtual int GetHeight() const = 0;
  virtual int GetWidth() const = 0;
  virtual void SetTop(int value) = 0;
  virtual void SetLeft(int value) = 0;
  virtual void SetHeight(int value) = 0;
  virtual void SetWidth(int value) = 0;
};

}  // namespace tw::core
