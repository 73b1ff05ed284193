/*
 * Answers class membership by walking a chain of descriptors, and makes child symbols through the
 * factory each descriptor carries. The child operations build on each other: the Add methods
 * settle a name, find or create the child under it, and then attach the model or Delphi item, so
 * one symbol can end up paired with both sides. New children are owned by the set passed in, and
 * callers get plain pointers.
 */
#include "symbols/SymbolClass.h"

#include "core/EventLogger.h"
#include "delphi/DesignItem.h"
#include "rose/RoseUtilities.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolProgress.h"
#include "symbols/SymbolSet.h"

namespace tw::symbols {

bool TSymbolClass::InheritsFrom(const TSymbolClass& other) const {
  // Descriptors are compared by address, not by name, so each class needs exactly one. The walk
  // starts at this class, which therefore inherits from itself, and ends at the root's null base.
  for (const TSymbolClass* cls = this; cls != nullptr; cls = cls->base_) {
    if (cls == &other) return true;
  }
  return false;
}

bool TSymbolClass::IsInstance(const TSourceSymbol* symbol) const {
  return symbol != nullptr && symbol->SymbolClass().InheritsFrom(*this);
}

bool TSymbolClass::IsExactInstance(const TSourceSymbol* symbol) const {
  return symbol != nullptr && &symbol->SymbolClass() == this;
}

std::unique_ptr<TSourceSymbol> TSymbolClass::Make(const std::string& name) const {
  core::InternalCheck(factory_ != nullptr, std::string(className_) + ": an abstract symbol class makes no symbols");
  return factory_(name);
}

TSourceSymbol* TSymbolClass::CreateChild(const std::string& name, TSourceSymbol& parent, TSymbolSet& set) const {
  std::unique_ptr<TSourceSymbol> symbol = Make(name);
  // The parent is set before ownership passes to the set; the pointer returned stays valid only as
  // long as the set keeps the symbol.
  symbol->SetParent(&parent);
  return set.Add(std::move(symbol));
}

TSourceSymbol* TSymbolClass::FindOrCreateChild(const std::string& name, TSourceSymbol& parent, TSymbolSet& set,
                                               const TSymbolClass* lookupClass) const {
  // The search covers the parent's children and not just set, so a symbol found here may live in
  // another of the parent's sets.
  if (TSourceSymbol* found = parent.SearchChildren(name, lookupClass != nullptr ? *lookupClass : *this)) return found;
  return CreateChild(name, parent, set);
}

TSourceSymbol* TSymbolClass::CreateForRoseItem(const rose::Item& roseItem, TSourceSymbol& parent,
                                               TSymbolSet& set) const {
  // An item that already has a symbol gives null, so callers must test the result. Otherwise a
  // child is created without any search by name.
  if (parent.FindSymbolForRoseItem(roseItem) != nullptr) return nullptr;
  const std::string name =
      derivesDelphiName_ ? rose::theRoseUtilities->ItemIdentifier(roseItem, true) : roseItem.Name();
  TSourceSymbol* symbol = CreateChild(name, parent, set);
  symbol->SetState(TSymbolState::CreatedInThisPass);
  ProgressStep(*symbol);
  return symbol;
}

TSourceSymbol* TSymbolClass::AddRoseChild(const rose::Item& roseItem, TSourceSymbol& parent, TSymbolSet& set,
                                          const std::string& defaultName, const TSymbolClass* lookupClass) const {
  return AddRoseChildNamed(roseItem, roseItem.Name(), parent, set, defaultName, "", lookupClass);
}

TSourceSymbol* TSymbolClass::AddRoseChildNamed(const rose::Item& roseItem, const std::string& roseName,
                                               TSourceSymbol& parent, TSymbolSet& set, const std::string& defaultName,
                                               const std::string& suffix, const TSymbolClass* lookupClass) const {
  std::string identifier;
  std::string childName = roseName;
  if (derivesDelphiName_) {
    identifier = rose::theRoseUtilities->IdentifierFromName(roseName, defaultName, true);
    // The suffix takes part in the uniqueness test but stays out of the identifier. If the
    // identifier comes out as Order and the suffix is Impl, the child is named OrderImpl while the
    // model item is renamed to Order.
    identifier = parent.MakeUniqueName(identifier, suffix);
    childName = identifier + suffix;
  }
  TSourceSymbol* symbol = FindOrCreateChild(childName, parent, set, lookupClass);
  if (symbol != nullptr) {
    symbol->AttachRoseItem(roseItem);
    if (derivesDelphiName_) rose::theRoseUtilities->RepairItemName(roseItem, identifier, roseItem);
  }
  return symbol;
}

TSourceSymbol* TSymbolClass::AddDelphiChild(delphi::TDelphiDesignItem* delphiItem, TSourceSymbol& parent,
                                            TSymbolSet& set, const TSymbolClass* lookupClass) const {
  if (delphiItem == nullptr) return nullptr;
  // The Delphi name is used as it stands, with no derivation or uniqueness step, so a child made
  // earlier from the model under that name is found and paired.
  TSourceSymbol* symbol = FindOrCreateChild(delphiItem->GetName(), parent, set, lookupClass);
  if (symbol != nullptr) symbol->AttachDelphiItem(delphiItem);
  return symbol;
}

}  // namespace tw::symbols
