// The main window's trees over the fixture project and model: the nodes and their images and
// marks, the symbols that get no node, the node images by symbol class, selection in either tree,
// items deleted in the model, and refreshing one item in place.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/dialogs/MessageBoxes.h"
#include "platform/rosehost/HostModel.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/widgets/Screen.h"
#include "symbols/AssociationSymbol.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/DelphiPreview.h"
#include "symbols/EnumSymbol.h"
#include "symbols/EnumValueSymbol.h"
#include "symbols/ParameterSymbol.h"
#include "symbols/PropertySymbol.h"
#include "symbols/RecordSymbol.h"
#include "symbols/ClassSymbol.h"
#include "symbols/TypeSymbol.h"
#include "symbols/UnitSymbol.h"
#include "symbols/UnknownTypeSymbol.h"
#include "tests/symbols/ShapesFixture.h"
#include "tests/ui/MainFormFixture.h"

namespace tw::test {
namespace {

using symbols::TSourceSymbol;
using symbols::TSymbolClass;
using ui::TMainForm;
using ui::TTreeSide;

// Passed to LoadFixtureModel as bare members, so the outer braces are left out on purpose. No unit
// of the project declares TLoose, which makes it the case of a model class that has a symbol but
// no node.
const char* const kLooseClass =
    R"("logical": {"name": "Logical View", "classes": [{"id": "loose", "name": "TLoose"}]})";

// Gives the host's own object behind a symbol, for tests that change the model without going
// through the window. The symbol must already be linked to an item of the in-memory host, since
// the result of the cast is dereferenced directly.
plat::rosehost::HostItem& HostItemOf(const TSourceSymbol& symbol) {
  return *dynamic_cast<plat::rosehost::HostItem*>(symbol.PeekRoseItem().Dispatch());
}

TEST_F(TMainFormTest, BothTreesShowTheNormalSymbolsWithTheirImagesAndTheMarksOfWhatDiffers) {
  LoadFixtureModel(kLooseClass);
  OpenFixture();
  // Nothing of the project is in the model yet: every symbol differs, and the model side shows
  // the images of missing items.
  EXPECT_EQ(RoseTree(),
            "fixture.mdl #5 [state 1] [selected]\n"
            "  Shapes #13 [state 1]\n"
            "    TCanvasHolder #14 [state 1]\n"
            "    IDrawable #14 [state 1]\n"
            "      Draw #16 [state 1]\n"
            "    TShape #14 [state 1]\n"
            "    TCircle #14 [state 1]\n"
            "  Lib #12 [state 1]\n"
            "    Util #12 [state 1]\n"
            "      Utils #13 [state 1]\n"
            "        TItem #14 [state 1]\n");
  // The expected text above has no row for TLoose, so its symbol is looked up by the model item
  // instead of through a node.
  TSourceSymbol* loose = form->SourceTree->FindSymbolForRoseItem(Model().RootCategory().Classes().GetFirst("TLoose"));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetState(), symbols::TSymbolState::CreatedInThisPass) << "in the symbol tree, without a node";

  // Writes the project into the model, so the model tree moves from the images of missing items to
  // those of present ones: packages from 12 to 0, units from 13 to 1 and classes from 14 to 2.
  form->UpdateRose();
  // Only a differing symbol deep down marks its ancestors; an obsolete unit has no node, nor have
  // its classes.
  TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Lib|Util|Utils|TItem"))->SetDiffers(true);
  // Shapes is the parent of four classes, so their absence below shows that an obsolete unit takes
  // its whole subtree out of both trees.
  TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Shapes"))->SetState(symbols::TSymbolState::Obsolete);
  // The flag and the state were set directly on the symbols, so the nodes have to be brought in
  // line with them before the trees are compared.
  form->RefreshViews();
  EXPECT_EQ(RoseTree(),
            "fixture.mdl #5 [state 1] [selected]\n"
            "  Lib #0 [state 1]\n"
            "    Util #0 [state 1]\n"
            "      Utils #1 [state 1]\n"
            "        TItem #2 [state 1]\n");
  // The code tree has the same rows but takes its images from its own columns: 39 for the root, 40
  // for a unit and 28 for a class. Packages share image 0 with the model tree.
  EXPECT_EQ(DelphiTree(),
            "Fixture.dpr #39 [state 1] [selected]\n"
            "  Lib #0 [state 1]\n"
            "    Util #0 [state 1]\n"
            "      Utils #40 [state 1]\n"
            "        TItem #28 [state 1]\n");
}

// A symbol of a class that only its descriptor tells.
class DescribedSymbol : public TSourceSymbol {
 public:
  explicit DescribedSymbol(const TSymbolClass& cls) : TSourceSymbol("x"), cls_(cls) {}
  const TSymbolClass& SymbolClass() const override { return cls_; }

