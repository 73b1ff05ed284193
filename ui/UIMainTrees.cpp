// The main window's trees: node images, building and finding nodes, rebuilding the views, the
// selection handlers and the long-operation frame.

#include <string_view>
#include <vector>

#include "core/EventLogger.h"
#include "core/TarnwickMessage.h"
#include "platform/widgets/Screen.h"
#include "ui/EventDisplay.h"
#include "ui/ItemEditorLink.h"
#include "ui/UIMain.h"

namespace tw::ui {
namespace {

using symbols::TSourceSymbol;
using symbols::TSymbolClass;

// The column of each symbol class, tested in this order (a class before its bases). The member
// classes are matched by their class names, so the window needs none of their headers; a class
// the table does not name takes column 3.
struct TImageColumn {
  std::string_view className;
  // Index into a row of kImages, so it must stay within 0 to 9.
  int column;
};
constexpr TImageColumn kColumns[] = {
    {"TSourceTree", 0},      {"TPackageSymbol", 1},   {"TUnitSymbol", 2},       {"TClassSymbol", 3},
    {"TAssociationSymbol", 5}, {"TAttributeSymbol", 4}, {"TPropertySymbol", 7},  {"TOperationSymbol", 8},
    {"TParameterSymbol", 9}, {"TEnumSymbol", 3},      {"TEnumValueSymbol", 4},
};
constexpr int kOtherColumn = 3;

// Image indexes by side and presence (rows) and column.
constexpr int kImages[4][10] = {
    {5, 0, 1, 2, 3, 22, 4, 3, 4, 3},         // model tree, item present
    {39, 0, 40, 28, 29, 29, 24, 38, 25, 29},  // Delphi tree, item present
    {5, 12, 13, 14, 15, 23, 16, 15, 16, 15},  // model tree, item missing
    {32, 12, 33, 31, 30, 30, 35, 37, 34, 30},  // Delphi tree, item missing
};

// Walks from the class itself up through its bases, so a class without its own entry in kColumns
// takes the column of an ancestor that has one.
bool DescendsFrom(const TSymbolClass& cls, std::string_view className) {
  for (const TSymbolClass* each = &cls; each != nullptr; each = each->Base()) {
    if (className == each->ClassName()) return true;
  }
  return false;
}

int ColumnOf(const TSymbolClass& cls) {
  for (const TImageColumn& entry : kColumns) {
    if (DescendsFrom(cls, entry.className)) return entry.column;
  }
  return kOtherColumn;
}

// BuildNodes skips a symbol in any other state together with its whole subtree, in both trees
// alike.
bool ShownInTrees(const TSourceSymbol& symbol) { return symbol.GetState() == symbols::TSymbolState::Normal; }

}  // namespace

// ---- node images and nodes

int TMainForm::ImageIndexFor(const TSourceSymbol& symbol, TTreeSide side, bool hasItem) {
  // The side picks the first or second row of a pair, and a missing item moves down by two. A
  // TUnitSymbol without a Delphi item gives row 1 + 2 = 3 and column 2, so image 33.
  const int row = (side == TTreeSide::Rose ? 0 : 1) + (hasItem ? 0 : 2);
  return kImages[row][ColumnOf(symbol.SymbolClass())];
}

// Returns the deepest node on the path from the root to the symbol. The result is null only for an
// empty tree; without a symbol, or with one from another tree, it is the root node.
plat::TTreeNode* TMainForm::FindNode(plat::TCustomTreeView& tree, TSourceSymbol* symbol) {
  plat::TTreeNode* first = tree.Items().GetFirstNode();
  if (first == nullptr || symbol == nullptr) return first;
  std::vector<TSourceSymbol*> chain;  // the symbol's ancestors, the root first, then the symbol
  for (TSourceSymbol* each = symbol; each != nullptr; each = each->GetParent()) chain.insert(chain.begin(), each);
  if (first->Data() != chain.front()) return first;
  plat::TTreeNode* node = first;
  for (size_t level = 1; level < chain.size(); ++level) {
    plat::TTreeNode* next = nullptr;
    for (plat::TTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
      if (child->Data() == chain[level]) {
        next = child;
        break;
      }
    }
    // An ancestor or the symbol itself may have no node, for example because ShownInTrees left it
    // out. The nearest shown ancestor then stands in for it.
    if (next == nullptr) return node;
    node = next;
  }
  return node;
}

// The path includes the node itself, so its own children are opened to view as well. Expansion
// runs from the root down.
void TMainForm::ExpandParents(plat::TTreeNode* node) {
  if (node == nullptr) return;
  std::vector<plat::TTreeNode*> path;
  for (plat::TTreeNode* each = node; each != nullptr; each = each->Parent()) path.insert(path.begin(), each);
  for (plat::TTreeNode* each : path) each->Expand(false);
}

// Relies on BuildNodes having stored the symbol's plain pointer in the node. A null node and a
// node without data both end in the same check.
TSourceSymbol* TMainForm::SymbolOf(const plat::TTreeNode* node) {
  auto* symbol = node == nullptr ? nullptr : static_cast<TSourceSymbol*>(node->Data());
  core::InternalCheck(symbol != nullptr, "TMainForm.SymbolOf: no symbol found for node");
  return symbol;
}

// Fills a pair of nodes for one symbol and recurses, so both trees get the same shape and order
// even where one side has no item. Returns whether the symbol or a shown descendant differs.
bool TMainForm::BuildNodes(TSourceSymbol* symbol, plat::TTreeNode* roseNode, plat::TTreeNode* delphiNode) {
  roseNode->SetText(symbol->GetName());
  roseNode->SetData(symbol);
  const int roseImage = ImageIndexFor(*symbol, TTreeSide::Rose, static_cast<bool>(symbol->GetRoseItem()));
  roseNode->SetImageIndex(roseImage);
  roseNode->SetSelectedIndex(roseImage);
  delphiNode->SetText(symbol->DelphiName());
  delphiNode->SetData(symbol);
  const int delphiImage = ImageIndexFor(*symbol, TTreeSide::Delphi, symbol->GetDelphiItem() != nullptr);
  delphiNode->SetImageIndex(delphiImage);
  delphiNode->SetSelectedIndex(delphiImage);
  // The nodes passed in may already have children; without this, building them again would add
  // every child twice.
  roseNode->DeleteChildren();
  delphiNode->DeleteChildren();
  bool differs = false;
  // Children are numbered from 1 to ChildCount() inclusive.
  for (int32_t i = 1; i <= symbol->ChildCount(); ++i) {
    TSourceSymbol* child = symbol->ChildAt(i);
    if (child == nullptr || !ShownInTrees(*child)) continue;
    plat::TTreeNode* roseChild = RoseTreeView->Items().AddChild(roseNode, "");
    plat::TTreeNode* delphiChild = DelphiTreeView->Items().AddChild(delphiNode, "");
    // The call comes first in the condition because every child must be built, even after a
    // difference has been found.
    if (BuildNodes(child, roseChild, delphiChild)) differs = true;
  }
  // The symbol's own state is asked for only when no shown child differs. One differing leaf
  // therefore marks each of its ancestors up to the root.
  if (!differs) differs = symbol->GetDiffers();
  roseNode->SetStateIndex(differs ? 1 : -1);
  delphiNode->SetStateIndex(differs ? 1 : -1);
  return differs;
}

void TMainForm::BeginTreeUpdate() {
  // A depth and not a flag, because updates nest: RefreshViews holds one while ClearTrees opens
  // another, so the depth goes 1, 2, 1 and the outer update stays in force.
  ++UpdateDepth;
  RoseTreeView->Items().BeginUpdate();
  DelphiTreeView->Items().BeginUpdate();
}

void TMainForm::EndTreeUpdate() {
  RoseTreeView->Items().EndUpdate();
  DelphiTreeView->Items().EndUpdate();
  // Lowered last, so anything the two EndUpdate calls set off still counts as part of the update.
  --UpdateDepth;
}

namespace {

// Pairs BeginTreeUpdate and EndTreeUpdate, also when an exception leaves the scope.
class TTreeUpdate {
 public:
  explicit TTreeUpdate(TMainForm& form) : form_(form) { form_.BeginTreeUpdate(); }
  ~TTreeUpdate() { form_.EndTreeUpdate(); }
  TTreeUpdate(const TTreeUpdate&) = delete;
  TTreeUpdate& operator=(const TTreeUpdate&) = delete;

