/*
 * Keeps the one type that a declaration refers to, such as T in "set of T", in step between model
 * and code. The model holds it either as a relation to a class or as an attribute with the type's
 * text, and setting one removes the other. UpdateRoseItem resolves the name in the code to a class
 * and falls back to text; UpdateDelphiItem tries the relation, then the attribute, then a stand-by
 * name. UpdateDiffers compares the two sides by the same rules. Relations are reached through
 * GetRelation, AddRelation and DeleteRelation, which subclasses override to choose another kind of
 * relation.
 */
#include "symbols/DependentTypeSymbol.h"

#include "core/EventLogger.h"
#include "delphi/CompoundTypes.h"
#include "rose/RoseUtilities.h"
#include "symbols/DependentTypeKinds.h"
#include "symbols/TypeExportDiffers.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

constexpr char kUnknownType[] = "TUnknownType";

std::string Trimmed(std::string_view text) { return std::string(core::TrimText(text)); }

}  // namespace

const TSymbolClass& TDependentTypeSymbol::Class() {
  static const TSymbolClass cls("TDependentTypeSymbol", &TTypeSymbol::Class(), true, nullptr);
  return cls;
}

// ---- the relation that carries the referenced type

rose::Relation TDependentTypeSymbol::GetRelation() {
  const rose::Collection<rose::ClassDependency> dependencies = GetRoseClass().GetClassDependencies();
  if (dependencies.Count() > 1) {
    core::theEventLog->Warning("Delphi type \"" + Name() + "\" should only have one dependency relationship");
  }
  // Collections count from 1. With several dependencies the first one counts, after the warning.
  if (dependencies.Count() == 0) return rose::Relation();
  return dependencies.GetAt(1);
}

rose::Relation TDependentTypeSymbol::AddRelation(const std::string& name, const std::string& supplierName) {
  return GetRoseClass().AddClassDependency(name, supplierName);
}

void TDependentTypeSymbol::DeleteRelation(const rose::Relation& relation) {
  GetRoseClass().DeleteClassDependency(relation.As<rose::ClassDependency>());
}

rose::Attribute TDependentTypeSymbol::OfTypeAttribute() {
  return GetRoseClass().Attributes().GetFirst(OfTypeAttributeName());
}

// Makes the relation point at the given class and returns it, or removes it when the class is
// empty. If the current supplier is TFoo, asking for TFoo keeps the existing relation, while
// asking for TBar deletes it and adds a new one.
rose::Relation TDependentTypeSymbol::SetRoseRelation(const rose::Class& roseClass) {
  rose::Relation relation;
  const rose::Relation current = GetRelation();
  if (!roseClass) {
    if (current) DeleteRelation(current);
    // Returning here leaves the attribute alone. SetOfTypeAttribute depends on that, since it
    // clears the relation just after writing the attribute.
    return relation;
  }
  if (!current) {
    relation = AddRelation(OfTypeAttributeName(), roseClass.GetQualifiedName());
  } else if (!current.GetSupplierClass().Is(roseClass)) {
    DeleteRelation(current);
    relation = AddRelation(OfTypeAttributeName(), roseClass.GetQualifiedName());
  } else {
    relation = current;
  }
  // Once a relation carries the type, an attribute left behind would be a second, possibly
  // contradicting, statement of it.
  if (const rose::Attribute attribute = OfTypeAttribute()) GetRoseClass().DeleteAttribute(attribute);
  return relation;
}

void TDependentTypeSymbol::SetOfTypeAttribute(const std::string& text) {
  rose::Attribute attribute = OfTypeAttribute();
  if (!text.empty()) {
    if (!attribute) {
      GetRoseClass().AddAttribute(OfTypeAttributeName(), text, "");
    } else {
      attribute.SetType(text);
    }
  } else if (attribute) {
    GetRoseClass().DeleteAttribute(attribute);
  }
  // An empty class removes the relation. Otherwise UpdateDelphiItem, which looks at the relation
  // first, would pass over the text just stored.
  SetRoseRelation(rose::Class());
}

