/*
 * Carries one enumeration value between a model attribute and a Delphi value; name and
 * documentation pass through ToModelText one way and ToDelphiText the other. The create methods
 * add the missing item to the parent's class or enumerated type, which must exist by then, and the
 * update methods need both items. Removal from the code also looks at the sibling symbols, since
 * the last value takes its declaration along.
 */
#include "symbols/EnumValueSymbol.h"

#include "delphi/EnumType.h"
#include "rose/RoseUtilities.h"
#include "symbols/EnumSymbol.h"
#include "symbols/NamespaceSymbol.h"

namespace tw::symbols {

const TSymbolClass& TEnumValueSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TEnumValueSymbol>("TEnumValueSymbol", &TSourceSymbol::Class());
  return cls;
}

TSourceSymbol* TEnumValueSymbol::CreateValueFromRose(const rose::Attribute& attribute, TSourceSymbol& parent,
                                                     TSymbolSet& parentSet) {
  return Class().AddRoseChild(attribute, parent, parentSet, "theValue", &Class());
}

rose::Attribute TEnumValueSymbol::GetRoseAttribute() const { return GetRoseItem().As<rose::Attribute>(); }

delphi::TDelphiEnumValue* TEnumValueSymbol::GetEnumValue() const {
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  if (item == nullptr) return nullptr;
  auto* value = dynamic_cast<delphi::TDelphiEnumValue*>(item);
  // A missing item gives none, but an item of another kind fails the check, so callers can read
  // null as "not in the code".
  SymbolCheck(this, value != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiEnumValue");
  return value;
}

void TEnumValueSymbol::SetEnumValue(delphi::TDelphiEnumValue* value) { SetDelphiItem(value); }

TNamespaceSymbol& TEnumValueSymbol::GetNamespace() const {
  auto* parent = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no namespace symbol");
  return *parent;
}

TEnumSymbol& TEnumValueSymbol::Enumeration() const {
  auto* parent = SymbolAs<TEnumSymbol>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no enumeration symbol");
  return *parent;
}

// ---- code to model

void TEnumValueSymbol::CreateRoseItem() {
  delphi::TDelphiEnumValue* value = GetEnumValue();
  SymbolCheck(this, value != nullptr, "CreateRoseItem: no Delphi item");
  // Only the name is given here; the documentation follows when the walk calls UpdateRoseItem.
  SetRoseAttribute(GetNamespace().GetRoseMemberClass().AddAttribute(ToModelText(value->GetName()), "", ""));
}

void TEnumValueSymbol::UpdateRoseItem() {
  rose::Attribute attribute = GetRoseAttribute();
  delphi::TDelphiEnumValue* value = GetEnumValue();
  SymbolCheck(this, value != nullptr, "UpdateRoseItem: no Delphi item");
  attribute.SetName(ToModelText(value->GetName()));
  attribute.SetDocumentation(ToModelText(value->GetDocumentationText()));
}

void TEnumValueSymbol::DeleteRoseItem() { rose::theRoseUtilities->MoveAttribute(GetRoseAttribute()); }

// ---- model to code

void TEnumValueSymbol::CreateDelphiItem() { SetEnumValue(Enumeration().AddEnumValue(ToDelphiText(Name()))); }

void TEnumValueSymbol::UpdateDelphiItem() {
  delphi::TDelphiEnumValue* value = GetEnumValue();
  SymbolCheck(this, value != nullptr, "UpdateDelphiItem: no Delphi item");
  // The name comes from the symbol itself, as in CreateDelphiItem; only the documentation is read
  // from the attribute.
  value->SetName(ToDelphiText(Name()));
  value->SetDocumentationText(ToDelphiText(GetRoseAttribute().Documentation()));
}

void TEnumValueSymbol::CommentOutDelphiItem() {
  delphi::TDelphiEnumValue* value = GetEnumValue();
  if (value == nullptr) return;
  // Values wrapped earlier in this run are obsolete and no longer count; values the model still
  // holds do, whether they are in the code yet or still to be written.
  TEnumSymbol& owner = Enumeration();
  // When Red, Green and Blue all leave in turn, Red and Green still see Blue and are marked
  // singly; at Blue both are obsolete, so the whole declaration goes.
  bool othersRemain = false;
  for (TSourceSymbol* sibling : owner.Values) {
    if (sibling != this && !sibling->IsObsolete()) othersRemain = true;
  }
  if (!othersRemain) {
    owner.CommentOutDelphiItem();
  } else {
    // The mark may not be set: with only Red in the code and Green still to be written, Green
    // counts as remaining, yet Red is the one value there.
    value->MarkDeleted();
    // The one value left in the code stays there (an enumeration needs one): nothing to report.
    if (!value->HasDeletedMark()) return;
  }
  ReportCommentedOut();
}

}  // namespace tw::symbols
