/*
 * Keeps symbols in a vector of owning pointers and maps the callers' 1-based indices onto it.
 * Operations that remove or replace a symbol detach it from the vector before it is destroyed, so
 * its destructor never meets a half-changed list. The static functions walk several sets in turn
 * as if they were one.
 */
#include "symbols/SymbolSet.h"

#include <string>

#include "core/EventLogger.h"
#include "symbols/SourceSymbol.h"

namespace tw::symbols {

TSymbolSet::~TSymbolSet() { Clear(); }

TSourceSymbol* TSymbolSet::GetItem(int32_t index) const {
  core::InternalCheck(index >= 1 && index <= Count(), "TSymbolSet: index out of range: " + std::to_string(index));
  return Items_[static_cast<std::size_t>(index - 1)].get();
}

void TSymbolSet::SetItem(int32_t index, std::unique_ptr<TSourceSymbol> symbol) {
  core::InternalCheck(index >= 1 && index <= Count(), "TSymbolSet: index out of range: " + std::to_string(index));
  // The previous symbol lives until the function returns, so it is destroyed only after its slot
  // holds the new one.
  std::unique_ptr<TSourceSymbol> old = std::move(Items_[static_cast<std::size_t>(index - 1)]);
  Items_[static_cast<std::size_t>(index - 1)] = std::move(symbol);
}

TSourceSymbol* TSymbolSet::Add(std::unique_ptr<TSourceSymbol> symbol) {
  Items_.push_back(std::move(symbol));
  return Items_.back().get();
}

void TSymbolSet::Delete(int32_t index) {
  core::InternalCheck(index >= 1 && index <= Count(), "TSymbolSet: index out of range: " + std::to_string(index));
  // Out of the list first, so the symbol's destructor meets a consistent set.
  std::unique_ptr<TSourceSymbol> symbol = std::move(Items_[static_cast<std::size_t>(index - 1)]);
  Items_.erase(Items_.begin() + (index - 1));
}

void TSymbolSet::Clear() {
  // The list is emptied before the first symbol dies. The explicit loop fixes the order of
  // destruction, which a vector's own destructor leaves open.
  std::vector<std::unique_ptr<TSourceSymbol>> items = std::move(Items_);
  Items_.clear();
  for (std::unique_ptr<TSourceSymbol>& symbol : items) symbol.reset();
}

TSourceSymbol* TSymbolSet::FindByName(std::string_view name, const TSymbolClass& symbolClass) const {
  for (const std::unique_ptr<TSourceSymbol>& symbol : Items_) {
    if (symbol->NameIs(name) && symbolClass.IsInstance(symbol.get()) &&
        symbol->GetState() != TSymbolState::Obsolete)
      return symbol.get();
  }
  return nullptr;
}

int32_t TSymbolSet::TotalCount(std::span<const TSymbolSet* const> sets) {
  int32_t total = 0;
  for (const TSymbolSet* set : sets) total += set->Count();
  return total;
}

TSourceSymbol* TSymbolSet::GetNthItem(int32_t index, std::span<const TSymbolSet* const> sets) {
  // The index relative to the set in hand. With sets of 2 and 3 symbols, index 4 exceeds 2,
  // becomes 4 - 2 = 2 and gives the second symbol of the second set. An index below 1 goes to the
  // first set, whose GetItem rejects it.
  int32_t rest = index;
  for (const TSymbolSet* set : sets) {
    if (rest <= set->Count()) return set->GetItem(rest);
    rest -= set->Count();
  }
  core::RaiseInternalError("TSymbolSet.GetNthItem: index out of range: " + std::to_string(index));
}

}  // namespace tw::symbols
