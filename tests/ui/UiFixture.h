#pragma once
// Tests of the windows derive from TUiTest: the model utilities' library objects over an in-memory
// host whose model file lies in "/work/models/", a registry sandbox, a clean widget state (no forms,
// posted actions, recorded boxes, dialogs, modal forms, shell requests, beeps or cursors) and the
// add-in not started unless a test starts it.

#include <string>

#include "platform/widgets/TestDriver.h"
#include "tests/support/RoseLibraryFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/StartedState.h"

namespace tw::test {

// The add-in's started state as a test sets it; counts the stops the main window asks for.
class StartedFlag : public ui::TStartedState {
 public:
  bool IsStarted() const override { return started; }
  void StopServer() const override { ++stops; }
  bool started = false;
  mutable int stops = 0;
};

class TUiTest : public TRoseLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void ResetWidgets();
  // Writes a value of the system's key in the per-user or the per-machine hive.
  static void WriteUser(const std::string& name, const std::string& value);
  void WriteMachine(const std::string& name, const std::string& value) const;
  static std::string ReadUser(const std::string& name);
  static bool UserValueExists(const std::string& name);

  RegistrySandbox sandbox;
  StartedFlag addin;
  plat::TTestDriver user;
};

}  // namespace tw::test
