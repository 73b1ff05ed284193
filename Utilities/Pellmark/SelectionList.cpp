#include "Utilities/Pellmark/SelectionList.h"

#include <vector>

#include "Utilities/Pellmark/ListGrowth.h"

namespace tw::pellmark {
namespace {

// The node and its ancestors, the top-level node first.
std::vector<const plat::TTreeNode*> PathOf(const plat::TTreeNode* node) {
  std::vector<const plat::TTreeNode*> path;
  for (; node != nullptr; node = node->Parent()) path.push_back(node);
  return {path.rbegin(), path.rend()};
}

// Whether a comes before b in the tree's display order: an ancestor before its descendants, else
// the order of the two siblings in which their paths part.
bool Before(const plat::TTreeNode* a, const plat::TTreeNode* b) {
  const std::vector<const plat::TTreeNode*> pathA = PathOf(a);
  const std::vector<const plat::TTreeNode*> pathB = PathOf(b);
  size_t depth = 0;
  while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth]) ++depth;
  if (depth == pathA.size()) return depth < pathB.size();
  if (depth == pathB.size()) return false;
  return pathA[depth]->Index() < pathB[depth]->Index();
}

}  // namespace

TPtrList::TPtrList() { FItems.assign(static_cast<size_t>(FCapacity), nullptr); }

void TPtrList::Add(plat::TTreeNode* node) {
  if (IndexOf(node) >= 0) return;
  if (FCount == FCapacity) {
    FCapacity = GrownCapacity(FCount);
    FItems.resize(static_cast<size_t>(FCapacity), nullptr);
  }
  // After every entry that does not come after it, so that nodes the order cannot tell apart
  // keep the order in which they were added.
  int32_t at = FCount;
  while (at > 0 && Before(node, FItems[static_cast<size_t>(at) - 1])) {
    FItems[static_cast<size_t>(at)] = FItems[static_cast<size_t>(at) - 1];
    --at;
  }
  FItems[static_cast<size_t>(at)] = node;
  ++FCount;
}

void TPtrList::Remove(const plat::TTreeNode* node) {
  const int32_t index = IndexOf(node);
  if (index < 0) return;
  for (int32_t i = index; i + 1 < FCount; ++i) FItems[static_cast<size_t>(i)] = FItems[static_cast<size_t>(i) + 1];
  --FCount;
  FItems[static_cast<size_t>(FCount)] = nullptr;
}

int32_t TPtrList::IndexOf(const plat::TTreeNode* node) const {
  for (int32_t i = 0; i < FCount; ++i) {
    if (FItems[static_cast<size_t>(i)] == node) return i;
  }
  return -1;
}

plat::TTreeNode* TPtrList::Items(int32_t index) const {
  if (index < 0 || index >= FCount) return nullptr;
  return FItems[static_cast<size_t>(index)];
}

}  // namespace tw::pellmark
