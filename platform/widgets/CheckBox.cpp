/*
 * Turns a left release or a typed space into Toggle; SetChecked stores the new value before Click,
 * so OnClick handlers read the new state.
 */
#include "platform/widgets/CheckBox.h"

namespace tw::plat {

void TCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Click();
}

void TCheckBox::DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    Toggle();
  } else {
    TWinControl::DefaultMouseUp(button, shift, x, y);
  }
}

void TCheckBox::DefaultKeyPress(char key) {
  if (key == ' ') Toggle();
}

}  // namespace tw::plat
