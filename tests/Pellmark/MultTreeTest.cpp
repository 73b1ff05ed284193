// The multi-selection tree: its click table, Ctrl with a key, its colours, and how the set forgets
// deleted nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Utilities/Pellmark/MultTree.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/TestDriver.h"

namespace tw::test {
namespace {

using pellmark::TMultTree;
using plat::TShift;
using plat::TShiftState;
using plat::TTreeNode;

// Gives each test a shown form with a tree of five nodes, and helpers that read the tree back as
// names. The numbers in the sketch below are absolute indexes, which the runs of Shift-clicks
// follow. The application and the message boxes are global, so SetUp clears what earlier tests may
// have left.
class MultTreeTest : public ::testing::Test {
 protected:
  // Root (0)
  //   P1 (1)
  //     P1a (2)
  //   P2 (3)
  //   P3 (4)
  void SetUp() override {
    plat::Application().DestroyComponents();
    plat::MessageBoxes().ClearShown();
    form = plat::Application().CreateForm<plat::TForm>();
    tree = form->CreateComponent<TMultTree>();
    tree->SetName("mtSelector");
    tree->SetBounds(25, 30, 192, 187);
    tree->SetParent(form);
    root = tree->Items().AddChild(nullptr, "Root");
    p1 = tree->Items().AddChild(root, "P1");
    p1a = tree->Items().AddChild(p1, "P1a");
    p2 = tree->Items().AddChild(root, "P2");
    p3 = tree->Items().AddChild(root, "P3");
    tree->FullExpand();
    form->Show();
  }
  void TearDown() override { plat::Application().DestroyComponents(); }

  // The names of the picked nodes, in tree order.
  std::vector<std::string> Picked() const {
    // Walking the tree instead of the set makes the result independent of the order in which nodes
    // were picked.
    std::vector<std::string> names;
    for (TTreeNode* node : tree->Items().All()) {
      if (tree->AttrPtrList().IndexOf(node) >= 0) names.push_back(node->Text());
    }
    return names;
  }
  // Gives the first node with that text, or null; ClickTable dereferences the result, so its names
  // must be in the tree.
  TTreeNode* Node(const std::string& name) const {
    for (TTreeNode* node : tree->Items().All()) {
      if (node->Text() == name) return node;
    }
    return nullptr;
  }
  std::string SelectedName() const { return tree->Selected() ? tree->Selected()->Text() : "(none)"; }

