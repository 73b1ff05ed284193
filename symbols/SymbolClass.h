#pragma once
// The class descriptor of a symbol class: what an operation is given when it is asked for "a symbol
// of this class". It answers whether a symbol is of the class or of a descendant (and of exactly the
// class), tells whether symbols of the class made for a model item take a derived Delphi identifier
// as their name, and makes a new symbol of the class (the virtual constructor). The class-level
// operations that find or create child symbols are its members, so they make symbols of the class
// they are called on.
//
// Each symbol class answers its descriptor from a static Class() and, virtually, from SymbolClass().

#include <memory>
#include <string>
#include <string_view>

#include "rose/RoseItems.h"

namespace tw::delphi {
class TDelphiDesignItem;
}

namespace tw::symbols {

class TSourceSymbol;
class TSymbolSet;

class TSymbolClass {
 public:
  using TFactory = std::unique_ptr<TSourceSymbol> (*)(const std::string& name);

  // An abstract class has no factory: asking it for a symbol is an internal error.
  TSymbolClass(const char* className, const TSymbolClass* base, bool derivesDelphiName, TFactory factory)
      : className_(className), base_(base), derivesDelphiName_(derivesDelphiName), factory_(factory) {}
  TSymbolClass(const TSymbolClass&) = delete;
  TSymbolClass& operator=(const TSymbolClass&) = delete;

  // The descriptor of a concrete class T (constructible from its name) whose base class has the
  // descriptor base (none for the root of the hierarchy).
  template <class T>
  static TSymbolClass Of(const char* className, const TSymbolClass* base, bool derivesDelphiName = true) {
    return TSymbolClass(className, base, derivesDelphiName,
                        [](const std::string& name) -> std::unique_ptr<TSourceSymbol> { return std::make_unique<T>(name); });
  }

  const char* ClassName() const { return className_; }
  const TSymbolClass* Base() const { return base_; }
  // True: a symbol of this class made for a model item is named with a legal, unique Delphi
  // identifier derived from the model name, and the model item is renamed to it.
  bool DerivesDelphiName() const { return derivesDelphiName_; }
  // This class or a descendant of other.
  bool InheritsFrom(const TSymbolClass& other) const;
  // The symbol is of this class or a descendant (none is not).
  bool IsInstance(const TSourceSymbol* symbol) const;
  // The symbol is of exactly this class.
  bool IsExactInstance(const TSourceSymbol* symbol) const;
  // A new symbol of this class with the name, no items, no parent, in the normal state.
  std::unique_ptr<TSourceSymbol> Make(const std::string& name) const;

  // ---- class-level operations

  // A new symbol of this class, given to the parent: it is added to set (one of the parent's child
  // sets), which owns it.
  TSourceSymbol* CreateChild(const std::string& name, TSourceSymbol& parent, TSymbolSet& set) const;
  // The parent's child of that name and of lookupClass (this class when none), which may be of
  // another class than this one; else a new child of this class.
  TSourceSymbol* FindOrCreateChild(const std::string& name, TSourceSymbol& parent, TSymbolSet& set,
                                   const TSymbolClass* lookupClass = nullptr) const;
  // None when the item is paired already; else a new child of this class named from the item, in
  // the state "created in this pass" (found by name and through the map, skipped by the walks). The
  // caller attaches the item.
  TSourceSymbol* CreateForRoseItem(const rose::Item& roseItem, TSourceSymbol& parent, TSymbolSet& set) const;
  // AddRoseChildNamed with the item's own name and no suffix.
  TSourceSymbol* AddRoseChild(const rose::Item& roseItem, TSourceSymbol& parent, TSymbolSet& set,
                              const std::string& defaultName, const TSymbolClass* lookupClass = nullptr) const;
  // The child for a model item: named with a unique identifier (plus the suffix) when this class
  // derives Delphi names, else with the model name; found or created, then paired with the item,
  // whose name is repaired to the identifier.
  TSourceSymbol* AddRoseChildNamed(const rose::Item& roseItem, const std::string& roseName, TSourceSymbol& parent,
                                   TSymbolSet& set, const std::string& defaultName, const std::string& suffix,
                                   const TSymbolClass* lookupClass = nullptr) const;
  // The child of the Delphi item's name, found or created, then paired with the item.
  TSourceSymbol* AddDelphiChild(delphi::TDelphiDesignItem* delphiItem, TSourceSymbol& parent, TSymbolSet& set,
                                const TSymbolClass* lookupClass = nullptr) const;

 private:
  const char* className_;
  const TSymbolClass* base_;
  bool derivesDelphiName_;
  TFactory factory_;
};

}  // namespace tw::symbols
