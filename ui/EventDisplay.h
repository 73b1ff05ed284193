#pragma once
// The messages window: shows the lines of the event log while the add-in works and saves them to
// a file. It is the log's one display: its receiver is installed when the window is made and
// removed first when it is freed. Long operations show it at their start (BeginShow) and hide it
// again afterwards (EndShow) unless something went wrong.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"
#include "ui/EventReceiver.h"

namespace tw::ui {

class TEventDisplay : public plat::TForm {
 public:
  // Lays the window out and runs OnCreate; the window is made hidden.
  TEventDisplay();
  ~TEventDisplay() override;

  plat::TButton* CloseButton;
  plat::TButton* SaveLog;
  plat::TMemo* Contents;

  // The distances from the window's edges that resizing keeps, taken from the layout.
  int32_t RightMargin = 0;
  int32_t BottomMargin = 0;
  int32_t ButtonBottom = 0;
  int32_t SaveLogRight = 0;
  std::unique_ptr<TEventReceiver> Receiver;

  // Shows the window in front of the others.
  void ShowAndFront();
  // Remembers whether the window is visible now, then shows it in front.
  void BeginShow(bool& wasVisible);
  // Hides the window again when it was hidden before and the log has neither an error nor a
  // warning since it was last cleared; otherwise leaves it as it is.
  void EndShow(bool wasVisible);
  // Writes the window's lines to the file; a failure is logged as an error, not raised (unless the
  // log raises its errors).
  void SaveToFile(const std::string& fileName);

  // Handlers bound to the window and its controls.
  void OnCreate(plat::TObject* Sender);
  // Hides the window while the add-in is started; frees it otherwise.
  void OnClose(plat::TObject* Sender, plat::TCloseAction& Action);
  // Saves the window's bounds when the user keeps window positions.
  void OnHide(plat::TObject* Sender);
  void FormResize(plat::TObject* Sender);
  // Asks for a file and saves the lines to it.
  void SaveLogClick(plat::TObject* Sender);
  void CloseButtonClick(plat::TObject* Sender);

  static constexpr const char* kPositionValue = "EventsForm";
};

// The messages window from the add-in's first start to its stop, or nullptr; cleared when the
// window is freed.
extern TEventDisplay* theEventDisplay;

}  // namespace tw::ui
