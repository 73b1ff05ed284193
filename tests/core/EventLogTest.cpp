/*
 * Tests how theEventLog turns a text into display lines, flags and exceptions, using the fixture's
 * display, which records added lines in lines and the order of calls in calls. A message is split
 * at its breaks and added line by line; warnings then show the display, and errors also alert and,
 * with SetLogErrors(false), raise. The flags stay set until Clear. Two tests at the end cover
 * InternalCheck and the warning box without the fixture.
 */
#include <gtest/gtest.h>

#include "core/EventLogger.h"
#include "core/TarnwickMessage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "tests/support/CoreLibraryFixture.h"

namespace tw::test {
namespace {

using core::theEventLog;

class EventLogTest : public TCoreLibraryTest {};

struct LineCase {
  const char* name;
  // A pointer to member lets one loop run Inform, Warning and Error from the same table.
  void (core::TEventLog::*log)(std::string_view);
  std::string text;
  std::vector<std::string> lines;
};

TEST_F(EventLogTest, FormatsLinesWithContinuationIndents) {
  // Continuation lines are indented by the width of the prefix: "09:05:07 warning: " is 8 + 1 + 8
  // + 1 = 18 characters, while error gives 16 and inform 17. A break at the end adds no line, but
  // one at the start leaves the prefix on a line of its own. The stamps need a clock that stands
  // at 09:05:07 when the test begins.
  const std::vector<LineCase> cases = {
      {"warning two lines", &core::TEventLog::Warning, "a\nb", {"09:05:07 warning: a", std::string(18, ' ') + "b"}},
      {"error CR LF", &core::TEventLog::Error, "x\r\ny", {"09:05:07 error: x", std::string(16, ' ') + "y"}},
      {"inform lone CR", &core::TEventLog::Inform, "p\rq", {"09:05:07 inform: p", std::string(17, ' ') + "q"}},
      {"trailing break adds no line", &core::TEventLog::Inform, "one\n", {"09:05:07 inform: one"}},
      {"leading break", &core::TEventLog::Inform, "\nz", {"09:05:07 inform: ", std::string(17, ' ') + "z"}},
      {"empty line inside", &core::TEventLog::Warning, "a\n\nb",
       {"09:05:07 warning: a", std::string(18, ' '), std::string(18, ' ') + "b"}},
      {"LF CR is two breaks", &core::TEventLog::Inform, "a\n\rb",
       {"09:05:07 inform: a", std::string(17, ' '), std::string(17, ' ') + "b"}},
  };
  for (const LineCase& c : cases) {
    // The display serves all the cases, so lines of the case before must go first.
    display.lines.clear();
    (theEventLog->*c.log)(c.text);
    EXPECT_EQ(display.lines, c.lines) << c.name;
  }
}

TEST_F(EventLogTest, ClockDigitsArePadded) {
  theEventLog->SetClock([] { return core::TTimeOfDay{23, 0, 59}; });
  theEventLog->Inform("t");
  EXPECT_EQ(display.lines, std::vector<std::string>{"23:00:59 inform: t"});
}

TEST_F(EventLogTest, LevelsShowAlertAndSetFlags) {
  theEventLog->Inform("i");
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Add"}));
  EXPECT_FALSE(theEventLog->HasErrors());
  EXPECT_FALSE(theEventLog->HasWarnings());

  // Emptied before each step, so that the expected list holds the calls of that step alone.
  display.calls.clear();
  theEventLog->Warning("w");
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Add", "Show"}));
  EXPECT_TRUE(theEventLog->HasWarnings());
  EXPECT_FALSE(theEventLog->HasErrors());

  display.calls.clear();
  theEventLog->Error("e");
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Add", "Show", "Alert"}));
  EXPECT_TRUE(theEventLog->HasErrors());

  display.calls.clear();
  theEventLog->Clear();
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Clear"}));
  EXPECT_FALSE(theEventLog->HasErrors());
  EXPECT_FALSE(theEventLog->HasWarnings());
}

TEST_F(EventLogTest, EmptyErrorLogsNothingButShowsAlertsAndRaises) {
  theEventLog->SetLogErrors(false);
  try {
    theEventLog->Error("");
    // Reached only when nothing was raised; FAIL records the failure and leaves the test.
    FAIL() << "expected a raise";
  } catch (const tw::Exception& e) {
    EXPECT_STREQ(e.what(), "");
  }
  EXPECT_TRUE(display.lines.empty());
  // An empty text has no line to add, hence no "Add", yet the error is still shown, alerted,
  // flagged and raised.
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Show", "Alert"}));
  EXPECT_TRUE(theEventLog->HasErrors());
}

TEST_F(EventLogTest, RaiseModeRaisesBareTextAfterTheDisplayGotEverything) {
  theEventLog->SetLogErrors(false);
  try {
    theEventLog->Error("broken\nbadly");
    FAIL() << "expected a raise";
  } catch (const tw::Exception& e) {
    // The exception carries the text as passed in, with its break and without time or level.
    EXPECT_STREQ(e.what(), "broken\nbadly");
  }
  // The two lines, the showing and the alert all come before the raise, so the display is complete
  // even though Error does not return normally.
  EXPECT_EQ(display.calls, (std::vector<std::string>{"Add", "Add", "Show", "Alert"}));
  theEventLog->SetLogErrors(true);
  EXPECT_NO_THROW(theEventLog->Error("logged only"));
}

TEST_F(EventLogTest, WithoutDisplayOnlyFlagsAndRaisesRemain) {
  // A null display is allowed: messages are dropped, while the error flag and the raising go on
  // working.
  theEventLog->SetDisplay(nullptr);
  theEventLog->Inform("lost");
  theEventLog->Warning("lost\ntoo");
  theEventLog->Show();
  theEventLog->Clear();
  theEventLog->Error("lost");
  EXPECT_TRUE(theEventLog->HasErrors());
  EXPECT_TRUE(display.calls.empty());
  theEventLog->SetLogErrors(false);
  EXPECT_THROW(theEventLog->Error("raised"), tw::Exception);
}

TEST(InternalCheckTest, RaisesInternalErrorOnlyWhenFalse) {
  EXPECT_NO_THROW(core::InternalCheck(true, "x"));
  try {
    core::InternalCheck(false, "x");
    FAIL() << "expected a raise";
  } catch (const tw::Exception& e) {
    EXPECT_STREQ(e.what(), "Internal Error: x");
  }
}

TEST(WarningBoxTest, ShowsWarningWithOkOnly) {
  auto& boxes = plat::MessageBoxes();
  // The list of shown boxes outlives a test, so it is emptied before the call to make the count of
  // 1 mean this box, and again at the end.
  boxes.ClearShown();
  core::ShowWarningBox("Item gone.\rA Refresh will be done.");
  // This has to be an ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  const plat::TShownMessageBox& box = boxes.Shown().front();
  EXPECT_EQ(box.caption, "Tarnwick: Warning");
  EXPECT_EQ(box.text, "Item gone.\rA Refresh will be done.");
  EXPECT_EQ(box.type, plat::TMsgDlgType::mtWarning);
  EXPECT_EQ(box.buttons, plat::TMsgDlgButtons{plat::TMsgDlgBtn::mbOK});
  EXPECT_EQ(box.result, plat::mrOk);
  boxes.ClearShown();
}

}  // namespace
}  // namespace tw::test
