/*
 * Keeps nodes in a tree under a hidden root, where a parent's child list owns its nodes, and
 * presents them as rows to select, edit, draw and hit-test. Deletion has two steps: NotifyDeletion
 * tells OnDeletion of the doomed subtrees, then FreeNode unlinks their top nodes and the
 * descendants go with them. Handlers may delete nodes or free the tree in between, so code that
 * goes on after an event checks weak references first. The deleting_ flag keeps doomed nodes from
 * being selected, edited or deleted a second time.
 */
#include "platform/widgets/TreeView.h"

#include <algorithm>

#include "platform/widgets/Application.h"

namespace tw::plat {
namespace {

// The starting node itself is not added, which keeps the hidden root out of All and Count.
void CollectPreOrder(TTreeNode* node, std::vector<TTreeNode*>& out) {
  for (int i = 0; i < node->Count(); ++i) {
    TTreeNode* child = node->Item(i);
    out.push_back(child);
    CollectPreOrder(child, out);
  }
}

// The node and its descendants, children before their parents.
void CollectPostOrder(TTreeNode* node, std::vector<TWeakRef<TTreeNode>>& out) {
  for (int i = 0; i < node->Count(); ++i) CollectPostOrder(node->Item(i), out);
  out.emplace_back(node);
}

}  // namespace

// Tells the tree of every node of the subtrees that has not been told of yet, again and again until
// none is left (a handler may add nodes to a subtree that is going); answers false when the tree
// itself went away meanwhile. Each node is told of exactly once, before it is freed.
bool TCustomTreeView::NotifyDeletion(const std::vector<TWeakRef<TTreeNode>>& roots) {
  TWeakRef<TCustomTreeView> self(this);
  while (true) {
    std::vector<TWeakRef<TTreeNode>> pending;
    for (const auto& root : roots) {
      if (TTreeNode* node = root.Get()) CollectPostOrder(node, pending);
    }
    // No handler has run since the nodes were collected, so each reference still has its object
    // here.
    std::erase_if(pending, [](const TWeakRef<TTreeNode>& node) { return node.Get()->notified_; });
    if (pending.empty()) return true;
    // The whole batch is marked before the first handler runs, so no handler can select or delete
    // a node whose own notice is still to come.
    for (const auto& node : pending) node.Get()->deleting_ = true;
    for (const auto& each : pending) {
      if (!self) return false;
      TTreeNode* node = each.Get();
      if (node == nullptr || node->notified_) continue;
      // Set before the event, because the handler may delete an ancestor; that nested deletion
      // then skips this node instead of telling of it twice.
      node->notified_ = true;
      Delete(node);
    }
    // The test in the loop runs before each notice, so this one catches a tree freed by the last
    // handler.
    if (!self) return false;
  }
}

void TCustomTreeView::FreeNode(TTreeNode* node) {
  auto& siblings = node->parent_->children_;
  auto found = std::find_if(siblings.begin(), siblings.end(), [node](const auto& n) { return n.get() == node; });
  if (found == siblings.end()) return;
  // Ownership moves out and the slot is erased first, so the subtree is destroyed only after the
  // sibling list is whole again.
  std::unique_ptr<TTreeNode> freed = std::move(*found);
  siblings.erase(found);
}

// TTreeNode

TTreeNode::~TTreeNode() = default;

// A top-level node answers nullptr although its parent_ is set, so walks up through Parent end
// below the hidden root.
TTreeNode* TTreeNode::Parent() const {
  if (parent_ == nullptr || parent_->parent_ == nullptr) return nullptr;  // the hidden root
  return parent_;
}

int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* node = Parent(); node != nullptr; node = node->Parent()) ++level;
  return level;
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int TTreeNode::Index() const {
  if (parent_ == nullptr) return -1;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// Item answers nullptr outside its range, so the last child needs no special case here, nor the
// first in GetPrevSibling.
TTreeNode* TTreeNode::GetNextSibling() const {
  if (parent_ == nullptr) return nullptr;
  return parent_->Item(Index() + 1);
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  if (parent_ == nullptr) return nullptr;
  return parent_->Item(Index() - 1);
}

// Steps in pre-order: first child, else the next sibling of the node or of its nearest ancestor
// that has one. With A holding B and C, followed by D, the node after C is D, found by climbing to
// A.
TTreeNode* TTreeNode::GetNext() const {
  if (TTreeNode* child = GetFirstChild()) return child;
  for (const TTreeNode* node = this; node != nullptr; node = node->Parent()) {
    if (TTreeNode* sibling = node->GetNextSibling()) return sibling;
  }
  return nullptr;
}

int TTreeNode::AbsoluteIndex() const {
  int index = 0;
  for (TTreeNode* node = tree_->Items().GetFirstNode(); node != nullptr; node = node->GetNext()) {
    if (node == this) return index;
    ++index;
  }
  return -1;
}

// A node without children is not marked, so children added to it later stay hidden until it is
// expanded again.
void TTreeNode::Expand(bool recurse) {
  if (HasChildren()) expanded_ = true;
  if (recurse) {
    for (auto& child : children_) child->Expand(true);
  }
}

void TTreeNode::Collapse(bool recurse) {
  expanded_ = false;
  if (recurse) {
    for (auto& child : children_) child->Collapse(true);
  }
}

// Only the ancestors count: a collapsed node is itself visible, and the scroll position plays no
// part.
bool TTreeNode::IsVisible() const {
  for (TTreeNode* node = Parent(); node != nullptr; node = node->Parent()) {
    if (!node->expanded_) return false;
  }
  return true;
}

bool TTreeNode::Selected() const { return tree_->Selected() == this; }

void TTreeNode::SetSelected(bool selected) {
  if (selected) {
    tree_->SetSelected(this);
  } else if (Selected()) {
    tree_->SetSelected(nullptr);
  }
}

void TTreeNode::Delete() { tree_->DeleteNode(this); }

void TTreeNode::DeleteChildren() {
  // Each deletion shrinks children_, and a handler may free other children or this node, so the
  // loop runs over a local list of weak references.
  std::vector<TWeakRef<TTreeNode>> children;
  for (auto& child : children_) children.emplace_back(child.get());
  for (const auto& child : children) {
    if (TTreeNode* node = child.Get()) node->Delete();
  }
}

bool TTreeNode::EditText() { return tree_->BeginLabelEdit(this); }

// TTreeNodes

TTreeNodes::TTreeNodes(TCustomTreeView* tree) : tree_(tree), root_(std::make_unique<TTreeNode>(tree, nullptr)) {
  root_->expanded_ = true;
}

TTreeNodes::~TTreeNodes() = default;

int TTreeNodes::Count() const { return static_cast<int>(All().size()); }

TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
  if (absoluteIndex < 0) return nullptr;
  int index = 0;
  for (TTreeNode* node = GetFirstNode(); node != nullptr; node = node->GetNext()) {
    if (index++ == absoluteIndex) return node;
  }
  return nullptr;
}

