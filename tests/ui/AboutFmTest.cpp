// The About box: its texts with and without the installed version, the web link as one recorded
// shell request under the hourglass, and the box freed however it ends.

#include "ui/AboutFm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/ui/UiFixture.h"

namespace tw::test {
namespace {

using plat::TCursor;
using ui::TAbout_Form;

// A test sets up the answer with Respond before it calls ShowAbout, because the modal box runs
// inside that call. What the responder copies into Seen is checked after ShowAbout has returned,
// when the box itself no longer exists.
class AboutFmTest : public TUiTest {
 protected:
  // What the responder saw of the box.
  struct Seen {
    std::string caption, productName, version, webLink;
    int left = 0, top = 0;
  };

  // Answers the box as a user would: reads it, runs the action, then presses OK.
  void Respond(Seen& seen, std::function<void(TAbout_Form&)> act = nullptr) {
    // The responder keeps a reference to the caller's Seen, which must therefore live until
    // ShowAbout has run. The action is captured by value, since it is a parameter that ends with
    // Respond. A form of another type makes the reference cast throw.
    plat::ModalForms().SetResponder([this, &seen, act](plat::TCustomForm& form) {
      auto& about = dynamic_cast<TAbout_Form&>(form);
      shown = &about;
      seen = {about.Caption(), about.ProductName->Caption(), about.Version->Caption(), about.WebLink->Caption(),
              about.Left(), about.Top()};
      if (act) act(about);
      user.Click(*about.OkButton);
    });
  }

  // Does not own the box, so it turns false as soon as the box is freed and cannot delay that
  // itself.
  plat::TWeakRef<TAbout_Form> shown;
};

TEST_F(AboutFmTest, TheBoxShowsTheTitleAndTheInstalledVersionAndOkFreesIt) {
  WriteMachine("Version", "3.1");
  Seen seen;
  Respond(seen);
  ui::ShowAbout("Tarnwick");
  EXPECT_EQ(seen.caption, "About Tarnwick");
  EXPECT_EQ(seen.productName, "Tarnwick");
  EXPECT_EQ(seen.version, "Version 3.1");
  EXPECT_EQ(seen.webLink, "www.corvane.example");
  // Integer division gives 862 / 2 = 431 for the left edge and 571 / 2 = 285 for the top, the half
  // being dropped.
  EXPECT_EQ(seen.left, (1280 - 418) / 2);
  EXPECT_EQ(seen.top, (1024 - 453) / 2);
  EXPECT_FALSE(shown) << "freed once it closed";
  EXPECT_TRUE(display.lines.empty());
  EXPECT_TRUE(plat::Shell().Requests().empty()) << "nothing is opened without a click";

  Respond(seen);
  ui::ShowAbout("Other");
  EXPECT_EQ(seen.caption, "About Other");
  EXPECT_EQ(seen.productName, "Other");
}

TEST_F(AboutFmTest, WithoutTheVersionValueTheLabelReadsVersionAndAWarningIsLogged) {
  WriteMachine("", "");
  Seen seen;
  Respond(seen);
  ui::ShowAbout("Tarnwick");
  // A missing value does not stop the box: the text after the fixed word stays empty and one
  // warning is logged.
  EXPECT_EQ(seen.version, "Version ");
  EXPECT_EQ(display.lines, std::vector<std::string>{"09:05:07 warning: registry value not found: "
                                                    "HKEY_LOCAL_MACHINE\\Software\\Corvane\\Tarnwick 3.x\\Version"});
}

TEST_F(AboutFmTest, TheLinkOpensExactlyItsAddressOnceUnderTheHourglass) {
  WriteMachine("Version", "3.1");
  Seen seen;
  std::vector<TCursor> cursorsAfterClick;
  Respond(seen, [&](TAbout_Form& about) {
    user.Click(*about.WebLink);
    // Copied before Respond goes on to press OK, so both entries come from the click on the link
    // and none from closing the box.
    cursorsAfterClick = plat::Screen().CursorHistory();
  });
  ui::ShowAbout("Tarnwick");
  // Ends the test on a wrong count, so that the first request is not read from an empty list.
  ASSERT_EQ(plat::Shell().Requests().size(), 1u);
  const plat::TShellRequest& request = plat::Shell().Requests()[0];
  EXPECT_EQ(request.file, "http://www.corvane.example/");
  EXPECT_EQ(request.operation, "");
  EXPECT_EQ(request.parameters, "");
  EXPECT_EQ(request.directory, "");
  EXPECT_EQ(request.show, plat::TShowCommand::swShowNormal);
  EXPECT_EQ(cursorsAfterClick, (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));
  EXPECT_EQ(plat::Screen().Cursor(), TCursor::crDefault);
}

TEST_F(AboutFmTest, ABoxNobodyAnswersFailsAndIsFreed) {
  WriteMachine("Version", "3.1");
  // No responder was set, so ShowAbout throws and MessageOf returns the text.
  EXPECT_EQ(MessageOf([] { ui::ShowAbout("Tarnwick"); }),
            "Unexpected modal form \"About Tarnwick\": nobody answers it");
  EXPECT_EQ(plat::Screen().FrontForm(), nullptr) << "the box that came to the front is gone";
}

TEST_F(AboutFmTest, WithoutTheInstallationsKeyTheBoxFailsToOpen) {
  Seen seen;
  // An answer is ready here, so the failure cannot be the one for an unanswered box; the empty
  // list of shown forms proves it came earlier.
  Respond(seen);
  EXPECT_EQ(MessageOf([] { ui::ShowAbout("Tarnwick"); }), "registry key not found: HKEY_LOCAL_MACHINE\\Software");
  EXPECT_TRUE(plat::ModalForms().Shown().empty());
}

}  // namespace
}  // namespace tw::test
