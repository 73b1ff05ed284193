/*
 * Keeps an ordered list of owned tree nodes, stored from slot 0 but addressed from 1, so a checked
 * position has one subtracted before it reaches the vector. Taking an item out by position or
 * identity ends in Extract, which closes the gap. Text, writing and detaching are walks over the
 * entries in order. An entry may be null: GetText, WriteSource and DetachFromFile skip it, while
 * ForEach hands it to the visitor.
 */
#include "delphi/SourceItemCollection.h"

#include "delphi/ItemCast.h"
#include "delphi/Names.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

void TDelphiNameVisitor::Visit(TDelphiSourceItem* item) { VisitName(ItemAs<TDelphiQualifiedName>(item)); }

// Clearing first frees the items in list order, which the vector's own destruction does not
// promise.
TDelphiSourceItemCollection::~TDelphiSourceItemCollection() { Clear(); }

void TDelphiSourceItemCollection::Add(std::unique_ptr<TDelphiSourceItem> item) { Items_.push_back(std::move(item)); }

void TDelphiSourceItemCollection::InsertAt(int32_t index, std::unique_ptr<TDelphiSourceItem> item) {
  // Count + 1 is let through because it means appending: with 3 items, index 4 inserts at the end.
  // In an empty list only 1 is valid.
  if (index != Count() + 1) CheckIndex(index);
  Items_.insert(Items_.begin() + (index - 1), std::move(item));
}

TDelphiSourceItem* TDelphiSourceItemCollection::GetItem(int32_t index) const {
  CheckIndex(index);
  return Items_[static_cast<std::size_t>(index - 1)].get();
}

std::unique_ptr<TDelphiSourceItem> TDelphiSourceItemCollection::SetItem(int32_t index,
                                                                        std::unique_ptr<TDelphiSourceItem> item) {
  CheckIndex(index);
  // The old item is moved out before the slot is assigned, since assigning to a filled slot would
  // free it.
  std::unique_ptr<TDelphiSourceItem> old = std::move(Items_[static_cast<std::size_t>(index - 1)]);
  Items_[static_cast<std::size_t>(index - 1)] = std::move(item);
  return old;
}

void TDelphiSourceItemCollection::Replace(int32_t index, std::unique_ptr<TDelphiSourceItem> item) {
  // The returned old item is dropped here, which frees it once the new one is in place.
  SetItem(index, std::move(item));
}

std::unique_ptr<TDelphiSourceItem> TDelphiSourceItemCollection::Extract(int32_t index) {
  CheckIndex(index);
  std::unique_ptr<TDelphiSourceItem> item = std::move(Items_[static_cast<std::size_t>(index - 1)]);
  // Later items move down one place, so index now names the item that followed. A loop that
  // extracts must not advance after a hit.
  Items_.erase(Items_.begin() + (index - 1));
  return item;
}

void TDelphiSourceItemCollection::DeleteAndFree(int32_t index) { Extract(index); }

std::unique_ptr<TDelphiSourceItem> TDelphiSourceItemCollection::Remove(const TDelphiSourceItem* item) {
  const int32_t index = IndexOf(item);
  // For a null argument IndexOf finds the first empty entry, which is then removed, and the result
  // is null just as when nothing was found.
  if (index < 0) return nullptr;
  return Extract(index);
}

int32_t TDelphiSourceItemCollection::IndexOf(const TDelphiSourceItem* item) const {
  // An item is held once at most, so a hit at the last place or the one after it is the answer;
  // none (which several entries may be) is always searched from the start.
  if (item != nullptr) {
    // After a hit at position 5, found_ is 4, so looking up the sixth item tests slots 4 and 5 and
    // returns 6. Removals may leave found_ stale or past the end; the size bound and the pointer
    // comparison make that harmless.
    for (std::size_t i = found_; i < found_ + 2 && i < Items_.size(); ++i) {
      if (Items_[i].get() == item) {
        found_ = i;
        return static_cast<int32_t>(i + 1);
      }
    }
  }
  for (std::size_t i = 0; i < Items_.size(); ++i) {
    if (Items_[i].get() == item) {
      if (item != nullptr) found_ = i;
      return static_cast<int32_t>(i + 1);
    }
  }
  return -1;
}

int32_t TDelphiSourceItemCollection::IndexOfText(std::string_view text) const {
  for (std::size_t i = 0; i < Items_.size(); ++i) {
    if (plat::AsciiSameText(TextOf(Items_[i].get()), text)) return static_cast<int32_t>(i + 1);
  }
  return -1;
}

void TDelphiSourceItemCollection::Clear() {
  for (std::unique_ptr<TDelphiSourceItem>& item : Items_) item.reset();
  Items_.clear();
}

TDelphiSourceItemCollection::TItems TDelphiSourceItemCollection::Forget() {
  TItems items = std::move(Items_);
  Items_.clear();
  return items;
}

void TDelphiSourceItemCollection::TakeAll(TDelphiSourceItemCollection& other) {
  if (&other == this) return;
  // The vector from Forget lives until the loop ends, and its slots are null by then, so nothing
  // is freed with it.
  for (std::unique_ptr<TDelphiSourceItem>& item : other.Forget()) Items_.push_back(std::move(item));
}

void TDelphiSourceItemCollection::ForEach(TDelphiSourceItemVisitor& visitor) const {
  for (const std::unique_ptr<TDelphiSourceItem>& item : Items_) {
    // Done is not reset here, so a visitor still stopped from an earlier walk sees no item.
    if (visitor.Done) return;
    visitor.Visit(item.get());
  }
}

void TDelphiSourceItemCollection::CheckIndex(int32_t index) const {
  // The test stands outside ItemCheck so that the message is built only on failure.
  if (index < 1 || index > Count()) ItemCheck(false, "collection index out of range: " + std::to_string(index));
}

TDelphiSourceToken* TDelphiSourceItemCollection::FirstTokenOf() const {
  // Only the first entry is asked: if it is null, the result is null even when later entries hold
  // tokens.
  return Items_.empty() || !Items_.front() ? nullptr : Items_.front()->FirstTokenOf();
}

TDelphiSourceToken* TDelphiSourceItemCollection::LastTokenOf() const {
  return Items_.empty() || !Items_.back() ? nullptr : Items_.back()->LastTokenOf();
}

std::string TDelphiSourceItemCollection::GetSourceText() const {
  std::string text;
  for (const std::unique_ptr<TDelphiSourceItem>& item : Items_) text += SourceTextOf(item.get());
  return text;
}

std::string TDelphiSourceItemCollection::GetText() const {
  std::string text;
  for (const std::unique_ptr<TDelphiSourceItem>& item : Items_) {
    if (!item) continue;
    // Whatever leading whitespace an item has shrinks to one blank, and to nothing while the text
    // is still empty.
    if (item->HasLeadingSpace() && !text.empty()) text.push_back(' ');
    text += item->GetText();
  }
  return text;
}

void TDelphiSourceItemCollection::WriteSource() const {
  for (const std::unique_ptr<TDelphiSourceItem>& item : Items_) {
    if (item) item->WriteSource();
  }
}

void TDelphiSourceItemCollection::DetachFromFile() {
  for (std::unique_ptr<TDelphiSourceItem>& item : Items_) {
    if (item) item->DetachFromFile();
  }
}

}  // namespace tw::delphi
