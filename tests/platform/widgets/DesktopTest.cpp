// The process's desktop: a program reaches the windows of the applications on it by caption, acts
// on their controls as a user would, and answers their next box, dialog or modal form.

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/TreeView.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/ExceptionMessage.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// A window with one control for each kind of action the tests take: a tree to click in, a button
// that asks questions, a disabled button and an edit. What the questions returned stays in public
// fields for the tests to read.
class Window : public TForm {
 public:
  Window() {
    SetCaption("Shapes");
    SetBounds(0, 0, 300, 200);
    tree = AddChild<TTreeView>("Tree", 0, 0, 200, 150);
    TTreeNode* root = tree->Items().Add(nullptr, "Project");
    tree->Items().AddChild(root, "Unit1");
    tree->Items().AddChild(root, "Unit2");
    root->Expand(false);
    button = AddChild<TButton>("Ask", 210, 10, 60, 20);
    // One click asks twice, the box first and then the file dialog, so answers grows by two
    // entries: the box's result, then 1 or 0 for the dialog. If showing the box throws, nothing is
    // added and the dialog is never reached.
    button->OnClick = [this](TObject*) {
      answers.push_back(MessageBoxes().Show("Shapes", "Save?", TMsgDlgType::mtConfirmation,
                                            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
      // The dialog is new on each click, so no file name carries over from the click before.
      TOpenDialog dialog;
      answers.push_back(dialog.Execute() ? 1 : 0);
      chosen = dialog.FileName();
    };
    disabled = AddChild<TButton>("Off", 210, 40, 60, 20);
    disabled->SetEnabled(false);
    edit = AddChild<TEdit>("Name", 210, 70, 60, 20);
  }
  template <class T>
  T* AddChild(const std::string& name, int left, int top, int width, int height) {
    T* control = CreateComponent<T>();
    control->SetName(name);
    control->SetParent(this);
    control->SetBounds(left, top, width, height);
    return control;
  }
  TTreeView* tree;
  TButton* button;
  TButton* disabled;
  TEdit* edit;
  std::vector<int> answers;
  // Holds the name from the latest dialog only; an earlier one is overwritten.
  std::string chosen;
};

class DesktopTest : public WidgetTest {
 protected:
  // Prepared answers belong to the desktop and not to a window, so one left unused would answer a
  // question in the next test.
  void TearDown() override {
    TDesktop::ClearAnswers();
    WidgetTest::TearDown();
  }
};

TEST_F(DesktopTest, ReachesWindowsByCaptionAndControlsByNameAsAUserWould) {
  auto* window = Application().CreateForm<Window>();
  EXPECT_FALSE(TDesktop::IsShown("Shapes"));
  // A window that was created but not yet shown is still found by its caption; the refusal speaks
  // of the hidden control, not of an unknown window.
  EXPECT_EQ(MessageOf([] { TDesktop::Click("Shapes", "Ask"); }), "Cannot click \"Ask\": it is hidden");
  window->Show();
  EXPECT_TRUE(TDesktop::IsShown("Shapes"));
  EXPECT_NE(TDesktop::Windows().find("\"Shapes\" shown\n"), std::string::npos);

  TDesktop::ClickNode("Shapes", "Tree", "Project|Unit2");
  EXPECT_EQ(TDesktop::Dump("Shapes", "Tree"), "Project\n  Unit1\n  Unit2 [selected]\n");
  TDesktop::TypeText("Shapes", "Name", "Circle");
  EXPECT_EQ(TDesktop::Dump("Shapes", "Name"), "Circle");

  // The rows fail one level deeper each time: the window, the control, the control's state, the
  // tree node. For a node the message gives the whole path and then the part that was not found.
  const struct {
    std::function<void()> action;
    std::string refusal;
  } refused[] = {
      {[] { TDesktop::Click("Painter", "Ask"); }, "Cannot find the window \"Painter\""},
      {[] { TDesktop::Click("Shapes", "Cancel"); }, "Cannot find \"Cancel\" in \"Shapes\""},
      {[] { TDesktop::Click("Shapes", "Off"); }, "Cannot click \"Off\": it is disabled"},
      {[] { TDesktop::ClickNode("Shapes", "Tree", "Project|Unit3"); },
       "Cannot find node \"Project|Unit3\" in \"Tree\": no node \"Unit3\""},
  };
  for (const auto& c : refused) EXPECT_EQ(MessageOf(c.action), c.refusal);

  TDesktop::Close("Shapes");
  EXPECT_FALSE(TDesktop::IsShown("Shapes"));
}

TEST_F(DesktopTest, PreparedAnswersComeBeforeTheLocalOnesAndAreTakenInOrder) {
  auto* window = Application().CreateForm<Window>();
  window->Show();
  // This answerer stays in place for the whole test and serves as the fallback once the prepared
  // answers are used up.
  FileDialogs().SetAnswerer([](const TShownFileDialog&) { return std::optional<std::string>("/work/local.dpr"); });
  TDesktop::AnswerNextBox(TMsgDlgBtn::mbNo);
  TDesktop::AnswerNextDialog("/work/Demo.dpr");
  TDesktop::Click("Shapes", "Ask");
  // Nothing prepared any more: the box takes its first button, the dialog the local answerer.
  TDesktop::Click("Shapes", "Ask");
  // The first click took the prepared No and Demo.dpr. The second had only the defaults: Yes,
  // because it is the box's first button, and the local answerer's file, which also replaced the
  // first name in chosen.
  EXPECT_EQ(window->answers, (std::vector<int>{mrNo, 1, mrYes, 1}));
  EXPECT_EQ(window->chosen, "/work/local.dpr");
  EXPECT_EQ(TDesktop::BoxesShown(), (std::vector<std::string>{"Shapes: Save?", "Shapes: Save?"}));

  // A button the box lacks cannot be pressed: the handler that showed the box fails.
  TDesktop::ClearBoxes();
  // The box offers only Yes and No. The exception ends the button's handler and turns into a
  // second box, so the list shows the question followed by the complaint about it.
  TDesktop::AnswerNextBox(TMsgDlgBtn::mbOK);
  TDesktop::Click("Shapes", "Ask");
  EXPECT_EQ(TDesktop::BoxesShown(), (std::vector<std::string>{
                                        "Shapes: Save?", "Widgets: Cannot press \"OK\": the box \"Save?\" has no such button"}));
  TDesktop::ClearBoxes();
  EXPECT_TRUE(TDesktop::BoxesShown().empty());
}

TEST_F(DesktopTest, APreparedAnswerClosesTheNextModalFormAndNoneFailsIt) {
  auto* dialog = Application().CreateForm<Window>();
  // Replaces the handler from the constructor, so that the click closes the form with a result
  // instead of asking questions.
  dialog->button->OnClick = [dialog](TObject*) { dialog->SetModalResult(mrOk); };
  // The answer has to be prepared before ShowModal, which does not return until the form is
  // closed.
  TDesktop::AnswerNextModalForm("Ask");
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  TDesktop::AnswerNextModalForm(std::nullopt);
  EXPECT_EQ(dialog->ShowModal(), mrCancel) << "the title bar's close button";
  // Both answers are used up by now. The call fails at once with a message, where waiting for a
  // user would hang the test.
  EXPECT_EQ(MessageOf([dialog] { dialog->ShowModal(); }), "Unexpected modal form \"Shapes\": nobody answers it");
}

}  // namespace
}  // namespace tw::test