std::vector<TTreeNode*> TTreeNodes::TopLevel() const {
  std::vector<TTreeNode*> result;
  for (auto& node : root_->children_) result.push_back(node.get());
  return result;
}

std::vector<TTreeNode*> TTreeNodes::All() const {
  std::vector<TTreeNode*> result;
  CollectPreOrder(root_.get(), result);
  return result;
}

// A position past the end is clamped to an append. The parent's list owns the node, and the
// pointer returned stays valid only until the node is freed.
TTreeNode* TTreeNodes::InsertAt(TTreeNode* parent, size_t position, std::string text) {
  auto node = std::make_unique<TTreeNode>(tree_, parent);
  node->text_ = std::move(text);
  TTreeNode* raw = node.get();
  auto& siblings = parent->children_;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(position, siblings.size())),
                  std::move(node));
  return raw;
}

// The sibling only supplies the parent: adding next to A in A, B, C puts the new node after C.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, std::string text) {
  TTreeNode* parent = sibling == nullptr ? root_.get() : sibling->parent_;
  return InsertAt(parent, parent->children_.size(), std::move(text));
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, std::string text) {
  TTreeNode* parent = sibling == nullptr ? root_.get() : sibling->parent_;
  return InsertAt(parent, 0, std::move(text));
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, std::string text) {
  TTreeNode* owner = parent == nullptr ? root_.get() : parent;
  return InsertAt(owner, owner->children_.size(), std::move(text));
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, std::string text) {
  return InsertAt(parent == nullptr ? root_.get() : parent, 0, std::move(text));
}

