/*
 * Keeps one choice at a time, among sibling buttons or in a group's index, and raises the click
 * only once the new state is stored.
 */
#include "platform/widgets/RadioButtons.h"

#include "platform/widgets/Application.h"

namespace tw::plat {

void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (!checked) return;
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
      // The flag is cleared directly, so siblings lose their check without a click of their own.
      if (sibling != nullptr && sibling != this) sibling->checked_ = false;
    }
  }
  Click();
}

void TRadioButton::DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    SetChecked(true);
  } else {
    TWinControl::DefaultMouseUp(button, shift, x, y);
  }
}

void TRadioButton::DefaultKeyPress(char key) {
  if (key == ' ') SetChecked(true);
}

void TRadioGroup::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // With three items, index 3 becomes -1, and no click follows if nothing was checked before.
  if (index < 0 || index >= ItemCount()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Click();
}

}  // namespace tw::plat
