#include "addin/ServerWindows.h"

#include <exception>

#include "addin/Server.h"
#include "platform/sysutils/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "ui/DelphiEditorFm.h"
#include "ui/EventDisplay.h"

namespace tw::addin {
namespace {

// The main window until the real one is built: a hidden form captioned "Tarnwick" whose closing
// stops the add-in; its commands fail with a clear message.
class TPlaceholderMainForm : public plat::TForm {
 public:
  TPlaceholderMainForm() {
    SetName("MainForm");
    SetCaption("Tarnwick");
    SetBounds(0, 0, 607, 492);
    OnClose = [this](plat::TObject*, plat::TCloseAction& action) {
      closed = true;
      action = plat::TCloseAction::caFree;
      StopServer();
    };
  }
  bool closed = false;
};

plat::TWeakRef<TPlaceholderMainForm> theMainForm;

[[noreturn]] void NotAvailable(const std::string& command) {
  throw tw::Exception("The main window cannot " + command + " yet");
}

}  // namespace

void CreateWindows() {
  auto* main = plat::Application().CreateForm<TPlaceholderMainForm>();
  theMainForm = main;
  auto* events = main->CreateComponent<ui::TEventDisplay>();
  ui::theEventDisplay = events;
  ui::theDelphiEditorFm = main->CreateComponent<ui::TDelphiEditorFm>();
}

void CloseWindows() {
  std::exception_ptr failure;
  auto step = [&failure](auto&& work) {
    try {
      work();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  step([] {
    ui::TEventDisplay* events = ui::theEventDisplay;
    ui::theEventDisplay = nullptr;
    if (events != nullptr) events->Close();
  });
  step([] {
    ui::TDelphiEditorFm* editor = ui::theDelphiEditorFm;
    ui::theDelphiEditorFm = nullptr;
    if (editor != nullptr) editor->Close();
  });
  step([] {
    TPlaceholderMainForm* main = theMainForm.Get();
    theMainForm = nullptr;
    if (main != nullptr && !main->closed) main->Close();
  });
  if (failure) std::rethrow_exception(failure);
}

bool MainWindowExists() { return static_cast<bool>(theMainForm); }

void ShowMainWindow() {
  if (TPlaceholderMainForm* main = theMainForm.Get()) main->Show();
}

void RefreshAll() { NotAvailable("refresh"); }
void OpenProjectFile(const std::string&) { NotAvailable("open a project"); }
void ForwardEngineerNode(const std::string&) { NotAvailable("update the code"); }
void ReverseEngineerNode(const std::string&) { NotAvailable("update the model"); }
void TServerMenuActions::EditItem(const rose::Item& item, const rose::Item& context) {
  if (ui::theDelphiEditorFm == nullptr) throw tw::Exception("The item editor is not available");
  ui::theDelphiEditorFm->EditItem(item, context);
}

// Without the main window's symbol tree the item opens without a context.
void EditRoseItem(const rose::Item& item) { TServerMenuActions().EditItem(item, rose::Item()); }
void TServerMenuActions::RefreshRoseItem(const rose::Item&, const rose::Item&) { NotAvailable("refresh an item"); }
void TServerMenuActions::EditRoseItem(const rose::Item& item, const rose::Item&) { addin::EditRoseItem(item); }
void TServerMenuActions::ShowMainWindow() { addin::ShowMainWindow(); }

}  // namespace tw::addin
