#pragma once
// The symbols of the type kinds that name exactly one other type, the referenced type: class
// references, sets, arrays, files, pointers, type identifiers (aliases) and distinct types. In the
// model the referenced type is carried by one relation named "ofType" from the type's class to the
// referenced type's class (a dependency, or an inherit relation for aliases and distinct types), or,
// for a predefined type or a type that is no name, by an attribute "ofType" whose type text is the
// referenced type's text. Setting one removes the other; when a model holds both, the relation wins.
//
// TDependentTypeSymbol does this for all seven kinds; each kind's class only says how a new
// declaration of it reads and, for the inherit kinds, which relation carries the type. Like the
// other non-class kinds, these types hold no members.

#include <memory>
#include <string>

#include "delphi/Names.h"
#include "delphi/TypeExpressions.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

class TDependentTypeSymbol : public TTypeSymbol {
 public:
  using TTypeSymbol::TTypeSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // ---- virtual operations added here

  // The name of the attribute and of every relation that carries the referenced type.
  virtual std::string OfTypeAttributeName() const { return "ofType"; }
  // The relation that carries the referenced type (the first of several, with a warning), or none.
  virtual rose::Relation GetRelation();
  // A new relation from the symbol's class to the class of the qualified name.
  virtual rose::Relation AddRelation(const std::string& name, const std::string& supplierName);
  virtual void DeleteRelation(const rose::Relation& relation);
  // Makes the name the referenced type of the declaration.
  virtual void SetTypeRef(std::unique_ptr<delphi::TDelphiQualifiedName> name);
  // The type id that names the referenced type, or none.
  virtual delphi::TDelphiTypeId* GetTypeId();

  // ---- overrides

  void UpdateDiffers() override;
  void UpdateRoseItem() override;
  void UpdateDelphiItem() override;

  // A type of these kinds holds no members.
  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition*) override {
    return core::TDelphiVisibility::Public;
  }
  void SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) override {}

  // ---- the referenced type

  // The declaration's type expression.
  delphi::TDelphiType* GetTypeDef() const;
  // The referenced type's text: a compound type's element type (empty for an untyped file), a
  // type id's name; for another expression the error "does not have a valid type ref" and empty.
  std::string TypeRefText();
  // SetTypeRef of a one-part name holding the whole text.
  void SetTypeRefText(const std::string& text);
  // Makes the one relation point at the class (none deletes it); a relation removes the
  // "ofType" attribute.
  rose::Relation SetRoseRelation(const rose::Class& roseClass);
  // Puts the referenced type's text into the "ofType" attribute (an empty text deletes it), and
  // deletes the relation.
  void SetOfTypeAttribute(const std::string& text);

 protected:
  // The class's attribute "ofType", or none.
  rose::Attribute OfTypeAttribute();

 private:
  void ReportInvalidTypeRef();
};

}  // namespace tw::symbols
