#pragma once
// How the converter's growable lists grow when an entry is added to a full list.

#include <cstdint>

namespace tw::pellmark {

// The new capacity of a full list of count entries: count x 1.5, rounded to the nearest integer with
// halves going to the even neighbour (10 gives 15, 15 gives 22, 5 gives 8).
constexpr int32_t GrownCapacity(int32_t count) {
  const int32_t twice = count * 3;  // 2 x (count x 1.5)
  int32_t grown = twice / 2;
  if (twice % 2 != 0 && grown % 2 != 0) ++grown;  // exactly half way: to the even one
  return grown;
}

}  // namespace tw::pellmark
