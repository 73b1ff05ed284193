#pragma once
// The two class tables of the type kinds, indexed by the kind: the symbol class that stands for a
// type of the kind, and the class of the Delphi type expression that declares one. Both start with
// every entry none; the Delphi type classes are filled when the tables are made, and each kind's
// symbol class fills its own row when it is built. Entry 0 (unknown type) stays none in both.

#include <array>
#include <typeinfo>

#include "rose/TypeKinds.h"

namespace tw::delphi {
class TDelphiType;
}

namespace tw::symbols {

class TSymbolClass;
using rose::TTypeSymbolKind;

class TTypeSymbolClasses {
 public:
  TTypeSymbolClasses();

  // The symbol class of the kind; none when no class fills the row.
  const TSymbolClass* SymbolClass(TTypeSymbolKind kind) const { return symbolClasses_[Index(kind)]; }
  void SetSymbolClass(TTypeSymbolKind kind, const TSymbolClass* symbolClass) {
    symbolClasses_[Index(kind)] = symbolClass;
  }
  const std::type_info* DelphiTypeClass(TTypeSymbolKind kind) const { return delphiTypeClasses_[Index(kind)]; }

  // The kind whose row holds exactly this symbol class; class for a class in no row.
  TTypeSymbolKind KindOfSymbolClass(const TSymbolClass& symbolClass) const;
  // The kind whose row holds exactly the expression's class (a pointer type is no type identifier
  // although it derives from one); unknown type for none and for a class in no row.
  TTypeSymbolKind KindOfDelphiType(const delphi::TDelphiType* typeDef) const;

 private:
  static std::size_t Index(TTypeSymbolKind kind) { return static_cast<std::size_t>(kind); }

  std::array<const TSymbolClass*, rose::kTypeSymbolKindCount> symbolClasses_{};
  std::array<const std::type_info*, rose::kTypeSymbolKindCount> delphiTypeClasses_{};
};

// The one instance, from library load to unload (made and freed by TSymbolLibrary).
extern TTypeSymbolClasses* theTypeSymbolClasses;

}  // namespace tw::symbols
