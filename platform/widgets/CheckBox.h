#pragma once
// Check boxes. Every change of Checked raises OnClick, whether a user clicked the box or the
// program set it; setting it to the value it already has raises nothing.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TCheckBox : public TWinControl {
 public:
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // What a user's click does: the opposite value.
  void Toggle() { SetChecked(!checked_); }

 protected:
  void DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DefaultKeyPress(char key) override;

 private:
  bool checked_ = false;
};

}  // namespace tw::plat
