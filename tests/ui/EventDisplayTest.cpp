// The messages window: the log's lines in the window, showing and hiding around long operations,
// closing while the add-in runs or not, resizing, saved bounds and saving the log to a file.

#include "ui/EventDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/EventLogger.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/ui/UiFixture.h"

namespace tw::test {
namespace {

using plat::Application;
using ui::TEventDisplay;
using ui::theEventDisplay;

using Lines = std::vector<std::string>;

// Checks the messages window from both sides: lines go in through the log, and the window's text,
// visibility, bounds and saved values are read back. MakeWindow creates the form, which attaches
// its receiver to the log as display and is detached again when the form is freed. Several tests
// post a click or a close that runs in the middle of a log call, since adding a line handles
// pending messages. The add-in's started flag decides whether closing hides the window or frees
// it, and a pointer to a freed window must not be used again.
class EventDisplayTest : public TUiTest {
 protected:
  // The window as the server's start makes it.
  TEventDisplay* MakeWindow() {
    // The form is also stored in the global pointer, which tests compare with null to see whether
    // the window has been freed.
    theEventDisplay = Application().CreateForm<TEventDisplay>();
    return theEventDisplay;
  }
  static core::TEventLog& Log() { return *core::theEventLog; }
  // The order is left, top, width, height. The stored "EventsForm" value has another order: top,
  // left, height, width.
  static std::string Bounds(const plat::TControl& c) {
    return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + "," + std::to_string(c.Width()) + "," +
           std::to_string(c.Height());
  }
};

TEST_F(EventDisplayTest, CreationMakesAHiddenCentredWindowThatIsTheLogsDisplay) {
  TEventDisplay* window = MakeWindow();
  EXPECT_EQ(window->Caption(), "Tarnwick Messages");
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(Log().GetDisplay(), window->Receiver.get());
  // (1280 - 387) / 2 and (1024 - 269) / 2 are 446.5 and 377.5, with the halves dropped.
  EXPECT_EQ(Bounds(*window), "446,377,387,269") << "centred on the 1280 x 1024 screen";
  EXPECT_EQ(window->CloseButton->Caption(), "Close");
  EXPECT_TRUE(window->CloseButton->Cancel());
  EXPECT_EQ(window->SaveLog->Caption(), "Save Log...");
  EXPECT_TRUE(window->Contents->ReadOnly());
  EXPECT_FALSE(window->Contents->WordWrap());
  EXPECT_EQ(window->Contents->ScrollBars(), plat::TScrollStyle::ssBoth);
  // The distances come from the designed layout of 387 x 269. The text ends at 3 + 374 = 377 and 4
  // + 205 = 209, leaving 10 and 60; the buttons end at 214 + 25 = 239, leaving 30; Save Log starts
  // at 216, which is 171 from the right edge.
  EXPECT_EQ((std::vector<int>{window->RightMargin, window->BottomMargin, window->ButtonBottom, window->SaveLogRight}),
            (std::vector<int>{10, 60, 30, 171}));
  EXPECT_FALSE(UserValueExists("SaveWindowPositions")) << "reading the settings writes nothing";
}

TEST_F(EventDisplayTest, LoggedLinesAppearAndOnlyWarningsAndErrorsShowTheWindow) {
  TEventDisplay* window = MakeWindow();
  // A line break in the message makes a second line, indented by the length of the prefix:
  // "09:05:07 inform: " has 17 characters, so 17 spaces.
  Log().Inform("reading\nShapes.pas");
  EXPECT_EQ(window->Contents->Lines(), (Lines{"09:05:07 inform: reading", "                 Shapes.pas"}));
  EXPECT_FALSE(window->Visible()) << "inform lines do not show the window";

  Log().Warning("odd");
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(plat::Screen().FrontForm(), window);
  EXPECT_EQ(plat::Shell().BeepCount(), 0);

  // Hidden again, so that the error has to bring the window back by itself.
  window->Hide();
  Log().Error("bad");
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(plat::Shell().BeepCount(), 1) << "an error beeps";
  // Two lines from the inform message, one from the warning and one from the error.
  EXPECT_EQ(window->Contents->LineCount(), 4);

  Log().Clear();
  EXPECT_TRUE(window->Contents->Lines().empty());
  EXPECT_TRUE(window->Visible()) << "clearing leaves the window as it is";
}

TEST_F(EventDisplayTest, EachLinePassesThePendingMessagesToTheirHandlers) {
  TEventDisplay* window = MakeWindow();
  window->Show();
  std::vector<int> linesSeen;
  // Both messages wait in the queue until the log adds its first line. The count seen is therefore
  // 1, and the second line finds the queue empty. The click hides the window, which still takes
  // the rest of the text.
  Application().Post([&] { linesSeen.push_back(window->Contents->LineCount()); });
  Application().Post([&] { user.Click(*window->CloseButton); });
  Log().Inform("one\ntwo");
  EXPECT_EQ(linesSeen, std::vector<int>{1}) << "run once, after the first line was added";
  EXPECT_FALSE(window->Visible()) << "the user's click ran inside the logging";
  EXPECT_EQ(window->Contents->LineCount(), 2);
}

TEST_F(EventDisplayTest, AWindowFreedWhileALineIsAddedLeavesTheLogWorkingWithoutIt) {
  TEventDisplay* window = MakeWindow();
  window->Show();
  // A plain pointer could not tell that the window is gone; the weak reference turns false when it
  // is destroyed.
  plat::TWeakRef<TEventDisplay> alive(window);
  Application().Post([&] { user.CloseForm(*window); });  // not started: the close frees the window
  // The window is destroyed after "first" has been added, while "second" is still to come, so the
  // log must notice the loss between two lines of one message.
  Log().Inform("first\nsecond");
  EXPECT_FALSE(alive);
  EXPECT_EQ(theEventDisplay, nullptr);
  EXPECT_EQ(Log().GetDisplay(), nullptr);
  // Without a display the log still remembers that an error occurred, but there is no window to
  // show and no beep.
  Log().Error("after");
  Log().Warning("after");
  EXPECT_TRUE(Log().HasErrors());
  EXPECT_EQ(plat::Shell().BeepCount(), 0);
}

TEST_F(EventDisplayTest, FreeingTheWindowDetachesOnlyItsOwnReceiver) {
  TEventDisplay* window = MakeWindow();
  // Replaces the window's receiver as the log's display. Freeing the window must then leave this
  // newer display in place, so it may detach only a receiver that is still its own.
  Log().SetDisplay(&display);
  Application().RemoveComponent(window).reset();
  EXPECT_EQ(Log().GetDisplay(), &display);
  EXPECT_EQ(theEventDisplay, nullptr);
}

TEST_F(EventDisplayTest, ClosingHidesWhileTheAddinIsStartedAndFreesOtherwise) {
  addin.started = true;
  TEventDisplay* window = MakeWindow();
  window->Show();
  user.CloseForm(*window);
  // The test stops here if the window has been freed, because the lines below go on using its
  // pointer.
  ASSERT_EQ(theEventDisplay, window) << "closed while started: only hidden";
  EXPECT_FALSE(window->Visible());
  // Logged while the window is hidden, to show that a hidden window goes on collecting lines.
  Log().Inform("meanwhile");
  window->ShowAndFront();  // what the server's ShowEvents and the View menu's "&Messages" do
  EXPECT_EQ(window->Contents->Lines(), Lines{"09:05:07 inform: meanwhile"});

  addin.started = false;
  // The character is Escape. It reaches the Close button because that button has its Cancel
  // property set, even though the key is pressed in the text.
  user.PressKey(*window->Contents, '\x1b');
  EXPECT_FALSE(window->Visible()) << "Escape presses Close, which hides the window";
  window->Show();
  user.Click(*window->CloseButton);
  ASSERT_EQ(theEventDisplay, window) << "the Close button hides, whatever the state";
  window->Show();
  user.CloseForm(*window);
  EXPECT_EQ(theEventDisplay, nullptr) << "the title bar's close after the stop frees the window";
  EXPECT_EQ(Log().GetDisplay(), nullptr);
}

TEST_F(EventDisplayTest, ALongOperationHidesTheWindowAgainOnlyWhenItWasHiddenAndNothingWentWrong) {
  struct Case {
    bool visibleBefore;
    const char* logged;  // "inform", "warning", "error" or "" for nothing
    bool visibleAfter;
  };
  // The warning and error rows start hidden and must stay open, so that the user sees what went
  // wrong. A window that was visible before the operation stays visible in both of its rows.
  const Case cases[] = {
      {false, "", false},        {false, "inform", false}, {false, "warning", true},
      {false, "error", true},    {true, "", true},         {true, "inform", true},
  };
  TEventDisplay* window = MakeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.visibleBefore ? "visible, " : "hidden, ") + c.logged);
    window->SetVisible(c.visibleBefore);
    // Each row starts with an empty log, so its result depends on the line logged in that row.
    Log().Clear();
    // Starts as the opposite of the expected value, so the check below fails if BeginShow does not
    // write its argument.
    bool wasVisible = !c.visibleBefore;
    window->BeginShow(wasVisible);
    EXPECT_EQ(wasVisible, c.visibleBefore);
    EXPECT_TRUE(window->Visible());
    // A std::string compares the characters; comparing the const char* with a literal would
    // compare addresses.
    const std::string kind = c.logged;
    if (kind == "inform") Log().Inform("working");
    if (kind == "warning") Log().Warning("odd");
    if (kind == "error") Log().Error("bad");
    window->EndShow(wasVisible);
    EXPECT_EQ(window->Visible(), c.visibleAfter);
  }
}