// ---- the referenced type in the declaration

delphi::TDelphiType* TDependentTypeSymbol::GetTypeDef() const {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  return decl != nullptr ? decl->GetTypeDef() : nullptr;
}

// An alias is itself the type name; for a compound type the name is sought in its inner type. "set
// of TColor" gives the id of TColor, while "set of 1..10" gives null without an error, so callers
// must handle null. The error is kept for a definition that is neither.
delphi::TDelphiTypeId* TDependentTypeSymbol::GetTypeId() {
  delphi::TDelphiType* type = GetTypeDef();
  if (auto* typeId = dynamic_cast<delphi::TDelphiTypeId*>(type)) return typeId;
  if (auto* compound = dynamic_cast<delphi::TDelphiCompoundTypeOfType*>(type)) {
    return dynamic_cast<delphi::TDelphiTypeId*>(compound->GetOfType());
  }
  core::theEventLog->Error(
      "Internal error: the delphiObject of TDependentTypeSymbol is not a DelphiCompoundTypeOfType of a DelphiTypeId");
  return nullptr;
}

void TDependentTypeSymbol::ReportInvalidTypeRef() {
  core::theEventLog->Error("Type: " + Name() + " does not have a valid type ref");
}

// An empty result means that there is no referenced type, as in an untyped file. Unlike GetTypeId,
// this also gives the text of an inner type that is no name, such as "1..10".
std::string TDependentTypeSymbol::TypeRefText() {
  delphi::TDelphiType* type = GetTypeDef();
  if (auto* compound = dynamic_cast<delphi::TDelphiCompoundTypeOfType*>(type)) {
    return Trimmed(delphi::TDelphiSourceItem::TextOf(compound->GetOfType()));
  }
  if (auto* typeId = dynamic_cast<delphi::TDelphiTypeId*>(type)) {
    return typeId->GetName() != nullptr ? typeId->GetName()->GetText() : std::string();
  }
  ReportInvalidTypeRef();
  return {};
}

void TDependentTypeSymbol::SetTypeRef(std::unique_ptr<delphi::TDelphiQualifiedName> name) {
  // The text is taken first because the name may be moved away below. On an early return the name
  // passed in is simply freed.
  const std::string text = name != nullptr ? name->GetText() : std::string();
  if (delphi::TDelphiTypeId* typeId = GetTypeId()) {
    // A name that differs only in case stays as written.
    if (typeId->GetName() != nullptr && core::theDelphiUtilities->SameText(typeId->GetName()->GetText(), text)) return;
    typeId->SetName(std::move(name));
  } else if (auto* compound = dynamic_cast<delphi::TDelphiCompoundTypeOfType*>(GetTypeDef())) {
    const std::string current = Trimmed(delphi::TDelphiSourceItem::TextOf(compound->GetOfType()));
    if (core::theDelphiUtilities->SameText(current, text)) return;
    // Here the inner type is missing or is no name, so there is no id to rename and the whole
    // inner type is replaced. Turning "set of 1..10" into "set of TDay" takes this path.
    compound->SetOfType(delphi::TDelphiUnknownType::FromText(text));
  } else {
    ReportInvalidTypeRef();
  }
}

void TDependentTypeSymbol::SetTypeRefText(const std::string& text) {
  SetTypeRef(delphi::TDelphiQualifiedName::CreateFromIdentifier(text));
}

// ---- code to model

void TDependentTypeSymbol::UpdateRoseItem() {
  TTypeSymbol::UpdateRoseItem();
  // The base update can leave the symbol in another state, and then the reference is not touched.
  if (GetState() != TSymbolState::Normal) return;
  // Read once, so that a class with several relations is reported.
  GetRelation();
  if (delphi::TDelphiTypeId* typeId = GetTypeId()) {
    const rose::Class roseClass = ResolveRoseType(*this, typeId->GetName(), false);
    if (roseClass) {
      SetRoseRelation(roseClass);
    } else {
      // No model class was found for the name, so it is kept as text and any earlier relation
      // goes.
      SetOfTypeAttribute(ToModelText(typeId->GetName() != nullptr ? typeId->GetName()->GetText() : std::string()));
    }
  } else {
    // A type that is no name (a subrange, a nested type) or none (an untyped file).
    SetOfTypeAttribute(ToModelText(TypeRefText()));
  }
}

