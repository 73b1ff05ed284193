// Tree views: rows and hit testing, selection by the mouse, label editing, custom colours, and
// handlers that delete the nodes they were called for.

#include <string>
#include <vector>

#include "platform/widgets/Dumps.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/TreeView.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace tw::test {
namespace {

using namespace tw::plat;

// Builds one small tree of four nodes, all collapsed at first, on a shown form. The node pointers
// stay valid only until a test deletes the nodes, so tests that do so must not use them
// afterwards.
class TreeViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = Application().CreateForm<TForm>();
    tree = form->CreateComponent<TTreeView>();
    tree->SetName("Tree");
    tree->SetBounds(0, 0, 200, 300);
    tree->SetParent(form);
    // Logical View
    //   Sales
    //     Orders
    //   Stock
    root = tree->Items().AddChild(nullptr, "Logical View");
    sales = tree->Items().AddChild(root, "Sales");
    orders = tree->Items().AddChild(sales, "Orders");
    stock = tree->Items().AddChild(root, "Stock");
    // The state shows up as "[state 1]" in every dump of these nodes. Nodes added later by a test
    // have none.
    for (TTreeNode* node : {root, sales, orders, stock}) node->SetStateIndex(1);
    form->Show();
  }

  TForm* form = nullptr;
  TTreeView* tree = nullptr;
  TTreeNode* root = nullptr;
  TTreeNode* sales = nullptr;
  TTreeNode* orders = nullptr;
  TTreeNode* stock = nullptr;
};

// Rows depend on which nodes are expanded, while absolute indexes count every node. The dump also
// lists nodes inside collapsed ones, so it has four lines although only one row is visible.
TEST_F(TreeViewTest, RowsFollowExpansionAndAbsoluteIndexesDoNot) {
  EXPECT_EQ(DumpTree(*tree), "Logical View [state 1] [collapsed]\n  Sales [state 1] [collapsed]\n"
                             "    Orders [state 1]\n  Stock [state 1]\n");
  EXPECT_EQ(tree->VisibleNodes().size(), 1u);
  // The index counts parents before children: Logical View 0, Sales 1, Orders 2, Stock 3.
  EXPECT_EQ(stock->AbsoluteIndex(), 3);
  EXPECT_EQ(tree->Items().Item(2), orders);
  EXPECT_EQ(tree->Items().Count(), 4);

  tree->FullExpand();
  EXPECT_EQ(tree->GetNodeAt(5, 0), root);
  // Rows are ItemHeight apart, so the fourth row starts at three heights; one more pixel is surely
  // inside it.
  EXPECT_EQ(tree->GetNodeAt(5, 3 * tree->ItemHeight() + 1), stock);
  EXPECT_EQ(tree->GetNodeAt(5, 4 * tree->ItemHeight() + 1), nullptr) << "below the last row";
  // The control is 200 wide, so a point at 250 hits nothing, although its height is that of the
  // first row.
  EXPECT_EQ(tree->GetNodeAt(250, 1), nullptr) << "right of the control";

  sales->Collapse(false);
  // Orders has lost its row, so Stock moves up from the fourth row to the third.
  EXPECT_EQ(tree->GetNodeAt(5, 2 * tree->ItemHeight() + 1), stock);
  EXPECT_THROW(user.ClickNode(*tree, *orders), EUserActionRefused) << "inside a collapsed node";
}

TEST_F(TreeViewTest, ALeftPressSelectsAndARightPressOnlyWithRightClickSelect) {
  tree->FullExpand();
  std::vector<std::string> changes;
  // The node may be null when nothing is selected, so its text is read only after a check.
  tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node ? node->Text() : "(none)"); };
  user.ClickNode(*tree, *sales);
  user.ClickNode(*tree, *sales);  // already selected: no change
  // The right press reaches the node but selects nothing until RightClickSelect is set, so Sales
  // stays selected.
  user.ClickNode(*tree, *stock, {}, TMouseButton::mbRight);
  EXPECT_EQ(tree->Selected(), sales);
  tree->SetRightClickSelect(true);
  user.ClickNode(*tree, *stock, {}, TMouseButton::mbRight);
  EXPECT_EQ(tree->Selected(), stock);
  user.ClickEmptySpace(*tree);
  EXPECT_EQ(tree->Selected(), stock) << "a press on empty space leaves the selection";
  // Five presses give two entries: a repeated press, a right press without the option and a press
  // on empty space change nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"Sales", "Stock"}));
}

