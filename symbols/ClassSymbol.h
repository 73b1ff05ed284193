#pragma once
// A class symbol pairs a Delphi class-like declaration (a class, an interface, a dispinterface or
// an old-style object) with a model class. It holds the symbols of the class's members, attaches
// the method bodies of the implementation section to their operations, keeps the class kind in the
// "Kind" model property and interfaces under the stereotype "Interface", and maps the heritage list
// (the ancestor and the interfaces after the class keyword) to the model class's inherit and
// realize relations. It is the type symbol of the class kind; its parent is a unit symbol, or for
// a class of a package's own category a package symbol (such a class is never engineered).

#include <memory>
#include <string>

#include "delphi/ClassDecl.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TClassSymbol : public TTypeSymbol {
 public:
  explicit TClassSymbol(std::string name) : TTypeSymbol(std::move(name)) {}
  // The member sets go before the base.
  ~TClassSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // A symbol for a class of a package's own category, in the state "created in this pass"; none
  // when a symbol holds the class already.
  static TClassSymbol* CreateForPackageClass(const rose::Class& roseClass, TSourceSymbol& parent, TSymbolSet& parentSet);

  int32_t ChildCount() const override;
  TSourceSymbol* ChildAt(int32_t index) const override;
  void ClearChildren() override;
  void UpdateDiffers() override;
  // A forward declaration held so far gives way to the full declaration that follows it.
  void AttachDelphiItem(delphi::TDelphiDesignItem* item) override;
  void AddRoseChildren() override;
  void AddDelphiChildren() override;
  // The members, then the method bodies of the unit's implementation section.
  void RefreshDelphiChildren() override;
  void CommentOutDelphiItem() override;
  void UpdateRoseItem() override;
  void UpdateDelphiItem() override;

  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  // Public for every member of an interface or dispinterface.
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) override;
  // An interface holds public members only: another visibility warns and moves nothing.
  void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) override;
  bool HasMemberVisibility() override { return true; }
  TSymbolSet* GetAttributeSet() override { return &Attributes; }

  std::unique_ptr<delphi::TDelphiTypeDecl> NewTypeDecl() override;
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  delphi::TDelphiClassDecl* GetClassDecl() const;
  void SetClassDecl(delphi::TDelphiClassDecl* decl) { SetTypeDecl(decl); }
  delphi::TDelphiClassType* GetClassType() const;

  // ---- heritage as the model shows it

  // The inherit relations to classes (excludeInterfaces) or to interfaces.
  rose::Collection<rose::InheritRelation> RoseSuperclasses(bool excludeInterfaces);
  // At most one superclass (the first; a second warns unless quiet), then the inherited interfaces.
  rose::Collection<rose::InheritRelation> SingleSuperclass(bool quiet);
  rose::Collection<rose::RealizeRelation> RealizedInterfaces();
  rose::Collection<rose::Class> InheritedClasses();
  rose::Collection<rose::Class> RealizedClasses();
  rose::Collection<rose::Class> RoseHeritageClasses();
  // The model classes of the names of the Delphi heritage list that have one.
  rose::Collection<rose::Class> DelphiHeritageClasses();
  // The heritage list the model gives: superclass, inherited interfaces, realized interfaces; with
  // addUses their units are added to the uses clause of the class's section.
  std::unique_ptr<delphi::TDelphiHeritage> BuildDelphiHeritage(bool addUses);
  // The first heritage name is the one inherit relation, every further name a realize relation.
  void UpdateRoseRelations();
  void WriteKindProperty();

  TSymbolSet Attributes;
  TSymbolSet Associations;
  TSymbolSet Operations;
  TSymbolSet Properties;
};

}  // namespace tw::symbols