TTreeNode* TTreeNodes::Insert(TTreeNode* before, std::string text) {
  if (before == nullptr) return Add(nullptr, std::move(text));
  return InsertAt(before->parent_, static_cast<size_t>(before->Index()), std::move(text));
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (node != nullptr) tree_->DeleteNode(node);
}

void TTreeNodes::Clear() { tree_->ClearNodes(); }

// TCustomTreeView

TCustomTreeView::TCustomTreeView() : items_(std::make_unique<TTreeNodes>(this)) { SetColor(clWindow); }

// The nodes go without deletion notices: the handlers' owner is being torn down.
TCustomTreeView::~TCustomTreeView() = default;

// The new selection is stored before OnChange, so the handler reads it from the tree; clearing the
// selection raises the event with nullptr.
void TCustomTreeView::SetSelected(TTreeNode* node) {
  if (node != nullptr && (node->tree_ != this || node->deleting_)) return;
  if (selected_.Get() == node) return;
  selected_ = node;
  CallEvent(OnChange, this, node);
}

// Only raises the notice; the node is freed afterwards by FreeNode.
void TCustomTreeView::Delete(TTreeNode* node) { CallEvent(OnDeletion, this, node); }

void TCustomTreeView::DeleteNode(TTreeNode* node) {
  // A node already being deleted is finished by the deletion under way.
  if (node == nullptr || node->tree_ != this || node->deleting_ || node == items_->root_.get()) return;
  TWeakRef<TTreeNode> target(node);
  // False means that the tree itself is gone, so no member may be touched after it.
  if (!NotifyDeletion({target})) return;
  if (TTreeNode* gone = target.Get()) FreeNode(gone);  // else a handler freed it already
}

// All the subtrees are told of before the first is freed. Top-level nodes already being deleted
// are left to the deletion that marked them, and ones a handler adds meanwhile stay in the tree.
void TCustomTreeView::ClearNodes() {
  std::vector<TWeakRef<TTreeNode>> tops;
  for (TTreeNode* top : items_->TopLevel()) {
    if (!top->deleting_) tops.emplace_back(top);
  }
  if (!NotifyDeletion(tops)) return;
  for (const auto& top : tops) {
    if (TTreeNode* node = top.Get()) FreeNode(node);
  }
}

std::vector<TTreeNode*> TCustomTreeView::VisibleNodes() const {
  std::vector<TTreeNode*> rows;
  TTreeNode* node = items_->GetFirstNode();
  while (node != nullptr) {
    rows.push_back(node);
    // The expanded flag outlives the last child, so the presence of children is tested as well.
    if (node->Expanded() && node->HasChildren()) {
      node = node->GetFirstChild();
      continue;
    }
    // Next row: the next sibling of the node or of its nearest ancestor that has one.
    TTreeNode* next = nullptr;
    for (TTreeNode* up = node; up != nullptr && next == nullptr; up = up->Parent()) next = up->GetNextSibling();
    node = next;
  }
  return rows;
}

// Rows count from the first node, whatever TopItem is. With rows 16 high, y 40 falls in row 2.
// Negative y is refused first, since -5 / 16 is 0 and would hit the first row. A width of 0 sets
// no right limit.
TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
  if (x < 0 || y < 0 || (Width() > 0 && x >= Width())) return nullptr;
  const std::vector<TTreeNode*> rows = VisibleNodes();
  const auto row = static_cast<size_t>(y / itemHeight_);
  return row < rows.size() ? rows[row] : nullptr;
}

