#pragma once
// Placing a designed control on a form: made by the form (which owns it), named, parented and
// given its bounds, as a window's layout lists it.

#include "platform/widgets/Form.h"

namespace tw::ui {

template <class T>
T* AddControl(plat::TForm& form, const char* name, int left, int top, int width, int height) {
  T* control = form.CreateComponent<T>();
  control->SetName(name);
  control->SetParent(&form);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace tw::ui
