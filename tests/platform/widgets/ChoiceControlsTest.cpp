// Combo boxes, radio buttons and radio groups, a form's activation and refused resizing, and the
// page a page control shows when the active page's tab is hidden.

#include <string>
#include <vector>

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/RadioButtons.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// Gives each test a shown form of 300 by 200 with no controls on it. The controls a test adds go
// through Add, which puts them on the form unless another parent is given.
class ChoiceControlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    form->SetName("Form");
    form->SetBounds(0, 0, 300, 200);
    form->Show();
  }
  // Every control gets the same bounds, so siblings overlap; the tests therefore address controls
  // by pointer and not by position. The form creates the control even when another control becomes
  // its parent.
  template <class T>
  T* Add(const char* name, TWinControl* parent = nullptr) {
    auto* control = form->CreateComponent<T>();
    control->SetName(name);
    control->SetBounds(10, 10, 80, 20);
    control->SetParent(parent != nullptr ? parent : form);
    return control;
  }
  // The items get the indices 0 to 2 in this order. The handler is set after the items are added,
  // so the log holds nothing from the set-up.
  TComboBox* Combo(TComboBoxStyle style) {
    auto* combo = Add<TComboBox>("Combo");
    combo->SetStyle(style);
    for (const char* item : {"Integer", "String", "Boolean"}) combo->AddItem(item);
    combo->OnChange = [this, combo](TObject*) { changes.push_back(combo->Text()); };
    return combo;
  }

  TForm* form = nullptr;
  // The combo's text at the time of each OnChange, which shows both how often the event came and
  // what the handler could already read.
  std::vector<std::string> changes;
};

TEST_F(ChoiceControlsTest, AFreeTextComboSelectsTheItemItsTextNamesAndTellsOnlyTheUsersChanges) {
  TComboBox* combo = Combo(TComboBoxStyle::csDropDown);
  combo->SetText("string");
  EXPECT_EQ(combo->ItemIndex(), 1) << "the item equal without regard to case";
  EXPECT_EQ(combo->Text(), "string") << "the text keeps its own spelling";
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), "Integer");
  EXPECT_TRUE(changes.empty()) << "the program's changes raise nothing";

  // No item is called "TFoo", so the selection is dropped while the text stays; a free-text combo
  // may hold text outside its list.
  user.EnterText(*combo, "TFoo");
  EXPECT_EQ(combo->Text(), "TFoo");
  EXPECT_EQ(combo->ItemIndex(), -1);
  user.ChooseItem(*combo, "Boolean");
  EXPECT_EQ(combo->ItemIndex(), 2);
  // Seven Backspaces for "Integer", four characters, then the choice.
  EXPECT_EQ(changes.size(), 7u + 4u + 1u);
  EXPECT_EQ(changes.back(), "Boolean");
  EXPECT_THROW(user.ChooseItem(*combo, "boolean"), EUserActionRefused) << "items are chosen as shown";
}

TEST_F(ChoiceControlsTest, ADropDownListShowsOnlyItsItems) {
  TComboBox* combo = Combo(TComboBoxStyle::csDropDownList);
  // Unlike the free-text style, this one takes over the item's spelling, so "BOOLEAN" reads back
  // as "Boolean".
  combo->SetText("BOOLEAN");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "Boolean");
  // Text that names no item clears both the index and the text, since this style has nowhere to
  // keep foreign text.
  combo->SetText("TFoo");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
  EXPECT_THROW(user.TypeText(*combo, "x"), EUserActionRefused);
  EXPECT_THROW(user.EnterText(*combo, "x"), EUserActionRefused);
  combo->SetItemIndex(1);
  // An item is selected first, so that clearing the list has a text to take away with it.
  combo->ClearItems();
  EXPECT_EQ(combo->Text(), "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(ChoiceControlsTest, RadioButtonsAreExclusiveAmongTheirSiblingsOnly) {
  auto* box = Add<TGroupBox>("Box");
  auto* a = Add<TRadioButton>("A", box);
  auto* b = Add<TRadioButton>("B", box);
  auto* outside = Add<TRadioButton>("Outside");
  std::vector<std::string> clicks;
  // Each handler keeps its own copy of the button pointer, because the loop variable is gone by
  // the time a click arrives; only the log is shared.
  for (TRadioButton* button : {a, b, outside}) {
    button->OnClick = [&clicks, button](TObject*) { clicks.push_back(button->Name()); };
  }
  outside->SetChecked(true);
  a->SetChecked(true);
  user.Click(*b);
  user.Click(*b);  // a checked button stays checked and clicks no more
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(outside->Checked()) << "another parent's button is not touched";
  // Checking a button clicks it, also when the program does so, but losing the check to a sibling
  // does not: "A" appears once although B unchecked it later.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Outside", "A", "B"}));
  b->SetChecked(false);
  EXPECT_FALSE(a->Checked() || b->Checked()) << "the program may uncheck every button";
}

