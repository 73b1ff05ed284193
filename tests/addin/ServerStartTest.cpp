// The start and the stop of the add-in through the Server object, with the relay link.

#include <gtest/gtest.h>

#include "addin/DelphiProjectControl.h"
#include "core/EventLogger.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"
#include "platform/rosehost/HostElements.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/widgets/Application.h"
#include "tests/addin/ServerFixture.h"
#include "tests/addin/TestRelay.h"
#include "tests/support/RecordingDisplay.h"

namespace tw::addin::test {
namespace {

using plat::Variant;

// The two indented forms are owned by the main form, which is why they are listed below it.
constexpr char kWindowsShown[] = "MainForm shown\n  EventDisplay hidden\n  DelphiEditorFm hidden\n";
constexpr char kWindowsHidden[] = "MainForm hidden\n  EventDisplay hidden\n  DelphiEditorFm hidden\n";

TEST_F(TServerTest, StartShowsTheMainWindowAndASecondStartOnlyReplacesTheApplication) {
  // The handle is set before the start, because the start is what passes it on to the add-in's
  // windows.
  app->mainWindowHandle = 4242;
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  EXPECT_EQ(plat::Application().MainWindowHandle(), 4242) << "the host's main window owns the add-in's";
  EXPECT_TRUE(TServer::IsStarted());
  EXPECT_TRUE(parser::TDelphiParser::TablesLoaded());
  EXPECT_TRUE(app->startFlag) << "the host is told the add-in runs";
  EXPECT_EQ(Windows(), kWindowsShown);

  // The tables are loaded at the first start only: a second start does not look for them.
  WriteMachine("ParserTablesPath", sandbox.Folder().string() + "/no-tables");
  // The count below is taken on the first application only. The second start must therefore lower
  // it by one: the new reference falls on the other object and does not show.
  plat::ComPtr<plat::rosehost::HostApplication> other(new plat::rosehost::HostApplication);
  const long before = HostReferences();
  EXPECT_EQ(Invoke("Start", {Variant(plat::ComPtr<plat::IDispatch>(other.Get()))}), kSuccess);
  EXPECT_EQ(HostReferences(), before - 1) << "the first application's reference is let go";
  EXPECT_EQ(Windows(), kWindowsShown);
}

TEST_F(TServerTest, StopAndDeactivateLeaveNoWindowAndHoldNoHostReference) {
  // Both ways to stop go through the same cycle on one server object, so the second pass also
  // proves that the add-in can be started again after a stop.
  for (const char* stop : {"Stop", "OnDeactivate"}) {
    // This copy holds a reference of its own. It is made before the count is taken, so it is part
    // of the number that must be reached again after the stop.
    Variant rose = Rose();
    const long outside = HostReferences();
    ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess) << stop;
    ASSERT_EQ(Invoke("ShowEvents"), kSuccess) << stop;
    EXPECT_GT(HostReferences(), outside) << stop;
    // Stop takes no argument, while OnDeactivate gets the application by reference.
    const std::vector<Variant> args = stop == std::string("Stop") ? std::vector<Variant>{}
                                                                  : std::vector<Variant>{Variant::Ref(rose)};
    EXPECT_EQ(Invoke(stop, args), kSuccess) << stop;
    EXPECT_FALSE(TServer::IsStarted()) << stop;
    EXPECT_EQ(Windows(), "") << stop;
    EXPECT_EQ(HostReferences(), outside) << stop;
    EXPECT_EQ(plat::Application().MainWindowHandle(), 0) << stop;
    // The server object outlives the run of the add-in: the call still reaches it and is answered
    // with a failure.
    EXPECT_EQ(Invoke("ShowEvents"), Failure(kNotStarted)) << stop;
  }
}

TEST_F(TServerTest, StopBeforeAnyStartReleasesWhatOnActivateStored) {
  Variant rose = Rose();
  const long outside = HostReferences();
  ASSERT_EQ(Invoke("OnActivate", {Variant::Ref(rose)}), kSuccess);
  // One reference is held from the activation on, although nothing has been started; the stop has
  // to release it even so.
  EXPECT_EQ(HostReferences(), outside + 1);
  EXPECT_FALSE(TServer::IsStarted()) << "activation does not start the add-in";
  EXPECT_EQ(Invoke("Stop"), kSuccess);
  EXPECT_EQ(HostReferences(), outside);
  EXPECT_EQ(Windows(), "");
}

TEST_F(TServerTest, SelectedContextMenuItemStartsOnDemandWithoutRelayAndLeavesTheWindowHidden) {
  // The relay is registered and both connections are switched on, so an empty journal means that
  // the start on demand left the relay alone, not that there was none to find.
  TTestRelayRegistration relay;
  WriteMachine("ConnectToRelay", "True");
  WriteMachine("ConnectToPlugins", "True");
  Variant rose = Rose();
  plat::WideString internalName = u"Delphi:Properties";
  // Begins as true so that the false expected below can only have been written by the call.
  bool value = true;
  ASSERT_EQ(Invoke("OnSelectedContextMenuItem", {Variant::Ref(rose), Variant::Ref(internalName), Variant::Ref(value)}),
            kSuccess);
  EXPECT_FALSE(value) << "no entry of the add-in has that name";
  EXPECT_TRUE(TServer::IsStarted());
  EXPECT_EQ(Windows(), kWindowsHidden);
  EXPECT_TRUE(RelayJournal().calls.empty()) << "the start on demand never connects the relay";
  ASSERT_NE(theProjectControl, nullptr);
  EXPECT_TRUE(theProjectControl->Relay.IsEmpty());
}

TEST_F(TServerTest, EditSelectedItemStartsOnDemandAndOpensTheEditorOnlyForOneSelectedItem) {
  plat::rosehost::HostModel& model = *app->CurrentModel();
  const plat::ComPtr<plat::rosehost::HostClass> first = model.RootCategory()->AddClass("TFirst");
  const plat::ComPtr<plat::rosehost::HostClass> second = model.RootCategory()->AddClass("TSecond");
  plat::rosehost::testing::SetSelection(model, {first.Get(), second.Get()});
  // This call does two things: it starts the add-in, and it leaves the editor hidden because two
  // items are selected. The second call finds the add-in running, so only the selection differs.
  EXPECT_EQ(Invoke("EditSelectedItem", {Rose()}), kSuccess);
  EXPECT_TRUE(TServer::IsStarted());
  EXPECT_EQ(Windows(), kWindowsHidden);

  // With exactly one item selected the editor opens on it.
  plat::rosehost::testing::SetSelection(model, {first.Get()});
  EXPECT_EQ(Invoke("EditSelectedItem", {Rose()}), kSuccess);
  EXPECT_EQ(Windows(), "MainForm hidden\n  EventDisplay hidden\n  DelphiEditorFm shown\n");
}

TEST_F(TServerTest, ForwardEngineerAnswersAsForwardEngineerNodeWithNoNameDoes) {
  // The pass without a start has to come first, because nothing in the loop stops the add-in
  // again.
  for (bool started : {false, true}) {
    if (started) {
      ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
    }
    const TCallResult node = Invoke("ForwardEngineerNode", {Variant(plat::WideString())});
    EXPECT_EQ(node, started ? kSuccess : Failure(kNotStarted));
    // The answer is compared with that of the node call and not with a fixed one, so both members
    // must agree in either state. The reverse direction is checked in the same way.
    EXPECT_EQ(Invoke("ForwardEngineer"), node) << "started: " << started;
    EXPECT_EQ(Invoke("ReverseEngineer"), Invoke("ReverseEngineerNode", {Variant(plat::WideString())}));
  }
}

TEST_F(TServerTest, MissingTablesFailTheStartWhichLeavesNothingBehind) {
  // The folder does not exist. The failure names the first table looked for, which is this path
  // with "/delphi.dfa" behind it.
  const std::string missing = sandbox.Folder().string() + "/no-tables";
  WriteMachine("ParserTablesPath", missing);
  const long outside = HostReferences();
  const TCallResult failed = Invoke("Start", {Rose()});
  EXPECT_EQ(failed, Failure("Internal Error: lex table not found: " + missing + "/delphi.dfa"));
  EXPECT_FALSE(TServer::IsStarted());
  EXPECT_EQ(Windows(), "");
  EXPECT_EQ(delphi::theSourceFileStack, nullptr);
  EXPECT_EQ(HostReferences(), outside);
  // The failed start has given back its lock on the module as well as its reference to the host.
  EXPECT_EQ(plat::ModuleLockCount(), 0u);

  WriteMachine("ParserTablesPath", TW_PARSER_TABLES_DIR);
  // The same server object starts once the path is right, so the failure has left no state that
  // blocks a later start.
  EXPECT_EQ(Invoke("Start", {Rose()}), kSuccess);
  EXPECT_EQ(Windows(), kWindowsShown);
  EXPECT_EQ(plat::ModuleLockCount(), 1u) << "the library stays while the add-in runs";
}

TEST_F(TServerTest, StopWithAFileLeftOnTheSourceStackStillStopsAndThenReportsIt) {
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  delphi::TDelphiSourceFile file;
  // Puts the file on the source stack and leaves it there, which gives the count of 1 in the
  // failure text below.
  file.SetCurrent();
  // Taken while the add-in runs, so its own reference is in the count. With 2 outstanding now, 1
  // has to remain after the stop.
  const long outside = HostReferences() - 1;
  EXPECT_EQ(Invoke("Stop"),
            Failure("Internal Error: TDelphiSourceFile.Finalize: theSourceFileStack.Count = 1. 0 is required."));
  // The failure does not cut the stop short: windows, host reference and module lock are gone
  // although the call reports an error.
  EXPECT_FALSE(TServer::IsStarted());
  EXPECT_EQ(Windows(), "");
  EXPECT_EQ(HostReferences(), outside);
  EXPECT_EQ(plat::ModuleLockCount(), 0u);
  EXPECT_EQ(Invoke("Start", {Rose()}), kSuccess) << "a later start is a first start again";
  EXPECT_EQ(Windows(), kWindowsShown);
}

TEST_F(TServerTest, EnablingTheContextMenuEntriesAnswersTheRuleAndTrueWhenTheRuleFails) {
  std::int16_t itemType = 1;
  bool value = true;
  Variant rose = Rose();
  EXPECT_EQ(Invoke("OnEnableContextMenuItems", {Variant::Ref(rose), Variant::Ref(itemType), Variant::Ref(value)}),
            kSuccess);
  // The value went in as true, so the false was written by the call.
  EXPECT_FALSE(value) << "nothing is selected";
  // An application without a model: reading the selection fails.
  app->SetCurrentModel(nullptr);
  // The value is still false from the call above, so the true below is an answer and not a
  // leftover. The failure to read the selection does not reach the host: the call succeeds.
  EXPECT_EQ(Invoke("OnEnableContextMenuItems", {Variant::Ref(rose), Variant::Ref(itemType), Variant::Ref(value)}),
            kSuccess);
  EXPECT_TRUE(value);
  EXPECT_FALSE(TServer::IsStarted());
}

TEST_F(TServerTest, ErrorEventRaisesOnlyWhileRaiseExceptionOnErrorHolds) {
  tw::test::RecordingDisplay display;
  core::theEventLog->SetDisplay(&display);
  // An error event succeeds by default. RaiseExceptionOnError makes the next one fail with its own
  // text as the description, and LogErrors switches back.
  EXPECT_EQ(Invoke("ErrorEvent", {Variant(u"first")}), kSuccess);
  EXPECT_EQ(Invoke("RaiseExceptionOnError"), kSuccess);
  EXPECT_EQ(Invoke("ErrorEvent", {Variant(u"second")}), Failure("second"));
  EXPECT_EQ(Invoke("LogErrors"), kSuccess);
  EXPECT_EQ(Invoke("ErrorEvent", {Variant(u"third")}), kSuccess);
  // The display is a local object, so the log must let go of it before the test returns; otherwise
  // it would keep a pointer to a destroyed object.
  core::theEventLog->SetDisplay(nullptr);
}

// The relay link: what the relay and its plug-in see, and the failures of the connection.
class TRelayTest : public TServerTest {
 protected:
  // Switches both connections on for every test of the group. The spellings differ on purpose of
  // the check: the texts count as true in any case.
  void SetUp() override {
    TServerTest::SetUp();
    WriteMachine("ConnectToRelay", "TRUE");
    WriteMachine("ConnectToPlugins", "true");
    // Asking for IUnknown gives the same pointer for the same object each time, so the journal can
    // compare by address. The pointer owns nothing; the fixture's server keeps the object alive.
    RelayJournal().server = server.Query<plat::IUnknown>(plat::IUnknown::kIid).Get();
  }
};

TEST_F(TRelayTest, TheRelayAndThePluginGetTheServerAtTheStartAndLoseItAtTheStop) {
  TTestRelayRegistration relay;
  // Making the registration has reset the journal, and with it the server set by SetUp. Unless it
  // is set again here, the link would be written down as "object".
  RelayJournal().server = server.Query<plat::IUnknown>(plat::IUnknown::kIid).Get();
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  EXPECT_EQ(RelayJournal().calls,
            (std::vector<std::string>{"relay.linkInstance := server", "relay.pluginInstance",
                                      "plugin.RegisterLink(server)"}));
  RelayJournal().calls.clear();
  EXPECT_EQ(Invoke("Stop"), kSuccess);
  // The stop undoes the start in reverse: the plug-in loses the server first, then the relay.
  EXPECT_EQ(RelayJournal().calls,
            (std::vector<std::string>{"plugin.RegisterLink(none)", "relay.linkInstance := none"}));
}

TEST_F(TRelayTest, FileOperationsReachNoPluginAndForgetIt) {
  TTestRelayRegistration relay;
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  // The expected server was not set again after the registration, so the calls of the start name
  // an "object"; they are dropped here unread.
  RelayJournal().calls.clear();
  // The project is never known to be open in the plug-in: the file operations reach nothing, and
  // the first of them forgets the plug-in.
  EXPECT_EQ(Invoke("AddDelphiFile", {Variant(u"Unit1.pas")}), kSuccess);
  EXPECT_TRUE(theProjectControl->Plugin.IsEmpty());
  // The host application serves as the plug-in here. The next file operation forgets it again
  // without the journal showing a call.
  EXPECT_EQ(Invoke("RegisterPlugin", {Rose()}), kSuccess);
  EXPECT_FALSE(theProjectControl->Plugin.IsEmpty());
  EXPECT_EQ(Invoke("RemoveDelphiFile", {Variant(u"Unit1.pas")}), kSuccess);
  EXPECT_TRUE(theProjectControl->Plugin.IsEmpty());
  EXPECT_EQ(Invoke("Synchronize"), kSuccess);
  EXPECT_EQ(Invoke("RemoveAllDelphiFiles"),
            Failure("Internal Error: TDelphiProjectControl.RemoveAllFiles: not implemented"));
  EXPECT_EQ(Invoke("Stop"), kSuccess);
  // The plug-in was already forgotten, so the stop has only the relay to unlink.
  EXPECT_EQ(RelayJournal().calls, std::vector<std::string>{"relay.linkInstance := none"});
}

// The settings ask for a relay but none is registered here, so the start gets as far as the
// connection and then has to undo what it did.
TEST_F(TRelayTest, AnUnregisteredRelayFailsTheStartWithItsLoggedMessage) {
  tw::test::RecordingDisplay display;
  core::theEventLog->SetDisplay(&display);
  const long outside = HostReferences();
  EXPECT_EQ(Invoke("Start", {Rose()}), Failure("Unable to connect to Tarnwick.Relay"));
  // The message reaches the log as well as the caller.
  EXPECT_TRUE(core::theEventLog->HasErrors());
  EXPECT_FALSE(TServer::IsStarted());
  EXPECT_EQ(Windows(), "");
  EXPECT_EQ(theProjectControl, nullptr);
  EXPECT_EQ(HostReferences(), outside);
  core::theEventLog->SetDisplay(nullptr);
}

TEST_F(TRelayTest, ARefusalAtTheStopFailsTheStopAfterEveryStepHasRun) {
  TTestRelayRegistration relay;
  RelayJournal().server = server.Query<plat::IUnknown>(plat::IUnknown::kIid).Get();
  // The refusals are set after the registration, whose constructor puts both back to false.
  RelayJournal().refuseUnlink = true;
  RelayJournal().refuseRegisterLink = true;
  const long outside = HostReferences();
  // A plug-in that refuses its link does not fail the start; a relay that refuses to be unlinked
  // does fail the stop.
  ASSERT_EQ(Invoke("Start", {Rose()}), kSuccess);
  EXPECT_EQ(RelayJournal().calls,
            (std::vector<std::string>{"relay.linkInstance := server", "relay.pluginInstance",
                                      "plugin.RegisterLink(server)"}));
  RelayJournal().calls.clear();
  EXPECT_EQ(Invoke("Stop"), Failure("The relay keeps its link"));
  EXPECT_EQ(RelayJournal().calls, std::vector<std::string>{"relay.linkInstance := none"})
      << "a plug-in that refused the link was forgotten at once";
  // The relay's refusal is reported only after the remaining steps: windows, project control, host
  // reference and module lock are all gone.
  EXPECT_FALSE(TServer::IsStarted());
  EXPECT_EQ(Windows(), "");
  EXPECT_EQ(theProjectControl, nullptr);
  EXPECT_EQ(HostReferences(), outside);
  EXPECT_EQ(plat::ModuleLockCount(), 0u);
}

}  // namespace
}  // namespace tw::addin::test