 private:
  // Held by reference, so the descriptor must outlive the symbol. The descriptors made in the test
  // below are static for that reason.
  const TSymbolClass& cls_;
};

TEST_F(TMainFormTest, TheNodeImageIsChosenByTheFirstClassOfTheTableThatTheSymbolIsOf) {
  // The operation symbol's class as its descriptor names it; an association made a kind of
  // attribute still takes the association's images, since it is tested first.
  static const TSymbolClass operation("TOperationSymbol", &TSourceSymbol::Class(), true, nullptr);
  // Its own name fits the association row and its parent the attribute row. On the model side 22
  // and 23 prove that the association row was taken, where 3 and 15 would mean the attribute row;
  // the code side has 29 and 30 in both rows and could not tell.
  static const TSymbolClass attributeLikeAssociation("TAssociationSymbol", &symbols::TAttributeSymbol::Class(), true,
                                                     nullptr);
  // The numbers run present before missing, and model before code within each pair. The calls in
  // the loop must keep this order, because the two vectors are compared position by position.
  struct Case {
    const TSymbolClass& cls;
    int rosePresent, delphiPresent, roseMissing, delphiMissing;
  };
  // The root is the one row whose model image is the same, 5, whether the item is present or
  // missing; its code image still changes from 39 to 32.
  const Case cases[] = {
      {symbols::TSourceTree::Class(), 5, 39, 5, 32},  // before its base, the package
      {symbols::TPackageSymbol::Class(), 0, 0, 12, 12},
      {symbols::TPreviewPackageSymbol::Class(), 0, 0, 12, 12},
      {symbols::TUnitSymbol::Class(), 1, 40, 13, 33},
      {symbols::TClassSymbol::Class(), 2, 28, 14, 31},
      {symbols::TAssociationSymbol::Class(), 22, 29, 23, 30},
      {attributeLikeAssociation, 22, 29, 23, 30},
      {symbols::TAttributeSymbol::Class(), 3, 29, 15, 30},
      {symbols::TPropertySymbol::Class(), 3, 38, 15, 37},
      {operation, 4, 25, 16, 34},
      {symbols::TParameterSymbol::Class(), 3, 29, 15, 30},
      {symbols::TEnumSymbol::Class(), 2, 28, 14, 31},
      {symbols::TEnumValueSymbol::Class(), 3, 29, 15, 30},
      {symbols::TUnknownTypeSymbol::Class(), 2, 28, 14, 31},  // any other class: the class column
      {symbols::TRecordSymbol::Class(), 2, 28, 14, 31},
  };
  for (const Case& c : cases) {
    const DescribedSymbol symbol(c.cls);
    // Comparing four images as one vector prints the complete row on a failure, and the class name
    // added below tells which row it was.
    EXPECT_EQ((std::vector<int>{TMainForm::ImageIndexFor(symbol, TTreeSide::Rose, true),
                                TMainForm::ImageIndexFor(symbol, TTreeSide::Delphi, true),
                                TMainForm::ImageIndexFor(symbol, TTreeSide::Rose, false),
                                TMainForm::ImageIndexFor(symbol, TTreeSide::Delphi, false)}),
              (std::vector<int>{c.rosePresent, c.delphiPresent, c.roseMissing, c.delphiMissing}))
        << c.cls.ClassName();
  }
  MakeWindows();
  // The highest index in the table is 40, the present unit on the code side, so the list needs at
  // least 41 images for the indexes to be valid.
  EXPECT_GE(form->ImageListDelphi->Count(), 41);
}

TEST_F(TMainFormTest, SelectingShowsTheModelSidesPreviewOrTheCodeSidesSourceInTheStatusBar) {
  OpenFixture();
  form->UpdateRose();
  plat::TTreeNode* roseShapes = NodeAt(*form->RoseTreeView, "Shapes");
  TSourceSymbol* shapes = TMainForm::SymbolOf(roseShapes);
  // A precondition of the test: if the two texts were equal, the status bar could not show which
  // side's text was chosen.
  ASSERT_NE(shapes->SourceText(), shapes->PreviewText());
  user.ClickNode(*form->RoseTreeView, *roseShapes);
  EXPECT_EQ(form->SourceTree->CurrentSymbol(), shapes);
  EXPECT_EQ(form->StatusBar->SimpleText(), shapes->PreviewText());
  // LastTree tells which tree was chosen in last: 1 for the model tree, 2 for the code tree. The
  // same symbol is then clicked in both, so the text must follow the tree and not just a change of
  // symbol.
  EXPECT_EQ(form->LastTree, 1);

  // The same symbol chosen in the other tree shows its source text.
  user.ClickNode(*form->DelphiTreeView, *NodeAt(*form->DelphiTreeView, "Shapes"));
  EXPECT_EQ(form->StatusBar->SimpleText(), shapes->SourceText());
  EXPECT_EQ(form->LastTree, 2);

  // Chosen again in the model tree, where it was not chosen last: the preview again.
  user.ClickNode(*form->RoseTreeView, *roseShapes);
  EXPECT_EQ(form->StatusBar->SimpleText(), shapes->PreviewText());

  // A click on empty space chooses nothing.
  user.ClickEmptySpace(*form->RoseTreeView);
  EXPECT_EQ(form->StatusBar->SimpleText(), "");
  // With nothing chosen the current symbol falls back to the root, which is the source tree
  // itself, and not to null.
  EXPECT_EQ(form->SourceTree->CurrentSymbol(), form->SourceTree.get());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TMainFormTest, SelectingInTheCodeTreeAfterAFileChangedWarnsAndReadsTheProjectAgain) {
  OpenFixture();
  const std::filesystem::path path = folder->Path() / "Shapes.pas";
  const auto stamp = std::filesystem::last_write_time(path);
  folder->Write("Shapes.pas", std::string(kShapesUnit) + "{ edited }\n");
  // The rewrite could fall within the same tick of the file clock as the first write, so the time
  // is moved ten seconds past the old stamp to make the change certain to be seen.
  std::filesystem::last_write_time(path, stamp + std::chrono::seconds(10));

  user.ClickNode(*form->DelphiTreeView, *NodeAt(*form->DelphiTreeView, "Shapes"));
  // The warning is one box whose two sentences are parted by a carriage return, so the vector
  // holds a single text.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File has changed: " + path.string() + "\rA Refresh will be done."}));
  // Read again: the next click finds the file as it is.
  plat::MessageBoxes().ClearShown();
  // The node is looked up again, since the refresh after the first click may have replaced the one
  // used there.
  user.ClickNode(*form->DelphiTreeView, *NodeAt(*form->DelphiTreeView, "Shapes"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form->StatusBar->SimpleText(), path.string());
}

TEST_F(TMainFormTest, SynchronizingCollapsesBothTreesToThePathOfTheCurrentSymbol) {
  OpenFixture();
  // Opens the nodes first, so that there is something for the synchronizing to collapse.
  user.ChooseMenuItem(*form, "View|Expand");
  user.ClickNode(*form->RoseTreeView, *NodeAt(*form->RoseTreeView, "Lib|Util|Utils|TItem"));
  plat::TTreeNode* item = NodeAt(*form->DelphiTreeView, "Lib|Util|Utils|TItem");
  // The popup is opened at a point in the tree, so the middle of the node's rectangle is used to
  // make it land on TItem.
  user.ChoosePopupItem(*form->DelphiTreeView, form->DelphiTreeView->NodeRect(item).Center(), "Synchronize View");
  // The two views are cast to their common base because the braced list needs one element type.
  for (plat::TCustomTreeView* tree : {static_cast<plat::TCustomTreeView*>(form->RoseTreeView),
                                      static_cast<plat::TCustomTreeView*>(form->DelphiTreeView)}) {
    std::vector<std::string> rows;
    for (plat::TTreeNode* node : tree->VisibleNodes()) rows.push_back(node->Text());
    EXPECT_EQ(rows[1], "Shapes");
    // The six rows are the root, Shapes, Lib, Util, Utils and TItem. Were Shapes still open, its
    // classes would add to the count.
    EXPECT_EQ(rows.size(), 6u) << "the root, Shapes, and Lib open down to TItem";
    EXPECT_EQ(tree->Selected()->Text(), "TItem");
  }
  // Synchronizing selects nodes in both trees, yet neither counts as chosen last and no symbol
  // text is left in the status bar.
  EXPECT_EQ(form->LastTree, 0);
  EXPECT_EQ(form->StatusBar->SimpleText(), "");
}

TEST_F(TMainFormTest, SelectingAnItemDeletedInTheModelWarnsAndRebuildsTheTrees) {
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  plat::TTreeNode* node = NodeAt(*form->RoseTreeView, "Shapes|TShape");
  // Deletes the item in the host behind the window's back, so the symbol and its node are still
  // there and the loss is noticed at the click.
  plat::rosehost::testing::DeleteFromModel(HostItemOf(*TMainForm::SymbolOf(node)));
  // Drops the boxes of the earlier steps, so the one box counted below must come from the click.
  plat::MessageBoxes().ClearShown();

  user.ClickNode(*form->RoseTreeView, *node);
  ASSERT_EQ(plat::MessageBoxes().Shown().size(), 1u);
  EXPECT_EQ(plat::MessageBoxes().Shown()[0].caption, "Tarnwick: Warning");
  EXPECT_EQ(Boxes()[0], "A Rose object has been deleted for Shapes.TShape\rA Refresh will be done.");
  // Rebuilt: the class is there on the code side only.
  EXPECT_EQ(NodeAt(*form->RoseTreeView, "Shapes|TShape")->ImageIndex(), 14);
  EXPECT_EQ(plat::Screen().Cursor(), plat::TCursor::crDefault);
}

TEST_F(TMainFormTest, RefreshingOneItemRebuildsItsSubtreeInPlaceAndShowsTheChildAtTheTop) {
  OpenFixture();
  form->UpdateRose();
  TSourceSymbol* shapes = TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Shapes"));
  // Kept as a pointer so that the end of the test can tell an untouched node from a new one with
  // the same text.
  plat::TTreeNode* libNode = NodeAt(*form->RoseTreeView, "Lib");
  // The child is kept as a model item and not as a symbol, because the refresh rebuilds the
  // symbols below Shapes; the new symbol is then read from CurrentSymbol.
  const rose::Item circle = TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Shapes|TCircle"))->GetRoseItem();

  form->RefreshRoseItem(shapes->GetRoseItem(), circle);
  TSourceSymbol* current = form->SourceTree->CurrentSymbol();
  EXPECT_EQ(current->GetName(), "TCircle");
  EXPECT_EQ(form->RoseTreeView->Selected(), TMainForm::FindNode(*form->RoseTreeView, current));
  EXPECT_EQ(TMainForm::SymbolOf(form->DelphiTreeView->Selected()), current);
  // Being selected is not enough: the child must also be scrolled to the first row, in both trees.
  EXPECT_EQ(form->RoseTreeView->TopItem(), form->RoseTreeView->Selected());
  EXPECT_EQ(form->DelphiTreeView->TopItem(), form->DelphiTreeView->Selected());
  EXPECT_EQ(NodeAt(*form->RoseTreeView, "Lib"), libNode) << "the rest of the tree stays as it was";
  EXPECT_EQ(plat::Screen().CursorHistory().back(), plat::TCursor::crDefault);
}

}  // namespace
}  // namespace tw::test