// ---- model to code

void TDependentTypeSymbol::UpdateDelphiItem() {
  TTypeSymbol::UpdateDelphiItem();
  if (GetState() != TSymbolState::Normal) return;
  const bool isFile = TFileTypeSymbol::Class().IsInstance(this);
  if (const rose::Relation relation = GetRelation()) {
    std::unique_ptr<delphi::TDelphiQualifiedName> name = DelphiTypeForRelation(*this, relation);
    if (name) {
      // The unit of the supplier joins the uses clause, so that the name written next can be
      // resolved in the code.
      AddUsesFor(*this, FindSymbolForRoseItem(relation.GetSupplierClass()), false);
      SetTypeRef(std::move(name));
      return;
    }
    // A supplier that does not exist gives no name: the declaration stays as it is, unless it is
    // one just made, which would read without its referenced type and no longer parse.
    if (isFile || !TypeRefText().empty()) return;
  }
  // The attribute's type is model text: trimmed, characters that are not allowed replaced outside
  // quoted literals, the units of the types it names added to the uses clause. An empty type counts
  // as no attribute: no kind but the file reads without its referenced type.
  const rose::Attribute attribute = OfTypeAttribute();
  const std::string text = attribute ? Trimmed(attribute.Type()) : std::string();
  if (!text.empty()) {
    SetTypeRefText(ToDelphiText(CheckTypeText(*this, text, true)));
    return;
  }
  // An untyped file stays untyped.
  if (isFile) return;
  core::theEventLog->Warning("Cannot determine a source type for the type: " + Name() + "\n" +
                             "Model should use an attribute named: " + OfTypeAttributeName() +
                             " or a relationship.  Going to use " + kUnknownType + ".");
  // Reached when neither a relation nor an attribute gives a type. Writing a name, even an unknown
  // one, keeps the declaration parseable, and the warning tells the user what the model lacks.
  SetTypeRefText(kUnknownType);
}

void TDependentTypeSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  if (GetDiffers()) return;
  if (TypeExportDiffers(*this)) {
    SetDiffers(true);
    return;
  }
  const rose::Relation relation = GetRelation();
  if (!relation) {
    const rose::Attribute attribute = OfTypeAttribute();
    const std::string text = ToModelText(TypeRefText());
    // Without a relation the texts are compared, ignoring case and outer blanks: "TColor" in the
    // code matches " tcolor" in the attribute. Without an attribute the sides agree only if the
    // code has no referenced type either.
    SetDiffers(attribute ? !core::theDelphiUtilities->SameText(text, Trimmed(attribute.Type())) : !text.empty());
    return;
  }
  delphi::TDelphiTypeId* typeId = GetTypeId();
  // The model points at a class, but the code has no type name that could resolve to one, so the
  // two must differ.
  if (typeId == nullptr) {
    SetDiffers(true);
    return;
  }
  // Classes are compared, not spellings, so a qualified and a short name that resolve to the same
  // class count as equal.
  SetDiffers(!RoseClassForTypeName(*this, typeId->GetName()).Is(relation.GetSupplierClass()));
}

// ---- no members

rose::Module TDependentTypeSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

delphi::TDelphiValueName* TDependentTypeSymbol::AddField(const std::string&, const std::string&,
                                                         core::TDelphiVisibility) {
  // The condition is a constant false, so every call fails the check; the null return says that no
  // field was added.
  SymbolCheck(this, false, "AddField: a type of this kind holds no fields");
  return nullptr;
}

}  // namespace tw::symbols