TRect TCustomTreeView::NodeRect(const TTreeNode* node) const {
  const std::vector<TTreeNode*> rows = VisibleNodes();
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row] == node) {
      const int top = static_cast<int>(row) * itemHeight_;
      // Matches GetNodeAt: row 2 at height 16 spans 32 up to 48, where row 3 begins. The width is
      // at least 1 even before the tree has been given one.
      return {0, top, std::max(1, Width()), top + itemHeight_};
    }
  }
  return {};
}

void TCustomTreeView::FullExpand() {
  for (TTreeNode* node : items_->TopLevel()) node->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* node : items_->TopLevel()) node->Collapse(true);
}

// Falls back to the first node while the stored one is going or lies under a collapsed ancestor.
// The stored node is kept, so expanding that ancestor brings it back.
TTreeNode* TCustomTreeView::TopItem() const {
  TTreeNode* top = topItem_.Get();
  if (top != nullptr && !top->deleting_ && top->IsVisible()) return top;
  return items_->GetFirstNode();
}

void TCustomTreeView::SetTopItem(TTreeNode* node) {
  if (node != nullptr && (node->tree_ != this || node->deleting_)) return;
  topItem_ = node;
}

bool TCustomTreeView::BeginLabelEdit(TTreeNode* node) {
  if (node == nullptr || node->tree_ != this || node->deleting_ || readOnly_) return false;
  // An edit still open is dropped here without OnEdited, even if the new one is then refused.
  editing_ = nullptr;
  TWeakRef<TTreeNode> target(node);
  TWeakRef<TCustomTreeView> self(this);
  bool allow = true;
  if (!CallEvent(OnEditing, this, node, allow)) allow = false;
  // The handler may have freed the tree or the node, or begun to delete it, so the edit opens only
  // if all of them remain.
  if (!allow || !self || !target || target->deleting_) return false;
  editing_ = node;
  return true;
}

void TCustomTreeView::EndLabelEdit(std::string text) {
  TTreeNode* node = editing_.Get();
  // Cleared before OnEdited, so a handler that ends the edit again finds none open.
  editing_ = nullptr;
  if (node == nullptr) return;
  TWeakRef<TTreeNode> target(node);
  CallEvent(OnEdited, this, node, text);
  // Only the local reference is used after the event, since the handler may have freed the node or
  // the tree.
  if (TTreeNode* edited = target.Get(); edited != nullptr && !edited->deleting_) edited->SetText(std::move(text));
}

TItemColors TCustomTreeView::DrawNode(TTreeNode* node) {
  const bool selected = node != nullptr && node->Selected();
  // These are the starting colours; a custom draw handler may change them on the canvas, and they
  // are read back at the end.
  canvas_.Brush.Color = selected ? clHighlight : clWindow;
  canvas_.Font.Color = selected ? clHighlightText : clWindowText;
  if (node != nullptr && OnCustomDrawItem) {
    bool defaultDraw = true;
    TWeakRef<TCustomTreeView> self(this);
    CallEvent(OnCustomDrawItem, this, node, TCustomDrawState{selected, selected && Focused()}, defaultDraw);
    // The canvas belongs to the tree, so it cannot be read once the handler has freed it.
    if (!self) return {};
  }
  return {canvas_.Brush.Color, canvas_.Font.Color};
}

void TCustomTreeView::DefaultMouseDown(TMouseButton button, TShiftState, int x, int y) {
  TTreeNode* node = GetNodeAt(x, y);
  if (node == nullptr) return;
  // Selecting comes last because OnChange may free the tree; a click below the last row has
  // already returned and leaves the selection alone.
  if (button == TMouseButton::mbLeft || (button == TMouseButton::mbRight && rightClickSelect_)) SetSelected(node);
}

}  // namespace tw::plat
