#pragma once
// Status bars: a strip along the bottom of a form that shows one line of text (the simple panel).

#include <string>
#include <utility>

#include "platform/widgets/Control.h"

namespace tw::plat {

class TStatusBar : public TWinControl {
 public:
  // Whether the bar shows one text across its width instead of separate panels.
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple) { simplePanel_ = simple; }
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string text) { simpleText_ = std::move(text); }

 private:
  bool simplePanel_ = false;
  std::string simpleText_;
};

}  // namespace tw::plat
