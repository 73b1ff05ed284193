// The add-in's start and stop.
#include <exception>

#include "addin/DelphiProjectControl.h"
#include "addin/Server.h"
#include "addin/ServerWindows.h"
#include "core/AppRegistry.h"
#include "core/FeatureMapping.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "platform/automation/ComServer.h"
#include "platform/widgets/Application.h"
#include "rose/RoseUtilities.h"
#include "ui/StartedState.h"

namespace tw::addin {

bool Started = false;

namespace {

// What the windows ask to know whether the add-in runs.
class TServerStartedState : public ui::TStartedState {
 public:
  bool IsStarted() const override { return Started; }
  // The user closed the main window. The stop runs to its end; a failure of one of its steps is
  // shown to the user rather than keeping the closed window open.
  void StopServer() const override {
    try {
      addin::StopServer();
    } catch (const std::exception& error) {
      plat::Application().ShowException(error);
    }
  }
};
const TServerStartedState theStartedState;

rose::Application AsApplication(plat::IDispatch* roseInstance) {
  return rose::Object(plat::ComPtr<plat::IDispatch>(roseInstance)).As<rose::Application>();
}

// Runs each step, keeps the first failure and raises it once all have run.
class TAllSteps {
 public:
  template <class Step>
  void Run(Step&& step) {
    try {
      step();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }
  void RaiseFirst() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  std::exception_ptr failure_;
};

// Frees what a start made, every step also when another fails; the add-in is not started
// afterwards. The library lock is given back when the start had taken it.
void TearDown(bool locked, TAllSteps& steps) {
  Started = false;
  steps.Run(CloseWindows);
  steps.Run(TDelphiProjectControl::Disconnect);
  steps.Run(delphi::TDelphiSourceFile::Finalize);
  steps.Run(core::TFeatureMapping::Finalize);
  steps.Run([] { plat::Application().ProcessMessages(); });
  ui::InstallStartedState(nullptr);
  plat::Application().SetMainWindowHandle(0);
  if (locked) plat::ModuleUnlock();
}

}  // namespace

void DoStart(plat::IDispatch* roseInstance, plat::IDispatch* relayLink) {
  rose::Application application = AsApplication(roseInstance);
  if (Started) {
    rose::theRoseApplication = application;
    return;
  }
  Started = true;
  // The library stays loaded while the add-in runs: its windows run its code.
  plat::ModuleLock();
  ui::InstallStartedState(&theStartedState);
  try {
    plat::Application().SetMainWindowHandle(application ? application.GetMainWnd() : 0);
    delphi::TDelphiSourceFile::Initialize();
    core::TFeatureMapping::Initialize();
    parser::TDelphiParser::LoadTables(core::TAppRegistry::ReadMachineString("ParserTablesPath"));
    rose::theRoseApplication = application;
    if (application) application.SetAddInStarted(true);
    TDelphiProjectControl::Connect(relayLink);
    CreateWindows();
  } catch (...) {
    // A failed first start leaves the add-in as it was before: not started, nothing held.
    TAllSteps steps;
    TearDown(true, steps);
    rose::theRoseApplication = rose::Application();
    throw;
  }
}

void StopServer() {
  TAllSteps steps;
  if (Started) TearDown(true, steps);
  rose::theRoseApplication = rose::Application();
  steps.RaiseFirst();
}

}  // namespace tw::addin
