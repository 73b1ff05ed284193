// What the windows rely on beyond their controls: actions posted to the application, resizing,
// the cancel button, the cursor and the multi-line text with its file.

#include <string>
#include <vector>

#include "platform/files/ReplacingFile.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Screen.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::plat;

using WindowServicesTest = WidgetTest;

// The first action posts another and then processes messages itself, so the nested call carries on
// with the queue while "a" is still running. The raising action and "c" were posted earlier and
// come first, which is why "posted by a" is last in the log. Without the nested call that action
// would wait for another ProcessMessages, as the next test shows, and the pending count would not
// be 0.
TEST_F(WindowServicesTest, PostedActionsRunInOrderOnTheNextProcessMessages) {
  std::vector<std::string> log;
  Application().Post([&] {
    log.push_back("a");
    Application().Post([&] { log.push_back("posted by a"); });
    Application().ProcessMessages();  // a handler that processes messages itself goes on with the queue
  });
  // Sits between two good actions to show that an exception neither stops the queue nor leaves
  // ProcessMessages; its text ends up in a message box.
  Application().Post([&] { throw tw::Exception("broken action"); });
  Application().Post([&] { log.push_back("c"); });
  EXPECT_TRUE(log.empty()) << "nothing runs before the messages are processed";

  Application().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "posted by a"}));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"broken action"}) << "a raising action goes to the default handling";
  EXPECT_EQ(Application().PendingCount(), 0);
}

// The inner action is queued while the outer one runs, so the first call leaves runs at 1 and the
// second brings it to 2. An action that posts itself again therefore cannot keep one call busy
// forever.
TEST_F(WindowServicesTest, AnActionPostedWhileProcessingWaitsForTheNextCall) {
  int runs = 0;
  Application().Post([&] {
    ++runs;
    Application().Post([&] { ++runs; });
  });
  Application().ProcessMessages();
  EXPECT_EQ(runs, 1);
  Application().ProcessMessages();
  EXPECT_EQ(runs, 2);
}

// SetBounds changes both dimensions but raises one event, "300x200". Moving by Left and Top adds
// nothing, and the width and height changes add one entry each.
TEST_F(WindowServicesTest, AFormRaisesOnResizeWhenItsSizeChangesOnly) {
  auto* form = Application().CreateForm<TForm>();
  std::vector<std::string> sizes;
  form->OnResize = [&](TObject*) { sizes.push_back(std::to_string(form->Width()) + "x" + std::to_string(form->Height())); };
  form->SetBounds(0, 0, 300, 200);
  form->SetLeft(40);
  form->SetTop(50);
  form->SetWidth(310);
  form->SetHeight(210);
  EXPECT_EQ(sizes, (std::vector<std::string>{"300x200", "310x200", "310x210"}));
  EXPECT_EQ(form->Left(), 40);
  EXPECT_EQ(form->Top(), 50);

  // The driver acts as a user would, so the form has to be shown first. The resize afterwards
  // leaves the position alone: Left is still 40.
  EXPECT_THROW(user.ResizeForm(*form, 400, 300), plat::EUserActionRefused) << "a hidden form cannot be resized";
  form->Show();
  user.ResizeForm(*form, 400, 300);
  EXPECT_EQ(sizes.back(), "400x300");
  EXPECT_EQ(form->Left(), 40);
}

// A form with an edit and a cancel button that counts its clicks.
class CancelForm : public TForm {
 public:
  CancelForm() {
    edit = CreateComponent<TEdit>();
    edit->SetName("Edit");
    edit->SetParent(this);
    cancel = CreateComponent<TButton>();
    cancel->SetName("Cancel");
    cancel->SetParent(this);
    // This flag is what makes the button answer Escape; the tests switch it off and on again.
    cancel->SetCancel(true);
    cancel->OnClick = [this](TObject*) { ++clicks; };
  }
  TEdit* edit;
  TButton* cancel;
  int clicks = 0;
};

// The key goes to the edit, not to the button, so the form has to pass Escape on. The first press
// counts one click; the three that follow must leave it at 1.
TEST_F(WindowServicesTest, EscapePressesTheCancelButtonUnlessSwallowedOrTheButtonCannotBeUsed) {
  auto* form = Application().CreateForm<CancelForm>();
  form->Show();
  user.PressKey(*form->edit, '\x1b');
  EXPECT_EQ(form->clicks, 1);

  // Each case sets up one obstacle and removes it before the next: a disabled button, a button
  // without the cancel flag, then a key handler that swallows the key by setting it to 0. Leaving
  // an earlier obstacle in place would hide a failure of a later one.
  form->cancel->SetEnabled(false);
  user.PressKey(*form->edit, '\x1b');
  form->cancel->SetEnabled(true);
  form->cancel->SetCancel(false);
  user.PressKey(*form->edit, '\x1b');
  form->cancel->SetCancel(true);
  form->edit->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };
  user.PressKey(*form->edit, '\x1b');
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(WindowServicesTest, ACursorScopeRestoresTheCursorAlsoWhenAnExceptionLeavesIt) {
  try {
    // The scope needs a name: an unnamed temporary would end with this statement and restore the
    // cursor before the check below.
    const TCursorScope hourglass(TCursor::crHourGlass);
    EXPECT_EQ(Screen().Cursor(), TCursor::crHourGlass);
    throw tw::Exception("failed");
  } catch (const tw::Exception&) {
  }
  EXPECT_EQ(Screen().Cursor(), TCursor::crDefault);
  EXPECT_EQ(Screen().CursorHistory(), (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));
}

// The embedded line break splits the second call into two lines, and the empty string counts as a
// line, giving 4. Text puts a break between lines, while the file ends each line with one, so the
// file has one more break than Text.
TEST_F(WindowServicesTest, AMemoSavesOneLinePerLineEndedByCrLf) {
  TempFolder folder;
  TMemo memo;
  memo.AddLine("first");
  memo.AddLine("two\nlines");
  memo.AddLine("");
  EXPECT_EQ(memo.LineCount(), 4);
  EXPECT_EQ(memo.Text(), "first\ntwo\nlines\n");
  // The old contents are longer than the new ones, so a save that overwrote without truncating
  // would leave a tail behind.
  const auto file = folder.Write("out.log", "old contents that are longer than the new ones......");
  memo.SaveToFile(file);
  EXPECT_EQ(TempFolder::Read(file), "first\r\ntwo\r\nlines\r\n\r\n");

  // A memo without lines saves as an empty file, not as one line break.
  memo.Clear();
  memo.SaveToFile(file);
  EXPECT_EQ(TempFolder::Read(file), "");
}

TEST_F(WindowServicesTest, AMemoSavedIntoAMissingFolderRaisesAndWritesNothing) {
  TempFolder folder;
  TMemo memo;
  memo.AddLine("x");
  EXPECT_THROW(memo.SaveToFile(folder.Path() / "none" / "out.log"), EReplacingFileError);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none"));
}

}  // namespace
}  // namespace tw::test
