/*
 * Takes forms from their first showing to their closing, modeless or modal. QueryClose asks the
 * handlers in both cases: Close calls it at once for a modeless form but only records a result for
 * a modal one, and ShowModal calls it after the responder returns. Closing and the modal run hold
 * weak references, because a handler may free the form. The modal-form service supplies the
 * responder and collects the captions of forms shown modally.
 */
#include "platform/widgets/Form.h"

#include <optional>

#include "platform/widgets/DesktopMember.h"
#include "platform/widgets/DesktopShared.h"

#include <utility>

#include "platform/sysutils/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Screen.h"

namespace tw::plat {
namespace {

// Searches depth first in the order of the controls. A cancel button that is hidden or disabled is
// passed over and the search goes on.
TButton* FindCancelButton(const TWinControl& parent) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (auto* button = dynamic_cast<TButton*>(control);
        button != nullptr && button->Cancel() && button->Showing() && button->EffectivelyEnabled()) {
      return button;
    }
    if (auto* inner = dynamic_cast<TWinControl*>(control)) {
      if (TButton* found = FindCancelButton(*inner)) return found;
    }
  }
  return nullptr;
}

std::string FormTitle(const TCustomForm& form) {
  return "\"" + (form.Caption().empty() ? form.Name() : form.Caption()) + "\"";
}

}  // namespace

TCustomForm::TCustomForm() { SetVisible(false); }

bool TCustomForm::ComputeShowing() const {
  // A form placed inside a parent follows the rules of a child control; a top-level one depends on
  // its own visibility alone.
  if (Parent() != nullptr) return TWinControl::ComputeShowing();
  return Visible();
}

void TCustomForm::ShowingChanged() {
  if (Showing()) {
    minimized_ = false;
    // Centring happens at the first showing only. placed_ is set whatever the position, so a form
    // shown again stays where it was moved, and choosing poScreenCenter later has no effect here.
    if (!placed_ && position_ == TPosition::poScreenCenter) CenterOnScreen();
    placed_ = true;
    TWeakRef<TCustomForm> self(this);
    CallEvent(OnShow, this);
    // OnShow may have freed or hidden the form, so both are tested before it is activated.
    if (self && Parent() == nullptr && Showing()) CallEvent(OnActivate, this);
  } else {
    CallEvent(OnHide, this);
  }
}

void TCustomForm::Resize() { CallEvent(OnResize, this); }

void TCustomForm::SetMenu(TMainMenu* menu) { menu_ = menu; }

bool TCustomForm::IsShortCut(uint16_t key, TShiftState shift) {
  TMainMenu* menu = menu_.Get();
  return menu != nullptr && menu->IsShortCut(key, shift);
}

void TCustomForm::CenterOnScreen() {
  // On a screen of 1024 by 768 a form of 400 by 300 goes to left 312, top 234.
  SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::BringToFront() {
  // Must be read before the next line makes this the front form, or OnActivate would not be
  // raised.
  const bool wasFront = Screen().FrontForm() == this;
  Screen().SetFrontForm(this);
  if (!wasFront && Showing()) CallEvent(OnActivate, this);
}

void TCustomForm::Activate() {
  Screen().SetFrontForm(this);
  CallEvent(OnActivate, this);
}

bool TCustomForm::CanResize(int& newWidth, int& newHeight) {
  bool resize = true;
  if (!CallEvent(OnCanResize, this, newWidth, newHeight, resize)) return false;
  return resize;
}

bool TCustomForm::UserResize(int width, int height) {
  if (!CanResize(width, height)) return false;
  // Compares the size after OnCanResize has adjusted it. If a user drags a form of 400 by 300 to
  // 500 by 300 and the handler cuts the width back to 400, nothing changes and the answer is
  // false.
  if (width == Width() && height == Height()) return false;
  SetBounds(Left(), Top(), width, height);
  return true;
}

bool TCustomForm::PressCancelButton() {
  TButton* button = FindCancelButton(*this);
  if (button == nullptr) return false;
  button->Click();
  return true;
}

TCloseAction TCustomForm::QueryClose() {
  TWeakRef<TCustomForm> self(this);
  bool canClose = true;
  // OnClose is asked only once OnCloseQuery has agreed. A form freed by a handler also answers
  // caNone, so that the caller does nothing more with it.
  if (!CallEvent(OnCloseQuery, this, canClose) || !canClose || !self) return TCloseAction::caNone;
  TCloseAction action = TCloseAction::caHide;
  if (!CallEvent(OnClose, this, action) || !self) return TCloseAction::caNone;
  return action;
}

void TCustomForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  TWeakRef<TCustomForm> self(this);
  switch (QueryClose()) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: minimized_ = true; break;
    case TCloseAction::caFree:
      Hide();
      // Hiding raises OnHide, which may already have freed the form.
      if (self) Application().Release(this);
      break;
  }
}

int TCustomForm::ShowModal() {
  if (modal_) throw tw::Exception("Cannot show " + FormTitle(*this) + " modally: it is shown modally already");
  TModalFormService& service = ModalForms();
  // Noted before a responder is looked for, so a form that nobody answers is listed too.
  service.shown_.push_back(Caption());
  TWeakRef<TCustomForm> self(this);
  // Ends the modal state: hidden again, whatever the responder did.
  auto leave = [&] {
    if (!self) return;
    modal_ = false;
    Hide();
  };
  modal_ = true;
  // Reset before Show, so that a result set by an OnShow handler is not lost.
  modalResult_ = mrNone;
  Show();
  BringToFront();
  // An answer a program prepared on the desktop comes before the responder installed here.
  TModalFormService::Responder responder = service.responder_;
  if (std::optional<std::string> answer = DesktopTakeAnswer(TDesktopAnswerKind::ModalForm)) {
    // The answer is copied into the responder, which outlives this block; a prepared empty answer
    // counts as an answer too.
    responder = [control = *answer](TCustomForm& form) { AnswerModalForm(form, control); };
  }
  if (!responder) {
    leave();
    throw tw::Exception("Unexpected modal form " + FormTitle(*this) + ": nobody answers it");
  }
  try {
    responder(*this);
  } catch (...) {
    leave();
    throw;
  }
  if (!self) throw tw::Exception("A modal form was freed while it was shown");
  TCloseAction action = TCloseAction::caNone;
  if (modalResult_ != mrNone) {
    action = QueryClose();
    if (!self) throw tw::Exception("A modal form was freed while it was shown");
    // A close refused by the handlers discards the responder's result, so the form is reported
    // below as left open.
    if (action == TCloseAction::caNone) modalResult_ = mrNone;
  }
  // Comes before the check for a form left open, so the form is hidden whether this call returns
  // or throws.
  leave();
  if (modalResult_ == mrNone) throw tw::Exception("The modal form " + FormTitle(*this) + " was left open");
  if (action == TCloseAction::caFree) Application().Release(this);
  return modalResult_;
}

TModalFormService::Responder TModalFormService::SetResponder(Responder responder) {
  // Returns the old responder, so a caller can put it back later.
  return std::exchange(responder_, std::move(responder));
}

TModalFormService& ModalForms() {
  static TModalFormService service;
  return service;
}

}  // namespace tw::plat
