#pragma once
// Forms: top-level windows, made hidden and shown modelessly. Closing asks OnCloseQuery and OnClose;
// the default answer of OnClose hides the form (a secondary window of the application).

#include <functional>

#include "platform/widgets/Control.h"

namespace tw::plat {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
 public:
  TCustomForm();

  // The control that has the keyboard focus on this form, or nullptr.
  TWinControl* ActiveControl() const { return activeControl_.Get(); }
  void SetActiveControl(TWinControl* control) { activeControl_ = control; }

  // Closes as the title-bar button does: OnCloseQuery may refuse, then OnClose chooses what happens
  // (hide by default; free: the application frees the form once the current handlers have returned).
  // A handler that raises keeps the form open.
  void Close();
  bool Minimized() const { return minimized_; }
  // Whether the form shows scroll bars when its controls do not fit.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  bool ComputeShowing() const override;
  void ShowingChanged() override;

 private:
  TWeakRef<TWinControl> activeControl_;
  bool minimized_ = false;
  bool autoScroll_ = true;
};

class TForm : public TCustomForm {};

}  // namespace tw::plat
