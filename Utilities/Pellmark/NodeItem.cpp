/*
 * Stores a supplier's clients in a growing variant array, silently skipping values without an
 * object.
 */
#include "Utilities/Pellmark/NodeItem.h"

#include "Utilities/Pellmark/ListGrowth.h"
#include "Utilities/Pellmark/QuorFm.h"

namespace tw::pellmark {

// FItems can take its size from FCapacity because FCapacity is declared, and therefore
// initialized, first.
TListData::TListData(const plat::Variant& key, const plat::Variant& first)
    : FItems(static_cast<size_t>(FCapacity)), FKey(key) {
  Add(first);
}

void TListData::Add(const plat::Variant& value) {
  if (IsNilObject(value)) return;
  if (FCount == FCapacity) {
    // Capacity runs 5, 8, 12.
    FCapacity = GrownCapacity(FCount);
    FItems.resize(static_cast<size_t>(FCapacity));
  }
  FItems[static_cast<size_t>(FCount)] = value;
  ++FCount;
}

plat::Variant TListData::Item(int32_t index) const {
  if (index < 0 || index >= FCount) return plat::Variant(int32_t{0});
  return FItems[static_cast<size_t>(index)];
}

}  // namespace tw::pellmark
