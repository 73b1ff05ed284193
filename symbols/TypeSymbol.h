#pragma once
// A type symbol pairs one Delphi type declaration of a unit with one model class. The model has
// only classes, so the kind of the type (class, record, enumeration, ...) is carried by the class's
// stereotype. TTypeSymbol is the abstract base of the symbols of every kind: it chooses the symbol
// class for a model class or a declaration, keeps the header both sides share (name,
// documentation, visibility, module) in step, and changes a type's kind when one side changed it.
// Its parent is the unit symbol in whose type set it stands.

#include <memory>
#include <string>

#include "delphi/TypeDecl.h"
#include "rose/TypeKinds.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/TypeSymbolUnit.h"

namespace tw::symbols {

using rose::TTypeSymbolKind;

class TTypeSymbol : public TNamespaceSymbol {
 public:
  using TNamespaceSymbol::TNamespaceSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // ---- class operations, called with the symbol class they make symbols of

  // A symbol of the class for a model class (every type-symbol class makes it the same way: named
  // from the class, "TUnknownType" for an unnamed one).
  static TTypeSymbol* CreateForRoseClass(const TSymbolClass& symbolClass, const rose::Class& roseClass,
                                         TSourceSymbol& parent, TSymbolSet& parentSet);
  // A symbol of the class for a Delphi type declaration.
  static TTypeSymbol* CreateForTypeDecl(const TSymbolClass& symbolClass, delphi::TDelphiTypeDecl* typeDecl,
                                        TSourceSymbol& parent, TSymbolSet& parentSet);
  // The model child of the class: looked up among all type symbols, so a model class and a
  // declaration of one name meet in one symbol whatever their kinds.
  static TTypeSymbol* AddTypeForRoseClass(const TSymbolClass& symbolClass, const rose::Class& roseClass,
                                          TSourceSymbol& parent, TSymbolSet& parentSet,
                                          const std::string& defaultName);
  static TTypeSymbol* AddTypeForDecl(const TSymbolClass& symbolClass, delphi::TDelphiTypeDecl* typeDecl,
                                     TSourceSymbol& parent, TSymbolSet& parentSet);

  // The kind a model class's stereotype marks (any letter case; a plain class for none or an
  // unknown word).
  static TTypeSymbolKind KindFromRoseClass(const rose::Class& roseClass);
  // The kind of the declaration's type expression, by its exact class; unknown type otherwise.
  static TTypeSymbolKind KindFromDelphiType(const delphi::TDelphiTypeDecl* typeDecl);
  // The kind's symbol class; TUnknownTypeSymbol's for a kind without one.
  static const TSymbolClass& SymbolClassForKind(TTypeSymbolKind kind);
  // The kind's name in messages ("Class" for a plain class).
  static std::string KindName(TTypeSymbolKind kind);
  // The symbol for a model class of a unit's module; none for a class in "Deleted Items".
  static TTypeSymbol* NewSymbolForRoseClass(const rose::Class& roseClass, TSourceSymbol& parent,
                                            TSymbolSet& parentSet);
  static TTypeSymbol* NewSymbolForDelphiType(delphi::TDelphiTypeDecl* typeDecl, TSourceSymbol& parent,
                                             TSymbolSet& parentSet);

  // ---- virtual operations added here

  // A new declaration named after the symbol whose type is NewTypeDef.
  virtual std::unique_ptr<delphi::TDelphiTypeDecl> NewTypeDecl();
  // A new type expression of the symbol's kind.
  virtual std::unique_ptr<delphi::TDelphiType> NewTypeDef() = 0;
  // The kind of the symbol's own class (a class in no row of the table is a plain class).
  virtual TTypeSymbolKind TypeKind() const;

  // ---- overrides

  void UpdateDiffers() override;
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;
  void ReverseEngineerTree() override;
  bool HasMemberVisibility() override { return false; }

  // ---- accessors and the shared header

  // The model item as a class; EObsoleteSymbol when it was deleted in the model.
  rose::Class GetRoseClass() const;
  void SetRoseClass(const rose::Class& roseClass) { SetRoseItem(roseClass); }
  delphi::TDelphiTypeDecl* GetTypeDecl() const;
  void SetTypeDecl(delphi::TDelphiTypeDecl* decl) { SetDelphiItem(decl); }
  // The parent unit symbol.
  TTypeSymbolUnit* GetUnitSymbol() const;

  // Name, documentation, export control and module of the model class from the declaration.
  void UpdateRoseClassHeader();
  // Name, documentation and section of the declaration from the model class, then the uses
  // entries its dependencies need.
  void UpdateDelphiHeader();
  // The unit of each dependency's supplier goes into this unit's implementation uses clause unless
  // a uses clause names it already.
  void AddDependencyUses();

 private:
  // The parent unit symbol as the namespace that answers the visibility of its declarations.
  TNamespaceSymbol& UnitNamespace() const;
};

}  // namespace tw::symbols
