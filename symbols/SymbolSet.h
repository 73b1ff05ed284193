#pragma once
// An owning, 1-based list of symbols: one of a symbol's child sets. Deleting or clearing frees the
// symbols; range-for visits them in order.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tw::symbols {

class TSourceSymbol;
class TSymbolClass;

class TSymbolSet {
 public:
  TSymbolSet() = default;
  ~TSymbolSet();
  TSymbolSet(const TSymbolSet&) = delete;
  TSymbolSet& operator=(const TSymbolSet&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  // 1-based; "TSymbolSet: index out of range: " + the index otherwise.
  TSourceSymbol* GetItem(int32_t index) const;
  // Frees the symbol at the index and puts the new one there.
  void SetItem(int32_t index, std::unique_ptr<TSourceSymbol> symbol);
  // Appends; answers the symbol, now owned by the set.
  TSourceSymbol* Add(std::unique_ptr<TSourceSymbol> symbol);
  // Frees the symbol at the index; the later ones move down by one.
  void Delete(int32_t index);
  // Frees every symbol, first to last, and empties the list.
  void Clear();
  // The first symbol of the name (ignoring case), of the class or a descendant, that is not
  // obsolete; none when there is none.
  TSourceSymbol* FindByName(std::string_view name, const TSymbolClass& symbolClass) const;

  // Several sets (a symbol's child sets in its child order) seen as one list.
  static int32_t TotalCount(std::span<const TSymbolSet* const> sets);
  static int32_t TotalCount(std::initializer_list<const TSymbolSet*> sets) {
    return TotalCount(std::span<const TSymbolSet* const>(sets.begin(), sets.size()));
  }
  // The index-th symbol of them all; "TSymbolSet.GetNthItem: index out of range: " + the index.
  static TSourceSymbol* GetNthItem(int32_t index, std::span<const TSymbolSet* const> sets);
  static TSourceSymbol* GetNthItem(int32_t index, std::initializer_list<const TSymbolSet*> sets) {
    return GetNthItem(index, std::span<const TSymbolSet* const>(sets.begin(), sets.size()));
  }

  class Iterator {
   public:
    explicit Iterator(std::vector<std::unique_ptr<TSourceSymbol>>::const_iterator it) : it_(it) {}
    TSourceSymbol* operator*() const { return it_->get(); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    std::vector<std::unique_ptr<TSourceSymbol>>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(Items_.begin()); }
  Iterator end() const { return Iterator(Items_.end()); }

 private:
  std::vector<std::unique_ptr<TSourceSymbol>> Items_;
};

}  // namespace tw::symbols
