#pragma once
// An attribute symbol pairs one name of a field or variable declaration with one model attribute of
// the class that receives its parent's members (a class's own model class, a unit's unit-level
// class). It is the plain-data member of class and unit symbols and has no children.

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"

namespace tw::delphi {
class TDelphiValueName;
}

namespace tw::symbols {

class TNamespaceSymbol;

class TAttributeSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // The child of the parent for a model attribute, found or made, named "theAttribute" when the
  // attribute has no name.
  static TSourceSymbol* CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent,
                                                TSymbolSet& parentSet);

  rose::Attribute GetRoseAttribute() const;
  delphi::TDelphiValueName* GetValueName() const;
  TNamespaceSymbol& Namespace() const;

  void UpdateDiffers() override;
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;

};

// The member's parent is a class symbol standing for an interface or dispinterface, which holds no
// fields.
bool IsInterfaceMember(const TSourceSymbol& member);

}  // namespace tw::symbols
