#pragma once
// The seven kinds of dependent type. Each says how a new declaration of its kind reads; aliases and
// distinct types carry their referenced type by an inherit relation instead of a dependency.

#include <memory>

#include "symbols/DependentTypeSymbol.h"

namespace tw::symbols {

// «class of T»
class TClassRefSymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

// «set of T»
class TSetTypeSymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

// «array [index] of T»; a new one has no index part.
class TArraySymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

// «file of T», or «file» alone for an untyped file.
class TFileTypeSymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

// «^T»
class TPointerSymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

// «T»: an alias, carried by an inherit relation.
class TTypeIdSymbol : public TDependentTypeSymbol {
 public:
  using TDependentTypeSymbol::TDependentTypeSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  rose::Relation GetRelation() override;
  rose::Relation AddRelation(const std::string& name, const std::string& supplierName) override;
  void DeleteRelation(const rose::Relation& relation) override;
};

// «type T»: a distinct type, carried by an inherit relation like an alias.
class TNewTypeIdSymbol : public TTypeIdSymbol {
 public:
  using TTypeIdSymbol::TTypeIdSymbol;
  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;
};

}  // namespace tw::symbols
