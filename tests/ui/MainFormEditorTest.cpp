// The main window with the add-in's own item editor: "Edit Properties..." opens the item there,
// choosing in the model tree while it is shown follows, and the editor's Apply refreshes the item
// in the trees.

#include <gtest/gtest.h>

#include "platform/widgets/Screen.h"
#include "tests/ui/MainFormFixture.h"
#include "ui/DelphiEditorFm.h"

namespace tw::test {
namespace {

using ui::TMainForm;

class MainFormEditorTest : public TMainFormTest {
 protected:
  void SetUp() override {
    TMainFormTest::SetUp();
    ui::InstallItemEditor(nullptr);  // the editor window itself
  }
  void TearDown() override {
    ui::theDelphiEditorFm = nullptr;
    TMainFormTest::TearDown();
  }
  // The windows as the server's start makes them: the editor is owned by the main window and
  // given its links.
  void MakeAllWindows() {
    MakeWindows();
    ui::theDelphiEditorFm = form->CreateComponent<ui::TDelphiEditorFm>();
    ui::theDelphiEditorFm->Links = form->EditorLinks.get();
  }
};

TEST_F(MainFormEditorTest, EditPropertiesOpensTheItemAndApplyRefreshesItInTheTrees) {
  MakeAllWindows();
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  plat::TTreeNode* node = NodeAt(*form->RoseTreeView, "Shapes|TShape");
  user.ChoosePopupItem(*form->RoseTreeView, form->RoseTreeView->NodeRect(node).Center(), "Edit Properties...");
  ui::TDelphiEditorFm& editor = *ui::theDelphiEditorFm;
  ASSERT_TRUE(editor.Visible());
  EXPECT_EQ(editor.generalNameValue->Text(), "TShape");

  // Shown: choosing another class in the model tree opens that one.
  user.ClickNode(*form->RoseTreeView, *NodeAt(*form->RoseTreeView, "Shapes|TCircle"));
  EXPECT_EQ(editor.generalNameValue->Text(), "TCircle");
  EXPECT_EQ(plat::Screen().FrontForm(), form);

  // Apply writes the model and refreshes the class in both trees, where it stays chosen.
  editor.generalNameValue->SetText("TRound");
  plat::Screen().ClearCursorHistory();
  user.Click(*editor.ApplyButton);
  EXPECT_EQ(plat::Screen().CursorHistory().front(), plat::TCursor::crHourGlass);
  plat::TTreeNode* selected = form->RoseTreeView->Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(TMainForm::SymbolOf(selected)->GetRoseItem().Name(), "TRound");
  EXPECT_EQ(TMainForm::SymbolOf(form->DelphiTreeView->Selected()), TMainForm::SymbolOf(selected));
  EXPECT_EQ(ui::TRunningOperation::Count(), 0);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace tw::test
