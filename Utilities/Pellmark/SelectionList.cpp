#include "Utilities/Pellmark/SelectionList.h"

#include <functional>
#include <utility>

#include "Utilities/Pellmark/ListGrowth.h"

namespace tw::pellmark {
namespace {

// Addresses of unrelated objects are ordered through std::less, which gives a total order.
bool Below(const plat::TTreeNode* a, const plat::TTreeNode* b) { return std::less<const plat::TTreeNode*>()(a, b); }

}  // namespace

TPtrList::TPtrList() { FItems.assign(static_cast<size_t>(FCapacity), nullptr); }

void TPtrList::Add(plat::TTreeNode* node) {
  if (IndexOf(node) >= 0) return;
  if (FCount == FCapacity) {
    FCapacity = GrownCapacity(FCount);
    FItems.resize(static_cast<size_t>(FCapacity), nullptr);
  }
  FItems[static_cast<size_t>(FCount)] = node;
  ++FCount;
  Sort();
}

void TPtrList::Remove(const plat::TTreeNode* node) {
  const int32_t index = IndexOf(node);
  if (index < 0) return;
  for (int32_t i = index; i + 1 < FCount; ++i) FItems[static_cast<size_t>(i)] = FItems[static_cast<size_t>(i) + 1];
  --FCount;
  FItems[static_cast<size_t>(FCount)] = nullptr;
}

int32_t TPtrList::IndexOf(const plat::TTreeNode* node) const {
  int32_t low = 0;
  int32_t high = FCount - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const plat::TTreeNode* entry = FItems[static_cast<size_t>(middle)];
    if (entry == node) return middle;
    if (Below(entry, node)) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

plat::TTreeNode* TPtrList::Items(int32_t index) const {
  if (index < 0 || index >= FCount) return nullptr;
  return FItems[static_cast<size_t>(index)];
}

// Exchange sort over the entries in use, lowest address first.
void TPtrList::Sort() {
  for (int32_t i = 0; i + 1 < FCount; ++i) {
    for (int32_t j = i + 1; j < FCount; ++j) {
      if (Below(FItems[static_cast<size_t>(j)], FItems[static_cast<size_t>(i)])) {
        std::swap(FItems[static_cast<size_t>(i)], FItems[static_cast<size_t>(j)]);
      }
    }
  }
}

}  // namespace tw::pellmark
