#pragma once
// Single-line edits. A typed character that OnKeyPress leaves alone is appended to the text (the
// caret stays at the end); Backspace removes the last character; Enter and Escape type nothing.
// A read-only edit types nothing. Every change of the text raises OnChange.

#include <string>

#include "platform/widgets/Control.h"

namespace tw::plat {

class TEdit : public TWinControl {
 public:
  TEdit() { SetColor(clWindow); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  TNotifyEvent OnChange;

 protected:
  void DefaultKeyPress(char key) override;

 private:
  std::string text_;
  bool readOnly_ = false;
};

}  // namespace tw::plat