  plat::TTestDriver user;
  // Plain pointers, owned by the application, the form and the tree. A node pointer is dead once
  // its node has been deleted, which the last test does on purpose.
  plat::TForm* form = nullptr;
  TMultTree* tree = nullptr;
  TTreeNode *root = nullptr, *p1 = nullptr, *p1a = nullptr, *p2 = nullptr, *p3 = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(MultTreeTest, ClickTable) {
  struct Step {
    const char* what;
    const char* node;  // nullptr: empty space
    TShiftState shift;
    plat::TMouseButton button;
    Names picked;
    const char* selected;
  };
  using plat::TMouseButton;
  // Each step starts from the set, selection and anchor the one before left. The plain click
  // anchors at P1 (index 1) and Ctrl-clicks do not move it, so Shift on P3 picks indexes 1 to 4
  // and Shift on Root replaces that with 0 to 1. Shift on the anchor itself empties the set. The
  // right click moves the anchor to P2, so the last run covers 3 to 4.
  const Step steps[] = {
      {"plain click", "P1", {}, TMouseButton::mbLeft, {}, "P1"},
      {"Ctrl on a non-member", "P3", {TShift::ssCtrl}, TMouseButton::mbLeft, {"P3"}, "(none)"},
      {"Ctrl on another", "P1", {TShift::ssCtrl}, TMouseButton::mbLeft, {"P1", "P3"}, "(none)"},
      {"Ctrl on a member", "P3", {TShift::ssCtrl}, TMouseButton::mbLeft, {"P1"}, "(none)"},
      {"Shift below the anchor", "P3", {TShift::ssShift}, TMouseButton::mbLeft,
       {"P1", "P1a", "P2", "P3"}, "P3"},
      {"Shift above the anchor", "Root", {TShift::ssShift}, TMouseButton::mbLeft, {"Root", "P1"}, "Root"},
      {"Shift on the anchor", "P1", {TShift::ssShift}, TMouseButton::mbLeft, {}, "P1"},
      {"Ctrl again", "P2", {TShift::ssCtrl}, TMouseButton::mbLeft, {"P2"}, "(none)"},
      {"empty space", nullptr, {}, TMouseButton::mbLeft, {"P2"}, "(none)"},
      {"plain right click", "P2", {}, TMouseButton::mbRight, {}, "P2"},
      {"Shift with Ctrl", "P3", {TShift::ssShift, TShift::ssCtrl}, TMouseButton::mbLeft, {"P2", "P3"},
       "P3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.node == nullptr) {
      // The Ctrl-click before this step left nothing selected, so a node is selected first;
      // otherwise "(none)" would not show that the click cleared it.
      tree->SetSelected(p3);
      user.ClickEmptySpace(*tree, step.shift);
    } else {
      user.ClickNode(*tree, *Node(step.node), step.shift, step.button);
    }
    EXPECT_EQ(Picked(), step.picked);
    EXPECT_EQ(SelectedName(), step.selected);
  }
  EXPECT_EQ(tree->AnchorNode(), p2) << "Shift-clicks keep the anchor";
}

TEST_F(MultTreeTest, ShiftBeforeAnyPlainClickRunsFromTheFirstNodeOverHiddenOnesToo) {
  p1->Collapse(false);
  user.ClickNode(*tree, *p2, {TShift::ssShift});
  EXPECT_EQ(Picked(), (Names{"Root", "P1", "P1a", "P2"})) << "by absolute index, P1a included";
}

TEST_F(MultTreeTest, CtrlWithAKeyPicksTheSelectedNodeAndPickedNodesAreDrawnWhiteOnBlue) {
  tree->SetSelected(p2);
  user.PressKey(*tree, 'a', {TShift::ssCtrl});
  user.PressKey(*tree, 'a', {TShift::ssCtrl, TShift::ssShift});  // not exactly Ctrl: nothing
  tree->SetSelected(p3);
  user.PressKey(*tree, 'a', {TShift::ssShift});
  EXPECT_EQ(Picked(), (Names{"P2"}));
  // P3 is not in the set: it gets the same colours because it is selected, while P2 gets them as a
  // member.
  EXPECT_EQ(plat::DumpTree(*tree, true),
            "Root\n  P1\n    P1a\n  P2 [clWhite on clBlue]\n  P3 [selected] [clWhite on clBlue]\n");
}

TEST_F(MultTreeTest, TheSetAndTheAnchorForgetDeletedNodes) {
  user.ClickNode(*tree, *p1);  // anchor P1
  user.ClickNode(*tree, *p1a, {TShift::ssCtrl});
  user.ClickNode(*tree, *p2, {TShift::ssCtrl});
  ASSERT_EQ(Picked(), (Names{"P1a", "P2"}));
  // Takes the child P1a along, so one deletion removes both the anchor and a member of the set.
  p1->Delete();
  EXPECT_EQ(Picked(), (Names{"P2"}));
  EXPECT_EQ(tree->AttrPtrList().Count(), 1);
  EXPECT_EQ(tree->AnchorNode(), nullptr);
  user.ClickNode(*tree, *p3, {TShift::ssShift});
  EXPECT_EQ(Picked(), (Names{"Root", "P2", "P3"})) << "without its anchor the run starts at the first node";

  // A change handler deletes the very node being clicked, while the tree selects it (a right press:
  // the tree's own press handling selects it, not the native one).
  tree->OnChange = [](plat::TObject*, TTreeNode* node) {
    if (node != nullptr && node->Text() == "P2") node->Delete();
  };
  // P2 is a member and is destroyed in the middle of its own click. The rest of the click handling
  // must notice that and neither put the dead pointer back into the set nor keep it as the clicked
  // node.
  user.ClickNode(*tree, *p2, {TShift::ssCtrl}, plat::TMouseButton::mbRight);
  EXPECT_EQ(Picked(), (Names{"Root", "P3"}));
  EXPECT_EQ(tree->ClickedNode(), nullptr);
  tree->OnChange = nullptr;

  tree->Items().Clear();
  EXPECT_EQ(tree->AttrPtrList().Count(), 0);
  EXPECT_EQ(tree->AnchorNode(), nullptr);
  TTreeNode* fresh = tree->Items().AddChild(nullptr, "Fresh");
  // With one node and no anchor the run goes from 0 to 0, which counts as Shift on the anchor and
  // picks nothing.
  user.ClickNode(*tree, *fresh, {TShift::ssShift});
  EXPECT_EQ(Picked(), Names{}) << "the first node is the anchor index 0 itself";
  EXPECT_TRUE(plat::MessageBoxes().Shown().empty());
}

}  // namespace
}  // namespace tw::test