TEST_F(TreeViewTest, ARightClickOnATreeOnAPageOpensThePageControlsMenuAndSelects) {
  auto* pages = form->CreateComponent<TPageControl>();
  pages->SetParent(form);
  auto* sheet = form->CreateComponent<TTabSheet>();
  sheet->SetPageControl(pages);
  pages->SetActivePage(sheet);
  // Moves the tree from the form to the page. The tree gets no menu of its own, so the one set on
  // the page control has to be found through its parents.
  tree->SetParent(sheet);
  tree->SetRightClickSelect(true);
  auto* menu = form->CreateComponent<TPopupMenu>();
  menu->Items().Add("Expand")->OnClick = [this](TObject*) { tree->FullExpand(); };
  menu->Items().Add("Collapse")->OnClick = [this](TObject*) { tree->FullCollapse(); };
  pages->SetPopupMenu(menu);

  // The point lies on the root's row, so the right press selects the root before the entry is
  // chosen.
  user.ChoosePopupItem(*tree, tree->NodeRect(root).Center(), "Expand");
  EXPECT_EQ(tree->Selected(), root);
  // Orders is visible only if both Sales and the root are expanded.
  EXPECT_TRUE(orders->IsVisible());
  user.ChoosePopupItem(*tree, {5, 5}, "Collapse");
  EXPECT_FALSE(sales->IsVisible());
}

TEST_F(TreeViewTest, LabelEditing) {
  tree->FullExpand();
  std::vector<std::string> edited;
  // Every node but the root may be edited. When this refuses, OnEdited is not called, so the list
  // of edits has no entry for the root.
  tree->OnEditing = [&](TObject*, TTreeNode* node, bool& allow) { allow = node != root; };
  tree->OnEdited = [&](TObject*, TTreeNode* node, std::string& text) {
    // The node still holds its old text here and the new one is in the parameter. It is logged
    // before any change, so the trailing space is still in the log.
    edited.push_back(node->Text() + " -> " + text);
    if (text == "bad") throw tw::Exception("Name refused");
    if (text.back() == ' ') text.pop_back();  // the handler may change what is shown
  };

  EXPECT_TRUE(user.EditLabel(*tree, *sales, "Orders2 "));
  EXPECT_EQ(sales->Text(), "Orders2");
  EXPECT_EQ(tree->Selected(), sales) << "the user clicked it first";
  EXPECT_FALSE(user.EditLabel(*tree, *root, "Other")) << "OnEditing refused";
  EXPECT_EQ(root->Text(), "Logical View");
  // An exception in the handler does not cancel the edit: the call still reports success, and the
  // message is shown to the user.
  EXPECT_TRUE(user.EditLabel(*tree, *stock, "bad"));
  EXPECT_EQ(stock->Text(), "bad") << "the control keeps the edited text when the handler raised";
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Name refused"}));
  EXPECT_EQ(edited, (std::vector<std::string>{"Sales -> Orders2 ", "Stock -> bad"}));

  tree->SetReadOnly(true);
  EXPECT_THROW(user.EditLabel(*tree, *stock, "x"), EUserActionRefused);
}

