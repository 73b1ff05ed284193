// The built TarnwickServer library, loaded as the host loads it: its exports, its registration,
// the Server object made through its class factory, the methods before any start, and unloading.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "addin/Server.h"
#include "platform/automation/Automation.h"
#include "platform/widgets/Desktop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostTesting.h"
#include "tests/addin/LoadedServer.h"
#include "tests/support/LoadedLibrary.h"
#include "tests/support/LibrarySymbols.h"
#include "tests/support/TempFolder.h"

namespace tw::addin::test {
namespace {

using namespace tw::plat;
using tw::test::IsLoaded;
using tw::test::LoadedLibrary;

// The path is fixed when the tests are built. It serves both to inspect the file and to ask
// whether the process has it loaded.
const std::string kLibrary = TARNWICK_SERVER_LIBRARY;
const std::string kClasses = "Software\\Classes\\";

// The one answer expected from calls that need a started add-in, whether they come through
// IDispatch or through the virtual table.
const TAnswer kNotStartedAnswer = Fails(kNotStarted);

// Provides a host and a registry of its own for each test, but loads no library: the tests do that
// with TLoadedServer, whose scope decides when the library leaves the process.
class TarnwickLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteMachineValue(sandbox, "ParserTablesPath", TW_PARSER_TABLES_DIR);
    app = ComPtr<rosehost::HostApplication>(new rosehost::HostApplication);
    // A library still loaded from an earlier test would bring its state along, and the answers
    // before a start would mean nothing. A fatal failure here keeps the test's body from running.
    ASSERT_FALSE(IsLoaded(kLibrary));
  }
  // The variant holds a reference to the host for as long as it lives. Tests that count references
  // therefore pass it as a temporary or let it go out of scope first.
  Variant Rose() const { return Variant(ComPtr<IDispatch>(app.Get())); }

  tw::test::RegistrySandbox sandbox;
  ComPtr<rosehost::HostApplication> app;
};

TEST_F(TarnwickLibraryTest, ExportsExactlyTheFourLibraryExports) {
  const std::set<std::string> symbols = tw::test::DefinedDynamicSymbols(kLibrary);
  // An empty set means the symbols could not be read, so the test is skipped. Otherwise the sets
  // must be equal: an extra export fails as much as a missing one.
  if (symbols.empty()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(symbols, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"}));
}

TEST_F(TarnwickLibraryTest, RegistersMakesTheServerAndUnregistersExactlyItsKeys) {
  const RegistryHive before = RegistryHive::Load(sandbox.UserHive());
  {
    // The inner scope ends the library's life before the last check. The factory and the second
    // object are declared after it, so they are released first, while the code behind them is
    // still loaded.
    TLoadedServer loaded;
    ASSERT_TRUE(loaded.server);
    const std::string classKey = kClasses + "CLSID\\" + GuidToString(loaded.clsid);
    // A loaded hive is a snapshot, which is why the registry is read again after unregistering
    // rather than through this object.
    const RegistryHive hive = RegistryHive::Load(sandbox.UserHive());
    EXPECT_EQ(hive.ReadValue(classKey + "\\InprocServer32", "").value_or(""),
              std::filesystem::canonical(kLibrary).string());
    EXPECT_FALSE(hive.ReadValue(classKey + "\\InprocServer32", "ThreadingModel").has_value())
        << "registered single-threaded: no threading model";
    EXPECT_EQ(hive.ReadValue(classKey + "\\ProgID", "").value_or(""), kServerProgId);
    // Follows the link from the class to its type library, then checks that the library is
    // registered under that same identifier.
    const std::string typeLibrary = hive.ReadValue(classKey + "\\TypeLib", "").value_or("");
    EXPECT_EQ(typeLibrary, GuidToString(LIBID_TarnwickServer));
    EXPECT_EQ(hive.ReadValue(kClasses + "TypeLib\\" + typeLibrary + "\\1.0", "").value_or(""),
              "TarnwickServer Library");

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(loaded.getClassObject(loaded.clsid, IClassFactory::kIid, factory.PutVoid()), S_OK);
    ComPtr<IDispatch> second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, second.PutVoid()), S_OK);
    EXPECT_NE(second.Get(), loaded.server.Get()) << "a new object for each request";

    // Unregistering happens while the server objects are still held; it concerns the registry
    // keys, not the objects in use.
    EXPECT_EQ(loaded.unregisterServer(), S_OK);
    const RegistryHive after = RegistryHive::Load(sandbox.UserHive());
    EXPECT_FALSE(after.KeyExists(classKey));
    EXPECT_FALSE(after.KeyExists(kClasses + kServerProgId));
    EXPECT_FALSE(after.KeyExists(kClasses + "TypeLib\\" + typeLibrary));
  }
  EXPECT_FALSE(IsLoaded(kLibrary));
}

