#pragma once
// An owning list of tree nodes, addressed 1 to Count. The collection frees its items when it is
// destroyed or cleared; Extract, Remove and Forget hand them back to the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "delphi/SourceItem.h"
#include "delphi/SourceItemVisitor.h"

namespace tw::delphi {

class TDelphiSourceItemCollection : public TDelphiSourceItem {
 public:
  using TItems = std::vector<std::unique_ptr<TDelphiSourceItem>>;

  // Range-for over the items (as TDelphiSourceItem*).
  class const_iterator {
   public:
    explicit const_iterator(TItems::const_iterator it) : it_(it) {}
    TDelphiSourceItem* operator*() const { return it_->get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    TItems::const_iterator it_;
  };

  TDelphiSourceItemCollection() = default;
  ~TDelphiSourceItemCollection() override;

  const char* ClassName() const override { return "TDelphiSourceItemCollection"; }
  TDelphiSourceItemCollection* IfCollection() override { return this; }

  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  void Add(std::unique_ptr<TDelphiSourceItem> item);
  // Inserts before the item at index (1 to Count + 1).
  void InsertAt(int32_t index, std::unique_ptr<TDelphiSourceItem> item);
  TDelphiSourceItem* GetItem(int32_t index) const;
  // Stores the item and hands the old one back without freeing it.
  std::unique_ptr<TDelphiSourceItem> SetItem(int32_t index, std::unique_ptr<TDelphiSourceItem> item);
  // Frees the old item and stores the new one.
  void Replace(int32_t index, std::unique_ptr<TDelphiSourceItem> item);
  std::unique_ptr<TDelphiSourceItem> Extract(int32_t index);
  void DeleteAndFree(int32_t index);
  // Extract at IndexOf(item); none when the item is not in the list.
  std::unique_ptr<TDelphiSourceItem> Remove(const TDelphiSourceItem* item);
  // 1-based position by identity; -1 when absent. Looking up each item in turn (the next item of a
  // section, for every item) costs constant time: the search starts where the last one ended.
  int32_t IndexOf(const TDelphiSourceItem* item) const;
  // Position of the first item whose GetText equals text ignoring case; -1 when none.
  int32_t IndexOfText(std::string_view text) const;
  // Frees every item, in order.
  void Clear();
  // Empties the list without freeing: the items go to the caller, their new owner.
  TItems Forget();
  // Appends all of other's entries in order; other is left empty.
  void TakeAll(TDelphiSourceItemCollection& other);
  // Visits each item in order until the visitor's Done is set.
  void ForEach(TDelphiSourceItemVisitor& visitor) const;
  // "collection index out of range: " + index unless 1 <= index <= Count.
  void CheckIndex(int32_t index) const;

  const_iterator begin() const { return const_iterator(Items_.begin()); }
  const_iterator end() const { return const_iterator(Items_.end()); }

  TDelphiSourceToken* FirstTokenOf() const override;
  TDelphiSourceToken* LastTokenOf() const override;
  std::string GetSourceText() const override;
  std::string GetText() const override;
  void WriteSource() const override;
  void DetachFromFile() override;

 protected:
  TItems Items_;

 private:
  // Where IndexOf found an item last (0-based); only a place to look first, never trusted.
  mutable std::size_t found_ = 0;
};

}  // namespace tw::delphi
