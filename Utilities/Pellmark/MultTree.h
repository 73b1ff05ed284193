#pragma once
// TMultTree: a tree view in which several nodes can be picked at once. The picked nodes are kept in
// AttrPtrList; the tree's ordinary selected node stays as well, and both are drawn highlighted.
//
// A press (any button) on a node:
//   with Shift       the set becomes the run of nodes from the anchor to the node, by absolute
//                    index, both ends included (from the first node when there is no anchor; the
//                    node itself when it is the anchor adds nothing); the anchor stays;
//   else with Ctrl   the node leaves the set when it is in it and joins it otherwise; no node stays
//                    selected;
//   else             the node becomes the anchor and the set is emptied.
// A press on empty space clears the selected node and leaves the set alone. Ctrl with a key adds the
// selected node to the set.
//
// The set, the anchor and the last pressed node forget a node as soon as it is deleted (also when
// the tree is cleared), so they never refer to a node that no longer exists.

#include <cstdint>
#include <memory>

#include "Utilities/Pellmark/SelectionList.h"
#include "platform/widgets/TreeView.h"

namespace tw::pellmark {

class TMultTree : public plat::TCustomTreeView {
 public:
  TMultTree();
  ~TMultTree() override;

  TPtrList& AttrPtrList() { return *FAttrPtrList; }
  const TPtrList& AttrPtrList() const { return *FAttrPtrList; }

  plat::TTreeNode* AnchorNode() const { return FAnchorNode; }
  plat::TTreeNode* ClickedNode() const { return FClickedNode; }
  int32_t ClickedIndex() const { return FClickedIndex; }

 protected:
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  void Delete(plat::TTreeNode* node) override;

 private:
  // Picked nodes and the selected node are drawn white on blue.
  void DrawItem(plat::TTreeNode* node);

  std::unique_ptr<TPtrList> FAttrPtrList;
  plat::TTreeNode* FClickedNode = nullptr;
  int32_t FClickedIndex = -1;
  plat::TTreeNode* FAnchorNode = nullptr;
  int32_t FAnchorIndex = 0;
};

}  // namespace tw::pellmark
