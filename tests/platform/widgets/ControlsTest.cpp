// Buttons, check boxes, edits, popup menus, and what happens to an exception leaving a handler.

#include <string>
#include <vector>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// Gives each test a shown form to put controls on. Message boxes raised by failing handlers are
// read back through the fixture, so a test can check what the user would have seen.
class ControlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    form->SetName("Form");
    form->SetBounds(0, 0, 300, 200);
    form->Show();
  }
  // Without a parent argument the control lands directly on the form. A different parent matters
  // where a control looks to its surroundings, as the popup menu test does.
  template <class T>
  T* Add(const char* name, TWinControl* parent = nullptr) {
    auto* control = form->CreateComponent<T>();
    control->SetName(name);
    control->SetBounds(10, 10, 80, 20);
    control->SetParent(parent != nullptr ? parent : form);
    return control;
  }

  TForm* form = nullptr;
};

TEST_F(ControlsTest, CheckBoxesClickOnEveryChangeOfCheckedAlsoByTheProgram) {
  auto* box = Add<TCheckBox>("Box");
  std::vector<bool> clicks;
  box->OnClick = [&](TObject*) { clicks.push_back(box->Checked()); };

  box->SetChecked(true);
  box->SetChecked(true);  // no change, no click
  user.Click(*box);       // the user unticks it
  user.PressKey(*box, ' ');  // the space bar ticks it again
  box->SetChecked(false);
  // Five steps give four clicks: ticked by the program, unticked by the mouse, ticked by the space
  // bar and unticked by the program. The repeated SetChecked(true) leaves no entry.
  EXPECT_EQ(clicks, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ControlsTest, ExclusiveCheckBoxesThroughTheirClickHandlers) {
  // The rule of a group of boxes of which at most one is ticked: a box that becomes ticked
  // unticks the others; unticking changes nothing else.
  TCheckBox* boxes[3] = {Add<TCheckBox>("A"), Add<TCheckBox>("B"), Add<TCheckBox>("C")};
  for (TCheckBox* box : boxes) {
    box->OnClick = [&boxes, box](TObject*) {
      // Unticking a box in the loop below runs that box's own handler, nested inside this one.
      // With A ticked and C clicked, C's handler unticks A, and A's handler then runs; without
      // this return it would untick C again.
      if (!box->Checked()) return;
      for (TCheckBox* other : boxes) {
        if (other != box) other->SetChecked(false);
      }
    };
  }
  struct Step {
    int click;
    bool a, b, c;
  };
  // The steps build on each other, as the boxes are not reset between them. The fourth clicks B
  // while it is ticked, which leaves none ticked: the rule allows at most one, not exactly one.
  const Step steps[] = {{0, true, false, false}, {2, false, false, true}, {1, false, true, false},
                        {1, false, false, false}, {0, true, false, false}};
  for (const Step& step : steps) {
    user.Click(*boxes[step.click]);
    EXPECT_EQ(boxes[0]->Checked(), step.a);
    EXPECT_EQ(boxes[1]->Checked(), step.b);
    EXPECT_EQ(boxes[2]->Checked(), step.c);
  }
}

TEST_F(ControlsTest, AnExceptionLeavingAHandlerBecomesAMessageBoxNotAFailureOfTheCaller) {
  auto* box = Add<TCheckBox>("Box");
  box->OnClick = [](TObject*) { throw tw::Exception("Rose refused the change"); };
  auto* button = Add<TButton>("Button");
  int after = 0;
  // Two failures are nested here: the box's handler throws while the button's handler is still
  // running. The inner one is shown first, and the outer one, a plain std::runtime_error, gets the
  // same treatment after it.
  button->OnClick = [&](TObject*) {
    box->SetChecked(true);  // raises inside the box's handler, which ends there only
    ++after;
    throw std::runtime_error("second failure");
  };

  EXPECT_NO_THROW(user.Click(*button));
  // The box is already ticked when its handler runs, so the exception cannot take the new state
  // back.
  EXPECT_TRUE(box->Checked()) << "the change itself stands";
  EXPECT_EQ(after, 1) << "the code that raised the event goes on";
  ASSERT_EQ(MessageBoxes().Shown().size(), 2u);
  const TShownMessageBox& first = MessageBoxes().Shown()[0];
  EXPECT_EQ(first.caption, "Widgets");
  EXPECT_EQ(first.text, "Rose refused the change");
  EXPECT_EQ(first.type, TMsgDlgType::mtError);
  EXPECT_EQ(first.buttons, (TMsgDlgButtons{TMsgDlgBtn::mbOK}));
  EXPECT_EQ(MessageBoxes().Shown()[1].text, "second failure");
  EXPECT_NO_THROW(box->SetChecked(false));  // a programmatic change: the same default handling
  EXPECT_EQ(MessageBoxes().Shown().size(), 3u);
}

TEST_F(ControlsTest, EditsTypeWhatTheKeyPressHandlerLeaves) {
  auto* edit = Add<TEdit>("Mask");
  edit->SetText("*");
  std::vector<std::string> entered;
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  // The key is passed by reference, and what the handler leaves in it is what gets typed. Zero
  // swallows the key, so Enter reads the text without adding to it, and "x" arrives as "X".
  edit->OnKeyPress = [&](TObject*, char& key) {
    if (key == '\r') {
      entered.push_back(edit->Text());
      key = 0;
    }
    if (key == 'x') key = 'X';
  };
  user.PressKey(*edit, '\b');
  user.TypeText(*edit, "Tx?");
  user.PressKey(*edit, '\r');
  user.PressKey(*edit, '\b');
  user.PressKey(*edit, '\r');
  EXPECT_EQ(entered, (std::vector<std::string>{"TX?", "TX"}));
  EXPECT_EQ(edit->Text(), "TX");
  // Backspace on "*", the three typed characters and the Backspace on "?" make five. Enter changes
  // no text, and the first SetText came before the handler was attached.
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(ControlsTest, APopupMenuOpensFromTheNearestParentThatHasOne) {
  auto* panel = Add<TPanel>("Panel");
  panel->SetBounds(0, 0, 200, 100);
  // The button has no menu of its own, so the search must go up to the panel, which gets one
  // below.
  auto* button = Add<TBitBtn>("Arrow", panel);
  auto* menu = form->CreateComponent<TPopupMenu>();
  std::vector<std::string> chosen;
  // The ampersand marks the access key and is not part of the caption by which an item is chosen
  // or dumped.
  TMenuItem* expand = menu->Items().Add("&Expand");
  expand->OnClick = [&](TObject*) { chosen.push_back("expand"); };
  menu->Items().Add("-");
  TMenuItem* collapse = menu->Items().Add("&Collapse");
  collapse->OnClick = [&](TObject*) { chosen.push_back("collapse"); };
  TMenuItem* more = menu->Items().Add("More");
  more->Add("Deep")->OnClick = [&](TObject*) { chosen.push_back("deep"); };
  more->Add("Hidden")->SetVisible(false);
  int popups = 0;
  // This runs on each opening, before the item is picked, so it decides what can be chosen. The
  // first opening leaves "Collapse" enabled (1 < 2); from the second on it is disabled, which is
  // why the third attempt is refused.
  menu->OnPopup = [&](TObject*) {
    ++popups;
    collapse->SetEnabled(popups < 2);
  };
  panel->SetPopupMenu(menu);

  user.ChoosePopupItem(*button, {5, 5}, "Expand");
  // A bar separates the levels of the path, so this goes through the submenu "More" to its item
  // "Deep".
  user.ChoosePopupItem(*button, {5, 5}, "More|Deep");
  EXPECT_EQ(chosen, (std::vector<std::string>{"expand", "deep"}));
  EXPECT_THROW(user.ChoosePopupItem(*button, {5, 5}, "Collapse"), EUserActionRefused) << "disabled";
  EXPECT_THROW(user.ChoosePopupItem(*button, {5, 5}, "More|Hidden"), EUserActionRefused) << "not shown";
  EXPECT_FALSE(menu->IsOpen());
  // The dump leaves out the hidden item altogether, but keeps the disabled one and marks it.
  EXPECT_EQ(DumpMenu(*menu), "Expand\n-\nCollapse [disabled]\nMore\n  Deep\n");

  // A handler that throws keeps the menu from opening. The failure shows up twice: as a message
  // box for the user, and as a refusal for whoever tried to choose an item.
  menu->OnPopup = [](TObject*) { throw tw::Exception("no menu now"); };
  EXPECT_THROW(user.ChoosePopupItem(*button, {5, 5}, "Expand"), EUserActionRefused) << "it did not open";
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"no menu now"}));
}

}  // namespace
}  // namespace tw::test