// The tree must survive handlers that delete the node in hand, its relatives or everything, and
// tell of each node exactly once. The four parts run on one tree, each starting from what the last
// one left.
TEST_F(TreeViewTest, HandlersMayDeleteTheNodesTheyWereCalledFor) {
  tree->FullExpand();
  std::vector<std::string> deleted;
  tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };

  // Selecting a node deletes it (and its child) from inside the change handler.
  tree->OnChange = [](TObject*, TTreeNode* node) {
    // The null check is needed because deleting the selected node leaves no selection, and a
    // change to nothing has no node to read.
    if (node != nullptr && node->Text() == "Sales") node->Delete();
  };
  user.ClickNode(*tree, *sales);
  EXPECT_EQ(deleted, (std::vector<std::string>{"Orders", "Sales"})) << "children are told first";
  EXPECT_EQ(tree->Selected(), nullptr);
  // Removes the handler so that the later parts meet only the handlers they set themselves.
  tree->OnChange = nullptr;

  // The edit handler deletes the edited node: the new text goes nowhere.
  tree->OnEdited = [](TObject*, TTreeNode* node, std::string&) { node->Delete(); };
  EXPECT_TRUE(user.EditLabel(*tree, *stock, "Renamed"));
  // Sales went with Orders in the first part and Stock just now, so only the root is left.
  EXPECT_EQ(DumpTree(*tree), "Logical View [state 1]\n");

  // A deletion handler that deletes again: the node being deleted (ignored) and another one.
  TTreeNode* a = tree->Items().AddChild(root, "A");
  tree->Items().AddChild(a, "A1");
  tree->Items().AddChild(root, "B");
  // Still holds the names from the first two parts, which would spoil the comparison below.
  deleted.clear();
  tree->OnDeletion = [&](TObject*, TTreeNode* node) {
    const std::string text = node->Text();  // the node may be gone after the deletions below
    deleted.push_back(text);
    node->Delete();
    // For A1 this asks for A, whose deletion is already under way, so nothing happens. For B it
    // deletes the root. The root has no parent, hence the null check, and A is left out so that it
    // does not ask for the root itself.
    if (node->Parent() != nullptr && text != "A") node->Parent()->Delete();
    // A is still the root's first child while it is being deleted, so index 1 is B.
    if (text == "A1") root->Item(1)->Delete();  // B
  };
  a->Delete();
  // A1's handler deletes B, whose handler deletes the root, which tells of A before freeing it.
  EXPECT_EQ(deleted, (std::vector<std::string>{"A1", "B", "A", "Logical View"}));
  EXPECT_EQ(tree->Items().Count(), 0) << "B's handler deleted the root, and so everything";

  // A deletion handler that clears the whole tree.
  root = tree->Items().AddChild(nullptr, "Root");
  tree->Items().AddChild(root, "C");
  deleted.clear();
  tree->OnDeletion = [&](TObject* sender, TTreeNode* node) {
    deleted.push_back(node->Text());
    // Clears the tree while C is still being deleted. C must not be told a second time; only the
    // root is still to come.
    static_cast<TTreeView*>(sender)->Items().Clear();
  };
  root->GetFirstChild()->Delete();
  EXPECT_EQ(deleted, (std::vector<std::string>{"C", "Root"}));
  EXPECT_EQ(tree->Items().Count(), 0);
}

// Colours the handler sets on the canvas apply to the one node being drawn. Nodes it leaves alone
// keep the default colours, and the dump names no colours for them.
TEST_F(TreeViewTest, CustomDrawingChoosesTheItemColours) {
  tree->FullExpand();
  tree->SetSelected(sales);
  tree->OnCustomDrawItem = [](TCustomTreeView* sender, TTreeNode* node, TCustomDrawState, bool&) {
    if (node->Text() == "Stock" || node->Selected()) {
      sender->Canvas().Brush.Color = clBlue;
      sender->Canvas().Font.Color = clWhite;
    }
  };
  // The second argument asks for the colours. Sales has them because it is selected, Stock because
  // of its text.
  EXPECT_EQ(DumpTree(*tree, true),
            "Logical View [state 1]\n  Sales [state 1] [selected] [clWhite on clBlue]\n    Orders [state 1]\n"
            "  Stock [state 1] [clWhite on clBlue]\n");
  tree->OnCustomDrawItem = nullptr;
  // Without the handler the system colours return: the highlight for Sales, which is still
  // selected, and the window colour for Stock. Nothing of the blue was kept.
  const TItemColors selected = tree->DrawNode(sales);
  EXPECT_EQ(selected.Brush, clHighlight);
  EXPECT_EQ(tree->DrawNode(stock).Brush, clWindow);
}

TEST_F(TreeViewTest, NodesOwnTheirObjectsAndOnlyReferToTheirData) {
  // Counts the living objects in a variable outside them, which can still be read after they are
  // destroyed.
  struct Counted : TObject {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
  };
  int alive = 0;
  int payload = 7;
  sales->SetObject(std::make_unique<Counted>(alive));
  orders->SetObject(std::make_unique<Counted>(alive));
  // The payload is a local variable, so the node must only keep the pointer and never free it.
  orders->SetData(&payload);
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(static_cast<int*>(orders->Data()), &payload);
  // Deleting Sales takes its child Orders along, so both owned objects are destroyed and the count
  // falls from 2 to 0.
  sales->Delete();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(payload, 7);
}

}  // namespace
}  // namespace tw::test
