#pragma once
// TChosenList: the classes chosen from the selected packages by the class mask, in the order they
// were chosen. It holds its own copies of the variants, so each entry keeps its class alive;
// duplicates are allowed.

#include <cstdint>
#include <vector>

#include "platform/automation/Variant.h"

namespace tw::pellmark {

class TChosenList {
 public:
  TChosenList();

  // Appends a copy (growing first when the list is full); no check for duplicates.
  void Add(const plat::Variant& value);
  // Releases every held variant; the capacity stays.
  void Clear();
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  // A copy of the entry at the 0-based index; outside 0 .. Count - 1 an integer 0, which holds no
  // object.
  plat::Variant Item(int32_t index) const;

 private:
  static constexpr int32_t kInitialCapacity = 100;

  std::vector<plat::Variant> FItems;  // FCapacity long; the first FCount entries are in use
  int32_t FCount = 0;
  int32_t FCapacity = kInitialCapacity;
};

}  // namespace tw::pellmark
