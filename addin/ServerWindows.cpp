#include "addin/ServerWindows.h"

#include <exception>

#include "addin/DelphiNewItems.h"
#include "addin/Server.h"
#include "platform/sysutils/Exception.h"
#include "platform/widgets/Application.h"
#include "ui/DelphiEditorFm.h"
#include "ui/EventDisplay.h"
#include "ui/NewItemsLink.h"
#include "ui/UIMain.h"

namespace tw::addin {
namespace {

ui::TMainForm& MainForm() {
  if (ui::theMainForm == nullptr) throw tw::Exception(kNotStarted);
  return *ui::theMainForm;
}

}  // namespace

namespace {

// The main window's "New" items are the add-in's own.
class TAddinNewItems : public ui::TNewItemsLink {
 public:
  std::vector<std::string> GetNewItems(const rose::Item& item) override { return TDelphiNewItems::GetNewItems(item); }
  void CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                     rose::Item& context) override {
    TDelphiNewItems::CreateNewItem(item, caption, newItem, context);
  }
};

TAddinNewItems theAddinNewItems;

}  // namespace

void CreateWindows() {
  ui::InstallNewItems(&theAddinNewItems);
  // The main window has no owner but the application; the messages window and the editor belong
  // to it, so freeing it frees them too.
  auto* main = plat::Application().CreateForm<ui::TMainForm>();
  ui::theMainForm = main;
  ui::theEventDisplay = main->CreateComponent<ui::TEventDisplay>();
  ui::theDelphiEditorFm = main->CreateComponent<ui::TDelphiEditorFm>();
  // The editor refreshes items, counts its Apply and previews through the main window.
  ui::theDelphiEditorFm->Links = main->EditorLinks.get();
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
  // Closed while the add-in is not started, the messages window and the editor free themselves.
  step([] {
    if (ui::TEventDisplay* events = std::exchange(ui::theEventDisplay, nullptr)) events->Close();
  });
  step([] {
    if (ui::TDelphiEditorFm* editor = std::exchange(ui::theDelphiEditorFm, nullptr)) editor->Close();
  });
  step([] {
    ui::TMainForm* main = std::exchange(ui::theMainForm, nullptr);
    if (main != nullptr && !ui::MainFormClosed) main->Close();
  });
  ui::InstallNewItems(nullptr);
  if (failure) std::rethrow_exception(failure);
}

bool MainWindowExists() { return ui::theMainForm != nullptr; }

void ShowMainWindow() {
  if (ui::TMainForm* main = ui::theMainForm) {
    main->Show();
    main->BringToFront();
  }
}

void RefreshAll() { MainForm().RefreshAll(); }
void OpenProjectFile(const std::string& fileName) { MainForm().OpenProjectFile(fileName); }
void ForwardEngineerNode(const std::string& nodeName) { MainForm().ForwardEngineerNode(nodeName); }
void ReverseEngineerNode(const std::string& nodeName) { MainForm().ReverseEngineerNode(nodeName); }
void EditRoseItem(const rose::Item& item) { MainForm().EditRoseItem(item, rose::Item()); }

void TServerMenuActions::EditItem(const rose::Item& item, const rose::Item& context) {
  if (ui::theDelphiEditorFm == nullptr) throw tw::Exception(kNotStarted);
  ui::theDelphiEditorFm->EditItem(item, context);
}
void TServerMenuActions::RefreshRoseItem(const rose::Item& item, const rose::Item& child) {
  MainForm().RefreshRoseItem(item, child);
}
void TServerMenuActions::EditRoseItem(const rose::Item& item, const rose::Item& context) {
  MainForm().EditRoseItem(item, context);
}
void TServerMenuActions::ShowMainWindow() { addin::ShowMainWindow(); }

}  // namespace tw::addin
