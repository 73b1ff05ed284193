#pragma once
// A window's bounds as the saved window positions read and write them.

#include "core/FormBounds.h"
#include "platform/widgets/Form.h"

namespace tw::ui {

class TFormPlacement : public core::TFormBounds {
 public:
  explicit TFormPlacement(plat::TCustomForm& form) : form_(form) {}

  int GetTop() const override { return form_.Top(); }
  int GetLeft() const override { return form_.Left(); }
  int GetHeight() const override { return form_.Height(); }
  int GetWidth() const override { return form_.Width(); }
  void SetTop(int value) override { form_.SetTop(value); }
  void SetLeft(int value) override { form_.SetLeft(value); }
  void SetHeight(int value) override { form_.SetHeight(value); }
  void SetWidth(int value) override { form_.SetWidth(value); }

 private:
  plat::TCustomForm& form_;
};

// Places the form from the per-user value of that name when "SaveWindowPositions" is on and the
// value exists (the form then keeps its designed position); otherwise the form is centred on the
// screen. Answers whether the saved bounds were applied.
bool LoadFormPlacement(plat::TCustomForm& form, const char* valueName);
// Writes the form's bounds to the per-user value of that name when "SaveWindowPositions" is on.
void SaveFormPlacement(plat::TCustomForm& form, const char* valueName);

}  // namespace tw::ui