TEST_F(TarnwickLibraryTest, TheDispatchIdsAndTheVirtualTableAgree) {
  TLoadedServer loaded;
  // The position in this list fixes the dispatch id, counted from 1: Start is 1, Stop 10 and
  // EditSelectedItem 28. A name inserted in the middle would shift the ids of all that follow.
  const std::vector<std::string> names = {
      "Start", "RegisterPlugin", "Refresh", "OpenDelphiProject", "AddDelphiFile", "RemoveDelphiFile",
      "RemoveAllDelphiFiles", "ForwardEngineerNode", "ReverseEngineerNode", "Stop", "ForwardEngineer",
      "ReverseEngineer", "Synchronize", "ErrorEvent", "WarningEvent", "InformEvent", "ClearEvents", "ShowEvents",
      "HideEvents", "RaiseExceptionOnError", "LogErrors", "DumpEvents", "OnActivate", "OnDeactivate",
      "OnSelectedContextMenuItem", "OnEnableContextMenuItems", "PreviewImage", "EditSelectedItem"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Reset for each name, so a failed lookup cannot pass with the id of the name before.
    DISPID id = DISPID_UNKNOWN;
    // Names are matched without regard to case.
    EXPECT_EQ(loaded.server->GetIDsOfNames(Utf8ToWide(names[i]), &id), S_OK) << names[i];
    EXPECT_EQ(id, static_cast<DISPID>(i + 1)) << names[i];
  }

  // The same object seen through its second interface. Both ways must give equal answers and share
  // one started state.
  const ComPtr<IServer> dual = loaded.server.Query<IServer>(IID_IServer);
  ASSERT_TRUE(dual);
  // COM keeps error information per thread until it is taken or replaced. Clearing it first keeps
  // an earlier call's error out of the answer read next.
  ClearErrorInfo();
  const TAnswer byTable = TakeAnswer(dual->ShowEvents());
  EXPECT_EQ(byTable, kNotStartedAnswer);
  EXPECT_EQ(loaded.Invoke("SHOWEVENTS"), byTable);
  // Starts with text in it, so the empty string found afterwards must have been written by the
  // failing call.
  WideString preview = u"old";
  ClearErrorInfo();
  EXPECT_EQ(TakeAnswer(dual->PreviewImage(nullptr, &preview)), kNotStartedAnswer);
  EXPECT_EQ(preview, u"") << "the output is written first";

  // Started through the virtual table, the add-in answers through IDispatch, and back.
  ASSERT_EQ(TakeAnswer(dual->Start(app.Get())), kOk);
  EXPECT_TRUE(TDesktop::IsShown("Tarnwick")) << TDesktop::Windows();
  EXPECT_EQ(loaded.Invoke("ShowEvents"), kOk);
  // The item editor is made hidden; it takes its caption from the first item it opens.
  EXPECT_EQ(TDesktop::Windows(), "\"Tarnwick\" shown\n\"Tarnwick Messages\" shown\n\"\" hidden\n");
  // A started add-in and the held Server object are both alive here, so the library must refuse to
  // be unloaded.
  EXPECT_EQ(loaded.canUnloadNow(), S_FALSE);
  // Stopped through IDispatch and then asked through the virtual table, the reverse of the start
  // above.
  EXPECT_EQ(loaded.Invoke("Stop"), kOk);
  ClearErrorInfo();
  EXPECT_EQ(TakeAnswer(dual->HideEvents()), kNotStartedAnswer);
  EXPECT_EQ(TDesktop::Windows(), "");
}

