/*
 * Turns a model item's unique id into a numeric key and a bucket number, and uses them to enter,
 * find and remove the symbols paired with items. Add, Remove and Find take the same path: test
 * that the item is alive, read its id, derive key and bucket from that one reading, then go to
 * that bucket. A deleted item cannot take this path, so Remove falls back on Forget, which scans
 * every bucket by symbol pointer. The map holds plain pointers, so a symbol has to be taken out
 * before it is destroyed.
 */
#include "symbols/RoseSymbolMapper.h"

#include <cstdlib>

#include "core/EventLogger.h"
#include "rose/RoseUtilities.h"
#include "symbols/SourceSymbol.h"

namespace tw::symbols {

// ---- keys

namespace RoseSymbolMapper {

std::string RoseItemId(const rose::Item& item) {
  try {
    return item.GetUniqueID();
  } catch (const std::exception&) {
    return "";
  }
}

// For an id starting "ABCD0000001F" the digits are "0000001F" and the key is 31. At most eight
// digits are read, so the value fits 32 bits; FFFFFFFF becomes -1. One character that is not
// hexadecimal makes the whole key 0.
int32_t KeyOfId(std::string_view id) {
  const std::string_view digits = id.size() > 4 ? id.substr(4, 8) : std::string_view();
  if (digits.empty()) return 0;
  uint32_t value = 0;
  for (char c : digits) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return 0;
    }
    value = value * 16 + digit;
  }
  return static_cast<int32_t>(value);
}

int32_t RoseItemKey(const rose::Item& item) { return KeyOfId(RoseItemId(item)); }

// Taking the remainder first keeps abs within -996 to 996, so the smallest 32-bit number is never
// negated. Key -2147483648 leaves -483 and lands in bucket 483.
int32_t BucketIndex(int32_t key) { return std::abs(key % TRoseSymbolMap::kBucketCount); }

}  // namespace RoseSymbolMapper

// ---- buckets

void TSymbolBucket::Delete(int32_t index) {
  core::InternalCheck(index >= 1 && index <= Count(), "TSymbolBucket: index out of range: " + std::to_string(index));
  const auto at = static_cast<std::size_t>(index - 1);
  Entries_[at] = std::move(Entries_.back());
  Entries_.pop_back();
}

// ---- the map

void TRoseSymbolMap::Clear() {
  for (std::unique_ptr<TSymbolBucket>& bucket : Buckets_) bucket.reset();
}

void TRoseSymbolMap::Add(const rose::Item& item, TSourceSymbol* symbol) {
  if (symbol == nullptr) return;
  CheckRoseItem(*symbol, item);
  if (!rose::theRoseUtilities->IsLiveItem(item)) return;
  auto association = std::make_unique<TRoseSymbolAssociation>();
  association->Id = RoseSymbolMapper::RoseItemId(item);
  association->Key = RoseSymbolMapper::KeyOfId(association->Id);
  association->Symbol = symbol;
  std::unique_ptr<TSymbolBucket>& bucket =
      Buckets_[static_cast<std::size_t>(RoseSymbolMapper::BucketIndex(association->Key))];
  if (!bucket) bucket = std::make_unique<TSymbolBucket>();
  bucket->Add(std::move(association));
}

void TRoseSymbolMap::Forget(const TSourceSymbol* symbol) {
  for (std::unique_ptr<TSymbolBucket>& bucket : Buckets_) {
    if (!bucket) continue;
    // Runs backwards because Delete moves the last entry into the freed place; going down, that
    // entry has already been tested.
    for (int32_t i = bucket->Count(); i >= 1; --i) {
      if (bucket->At(i).Symbol == symbol) bucket->Delete(i);
    }
  }
}

void TRoseSymbolMap::Remove(const rose::Item& item, TSourceSymbol* symbol) {
  if (symbol == nullptr) return;
  try {
    CheckRoseItem(*symbol, item);
  } catch (const EObsoleteSymbol&) {
    // The deleted item's id can no longer be read to find the entry; the symbol's entries go all the
    // same, so none outlives its symbol.
    Forget(symbol);
    throw;
  }
  // An empty item passes the check above, since only a deleted one raises, and ends here.
  if (!rose::theRoseUtilities->IsLiveItem(item)) return;
  const std::string id = RoseSymbolMapper::RoseItemId(item);
  const int32_t key = RoseSymbolMapper::KeyOfId(id);
  TSymbolBucket* bucket = Buckets_[static_cast<std::size_t>(RoseSymbolMapper::BucketIndex(key))].get();
  if (bucket == nullptr) return;
  for (int32_t i = 1; i <= bucket->Count(); ++i) {
    TRoseSymbolAssociation& entry = bucket->At(i);
    if (entry.Key != key || entry.Id != id) continue;
    if (entry.Symbol == symbol) {
      bucket->Delete(i);
      return;
    }
    // Another symbol's entry comes first: the caller's own entry for the item (if any) goes before
    // the error is raised, so none outlives its symbol.
    for (int32_t j = bucket->Count(); j > i; --j) {
      // Only places after i are touched, and entries are separate heap objects, so the reference
      // to the first entry stays valid for the message below.
      if (bucket->At(j).Symbol == symbol && bucket->At(j).Id == id) {
        bucket->Delete(j);
        break;
      }
    }
    core::InternalCheck(false, "TRoseSymbolMap.Remove: unexpected symbol for rose object " + item.GetQualifiedName() +
                                   "\rfound " + entry.Symbol->Description() + "\rexpected " + symbol->Description());
  }
}

TSourceSymbol* TRoseSymbolMap::Find(const rose::Item& item) const {
  if (!rose::theRoseUtilities->IsLiveItem(item)) return nullptr;
  const std::string id = RoseSymbolMapper::RoseItemId(item);
  const int32_t key = RoseSymbolMapper::KeyOfId(id);
  const TSymbolBucket* bucket = Buckets_[static_cast<std::size_t>(RoseSymbolMapper::BucketIndex(key))].get();
  if (bucket == nullptr) return nullptr;
  for (int32_t i = 1; i <= bucket->Count(); ++i) {
    const TRoseSymbolAssociation& entry = bucket->At(i);
    // The cheap key comparison comes before the string comparison. Obsolete symbols are passed
    // over, so a newer symbol entered for the same item can answer while the old entry is still
    // there.
    if (entry.Key == key && entry.Id == id && !entry.Symbol->IsObsolete()) return entry.Symbol;
  }
  return nullptr;
}

}  // namespace tw::symbols
