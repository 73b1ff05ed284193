/*
 * Keeps variants in a vector whose first FCount slots are live. Slots past those hold empty
 * variants, so a cleared list retains its storage without keeping any object alive.
 */
#include "Utilities/Pellmark/ChosenList.h"

#include "Utilities/Pellmark/ListGrowth.h"

namespace tw::pellmark {

TChosenList::TChosenList() : FItems(static_cast<size_t>(kInitialCapacity)) {}

void TChosenList::Add(const plat::Variant& value) {
  if (FCount == FCapacity) {
    // The first block of 100 grows to 150, then to 225.
    FCapacity = GrownCapacity(FCount);
    FItems.resize(static_cast<size_t>(FCapacity));
  }
  FItems[static_cast<size_t>(FCount)] = value;
  ++FCount;
}

void TChosenList::Clear() {
  for (int32_t i = 0; i < FCount; ++i) FItems[static_cast<size_t>(i)] = plat::Variant();
  FCount = 0;
}

plat::Variant TChosenList::Item(int32_t index) const {
  if (index < 0 || index >= FCount) return plat::Variant(int32_t{0});
  return FItems[static_cast<size_t>(index)];
}

}  // namespace tw::pellmark