TEST_F(EventDisplayTest, ResizingKeepsTheTextsMarginsAndTheButtonsDistancesFromTheEdges) {
  TEventDisplay* window = MakeWindow();
  window->Show();
  user.ResizeForm(*window, 500, 400);
  // The width is 500 - 3 - 10 and the height 400 - 4 - 60, with the margins measured at creation.
  EXPECT_EQ(Bounds(*window->Contents), "3,4,487,336");
  EXPECT_EQ(Bounds(*window->CloseButton), "415,345,75,25") << "302 + 113, 214 + 131";
  EXPECT_EQ(Bounds(*window->SaveLog), "329,345,75,25") << "216 + 113, 214 + 131";
  // Going back to the first size must give the first layout exactly, so repeated resizing adds up
  // no error.
  user.ResizeForm(*window, 387, 269);
  EXPECT_EQ(Bounds(*window->Contents), "3,4,374,205");
  EXPECT_EQ(Bounds(*window->CloseButton), "302,214,75,25");
  EXPECT_EQ(Bounds(*window->SaveLog), "216,214,75,25");
}

TEST_F(EventDisplayTest, SavedBoundsAreAppliedAndRewrittenOnHidingWhenTheUserKeepsWindowPositions) {
  // Written in capitals here and as "True" in another test; both switch the saving on.
  WriteUser("SaveWindowPositions", "TRUE");
  WriteUser("EventsForm", "10,20,300,400");
  TEventDisplay* window = MakeWindow();
  EXPECT_EQ(Bounds(*window), "20,10,400,300") << "top 10, left 20, height 300, width 400";
  // The 13 is the text's left edge of 3 plus the right margin of 10.
  EXPECT_EQ(window->Contents->Width(), 400 - 13) << "the controls follow the loaded size";
  EXPECT_EQ(window->Position(), plat::TPosition::poDesigned);
  window->Show();
  EXPECT_EQ(Bounds(*window), "20,10,400,300") << "not centred when shown";
  // The arguments are left 30, top 40, width 500 and height 350, which hiding stores as
  // "40,30,350,500".
  window->SetBounds(30, 40, 500, 350);
  window->Hide();
  EXPECT_EQ(ReadUser("EventsForm"), "40,30,350,500");
  EXPECT_TRUE(display.lines.empty());
}