 private:
  TMainForm& form_;
};

}  // namespace

void TMainForm::ClearTrees() {
  const TTreeUpdate update(*this);
  // The selection is dropped before the nodes are deleted, so neither tree is left selecting a
  // node that is going away.
  RoseTreeView->SetSelected(nullptr);
  DelphiTreeView->SetSelected(nullptr);
  RoseTreeView->Items().Clear();
  DelphiTreeView->Items().Clear();
}

// Without a source tree both views end up empty. Otherwise the two root nodes stand for the same
// symbol, the source tree itself.
void TMainForm::BuildRoot() {
  ClearTrees();
  if (!SourceTree) return;
  plat::TTreeNode* roseTop = RoseTreeView->Items().AddChild(nullptr, "");
  plat::TTreeNode* delphiTop = DelphiTreeView->Items().AddChild(nullptr, "");
  BuildNodes(SourceTree.get(), roseTop, delphiTop);
}

// Both results are null when the trees are empty, and the root nodes when there is no current
// symbol. The nodes are expanded but not selected; that is left to the caller.
void TMainForm::ShowCurrentNodes(plat::TTreeNode*& roseNode, plat::TTreeNode*& delphiNode) {
  TSourceSymbol* current = SourceTree ? SourceTree->CurrentSymbol() : nullptr;
  roseNode = FindNode(*RoseTreeView, current);
  delphiNode = FindNode(*DelphiTreeView, current);
  ExpandParents(roseNode);
  ExpandParents(delphiNode);
}

void TMainForm::RefreshViews() {
  // Logging lets posted actions run: a close waits until the views are whole again.
  const TRunningOperation running;
  if (core::theEventLog != nullptr) core::theEventLog->Inform("Refreshing views...");
  plat::TTreeNode* roseNode = nullptr;
  plat::TTreeNode* delphiNode = nullptr;
  {
    // This scope closes before the nodes are selected below, because the selection handlers return
    // at once during an update.
    const TTreeUpdate update(*this);
    // Zero stands for neither tree. It keeps the handlers from skipping the current symbol as
    // already shown when it is selected again.
    LastTree = 0;
    try {
      BuildRoot();
    } catch (const symbols::EObsoleteSymbol& e) {
      // The tree no longer matches the model or the files: the root warns and refreshes itself,
      // then the views are built once more.
      ClearTrees();
      SourceTree->HandleObsoleteSymbol(e);
      BuildRoot();
    }
    ShowCurrentNodes(roseNode, delphiNode);
    StatusBar->SetSimpleText("");
  }
  // Selecting a node can run handlers that rebuild the trees or destroy the window, so the nodes
  // and the form are held weakly and tested again after each step.
  plat::TWeakRef<plat::TTreeNode> rose(roseNode);
  plat::TWeakRef<plat::TTreeNode> delphi(delphiNode);
  plat::TWeakRef<TMainForm> self(this);
  if (rose) RoseTreeView->SetSelected(rose.Get());
  if (!self) return;
  if (delphi) DelphiTreeView->SetSelected(delphi.Get());
  if (!self) return;
  if (core::theEventLog != nullptr) core::theEventLog->Inform("Refresh complete");
  if (!self) return;
  Show();
  BringToFront();
  if (theEventDisplay != nullptr && theEventDisplay->Visible()) theEventDisplay->BringToFront();
}

// LongOperation calls this while it handles an exception that it then throws again, so a second
// failure must not escape and take its place. If building fails, the views are left empty rather
// than half built.
void TMainForm::RebuildTreesSilently() noexcept {
  try {
    const TTreeUpdate update(*this);
    try {
      // With no project open the trees stay empty, as they are before the first one.
      if (RoseTreeView->Enabled()) {
        BuildRoot();
        plat::TTreeNode* roseNode = nullptr;
        plat::TTreeNode* delphiNode = nullptr;
        ShowCurrentNodes(roseNode, delphiNode);
      } else {
        ClearTrees();
      }
    } catch (...) {
      ClearTrees();
    }
  } catch (...) {
    // Clearing the trees frees nodes only; nothing is left that could fail here.
  }
}

void TMainForm::SynchronizeViews() {
  const THourglass hourglass;
  const TTreeUpdate update(*this);
  // The nodes are kept and only collapsed and reselected. As the selection happens inside the
  // update, the handlers do nothing and LastTree stays 0, so the next click on the same symbol is
  // handled in full.
  LastTree = 0;
  RoseTreeView->FullCollapse();
  DelphiTreeView->FullCollapse();
  plat::TTreeNode* roseNode = nullptr;
  plat::TTreeNode* delphiNode = nullptr;
  ShowCurrentNodes(roseNode, delphiNode);
  RoseTreeView->SetSelected(roseNode);
  DelphiTreeView->SetSelected(delphiNode);
  StatusBar->SetSimpleText("");
}

// ---- selection

void TMainForm::OnRoseTreeViewSelectedChange(plat::TObject*, plat::TTreeNode* Node) {
  if (IsUpdating() || !SourceTree) return;
  if (Node == nullptr) {
    SourceTree->SetCurrentSymbol(nullptr);
    StatusBar->SetSimpleText("");
    LastTree = 1;
    return;
  }
  TSourceSymbol* symbol = SymbolOf(Node);
  // The same symbol is skipped only if this tree showed it last. After a selection in the Delphi
  // tree LastTree is 2, so choosing that symbol here goes on and replaces the status text with the
  // preview.
  if (symbol == SourceTree->CurrentSymbol() && LastTree == 1) return;
  try {
    SourceTree->SetCurrentSymbol(symbol);
    symbol->CheckRoseItemExists();
    if (ItemEditor().EditorVisible() && symbol->GetRoseItem()) {
      EditSymbol(symbol);
      BringToFront();
    }
    StatusBar->SetSimpleText(symbol->PreviewText());
    LastTree = 1;
  } catch (const symbols::EObsoleteSymbol& e) {
    HandleObsolete(e);
  }
}

// Mirrors the model tree's handler with LastTree 2 and the source text. An obsolete symbol here
// leads to a warning and a reload of the whole project, where the other handler leaves the
// recovery to the source tree.
void TMainForm::OnDelphiTreeViewSelectedChange(plat::TObject*, plat::TTreeNode* Node) {
  if (IsUpdating() || !SourceTree) return;
  if (Node == nullptr) {
    SourceTree->SetCurrentSymbol(nullptr);
    StatusBar->SetSimpleText("");
    LastTree = 2;
    return;
  }
  TSourceSymbol* symbol = SymbolOf(Node);
  if (symbol == SourceTree->CurrentSymbol() && LastTree == 2) return;
  try {
    SourceTree->SetCurrentSymbol(symbol);
    symbol->CheckUnchanged();
    StatusBar->SetSimpleText(symbol->SourceText());
    LastTree = 2;
  } catch (const symbols::EObsoleteSymbol& e) {
    RefreshAfterError(e);
  }
}

void TMainForm::OnRoseTreeViewMouseDown(plat::TObject*, plat::TMouseButton, plat::TShiftState, int X, int Y) {
  if (TRunningOperation::Busy()) return;
  plat::TTreeNode* node = RoseTreeView->GetNodeAt(X, Y);
  plat::TWeakRef<plat::TTreeNode> target(node);
  // A click that hits no node gives null here, which clears the selection and then the current
  // symbol.
  RoseTreeView->SetSelected(node);
  if (node != nullptr && !target) return;  // a handler deleted it
  // Called directly because clicking a node that is already selected need not change the
  // selection, yet the other tree may have been used last. If the selection did run the handler,
  // its LastTree test makes this second call harmless.
  OnRoseTreeViewSelectedChange(RoseTreeView, target.Get());
}

void TMainForm::OnDelphiTreeViewMouseDown(plat::TObject*, plat::TMouseButton, plat::TShiftState, int X, int Y) {
  if (TRunningOperation::Busy()) return;
  plat::TTreeNode* node = DelphiTreeView->GetNodeAt(X, Y);
  plat::TWeakRef<plat::TTreeNode> target(node);
  DelphiTreeView->SetSelected(node);
  // As in the model tree, a node deleted during the selection must not be passed on as null, which
  // would clear the current symbol.
  if (node != nullptr && !target) return;
  OnDelphiTreeViewSelectedChange(DelphiTreeView, target.Get());
}

// ---- the long-operation frame

void TMainForm::LongOperation(const std::function<void(TFrame&)>& work, bool finish) {
  // A window that has closed itself has no symbol tree left to work on.
  if (!SourceTree) return;
  // Declared before the hourglass and so destroyed after it: deferred actions are posted only when
  // the cursor object is gone, also when an exception leaves the function.
  const TRunningOperation running;
  const THourglass hourglass;
  if (core::theEventLog != nullptr) core::theEventLog->Clear();
  TFrame frame;
  if (theEventDisplay != nullptr) theEventDisplay->BeginShow(frame.wasVisible);
  try {
    work(frame);
    // Inside the try, so a failed refresh gets the same recovery as failed work.
    if (finish) RefreshViews();
  } catch (...) {
    // The work may have changed or freed symbols that nodes still point to, so the nodes are
    // replaced before the exception reaches a caller.
    RebuildTreesSilently();
    throw;
  }
  // With finish false, neither the refresh nor this call is made here; the work receives the frame
  // and can pass it to EndShow.
  if (finish) EndShow(frame);
}

void TMainForm::EndShow(const TFrame& frame) {
  if (theEventDisplay != nullptr) theEventDisplay->EndShow(frame.wasVisible);
}

void TMainForm::HandleObsolete(const symbols::EObsoleteSymbol& e) {
  // Capturing the exception by reference works because LongOperation runs the work before it
  // returns.
  LongOperation([this, &e](TFrame&) { SourceTree->HandleObsoleteSymbol(e); });
}

void TMainForm::RefreshAfterError(const symbols::EObsoleteSymbol& e) {
  core::ShowWarningBox(std::string(e.what()) + "\rA Refresh will be done.");
  LongOperation([this](TFrame&) { SourceTree->ReloadProject(); });
}

}  // namespace tw::ui
