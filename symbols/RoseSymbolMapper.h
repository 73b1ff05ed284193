#pragma once
// The map from model items to their symbols, one per symbol tree, held by the root. Model items
// are automation objects without an identity of their own, so each entry keeps the item's unique id
// and lies in one of 997 buckets chosen by a key taken from that id (its characters 5 to 12 read as
// a 32-bit hexadecimal number). An entry answers only for the item whose whole id it keeps, so
// items whose keys collide each find their own symbol. The id is read once per call.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rose/RoseItems.h"

namespace tw::symbols {

class TSourceSymbol;

struct TRoseSymbolAssociation {
  int32_t Key = 0;
  // The unique id of the item the entry stands for.
  std::string Id;
  // Not owned.
  TSourceSymbol* Symbol = nullptr;
};

class TSymbolBucket {
 public:
  int32_t Count() const { return static_cast<int32_t>(Entries_.size()); }
  // 1-based.
  TRoseSymbolAssociation& At(int32_t index) { return *Entries_[static_cast<std::size_t>(index - 1)]; }
  const TRoseSymbolAssociation& At(int32_t index) const { return *Entries_[static_cast<std::size_t>(index - 1)]; }
  void Add(std::unique_ptr<TRoseSymbolAssociation> association) { Entries_.push_back(std::move(association)); }
  // Frees the entry at the index; the last entry takes its place (order is not kept).
  void Delete(int32_t index);

 private:
  std::vector<std::unique_ptr<TRoseSymbolAssociation>> Entries_;
};

class TRoseSymbolMap {
 public:
  static constexpr int32_t kBucketCount = 997;

  TRoseSymbolMap() = default;
  TRoseSymbolMap(const TRoseSymbolMap&) = delete;
  TRoseSymbolMap& operator=(const TRoseSymbolMap&) = delete;

  // Frees every bucket.
  void Clear();
  // Enters the pair (nothing for no symbol, or an item that is empty or not alive). An item deleted
  // in the model raises EObsoleteSymbol. An entry that is there already is not looked for.
  void Add(const rose::Item& item, TSourceSymbol* symbol);
  // Removes the first entry of the item; when that entry is another symbol's, the internal error
  // "TRoseSymbolMap.Remove: unexpected symbol for rose object ..." and that entry stays. Nothing
  // when the item has no entry; EObsoleteSymbol as in Add. Whenever it raises, the symbol's own
  // entries for the item are gone first: symbols unregister in their destructors, where the failure
  // is swallowed, and an entry must never outlive its symbol.
  void Remove(const rose::Item& item, TSourceSymbol* symbol);
  // The first symbol entered for the item that is not obsolete (itself or through an ancestor);
  // none for an item that is not alive.
  TSourceSymbol* Find(const rose::Item& item) const;

  // Removes every entry of the symbol, whatever its item.
  void Forget(const TSourceSymbol* symbol);

  // The bucket, none while nothing fell into it.
  const TSymbolBucket* Bucket(int32_t index) const { return Buckets_[static_cast<std::size_t>(index)].get(); }

 private:
  std::array<std::unique_ptr<TSymbolBucket>, kBucketCount> Buckets_;
};

namespace RoseSymbolMapper {

// The item's unique id; empty when it cannot be read.
std::string RoseItemId(const rose::Item& item);
// Characters 5 to 12 of the id (fewer when it is shorter) read as a hexadecimal number of 32 bits
// (80000000 and above negative); 0 when they are not hexadecimal.
int32_t KeyOfId(std::string_view id);
// KeyOfId of the item's unique id.
int32_t RoseItemKey(const rose::Item& item);
// The absolute value of the key's remainder modulo 997 (the remainder taking the key's sign).
int32_t BucketIndex(int32_t key);

}  // namespace RoseSymbolMapper

}  // namespace tw::symbols
