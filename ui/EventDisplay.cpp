/*
 * Builds the messages window, connects it to the event log, keeps its layout on resizing and saves
 * its lines. The constructor makes the controls and binds the handlers, then OnCreate measures the
 * layout, restores the placement and installs the receiver, through which the log reaches the
 * memo. BeginShow and EndShow enclose a long operation, the flag set by the first being handed to
 * the second. Closing hides or frees the window, and the destructor disconnects the log before the
 * controls go.
 */
#include "ui/EventDisplay.h"

#include <exception>

#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "platform/widgets/OpenDialog.h"
#include "rose/DelphiProjectChooser.h"
#include "ui/FormPlacement.h"
#include "ui/FormLayout.h"
#include "ui/StartedState.h"

namespace tw::ui {

TEventDisplay* theEventDisplay = nullptr;

TEventDisplay::TEventDisplay() {
  SetName("EventDisplay");
  SetBounds(0, 0, 387, 269);
  SetAutoScroll(false);

  CloseButton = AddControl<plat::TButton>(*this, "CloseButton", 302, 214, 75, 25);
  CloseButton->SetCaption("Close");
  // Lets the Escape key act as a click on this button.
  CloseButton->SetCancel(true);
  SaveLog = AddControl<plat::TButton>(*this, "SaveLog", 216, 214, 75, 25);
  SaveLog->SetCaption("Save Log...");
  Contents = AddControl<plat::TMemo>(*this, "Contents", 3, 4, 374, 205);
  Contents->SetReadOnly(true);
  Contents->SetScrollBars(plat::TScrollStyle::ssBoth);
  Contents->SetWordWrap(false);

  // The form's own events and this window's handlers share names: bind through the base class.
  TCustomForm::OnClose = [this](plat::TObject* sender, plat::TCloseAction& action) { OnClose(sender, action); };
  TCustomForm::OnHide = [this](plat::TObject* sender) { OnHide(sender); };
  OnResize = [this](plat::TObject* sender) { FormResize(sender); };
  CloseButton->OnClick = [this](plat::TObject* sender) { CloseButtonClick(sender); };
  SaveLog->OnClick = [this](plat::TObject* sender) { SaveLogClick(sender); };

  // Called last because it reads the positions of the controls made above.
  OnCreate(this);
}

TEventDisplay::~TEventDisplay() {
  // The log must never reach a freed receiver: detach it before anything else goes.
  if (core::theEventLog != nullptr && core::theEventLog->GetDisplay() == Receiver.get()) {
    // Reached only while the log still points at this window's receiver, so a display installed by
    // someone else is left in place.
    core::theEventLog->SetDisplay(nullptr);
  }
  Receiver.reset();
  if (theEventDisplay == this) theEventDisplay = nullptr;
}

void TEventDisplay::OnCreate(plat::TObject*) {
  SetCaption("Tarnwick Messages");
  Contents->Clear();
  // Measured before the saved placement is loaded, while the window still has its designed size.
  // With the layout above the right margin is 387 - (3 + 374) = 10 and the bottom margin 269 - (4
  // + 205) = 60.
  RightMargin = Width() - (Contents->Left() + Contents->Width());
  BottomMargin = Height() - (Contents->Top() + Contents->Height());
  ButtonBottom = Height() - (CloseButton->Top() + CloseButton->Height());
  SaveLogRight = Width() - SaveLog->Left();
  LoadFormPlacement(*this, kPositionValue);
  // Installed last, so that the first line from the log finds the memo ready.
  Receiver = std::make_unique<TEventReceiver>(this);
  if (core::theEventLog != nullptr) core::theEventLog->SetDisplay(Receiver.get());
}

void TEventDisplay::OnClose(plat::TObject*, plat::TCloseAction& Action) {
  Action = AddinStarted() ? plat::TCloseAction::caHide : plat::TCloseAction::caFree;
}

void TEventDisplay::OnHide(plat::TObject*) { SaveFormPlacement(*this, kPositionValue); }

// At a width of 500 the memo becomes 500 - (3 + 10) = 487 wide, Close moves to 500 - (75 + 10) =
// 415 and Save Log to 500 - 171 = 329, so the gap of 11 between the buttons is kept.
void TEventDisplay::FormResize(plat::TObject*) {
  const int w = Width();
  const int h = Height();
  Contents->SetBounds(Contents->Left(), Contents->Top(), w - (Contents->Left() + RightMargin),
                      h - (Contents->Top() + BottomMargin));
  CloseButton->SetBounds(w - (CloseButton->Width() + RightMargin), h - (CloseButton->Height() + ButtonBottom),
                         CloseButton->Width(), CloseButton->Height());
  SaveLog->SetBounds(w - SaveLogRight, h - (SaveLog->Height() + ButtonBottom), SaveLog->Width(), SaveLog->Height());
}

void TEventDisplay::SaveLogClick(plat::TObject*) {
  plat::TSaveDialog* dialog = CreateComponent<plat::TSaveDialog>();
  // The dialog is freed however the save ends; a window freed meanwhile (a close handled while the
  // failure was logged) has freed it already.
  struct FreeDialog {
    plat::TWeakRef<plat::TComponent> owner;
    plat::TComponent* dialog;
    ~FreeDialog() {
      // Removing the dialog hands its ownership back, and the reset then frees it.
      if (plat::TComponent* window = owner.Get()) window->RemoveComponent(dialog).reset();
    }
  } freeDialog{this, dialog};
  dialog->SetTitle("Tarnwick Save Messages");
  dialog->SetOptions({plat::TOpenOption::ofOverwritePrompt, plat::TOpenOption::ofHideReadOnly,
                      plat::TOpenOption::ofPathMustExist});
  dialog->SetInitialDir(rose::TDelphiProjectChooser::GetDefaultDirectory());
  dialog->SetFileName("error.log");
  if (dialog->Execute()) SaveToFile(dialog->FileName());
}

// Hides the window without going through OnClose, so this button never frees it.
void TEventDisplay::CloseButtonClick(plat::TObject*) { Hide(); }

void TEventDisplay::ShowAndFront() {
  Show();
  BringToFront();
}

void TEventDisplay::BeginShow(bool& wasVisible) {
  // Must be read before the window is shown, or EndShow would always be told that it had been
  // visible.
  wasVisible = Visible();
  ShowAndFront();
}

void TEventDisplay::EndShow(bool wasVisible) {
  const bool troubled =
      core::theEventLog != nullptr && (core::theEventLog->HasErrors() || core::theEventLog->HasWarnings());
  if (!wasVisible && !troubled) Hide();
}

void TEventDisplay::SaveToFile(const std::string& fileName) {
  try {
    Contents->SaveToFile(plat::NativePath(fileName));
  } catch (const std::exception& error) {
    // Without a log there is nowhere to report the failure, so it goes on to the caller.
    if (core::theEventLog == nullptr) throw;
    core::theEventLog->Error("exception: " + std::string(error.what()) + "\rwhile saving to log file: " + fileName);
  }
}

}  // namespace tw::ui