TEST_F(TarnwickLibraryTest, AReloadedLibraryIsNotStarted) {
  {
    // Stop is left out on purpose of the scope: leaving it unloads the library in the started
    // state.
    TLoadedServer loaded;
    ASSERT_EQ(loaded.Invoke("Start", {Rose()}), kOk);
    EXPECT_EQ(loaded.Invoke("ShowEvents"), kOk);
    // Unloaded while started: the unload stops the add-in and lets go of the host.
  }
  EXPECT_FALSE(IsLoaded(kLibrary));
  // The remaining reference is the fixture's own; the variant passed to Start was a temporary.
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*app), 1);
  EXPECT_EQ(TDesktop::Windows(), "") << "the library's application has left the desktop";
  // Loading again must begin with fresh state, so the earlier Start has no effect on this
  // instance.
  TLoadedServer reloaded;
  EXPECT_EQ(reloaded.Invoke("ShowEvents"), kNotStartedAnswer);
  EXPECT_EQ(reloaded.canUnloadNow(), S_FALSE) << "the test holds a Server object";
}

TEST_F(TarnwickLibraryTest, TheMainWindowsHelpMenuOpensTheAboutBoxAndItsOkButtonFreesIt) {
  WriteMachineValue(sandbox, "Version", "3.1");
  TLoadedServer loaded;
  ASSERT_EQ(loaded.Invoke("Start", {Rose()}), kOk);
  // The answer is set up before the menu item is chosen, because a modal form holds up its caller
  // until it is closed.
  TDesktop::AnswerNextModalForm("OkButton");
  TDesktop::ChooseMenuItem("Tarnwick", "Help|About");
  // This list remembers forms that have already closed, whereas Windows gives only those that
  // exist now. Together they show that the box was opened and is gone.
  EXPECT_EQ(TDesktop::ModalFormsShown(), std::vector<std::string>{"About Tarnwick"});
  EXPECT_EQ(TDesktop::Windows().find("About"), std::string::npos) << "the box is freed once it closed";
  EXPECT_TRUE(TDesktop::BoxesShown().empty());
  EXPECT_EQ(loaded.Invoke("Stop"), kOk);
  EXPECT_EQ(TDesktop::Windows(), "");
}

TEST_F(TarnwickLibraryTest, TheUserClosingTheMainWindowStopsTheAddin) {
  TLoadedServer loaded;
  ASSERT_EQ(loaded.Invoke("Start", {Rose()}), kOk);
  TDesktop::Close("Tarnwick");
  // Closing is followed by a round of messages, so that work queued by the close is done before
  // the checks.
  TDesktop::ProcessMessages();
  EXPECT_EQ(TDesktop::Windows(), "");
  EXPECT_EQ(loaded.Invoke("ShowEvents"), kNotStartedAnswer);
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*app), 1);
  EXPECT_EQ(loaded.canUnloadNow(), S_FALSE) << "only the test's Server object keeps the library";
  // With the add-in stopped, this object is the last thing in use. Releasing it turns the answer
  // from S_FALSE to S_OK, though the library itself stays loaded until the scope ends.
  loaded.server.Reset();
  EXPECT_EQ(loaded.canUnloadNow(), S_OK);
}

// Before any start: each method through IDispatch on a fresh library.
struct TRow {
  const char* member;
  TAnswer answer;
  // Tells whether the add-in is running after the call. Start, OnSelectedContextMenuItem and
  // EditSelectedItem set it, the latter two because they start the add-in themselves.
  bool starts = false;
};

