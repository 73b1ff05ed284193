/*
 * Turns mouse and key events into a set of picked nodes and paints that set. MouseDown decides
 * from Shift and Ctrl how the set changes, DrawItem reads the set while painting, and Delete
 * strikes a dying node from the set, the anchor and the clicked node.
 */
#include "Utilities/Pellmark/MultTree.h"

#include <algorithm>

namespace tw::pellmark {

using plat::TShift;
using plat::TTreeNode;

TMultTree::TMultTree() : FAttrPtrList(std::make_unique<TPtrList>()) {
  OnCustomDrawItem = [this](plat::TCustomTreeView*, TTreeNode* node, plat::TCustomDrawState, bool&) {
    DrawItem(node);
  };
}

TMultTree::~TMultTree() = default;

void TMultTree::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  // SetSelected can run handlers that free the node or this tree, so both are watched through weak
  // references and checked again before use.
  plat::TWeakRef<TCustomTreeView> self(this);
  plat::TWeakRef<TTreeNode> clicked(GetNodeAt(x, y));
  FClickedNode = clicked.Get();
  SetSelected(FClickedNode);
  if (!self) return;
  // A change handler may have deleted the node (Delete then forgot it) or even the tree.
  if (TTreeNode* node = clicked.Get(); node != nullptr && !node->Deleting()) {
    FClickedIndex = node->AbsoluteIndex();
    if (shift.Contains(TShift::ssShift)) {
      FAttrPtrList->Clear();
      // The anchor's index is read afresh, since nodes may have come or gone since it was set.
      // With the anchor at 5 and a press at 2, nodes 2 to 5 are added.
      FAnchorIndex = FAnchorNode != nullptr ? FAnchorNode->AbsoluteIndex() : 0;
      if (FAnchorIndex != FClickedIndex) {
        const int32_t low = std::min(FAnchorIndex, FClickedIndex);
        const int32_t high = std::max(FAnchorIndex, FClickedIndex);
        for (int32_t i = low; i <= high; ++i) {
          if (TTreeNode* each = Items().Item(i)) FAttrPtrList->Add(each);
        }
      }
    } else if (shift.Contains(TShift::ssCtrl)) {
      if (FAttrPtrList->IndexOf(node) >= 0) {
        FAttrPtrList->Remove(node);
      } else {
        FAttrPtrList->Add(node);
      }
      SetSelected(nullptr);
      if (!self) return;
    } else {
      FAnchorNode = node;
      FAnchorIndex = FClickedIndex;
      FAttrPtrList->Clear();
      FClickedNode = nullptr;
      FClickedIndex = -1;
    }
  }
  TCustomTreeView::MouseDown(button, shift, x, y);
  if (self) Repaint();
}

void TMultTree::KeyDown(uint16_t& key, plat::TShiftState shift) {
  // The comparison is with Ctrl alone, so Ctrl together with Shift adds nothing.
  if (shift == plat::TShiftState{TShift::ssCtrl}) {
    if (TTreeNode* selected = Selected()) FAttrPtrList->Add(selected);
  }
  TCustomTreeView::KeyDown(key, shift);
}

void TMultTree::Delete(TTreeNode* node) {
  // Our own pointers are dropped before the base class handles the deletion.
  FAttrPtrList->Remove(node);
  if (FAnchorNode == node) {
    FAnchorNode = nullptr;
    FAnchorIndex = 0;
  }
  if (FClickedNode == node) {
    FClickedNode = nullptr;
    FClickedIndex = -1;
  }
  TCustomTreeView::Delete(node);
}

void TMultTree::DrawItem(TTreeNode* node) {
  if (node == nullptr) return;
  if (FAttrPtrList->IndexOf(node) >= 0 || node == Selected()) {
    Canvas().Brush.Color = plat::clBlue;
    Canvas().Font.Color = plat::clWhite;
  }
}

}  // namespace tw::pellmark
