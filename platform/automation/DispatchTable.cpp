/*
 * Answers lookups by scanning a table's own entries, then each base table through base_, a plain
 * pointer, so the nearest match wins and a base must outlive the tables extending it.
 */
#include "platform/automation/DispatchTable.h"

namespace tw::plat {
namespace {

bool KindMatches(InvokeKind entry, InvokeKind requested) {
  if (HasAny(requested, InvokeKind::PropertyPutRef)) {
    // A PropertyPutRef request (8) becomes 8 | 4 = 12, which shares a bit with a PropertyPut entry
    // (4).
    requested = requested | InvokeKind::PropertyPut;
  }
  return HasAny(entry, requested);
}

}  // namespace

const DispatchEntry* DispatchTable::Find(DISPID id, InvokeKind kind) const {
  for (const DispatchTable* t = this; t != nullptr; t = t->base_) {
    for (const DispatchEntry& e : t->entries_) {
      // An id may have several entries, such as a get and a put, so a kind mismatch moves on to
      // the next one.
      if (e.id == id && KindMatches(e.kind, kind)) return &e;
    }
  }
  return nullptr;
}

bool DispatchTable::HasId(DISPID id) const {
  for (const DispatchTable* t = this; t != nullptr; t = t->base_) {
    for (const DispatchEntry& e : t->entries_) {
      if (e.id == id) return true;
    }
  }
  return false;
}

DISPID DispatchTable::IdOfName(std::u16string_view name) const {
  for (const DispatchTable* t = this; t != nullptr; t = t->base_) {
    for (const DispatchEntry& e : t->entries_) {
      if (WideSameText(Wide(e.name), name)) return e.id;
    }
  }
  return DISPID_UNKNOWN;
}

bool DispatchTable::SupportsInterface(const IID& iid) const {
  for (const DispatchTable* t = this; t != nullptr; t = t->base_) {
    for (const IID& i : t->interfaces_) {
      if (i == iid) return true;
    }
  }
  return false;
}

std::vector<const DispatchEntry*> DispatchTable::AllEntries() const {
  std::vector<const DispatchEntry*> all;
  for (const DispatchTable* t = this; t != nullptr; t = t->base_) {
    // The pointers lead into the tables' own vectors, so a later Add can invalidate them.
    for (const DispatchEntry& e : t->entries_) all.push_back(&e);
  }
  return all;
}

}  // namespace tw::plat
