#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"

namespace tw::plat {

TCustomForm::TCustomForm() { SetVisible(false); }

bool TCustomForm::ComputeShowing() const {
  if (Parent() != nullptr) return TWinControl::ComputeShowing();
  return Visible();
}

void TCustomForm::ShowingChanged() {
  if (Showing()) {
    minimized_ = false;
    CallEvent(OnShow, this);
  } else {
    CallEvent(OnHide, this);
  }
}

void TCustomForm::Close() {
  TWeakRef<TCustomForm> self(this);
  bool canClose = true;
  if (!CallEvent(OnCloseQuery, this, canClose) || !canClose || !self) return;
  TCloseAction action = TCloseAction::caHide;
  if (!CallEvent(OnClose, this, action) || !self) return;
  switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: minimized_ = true; break;
    case TCloseAction::caFree:
      Hide();
      if (self) Application().Release(this);
      break;
  }
}

}  // namespace tw::plat