TEST_F(EventDisplayTest, WithoutSavedPositionsTheWindowIsCentredAndHidingWritesOnlyWhenPositionsAreKept) {
  struct Case {
    const char* save;       // "SaveWindowPositions", nullptr: none
    const char* positions;  // "EventsForm", nullptr: none
    const char* afterHide;  // "EventsForm" after hiding
  };
  // The first two rows keep no positions, so the stored value is neither applied nor rewritten.
  // The third has none to apply but writes one on hiding: left 1, top 2 and a size of 300 x 300
  // become "2,1,300,300".
  const Case cases[] = {{nullptr, "10,20,300,400", "10,20,300,400"},
                        {"False", "10,20,300,400", "10,20,300,400"},
                        {"True", nullptr, "2,1,300,300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.save ? c.save : "-") + " " + (c.positions ? c.positions : "-"));
    // Gives each row its own registry, so a value written in one row cannot decide the next.
    RegistrySandbox fresh;
    if (c.save) WriteUser("SaveWindowPositions", c.save);
    if (c.positions) WriteUser("EventsForm", c.positions);
    TEventDisplay* window = MakeWindow();
    EXPECT_EQ(Bounds(*window), "446,377,387,269");
    window->Show();
    window->SetBounds(1, 2, 300, 300);
    window->Hide();
    ASSERT_TRUE(UserValueExists("EventsForm"));
    EXPECT_EQ(ReadUser("EventsForm"), c.afterHide);
    // Frees this row's window before the next row makes another, and while the row's registry
    // still exists, since that goes at the end of the loop body.
    Application().RemoveComponent(window).reset();
  }
  EXPECT_TRUE(display.lines.empty()) << "a missing position is no warning";
}

TEST_F(EventDisplayTest, SavingWritesTheWindowsLinesToTheFile) {
  TempFolder folder;
  TEventDisplay* window = MakeWindow();
  Log().Inform("one");
  Log().Warning("two\nthree");
  const std::string file = (folder.Path() / "error.log").string();
  window->SaveToFile(file);
  // Each line ends in a carriage return and line feed, the last one included. "three" is indented
  // by 18 spaces, the length of "09:05:07 warning: ".
  EXPECT_EQ(TempFolder::Read(file),
            "09:05:07 inform: one\r\n09:05:07 warning: two\r\n                  three\r\n");
  EXPECT_EQ(window->Contents->LineCount(), 3) << "nothing more was logged";
}

TEST_F(EventDisplayTest, SavingIntoAMissingFolderLogsOneErrorOfTwoLines) {
  TempFolder folder;
  TEventDisplay* window = MakeWindow();
  Log().Inform("kept");
  const std::string file = (folder.Path() / "none" / "error.log").string();
  window->SaveToFile(file);
  const Lines& lines = window->Contents->Lines();
  // One kept line and the two lines of the error. The size is asserted first because the checks
  // below index the list.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "09:05:07 inform: kept") << "the window keeps its text";
  // Only the start is compared, since the rest is the text of the exception. The next line is
  // indented by 16, the length of "09:05:07 error: ".
  EXPECT_EQ(lines[1].rfind("09:05:07 error: exception: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], std::string(16, ' ') + "while saving to log file: " + file);
  EXPECT_TRUE(Log().HasErrors());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none"));

  // From here on an error is raised instead of listed. The raised message holds both parts in one
  // string, joined by a carriage return, which the window showed as two lines.
  Log().SetLogErrors(false);
  const std::string message = MessageOf([&] { window->SaveToFile(file); });
  EXPECT_EQ(message.rfind("exception: ", 0), 0u) << message;
  EXPECT_NE(message.find("\rwhile saving to log file: " + file), std::string::npos) << "a log that raises errors raises";
}

TEST_F(EventDisplayTest, SaveLogAsksForTheFileInTheModelsFolderAndFreesItsDialog) {
  TempFolder folder;
  TEventDisplay* window = MakeWindow();
  window->Show();
  Log().Inform("saved line");
  // Counted before the dialog is made and compared after both clicks, so a dialog left behind in
  // the window would show as a higher count.
  const int components = window->ComponentCount();
  const std::string file = (folder.Path() / "chosen.log").string();
  // Answers the dialog without a user by returning the path; what the dialog was asked to show is
  // recorded for the checks below.
  plat::FileDialogs().SetAnswerer([&](const plat::TShownFileDialog&) -> std::optional<std::string> { return file; });
  user.Click(*window->SaveLog);
  ASSERT_EQ(plat::FileDialogs().Shown().size(), 1u);
  const plat::TShownFileDialog& shown = plat::FileDialogs().Shown()[0];
  EXPECT_TRUE(shown.save);
  EXPECT_EQ(shown.title, "Tarnwick Save Messages");
  EXPECT_EQ(shown.options, (plat::TOpenOptions{plat::TOpenOption::ofOverwritePrompt, plat::TOpenOption::ofHideReadOnly,
                                               plat::TOpenOption::ofPathMustExist}));
  EXPECT_EQ(shown.initialDir, "/work/models/");
  EXPECT_EQ(shown.fileName, "error.log");
  EXPECT_EQ(shown.filter, "");
  EXPECT_EQ(TempFolder::Read(file), "09:05:07 inform: saved line\r\n");
  EXPECT_EQ(window->ComponentCount(), components);

  plat::FileDialogs().SetAnswerer(nullptr);  // the user cancels
  // The first click created this file. It is removed so that its absence after the second click
  // proves that a cancelled dialog writes nothing.
  std::filesystem::remove(file);
  user.Click(*window->SaveLog);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(window->ComponentCount(), components);
  EXPECT_TRUE(plat::MessageBoxes().Shown().empty());
}

}  // namespace
}  // namespace tw::test
