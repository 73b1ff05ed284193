// A form's menu bar and its short cuts, the driver's menu paths, posted user actions, file-dialog
// answers, and a tree's top node.

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/TreeView.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// The form has a File menu that is rebuilt on each opening and a Help menu with one fixed entry.
// Chosen entries append to one list, so a test can check both which handlers ran and in what
// order.
class MainMenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    form->SetName("Form");
    button = form->CreateComponent<TButton>();
    button->SetName("Button");
    button->SetBounds(0, 0, 80, 25);
    button->SetParent(form);
    bar = form->CreateComponent<TMainMenu>();
    form->SetMenu(bar);
    file = bar->Items().Add("&File");
    // Filled each time it opens, as a program fills a menu with recent files.
    file->OnClick = [this](TObject*) {
      // Without this, each opening would add three more entries behind those of the opening
      // before.
      file->Clear();
      file->Add("&Open")->OnClick = [this](TObject*) { chosen.push_back("Open"); };
      file->Add("-");
      // The counter goes into the caption, so the entry's name tells which opening built it: "1
      // recent" the first time, "2 recent" the second. The ampersand marks the access key and is
      // not part of the name in dumps or paths.
      file->Add("&" + std::to_string(++openings) + " recent")->OnClick = [this](TObject*) {
        chosen.push_back("recent");
      };
    };
    help = bar->Items().Add("&Help");
    topics = help->Add("Help &Topics");
    // The short cut is plain F1, so F1 together with a shift key is a different one.
    topics->SetShortCut(VK_F1);
    topics->OnClick = [this](TObject*) { chosen.push_back("Topics"); };
    form->Show();
  }

  TForm* form = nullptr;
  TButton* button = nullptr;
  TMainMenu* bar = nullptr;
  TMenuItem* file = nullptr;
  TMenuItem* help = nullptr;
  TMenuItem* topics = nullptr;
  int openings = 0;
  std::vector<std::string> chosen;
};

// The steps share the openings counter, so the caption expected for the recent entry depends on
// how often File was opened before.
TEST_F(MainMenuTest, OpeningATopLevelMenuRunsItsOpenEventAndAPathChoosesTheEntry) {
  EXPECT_EQ(DumpMenu(user.OpenMenu(*form, "File")), "Open\n-\n1 recent\n");
  // Following the path opens File a second time and rebuilds it, so the entry must be named as it
  // is after that opening.
  user.ChooseMenuItem(*form, "File|2 recent");
  user.ChooseMenuItem(*form, "Help|Help Topics");
  EXPECT_EQ(chosen, (std::vector<std::string>{"recent", "Topics"}));
  EXPECT_EQ(openings, 2);

  // Three refusals with different causes follow: a disabled entry, a separator, and a top-level
  // menu that does not exist.
  topics->SetEnabled(false);
  EXPECT_THROW(user.ChooseMenuItem(*form, "Help|Help Topics"), EUserActionRefused);
  EXPECT_THROW(user.ChooseMenuItem(*form, "File|-"), EUserActionRefused);
  EXPECT_THROW(user.ChooseMenuItem(*form, "Edit|Undo"), EUserActionRefused);
  form->Hide();
  EXPECT_THROW(user.OpenMenu(*form, "File"), EUserActionRefused);
}

TEST_F(MainMenuTest, AShortCutChoosesItsEnabledItemFromAnyControlOfTheForm) {
  // The key goes to the button, yet the form's menu still answers it.
  user.PressVirtualKey(*button, VK_F1);
  user.PressVirtualKey(*form, VK_F1);
  user.PressVirtualKey(*form, VK_F1, {TShift::ssCtrl});  // another short cut
  topics->SetEnabled(false);
  user.PressVirtualKey(*form, VK_F1);
  // Of the four presses only the first two count; the third has Ctrl held and the fourth finds the
  // item disabled.
  EXPECT_EQ(chosen, (std::vector<std::string>{"Topics", "Topics"}));
}

TEST_F(MainMenuTest, PostedActionsRunAtTheNextProcessingAndRecordTheirRefusals) {
  // The action gets the driver as its parameter when it runs, and reaches the form through the
  // captured fixture.
  user.Post([this](TTestDriver& u) { u.ChooseMenuItem(*form, "Help|Help Topics"); });
  user.Post([this](TTestDriver& u) { u.ChooseMenuItem(*form, "Help|About"); });
  EXPECT_TRUE(chosen.empty()) << "nothing runs before the messages are processed";
  // The second action is refused while it runs, but the refusal does not come out of this call as
  // an exception. It is kept in the driver's list.
  Application().ProcessMessages();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Topics"}));
  // Stops the test if the count is wrong, because the next line reads the first element.
  ASSERT_EQ(user.Refusals().size(), 1u);
  EXPECT_EQ(user.Refusals()[0], "Cannot choose \"Help|About\": the menu shows no item \"About\"");
  EXPECT_TRUE(MessageBoxes().Shown().empty()) << "a refusal is no failure of the program";
}

TEST_F(MainMenuTest, FileDialogsAreAnsweredInTurnAndCancelledOnceTheAnswersAreUsedUp) {
  // The first answer is a name and the second, without a value, is a cancel. The third Execute
  // below finds no answer left and is cancelled as well.
  TTestDriver::AnswerFileDialogs({"/tmp/first.log", std::nullopt});
  auto* dialog = form->CreateComponent<TSaveDialog>();
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), "/tmp/first.log");
  EXPECT_FALSE(dialog->Execute());
  EXPECT_FALSE(dialog->Execute());
  // Cancelled dialogs are recorded too, hence three entries for one accepted dialog.
  ASSERT_EQ(FileDialogs().Shown().size(), 3u);
  EXPECT_TRUE(FileDialogs().Shown()[0].save);
}

TEST_F(MainMenuTest, ATreesTopNodeIsTheOneScrolledToWhileItHasARow) {
  auto* tree = form->CreateComponent<TTreeView>();
  tree->SetParent(form);
  EXPECT_EQ(tree->TopItem(), nullptr);
  TTreeNode* top = tree->Items().AddChild(nullptr, "top");
  TTreeNode* inner = tree->Items().AddChild(top, "inner");
  // Nothing has been scrolled yet, so the first row is the answer.
  EXPECT_EQ(tree->TopItem(), top);
  top->Expand(false);
  // The parent was expanded first because a node inside a collapsed one has no row to scroll to.
  tree->SetTopItem(inner);
  EXPECT_EQ(tree->TopItem(), inner);
  top->Collapse(false);
  EXPECT_EQ(tree->TopItem(), top) << "a node without a row cannot be at the top";
  top->Expand(false);
  // Deletes the very node that was scrolled to, so the tree must fall back to its first row rather
  // than keep pointing at it.
  inner->Delete();
  EXPECT_EQ(tree->TopItem(), top);
}

}  // namespace
}  // namespace tw::test
