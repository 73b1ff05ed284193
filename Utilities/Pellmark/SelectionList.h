#pragma once
// TPtrList: a set of tree nodes, kept in the order in which the tree shows them (a parent before its
// children, siblings by position), so that whatever walks the set sees the nodes as the user does and
// never in an order that depends on where the nodes lie in memory. It refers to the nodes without
// owning them.

#include <cstdint>
#include <vector>

#include "platform/widgets/TreeView.h"

namespace tw::pellmark {

class TPtrList {
 public:
  TPtrList();

  // Adds the node at its place in tree order unless it is there already (growing first when the list
  // is full).
  void Add(plat::TTreeNode* node);
  // Removes the node when it is there; the entries after it move down one place.
  void Remove(const plat::TTreeNode* node);
  // Empties the set; the capacity stays.
  void Clear() { FCount = 0; }
  // The node's position (0-based), or -1. A linear search: the tree may have moved its nodes since
  // they were added, so the order is not relied on for finding one.
  int32_t IndexOf(const plat::TTreeNode* node) const;
  // The entry at a 0-based index, or nullptr outside 0 .. Count - 1.
  plat::TTreeNode* Items(int32_t index) const;
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }

 private:
  std::vector<plat::TTreeNode*> FItems;  // FCapacity long; the first FCount entries are in use
  int32_t FCount = 0;
  int32_t FCapacity = 10;
};

}  // namespace tw::pellmark
