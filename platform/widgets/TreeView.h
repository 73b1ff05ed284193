#pragma once
// Tree views: nodes with text, images and state images, expansion, a selected node, label editing,
// right-click selection and custom item colours.
//
// Rows: the nodes that can be seen (every ancestor expanded) lie one under the other, ItemHeight
// pixels each, from the top of the control; there is no scrolling. A node's absolute index is its
// position among all nodes of the tree in display order, seen or not.
//
// Deleting a node first tells the tree of it and of each of its descendants (Delete, OnDeletion),
// then frees them; when the selected node goes, no node is selected (without an OnChange). Handlers may delete the nodes they are called for: the tree's own code never uses
// a node after a handler has run without checking that it still exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/ImageList.h"

namespace tw::plat {

class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TObject {
 public:
  TTreeNode(TCustomTreeView* tree, TTreeNode* parent) : tree_(tree), parent_(parent) {}
  ~TTreeNode() override;

  TCustomTreeView* TreeView() const { return tree_; }
  // The parent node; nullptr for a top-level node.
  TTreeNode* Parent() const;
  int Level() const;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // The node's data: a reference the node does not own (nullptr at first).
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  // An object the node owns and frees with itself.
  TObject* Object() const { return object_.get(); }
  void SetObject(std::unique_ptr<TObject> object) { object_ = std::move(object); }

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index) { selectedIndex_ = index; }
  // Index into the tree's state images; -1 for none.
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int index) { stateIndex_ = index; }

  int Count() const { return static_cast<int>(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in display order (first child, else next sibling, else an ancestor's next sibling).
  TTreeNode* GetNext() const;
  // Position among its siblings (0-based).
  int Index() const;
  int AbsoluteIndex() const;

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  void Expand(bool recurse);
  void Collapse(bool recurse);
  // Whether the node has a row: every ancestor expanded.
  bool IsVisible() const;

  bool Selected() const;
  void SetSelected(bool selected);
  // Whether the node is being deleted (its deletion notices are running).
  bool Deleting() const { return deleting_; }

  void Delete();
  void DeleteChildren();
  // Begins label editing of this node, as a slow second click would.
  bool EditText();

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;

  TCustomTreeView* tree_;
  TTreeNode* parent_;  // the hidden root for top-level nodes
  std::vector<std::unique_ptr<TTreeNode>> children_;
  std::string text_;
  void* data_ = nullptr;
  std::unique_ptr<TObject> object_;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  int stateIndex_ = -1;
  bool expanded_ = false;
  bool deleting_ = false;
  bool notified_ = false;
};

// The nodes of one tree.
class TTreeNodes {
 public:
  explicit TTreeNodes(TCustomTreeView* tree);
  ~TTreeNodes();

  TCustomTreeView* Owner() const { return tree_; }
  // Number of nodes at every level.
  int Count() const;
  // The node of that absolute index, or nullptr.
  TTreeNode* Item(int absoluteIndex) const;
  TTreeNode* GetFirstNode() const { return root_->GetFirstChild(); }
  // The top-level nodes, in order.
  std::vector<TTreeNode*> TopLevel() const;
  // Every node in display order.
  std::vector<TTreeNode*> All() const;

  // A new last sibling of sibling (a top-level node when sibling is nullptr).
  TTreeNode* Add(TTreeNode* sibling, std::string text);
  TTreeNode* AddFirst(TTreeNode* sibling, std::string text);
  // A new last child of parent (a top-level node when parent is nullptr).
  TTreeNode* AddChild(TTreeNode* parent, std::string text);
  TTreeNode* AddChildFirst(TTreeNode* parent, std::string text);
  // A new node just before the given one.
  TTreeNode* Insert(TTreeNode* before, std::string text);

  void Delete(TTreeNode* node);
  void Clear();

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
  }
  int UpdateCount() const { return updateCount_; }

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* InsertAt(TTreeNode* parent, size_t position, std::string text);

  TCustomTreeView* tree_;
  std::unique_ptr<TTreeNode> root_;  // hidden: its children are the top-level nodes
  int updateCount_ = 0;
};

struct TCustomDrawState {
  bool Selected = false;
  bool Focused = false;
};

// The colours a node is drawn with.
struct TItemColors {
  TColor Brush = clWindow;
  TColor Font = clWindowText;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;

class TCustomTreeView : public TWinControl {
 public:
  TCustomTreeView();
  ~TCustomTreeView() override;

  TTreeNodes& Items() { return *items_; }
  const TTreeNodes& Items() const { return *items_; }

  TTreeNode* Selected() const { return selected_.Get(); }
  // Selects the node (nullptr: none) and raises OnChange when the selection changed.
  void SetSelected(TTreeNode* node);

  // Read-only trees allow no label editing.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Whether a right press selects the node under the pointer.
  bool RightClickSelect() const { return rightClickSelect_; }
  void SetRightClickSelect(bool select) { rightClickSelect_ = select; }
  int Indent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }
  int ItemHeight() const { return itemHeight_; }
  TImageList* Images() const { return images_.Get(); }
  void SetImages(TImageList* images) { images_ = images; }
  TImageList* StateImages() const { return stateImages_.Get(); }
  void SetStateImages(TImageList* images) { stateImages_ = images; }

  // Hit testing over the rows (see above).
  TTreeNode* GetNodeAt(int x, int y) const;
  // The row of a node that can be seen (the control's width); an empty rectangle for one that cannot.
  TRect NodeRect(const TTreeNode* node) const;
  // The nodes that have a row, top to bottom.
  std::vector<TTreeNode*> VisibleNodes() const;

  void FullExpand();
  void FullCollapse();

  // The node scrolled to the top row: the one last made so while it still has a row, else the
  // first node (nullptr in an empty tree).
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* node);

  // Label editing, as a user does it: begin (OnEditing may refuse), then end with the text typed
  // (OnEdited may change it; the node then shows it, also when the handler raised) or cancel.
  bool BeginLabelEdit(TTreeNode* node);
  void EndLabelEdit(std::string text);
  void CancelLabelEdit() { editing_ = nullptr; }
  TTreeNode* EditingNode() const { return editing_.Get(); }
  bool IsEditing() const { return editing_.Get() != nullptr; }

  // The canvas a custom-draw handler sets its colours on.
  TCanvas& Canvas() { return canvas_; }
  // Draws the node as the screen would: the default colours (highlight for the selected node), then
  // OnCustomDrawItem; answers the colours it ended with.
  TItemColors DrawNode(TTreeNode* node);

  TTVChangedEvent OnChange;
  TTVChangedEvent OnDeletion;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVCustomDrawItemEvent OnCustomDrawItem;

 protected:
  // Told of each node about to be freed, before it is freed; raises OnDeletion.
  virtual void Delete(TTreeNode* node);

  // A left press selects the node under the pointer; a right press does so with RightClickSelect.
  void DefaultMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  friend class TTreeNodes;
  friend class TTreeNode;
  void DeleteNode(TTreeNode* node);
  void ClearNodes();
  bool NotifyDeletion(const std::vector<TWeakRef<TTreeNode>>& roots);
  static void FreeNode(TTreeNode* node);

  std::unique_ptr<TTreeNodes> items_;
  TWeakRef<TTreeNode> selected_;
  TWeakRef<TTreeNode> editing_;
  TWeakRef<TTreeNode> topItem_;
  TWeakRef<TImageList> images_;
  TWeakRef<TImageList> stateImages_;
  TCanvas canvas_;
  bool readOnly_ = false;
  bool rightClickSelect_ = false;
  int indent_ = 19;
  int itemHeight_ = 16;
};

class TTreeView : public TCustomTreeView {};

}  // namespace tw::plat
