#pragma once
// Forms: top-level windows, made hidden and shown modelessly or modally. Closing asks OnCloseQuery
// and OnClose; the default answer of OnClose hides the form (a secondary window of the application).
//
// There is no message loop to wait in: ShowModal shows the form and hands it to the responder of
// the modal-form service (a test or the command-line host acting as the user), and the modal state
// ends when the responder returns. A form shown modally without a responder, or left open by it,
// fails with an exception instead of waiting for ever.

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Control.h"

namespace tw::plat {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;

// Where a form is placed when it is shown the first time: where its bounds say, or in the middle
// of the screen.
enum class TPosition { poDesigned, poScreenCenter };

class TMainMenu;

class TCustomForm : public TWinControl {
 public:
  TCustomForm();

  // The form's menu bar (not owned), or nullptr.
  TMainMenu* Menu() const { return menu_.Get(); }
  void SetMenu(TMainMenu* menu);
  // A key pressed anywhere on the form that the focused control left alone: chooses the menu item
  // whose short cut it is; answers whether one was chosen.
  bool IsShortCut(uint16_t key, TShiftState shift);

  // The control that has the keyboard focus on this form, or nullptr.
  TWinControl* ActiveControl() const { return activeControl_.Get(); }
  void SetActiveControl(TWinControl* control) { activeControl_ = control; }

  // Closes as the title-bar button does: OnCloseQuery may refuse, then OnClose chooses what happens
  // (hide by default; free: the application frees the form once the current handlers have returned).
  // A handler that raises keeps the form open. A modal form's close only ends its modal state
  // (ModalResult becomes mrCancel); its handlers run when ShowModal ends it.
  void Close();
  bool Minimized() const { return minimized_; }
  // Whether the form shows scroll bars when its controls do not fit.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }

  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // Places the form in the middle of the screen.
  void CenterOnScreen();
  // Puts the form in front of the other windows (the screen's front form); a showing form that was
  // not in front is activated.
  void BringToFront();
  // The form becomes the active window (the user comes back to it): it is put in front and raises
  // OnActivate. A top-level form that becomes showing is activated as well.
  void Activate();

  // A user's resize (dragging the form's edges): CanResize may refuse it or change the size; the
  // answer is whether the form took a new size.
  bool UserResize(int width, int height);
  // Whether the form may take the new size; the default asks OnCanResize (allowed without one).
  virtual bool CanResize(int& newWidth, int& newHeight);

  // Shows the form modally and answers its modal result once the responder has closed it. Raises
  // when no responder takes the form, when the responder leaves it open or raises (the form is then
  // hidden again), and when the form is modal already.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  // A modal form's state ends with this result once its responder returns (mrNone: it goes on).
  void SetModalResult(int result) { modalResult_ = result; }

  // Clicks the form's showing, enabled cancel button; false when it has none.
  bool PressCancelButton();

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnResize;
  TNotifyEvent OnActivate;
  TCanResizeEvent OnCanResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  bool ComputeShowing() const override;
  void ShowingChanged() override;
  void Resize() override;

 private:
  // Asks OnCloseQuery and OnClose; answers the action, or caNone when the close was refused.
  TCloseAction QueryClose();

  TWeakRef<TWinControl> activeControl_;
  TWeakRef<TMainMenu> menu_;
  bool minimized_ = false;
  bool autoScroll_ = true;
  TPosition position_ = TPosition::poDesigned;
  bool placed_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
};

class TForm : public TCustomForm {};

// Who acts on the forms shown modally, and the captions of those shown.
class TModalFormService {
 public:
  // Acts on the form as the user would and closes it (OK, Cancel, the title bar, ...).
  using Responder = std::function<void(TCustomForm& form)>;

  // Installs who answers the modal forms (none: each one fails). Answers the one replaced.
  Responder SetResponder(Responder responder);

  const std::vector<std::string>& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  friend class TCustomForm;
  Responder responder_;
  std::vector<std::string> shown_;
};

// The process's modal-form service (the screen all windows of the process share).
TModalFormService& ModalForms();

}  // namespace tw::plat
