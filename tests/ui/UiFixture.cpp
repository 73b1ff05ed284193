/*
 * Prepares and clears the state that window tests share. SetUp lets the base class go first, then
 * empties the widget services, loads the model and installs the test's started flag; TearDown
 * clears the widgets and the flag before the base class ends. The other helpers pass registry
 * values between a test and the code under test.
 */
#include "tests/ui/UiFixture.h"

#include "tests/platform/widgets/WidgetFixture.h"

#include "core/AppRegistry.h"
#include "core/EventLogger.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/registry/RegistryHive.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"

namespace tw::test {

namespace {

constexpr char kModel[] = R"({"fileName": "/work/models/shapes.mdl"})";
constexpr char kKey[] = "Software\\Corvane\\Tarnwick 3.x";

}  // namespace

void TUiTest::SetUp() {
  TRoseLibraryTest::SetUp();
  ResetWidgets();
  LoadModel(kModel);
  ui::InstallStartedState(&addin);
}

void TUiTest::TearDown() {
  ResetWidgets();
  // The installed flag is a member of the fixture, so it is taken out before the fixture goes
  // away.
  ui::InstallStartedState(nullptr);
  TRoseLibraryTest::TearDown();
}

void TUiTest::ResetWidgets() { ResetWidgetServices(); }

void TUiTest::WriteUser(const std::string& name, const std::string& value) {
  core::TAppRegistry::CreateCurrentUser()->WriteString(name, value);
}

void TUiTest::WriteMachine(const std::string& name, const std::string& value) const {
  plat::RegistryHive hive = plat::RegistryHive::Load(sandbox.MachineHive());
  hive.CreateKey(kKey);
  // An empty name creates the key without a value.
  if (!name.empty()) hive.WriteValue(kKey, name, value);
  hive.Save(sandbox.MachineHive());
}

std::string TUiTest::ReadUser(const std::string& name) {
  return core::TAppRegistry::CreateCurrentUser()->ReadString(name);
}

bool TUiTest::UserValueExists(const std::string& name) {
  return core::TAppRegistry::CreateCurrentUser()->ValueExists(name);
}

}  // namespace tw::test
