/*
 * Drives the Server object as a host would and reduces each answer to a result code and two texts
 * that tests can compare. A test's call goes through Call, which turns the member name into a
 * dispatch id, invokes it and collects the error information. The set-up writes the tables path
 * into the sandbox hive and resets the widgets before it makes the library and the server. The
 * tear-down stops the server while the library is still there.
 */
#include "tests/addin/ServerFixture.h"

#include <ostream>

#include "core/EventLogger.h"
#include "platform/registry/RegistryHive.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/widgets/Application.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::addin::test {

std::ostream& operator<<(std::ostream& out, const TCallResult& result) {
  return out << "{" << std::hex << result.hr << std::dec << ", \"" << result.description << "\", \"" << result.source
             << "\"}";
}

TCallResult Call(plat::IDispatch* object, const std::string& member, std::vector<plat::Variant> args) {
  plat::DISPID id = plat::DISPID_UNKNOWN;
  // An ASSERT cannot be used in a function that returns a value, so an unknown member is reported
  // and the call still goes on.
  EXPECT_EQ(object->GetIDsOfNames(plat::Utf8ToWide(member), &id), plat::S_OK) << member;
  // Without this, error texts left by an earlier call would show up in the answer of one that
  // succeeds.
  plat::ClearErrorInfo();
  TCallResult result;
  result.hr = object->Invoke(id, plat::InvokeKind::Method, plat::DispArgs(args.data(), args.size()), nullptr);
  plat::TErrorInfo info;
  if (plat::GetErrorInfo(info)) {
    result.description = plat::WideToUtf8(info.description);
    result.source = plat::WideToUtf8(info.source);
  }
  return result;
}

TCallResult Failure(const std::string& description) {
  return {plat::E_UNEXPECTED, description, kServerProgId};
}

void TServerTest::SetUp() {
  WriteMachine("ParserTablesPath", TW_PARSER_TABLES_DIR);
  tw::test::ResetWidgetServices();
  library = std::make_unique<TTarnwickLibrary>();
  classObjects = std::make_unique<plat::rosehost::HostClassObjects>();
  app = plat::ComPtr<plat::rosehost::HostApplication>(new plat::rosehost::HostApplication);
  const plat::ComPtr<TServer> made = plat::MakeObject<TServer>();
  server = plat::ComPtr<plat::IDispatch>(made->AsDispatch());
}

void TServerTest::TearDown() {
  // Posted work may still need the server and the library, so it runs before either goes.
  plat::Application().ProcessMessages();
  // The answer is dropped: a test may have stopped the add-in already or never started it.
  if (server) Call(server.Get(), "Stop");
  server.Reset();
  library.reset();
  tw::test::ResetWidgetServices();
  classObjects.reset();
  app.Reset();
}

// Loads the whole hive, changes one value and saves it back, so values written earlier stay.
void TServerTest::WriteMachine(const std::string& name, const std::string& value) const {
  const std::string key = "Software\\Corvane\\Tarnwick 3.x";
  plat::RegistryHive hive = plat::RegistryHive::Load(sandbox.MachineHive());
  hive.CreateKey(key);
  hive.WriteValue(key, name, value);
  hive.Save(sandbox.MachineHive());
}

namespace {

// Only forms are listed and descended into; each level of ownership adds two spaces.
void ListForms(const plat::TComponent& owner, const std::string& indent, std::string& text) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<plat::TCustomForm*>(owner.Components(i))) {
      text += indent + form->Name() + (form->Showing() ? " shown\n" : " hidden\n");
      ListForms(*form, indent + "  ", text);
    }
  }
}

}  // namespace

std::string TServerTest::Windows() {
  std::string text;
  ListForms(plat::Application(), "", text);
  return text;
}

long TServerTest::HostReferences() const { return plat::rosehost::testing::OutstandingReferences(*app); }

}  // namespace tw::addin::test