TEST_F(ChoiceControlsTest, ARadioGroupClicksOncePerChangeOfItsIndex) {
  auto* group = Add<TRadioGroup>("Group");
  group->SetColumns(3);
  for (const char* item : {"none", "nodefault", "default"}) group->AddItem(item);
  std::vector<int> clicks;
  group->OnClick = [&](TObject*) { clicks.push_back(group->ItemIndex()); };
  group->SetItemIndex(2);
  group->SetItemIndex(2);
  user.ChooseItem(*group, "nodefault");
  // An index beyond the three items becomes -1. That is a change from 1, so it clicks as well,
  // while setting 2 a second time did not.
  group->SetItemIndex(7);
  EXPECT_EQ(clicks, (std::vector<int>{2, 1, -1}));
  EXPECT_EQ(group->Columns(), 3);
  EXPECT_THROW(user.ChooseItem(*group, "other"), EUserActionRefused);
}

TEST_F(ChoiceControlsTest, AMemoTakesTheUsersTextUnlessItIsReadOnly) {
  auto* memo = Add<TMemo>("Memo");
  user.EnterText(*memo, "first\nsecond");
  EXPECT_EQ(memo->LineCount(), 2);
  EXPECT_EQ(memo->Text(), "first\nsecond");
  memo->SetReadOnly(true);
  EXPECT_THROW(user.EnterText(*memo, "x"), EUserActionRefused);
}

TEST_F(ChoiceControlsTest, AFormIsActivatedWhenShownAndWhenTheUserComesBackToIt) {
  auto* other = Application().CreateForm<TForm>();
  other->SetName("Other");
  int activations = 0;
  other->OnActivate = [&](TObject*) { ++activations; };
  other->Show();
  EXPECT_EQ(activations, 1);
  // Bringing the first form forward adds nothing to the count, as only the other form has a
  // handler. It takes the other form out of front, so that the next step is a real return to it.
  user.ActivateForm(*form);
  EXPECT_EQ(Screen().FrontForm(), form);
  user.ActivateForm(*other);
  EXPECT_EQ(activations, 2);
  other->Hide();
  EXPECT_THROW(user.ActivateForm(*other), EUserActionRefused);
}

TEST_F(ChoiceControlsTest, AFormMayRefuseToBeResized) {
  int asked = 0;
  // The verdict travels back through the last reference argument. With false the form keeps the
  // 300 by 200 from SetUp, and the user's action reports false instead of throwing.
  form->OnCanResize = [&](TObject*, int&, int&, bool& resize) {
    ++asked;
    resize = false;
  };
  EXPECT_FALSE(user.ResizeForm(*form, 500, 400));
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 200);
  EXPECT_EQ(asked, 1);
  // With the handler gone the same request succeeds, which shows that the refusal came from the
  // handler alone.
  form->OnCanResize = nullptr;
  EXPECT_TRUE(user.ResizeForm(*form, 500, 400));
  EXPECT_EQ(form->Width(), 500);
}

TEST_F(ChoiceControlsTest, HidingTheActivePagesTabShowsTheNextShownPage) {
  auto* pages = Add<TPageControl>("Pages");
  std::vector<TTabSheet*> sheet;
  for (const char* name : {"P0", "P1", "P2", "P3"}) {
    auto* page = form->CreateComponent<TTabSheet>();
    page->SetName(name);
    page->SetPageControl(pages);
    sheet.push_back(page);
  }
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  pages->SetActivePage(sheet[1]);
  // P2 is hidden first, while P1 is active, so the search that starts at P1 has to step over it
  // and ends at P3. Hiding P3 then finds nothing behind it and wraps round to P0, the one page
  // left with a tab.
  sheet[2]->SetTabVisible(false);
  sheet[1]->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), sheet[3]) << "the next page whose tab shows";
  sheet[3]->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), sheet[0]) << "from the first page after the last";
  EXPECT_THROW(user.SwitchTab(*pages, *sheet[1]), EUserActionRefused) << "a hidden tab cannot be clicked";
  sheet[0]->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), nullptr) << "no page shows its tab";
  EXPECT_EQ(changes, 0) << "the program's changes raise nothing";
}

}  // namespace
}  // namespace tw::test
