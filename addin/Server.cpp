/*
 * Carries out the host's calls by passing them on to the add-in's process-wide state: the windows,
 * the project control, the event log and the menus. The body of each interface method runs inside
 * Guarded, which turns an exception into a failed result. Inside it, a typical method first checks
 * that the add-in is started or idle, then enters a TServerOperation, then does the work. The
 * activation and menu methods also work before a start, and two of them start the add-in on
 * demand.
 */
#include "addin/Server.h"

#include "addin/DelphiContextMenu.h"
#include "addin/DelphiProjectControl.h"
#include "addin/ServerOperation.h"
#include "addin/ServerWindows.h"
#include "core/EventLogger.h"
#include "platform/automation/OleError.h"
#include "rose/RoseUtilities.h"
#include "symbols/DelphiPreview.h"
#include "ui/EventDisplay.h"

namespace tw::addin {
namespace {

using plat::HRESULT;
using plat::WideToUtf8;

void RequireStarted() {
  if (!Started) throw tw::Exception(kNotStarted);
}

// The window pointer is tested apart from the flag, because Started is already true while DoStart
// is still creating the windows.
ui::TEventDisplay& Events() {
  RequireStarted();
  if (ui::theEventDisplay == nullptr) throw tw::Exception(kNotStarted);
  return *ui::theEventDisplay;
}

// Checks only for a start, not for a running operation; methods that must be refused while busy
// call BeginWork instead.
TDelphiProjectControl& ProjectControl() {
  RequireStarted();
  if (theProjectControl == nullptr) throw tw::Exception(kNotStarted);
  return *theProjectControl;
}

// The host's application object, as every call into the host starts from it.
rose::Application AsApplication(plat::IDispatch* roseInstance) {
  return rose::Object(plat::ComPtr<plat::IDispatch>(roseInstance)).As<rose::Application>();
}

// A method that runs the engineering or rebuilds the windows: refused before a start and while
// another operation runs.
void BeginWork() {
  RequireStarted();
  CheckNotBusy();
}

}  // namespace

bool TServer::IsStarted() { return Started; }

HRESULT TServer::HandleException() const { return plat::HandleException(kServerProgId); }

// The work returns nothing, so a method hands back its outputs through captured pointers. The
// catch takes exceptions of any type, since none may cross into the host.
template <class Work>
HRESULT TServer::Guarded(Work&& work) const {
  try {
    work();
    return plat::S_OK;
  } catch (...) {
    return HandleException();
  }
}

void* TServer::GetInterface(const plat::IID& iid) {
  // The cast matters: with two base classes the IServer part can lie at another address than the
  // object itself, and the caller will use the pointer as an IServer.
  if (iid == IID_IServer) return static_cast<IServer*>(this);
  return nullptr;
}

// A second Start is harmless to the running state: DoStart only replaces the application
// reference, and the main window is shown again.
HRESULT TServer::Start(IDispatch* roseInstance) {
  return Guarded([&] {
    DoStart(roseInstance, static_cast<TAutoObject*>(this)->AsDispatch());
    if (Started) ShowMainWindow();
  });
}

HRESULT TServer::RegisterPlugin(IDispatch* pluginInstance) {
  return Guarded([&] { ProjectControl().SetPlugin(plat::Variant(pluginInstance)); });
}

HRESULT TServer::Refresh() {
  return Guarded([&] {
    // The check comes before the operation is entered. The other way round, the method would count
    // itself as running and refuse its own work.
    BeginWork();
    const TServerOperation operation;
    RefreshAll();
  });
}

HRESULT TServer::OpenDelphiProject(const WideString& projectFile) {
  return Guarded([&] {
    BeginWork();
    const TServerOperation operation;
    OpenProjectFile(WideToUtf8(projectFile));
  });
}

HRESULT TServer::AddDelphiFile(const WideString& theFile) {
  return Guarded([&] {
    // Fetched before the operation is entered, so a call before the start fails without touching
    // the count.
    TDelphiProjectControl& control = ProjectControl();
    const TServerOperation operation;
    control.AddFile(WideToUtf8(theFile));
  });
}

HRESULT TServer::RemoveDelphiFile(const WideString& theFile) {
  return Guarded([&] {
    TDelphiProjectControl& control = ProjectControl();
    const TServerOperation operation;
    control.RemoveFile(WideToUtf8(theFile));
  });
}

HRESULT TServer::RemoveAllDelphiFiles() {
  // Not built: fails with its internal error whether started or not.
  return Guarded([&] {
    if (theProjectControl != nullptr) theProjectControl->RemoveAllFiles();
    TDelphiProjectControl().RemoveAllFiles();
  });
}

HRESULT TServer::ForwardEngineerNode(const WideString& nodeName) {
  return Guarded([&] {
    BeginWork();
    const TServerOperation operation;
    // The qualifier picks the free function; the bare name would find this method.
    addin::ForwardEngineerNode(WideToUtf8(nodeName));
  });
}

HRESULT TServer::ReverseEngineerNode(const WideString& nodeName) {
  return Guarded([&] {
    BeginWork();
    const TServerOperation operation;
    addin::ReverseEngineerNode(WideToUtf8(nodeName));
  });
}

// While an operation runs this answers S_OK although the stop is still to come, so a failure of
// the later stop is not in this result.
HRESULT TServer::Stop() {
  return Guarded([] { RunWhenIdle(StopServer); });
}

HRESULT TServer::ForwardEngineer() {
  // The inner method has its own Guarded and answers a code. OleCheck raises a failed code again,
  // so that the outer result fails too.
  return Guarded([&] { plat::OleCheck(ForwardEngineerNode(WideString())); });
}

HRESULT TServer::ReverseEngineer() {
  return Guarded([&] { plat::OleCheck(ReverseEngineerNode(WideString())); });
}

HRESULT TServer::Synchronize() {
  return Guarded([&] {
    TDelphiProjectControl& control = ProjectControl();
    const TServerOperation operation;
    // With no project open there is nothing to bring up to date, and the call succeeds.
    if (control.IsProjectOpen()) RefreshAll();
  });
}

// Needs no start. After RaiseExceptionOnError the logged error is raised instead, and the caller
// gets a failed result.
HRESULT TServer::ErrorEvent(const WideString& msg) {
  return Guarded([&] { core::theEventLog->Error(WideToUtf8(msg)); });
}

HRESULT TServer::WarningEvent(const WideString& msg) {
  return Guarded([&] { core::theEventLog->Warning(WideToUtf8(msg)); });
}

HRESULT TServer::InformEvent(const WideString& msg) {
  return Guarded([&] { core::theEventLog->Inform(WideToUtf8(msg)); });
}

HRESULT TServer::ClearEvents() {
  return Guarded([] { core::theEventLog->Clear(); });
}

HRESULT TServer::ShowEvents() {
  return Guarded([] { Events().ShowAndFront(); });
}

HRESULT TServer::HideEvents() {
  return Guarded([] { Events().Hide(); });
}

// The setting belongs to the shared log, so it holds for every Server object until LogErrors turns
// it back.
HRESULT TServer::RaiseExceptionOnError() {
  return Guarded([] { core::theEventLog->SetLogErrors(false); });
}

HRESULT TServer::LogErrors() {
  return Guarded([] { core::theEventLog->SetLogErrors(true); });
}

HRESULT TServer::DumpEvents(const WideString& toFile) {
  return Guarded([&] {
    ui::TEventDisplay& events = Events();
    const TServerOperation operation;
    events.SaveToFile(WideToUtf8(toFile));
  });
}

// Only keeps the application and registers the menus; the add-in itself starts later, through
// Start or on demand.
HRESULT TServer::OnActivate(plat::ComPtr<IDispatch>* roseInstance) {
  return Guarded([&] {
    rose::theRoseApplication = AsApplication(roseInstance != nullptr ? roseInstance->Get() : nullptr);
    TDelphiContextMenu::RegisterMenus();
  });
}

// The argument is not needed: StopServer releases the application reference itself.
HRESULT TServer::OnDeactivate(plat::ComPtr<IDispatch>*) {
  return Guarded([] {
    // The entries go at once, also when the stop fails or has to wait for a running operation.
    try {
      RunWhenIdle(StopServer);
    } catch (...) {
      FreeMenus();
      throw;
    }
    FreeMenus();
  });
}

HRESULT TServer::OnSelectedContextMenuItem(plat::ComPtr<IDispatch>* roseInstance, WideString* internalName,
                                           bool* Value) {
  // Written before anything can fail, so the caller reads false after a refusal or an error.
  if (Value != nullptr) *Value = false;
  return Guarded([&] {
    CheckNotBusy();
    const TServerOperation operation;
    // Starting inside the operation means that a Stop arriving during the menu action waits until
    // it is over. The null relay argument makes this a start without the relay link.
    DoStart(roseInstance != nullptr ? roseInstance->Get() : nullptr, nullptr);
    if (Started && Value != nullptr) {
      TServerMenuActions actions;
      *Value = TDelphiContextMenu::MenuSelected(internalName != nullptr ? WideToUtf8(*internalName) : "", actions);
    }
  });
}

HRESULT TServer::PreviewImage(IDispatch* roseItem, WideString* Value) {
  if (Value != nullptr) *Value = WideString();
  return Guarded([&] {
    RequireStarted();
    // A preview asked for while another operation runs keeps that operation's log.
    const bool keepLog = OperationRunning();
    const TServerOperation operation;
    const rose::Item item = rose::Object(plat::ComPtr<plat::IDispatch>(roseItem)).As<rose::Item>();
    const std::string image = symbols::TDelphiPreviewer::GeneratePreviewImage(item, keepLog);
    if (Value != nullptr) *Value = plat::Utf8ToWide(image);
  });
}

HRESULT TServer::EditSelectedItem(IDispatch* roseInstance) {
  return Guarded([&] {
    CheckNotBusy();
    const TServerOperation operation;
    DoStart(roseInstance, nullptr);
    // Leaves only the lambda, so the method still answers S_OK.
    if (!Started) return;
    const rose::Collection<rose::Item> selection = rose::theRoseUtilities->Selection();
    // Collections count from 1. With no item or several selected nothing is edited, and the call
    // succeeds.
    if (selection.Count() == 1) EditRoseItem(selection.GetAt(1));
  });
}

HRESULT TServer::OnEnableContextMenuItems(plat::ComPtr<IDispatch>* roseInstance, std::int16_t* itemType,
                                          bool* Value) {
  if (Value != nullptr) *Value = false;
  return Guarded([&] {
    rose::theRoseApplication = AsApplication(roseInstance != nullptr ? roseInstance->Get() : nullptr);
    bool enabled = true;
    try {
      // A failure to work out the menu state leaves the entries enabled rather than failing the
      // call. A failure in taking the application, above, lies outside this try and leaves Value
      // false.
      enabled = TDelphiContextMenu::EnableMenus(itemType != nullptr ? *itemType : std::int16_t{0});
    } catch (const std::exception&) {
      enabled = true;
    }
    if (Value != nullptr) *Value = enabled;
  });
}

}  // namespace tw::addin