TEST_F(TarnwickLibraryTest, EveryMethodBeforeAnyStart) {
  // RemoveAllDelphiFiles gives this error even before a start, not the answer of the other methods
  // that need one.
  const std::string internalError = "Internal Error: TDelphiProjectControl.RemoveAllFiles: not implemented";
  const TRow rows[] = {
      {"Start", kOk, true},
      {"RegisterPlugin", kNotStartedAnswer},
      {"Refresh", kNotStartedAnswer},
      {"OpenDelphiProject", kNotStartedAnswer},
      {"AddDelphiFile", kNotStartedAnswer},
      {"RemoveDelphiFile", kNotStartedAnswer},
      {"RemoveAllDelphiFiles", Fails(internalError)},
      {"ForwardEngineerNode", kNotStartedAnswer},
      {"ReverseEngineerNode", kNotStartedAnswer},
      {"Stop", kOk},
      {"ForwardEngineer", kNotStartedAnswer},
      {"ReverseEngineer", kNotStartedAnswer},
      {"Synchronize", kNotStartedAnswer},
      {"ErrorEvent", kOk},
      {"WarningEvent", kOk},
      {"InformEvent", kOk},
      {"ClearEvents", kOk},
      {"ShowEvents", kNotStartedAnswer},
      {"HideEvents", kNotStartedAnswer},
      {"RaiseExceptionOnError", kOk},
      {"LogErrors", kOk},
      {"DumpEvents", kNotStartedAnswer},
      {"OnActivate", kOk},
      {"OnDeactivate", kOk},
      {"OnSelectedContextMenuItem", kOk, true},
      {"PreviewImage", kNotStartedAnswer},
      {"EditSelectedItem", kOk, true},
      {"OnEnableContextMenuItems", kOk},
  };
  const std::string dumpFile = (sandbox.Folder() / "events.log").string();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.member);
    // Taken anew for each row, as the rows share one host and model, and those that start the
    // add-in may add lines.
    const std::vector<std::string> journal = rosehost::testing::JournalLines(*app->CurrentModel());
    // The arguments, by reference where the host passes them so.
    Variant rose = Rose();
    // These variables are passed by reference, so they are declared outside the branches and
    // before the library, and outlive the call. Being made anew for each row, they carry nothing
    // over.
    WideString name = u"Delphi:Properties";
    WideString text = u"unchanged";
    bool value = false;
    std::int16_t itemType = 1;
    const std::string member = row.member;
    // Stays empty for methods without a branch below, such as Refresh. ClearEvents, ShowEvents,
    // HideEvents and DumpEvents end in "Events", so the test for "Event" does not catch them.
    std::vector<Variant> args;
    if (member == "Start" || member == "EditSelectedItem" || member == "RegisterPlugin") {
      args = {Rose()};
    } else if (member == "OnActivate" || member == "OnDeactivate") {
      args = {Variant::Ref(rose)};
    } else if (member == "OnSelectedContextMenuItem") {
      // Set to true beforehand, so the false expected after the call can only come from the
      // method.
      value = true;
      args = {Variant::Ref(rose), Variant::Ref(name), Variant::Ref(value)};
    } else if (member == "OnEnableContextMenuItems") {
      args = {Variant::Ref(rose), Variant::Ref(itemType), Variant::Ref(value)};
    } else if (member == "PreviewImage") {
      args = {Rose(), Variant::Ref(text)};
    } else if (member == "DumpEvents") {
      args = {Variant::FromUtf8(dumpFile)};
    } else if (member == "OpenDelphiProject" || member == "AddDelphiFile" || member == "RemoveDelphiFile" ||
               member.ends_with("Node") || member.ends_with("Event")) {
      args = {Variant(u"Demo")};
    }

    // A new library for each row, unloaded at the end of the round: a row that starts the add-in
    // does not affect the next one.
    TLoadedServer loaded;
    EXPECT_EQ(loaded.Invoke(member, args), row.answer);
    if (member == "PreviewImage") {
      EXPECT_EQ(text, u"");
    } else if (member == "OnSelectedContextMenuItem") {
      EXPECT_FALSE(value);
    } else if (member == "OnEnableContextMenuItems") {
      EXPECT_FALSE(value) << "nothing is selected";
    }
    // HideEvents serves as the probe, since it answers with an error while the add-in is not
    // started and does not start it.
    const bool started = loaded.Invoke("HideEvents") == kOk;
    EXPECT_EQ(started, row.starts);
    // A refused call must leave the model's journal exactly as it was; successful calls are not
    // held to this.
    if (row.answer != kOk) {
      EXPECT_EQ(rosehost::testing::JournalLines(*app->CurrentModel()), journal);
    }
    EXPECT_FALSE(std::filesystem::exists(dumpFile));
    // Stop succeeds whether or not the row started anything, so it can follow each of them.
    EXPECT_EQ(loaded.Invoke("Stop"), kOk);
  }
  // After all rows only the fixture's reference is left, so neither the arguments nor the add-ins
  // started on the way kept the host.
  EXPECT_EQ(rosehost::testing::OutstandingReferences(*app), 1);
}

}  // namespace
}  // namespace tw::addin::test
