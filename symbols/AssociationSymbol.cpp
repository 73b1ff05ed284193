#include "symbols/AssociationSymbol.h"

#include "core/EventLogger.h"
#include "delphi/CompoundTypes.h"
#include "delphi/TypeExpressions.h"
#include "delphi/ValueName.h"
#include "rose/RoseUtilities.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeReferences.h"
#include "symbols/TypeSymbolUnit.h"

namespace tw::symbols {

namespace {

// New members are written with this type first and given their real type by the update that
// follows in the same pass.
constexpr char kPlaceholderType[] = "temp";
constexpr char kCollectionSuffix[] = "Collection";

const rose::TRoseUtilities& Rose() { return *rose::theRoseUtilities; }

// A plain type name: not a pointer, class reference or distinct type, which are type names too.
delphi::TDelphiTypeId* PlainTypeName(delphi::TDelphiType* type) {
  auto* id = dynamic_cast<delphi::TDelphiTypeId*>(type);
  if (id == nullptr || dynamic_cast<delphi::TDelphiPointerType*>(type) != nullptr ||
      dynamic_cast<delphi::TDelphiClassRefType*>(type) != nullptr ||
      dynamic_cast<delphi::TDelphiDistinctType*>(type) != nullptr) {
    return nullptr;
  }
  return id;
}

// The text without its layout: blanks and line breaks between tokens dropped, one blank kept where
// it separates two words. Case is left to the comparison.
std::string WithoutLayout(std::string_view text) {
  auto isWordChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  std::string out;
  bool pendingBlank = false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') {
      pendingBlank = true;
      continue;
    }
    if (pendingBlank && !out.empty() && isWordChar(out.back()) && isWordChar(c)) out.push_back(' ');
    pendingBlank = false;
    out.push_back(c);
  }
  return out;
}

// The type texts differ in more than layout and case: «array[1..5] of T» is «array [1..5] of T».
bool SameTypeText(std::string_view a, std::string_view b) {
  return core::theDelphiUtilities->SameText(WithoutLayout(a), WithoutLayout(b));
}

}  // namespace

// ---- class-level tests

namespace AssociationSymbol {

delphi::TDelphiQualifiedName* AssociationTypeName(delphi::TDelphiType* type) {
  delphi::TDelphiTypeId* id = PlainTypeName(type);
  if (id == nullptr) {
    if (auto* array = dynamic_cast<delphi::TDelphiArrayType*>(type)) id = PlainTypeName(array->GetOfType());
  }
  if (id == nullptr || id->GetName() == nullptr || id->GetName()->ItemCount() == 0) return nullptr;
  return id->GetName()->IsPredefinedType() ? nullptr : id->GetName();
}

bool IsAssociationType(delphi::TDelphiType* type) { return AssociationTypeName(type) != nullptr; }

std::string DefaultFieldName(const rose::Role& role) {
  if (!role) return {};
  return std::string(rose::TRoseUtilities::kDefaultPrefix) + Rose().SupplierIdentifier(role.GetClass(), role.SupplierName());
}

std::string TypeForRole(TSourceSymbol& symbol, const rose::Role& role) {
  std::string text;
  if (std::unique_ptr<delphi::TDelphiQualifiedName> name = DelphiTypeForRole(symbol, role)) text = name->GetText();
  if (text.empty()) {
    core::theEventLog->Warning(std::string("No supplier class found for role ") + "\"" + role.Name() + "\"" +
                               ". Using " + "\"" + rose::TRoseUtilities::kDefaultSupplierName + "\"" + "\rfor " +
                               symbol.Description());
    text = rose::TRoseUtilities::kDefaultSupplierName;
  }
  if (Rose().IsArrayRole(role)) {
    const std::string range = Rose().ArrayRange(role);
    text = range.empty() ? "array of " + text : "array [" + range + "] of " + text;
  }
  return text;
}

}  // namespace AssociationSymbol

using AssociationSymbol::AssociationTypeName;
using AssociationSymbol::IsAssociationType;

const TSymbolClass& TAssociationSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TAssociationSymbol>("TAssociationSymbol", &TSourceSymbol::Class());
  return cls;
}

TSourceSymbol* TAssociationSymbol::CreateFieldSymbol(delphi::TDelphiValueName* field, TSourceSymbol& parent,
                                                     TSymbolSet& associationSet, TSymbolSet& attributeSet) {
  if (field == nullptr) return nullptr;
  // The name first: a model attribute keeps its field even when the field's type is a class.
  if (TSourceSymbol* attribute = attributeSet.FindByName(field->GetName(), TAttributeSymbol::Class())) {
    attribute->AttachDelphiItem(field);
    return attribute;
  }
  if (IsAssociationType(field->GetType())) return Class().AddDelphiChild(field, parent, associationSet);
  return TAttributeSymbol::Class().AddDelphiChild(field, parent, attributeSet);
}

TSourceSymbol* TAssociationSymbol::CreateAssociationFromRose(const rose::Role& role, TSourceSymbol& parent,
                                                             TSymbolSet& parentSet) {
  if (!role) return nullptr;
  const std::string supplierName = role.SupplierName();
  if (!Rose().SupplierExists(role.GetClass(), supplierName) || !role.Navigable() || Rose().IsRoleInDeletedItems(role)) {
    return nullptr;
  }
  std::string defaultName = AssociationSymbol::DefaultFieldName(role);
  if (Rose().IsArrayRole(role)) defaultName += kCollectionSuffix;
  // Unique among the children by the field name alone: the child is named so, whatever the role's
  // type part, and two roles "FItems : TList" give FItems and FItems2.
  const std::string name = parent.MakeUniqueName(Rose().IdentifierFromName(Rose().RoleFieldName(role), defaultName, true), "");
  TSourceSymbol* symbol = Class().FindOrCreateChild(name, parent, parentSet);
  if (symbol == nullptr) return nullptr;
  symbol->AttachRoseItem(role);
  // The type part is kept as a type text: only characters that no Delphi text may hold are
  // replaced, so that dotted names, blanks and brackets ("array [1..5] of T") stay.
  const std::string typePart = Rose().RoleTypeName(role);
  const std::string wanted = typePart.empty() ? name : name + " : " + ReplaceInvalidTypeChars(typePart);
  Rose().RepairItemName(role, wanted, role);
  return symbol;
}

rose::Role TAssociationSymbol::GetRole() const { return GetRoseItem().As<rose::Role>(); }

delphi::TDelphiValueName* TAssociationSymbol::GetValueName() const {
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  if (item == nullptr) return nullptr;
  auto* name = dynamic_cast<delphi::TDelphiValueName*>(item);
  SymbolCheck(this, name != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiValueName");
  return name;
}

TNamespaceSymbol& TAssociationSymbol::Namespace() const {
  auto* parent = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no namespace symbol");
  return *parent;
}

void TAssociationSymbol::RefreshNameFromRose() {
  const rose::Role role = GetRole();
  SetName(Rose().IdentifierFromName(Rose().RoleFieldName(role), AssociationSymbol::DefaultFieldName(role), true));
}

// ---- code to model

void TAssociationSymbol::CreateRoseItem() {
  delphi::TDelphiValueName* field = GetValueName();
  SymbolCheck(this, field != nullptr, "CreateRoseItem: no Delphi item");
  const rose::Class supplier = ResolveRoseType(*this, AssociationTypeName(field->GetType()), false);
  SymbolCheck(this, static_cast<bool>(supplier), "CreateRoseItem: no supplier class for " + field->GetTypeText());
  SetRoseItem(Rose().AddAssociation(ToModelText(field->GetName()), Namespace().GetRoseMemberClass(), supplier));
}

void TAssociationSymbol::UpdateRoleFromField(rose::Role role, delphi::TDelphiValueName* field) {
  role.SetDocumentation(ToModelText(field->GetDocumentationText()));
  Rose().SetVisibility(role, role.ExportControl(), Namespace().GetMemberVisibility(field));
  role.SetNavigable(true);
}

void TAssociationSymbol::UpdateRoseItem() {
  delphi::TDelphiValueName* field = GetValueName();
  SymbolCheck(this, field != nullptr, "UpdateRoseItem: no Delphi item");
  delphi::TDelphiType* type = field->GetType();
  if (!IsAssociationType(type)) {
    TurnIntoAttribute();
    return;
  }
  rose::Role role = GetRole();
  const std::string typePart = Rose().RoleTypeName(role);
  if (typePart.empty()) {
    const rose::Class supplier = ResolveRoseType(*this, AssociationTypeName(type), false);
    if (!role.GetClass().Is(supplier)) {
      // Another class: the old role goes to "Deleted Items" and a new association takes its place.
      UnregisterRoseItem(this, role);
      DeleteRoseItem();
      AssignRoseItem(rose::Item());
      CreateRoseItem();
      role = GetRole();
    }
    // The new role is complete at once, so the pass leaves nothing for a second run.
    UpdateRoleFromField(role, field);
    role.SetName(ToModelText(field->GetName()));
    if (auto* array = dynamic_cast<delphi::TDelphiArrayType*>(type)) {
      Rose().SetArrayRange(role, array->GetIndexText(), true);
    } else {
      Rose().SetArrayRange(role, role.Cardinality(), false);
    }
    return;
  }
  UpdateRoleFromField(role, field);
  // The classes the type names exist in the model.
  ResolveRoseTypes(*this, type);
  const std::string typeText = ToModelText(field->GetTypeText());
  if (!core::theDelphiUtilities->SameText(typePart, typeText)) Rose().SetRoleFieldAndType(role, typeText);
}

void TAssociationSymbol::TurnIntoAttribute() {
  TNamespaceSymbol& owner = Namespace();
  TSymbolSet* attributes = owner.GetAttributeSet();
  SymbolCheck(this, attributes != nullptr, "the parent holds no attributes");
  TSourceSymbol* attribute = TAttributeSymbol::Class().CreateChild(Name(), owner, *attributes);
  attribute->SetDelphiItem(GetDelphiItem());
  SetDelphiItem(nullptr);
  attribute->CreateRoseItem();
  attribute->UpdateRoseItem();
  attribute->UpdateDiffers();
  // The role leaves the map and the model; the field stays with the attribute.
  MarkObsolete();
}

void TAssociationSymbol::ReverseEngineerSymbol() {
  TSourceSymbol::ReverseEngineerSymbol();
  if (GetState() != TSymbolState::Normal || !PeekRoseItem()) return;
  auto* owner = SymbolAs<TClassSymbol>(GetParent());
  if (owner == nullptr || !owner->PeekRoseItem()) return;
  owner->GetUnitSymbol()->AddClassToDiagram(owner->GetRoseClass());
}

void TAssociationSymbol::DeleteRoseItem() { Rose().MoveRole(GetRole()); }

// ---- model to code

void TAssociationSymbol::CreateDelphiItem() {
  // As for attributes: the role leaves the model, else it would stay unwritten and give the same
  // error on every run.
  if (IsInterfaceMember(*this)) {
    core::theEventLog->Error("interfaces cannot have fields: " + Description());
    MarkObsolete();
    return;
  }
  const rose::Role role = GetRole();
  SetDelphiItem(Namespace().AddField(ToDelphiText(Name()), kPlaceholderType,
                                     Rose().GetVisibility(role, role.ExportControl())));
}

void TAssociationSymbol::UpdateDelphiItem() {
  if (IsInterfaceMember(*this)) {
    core::theEventLog->Error("interfaces cannot have fields: " + Description());
    MarkObsolete();
    return;
  }
  const rose::Role role = GetRole();
  delphi::TDelphiValueName* field = GetValueName();
  SymbolCheck(this, field != nullptr, "UpdateDelphiItem: no Delphi item");
  field->SetName(ToDelphiText(Name()));
  field->SetDocumentationText(ToDelphiText(role.Documentation()));
  Namespace().SetMemberVisibility(*this, Rose().GetVisibility(role, role.ExportControl()));
  const std::string typePart = Rose().RoleTypeName(role);
  if (typePart.empty()) {
    if (const rose::Class supplier = role.GetClass()) AddUsesFor(*this, FindSymbolForRoseItem(supplier), false);
    // The text is made in a fixed layout: the code's own layout of the same type stays.
    const std::string typeText = ToDelphiText(AssociationSymbol::TypeForRole(*this, role));
    if (!SameTypeText(typeText, field->GetTypeText())) field->SetTypeText(typeText);
  } else {
    // Checked as a type text of the model: the units of the types it names join the uses clause.
    field->SetTypeText(ToDelphiText(CheckTypeText(*this, typePart, false)));
  }
}

void TAssociationSymbol::CommentOutDelphiItem() {
  if (delphi::TDelphiValueName* field = GetValueName()) field->MarkDeleted();
  ReportCommentedOut();
}

// ---- differs

void TAssociationSymbol::UpdateDiffers() {
  SetDiffers(true);
  const rose::Role role = GetRole();
  delphi::TDelphiValueName* field = GetValueName();
  if (!role || field == nullptr) return;
  bool differs = !core::theDelphiUtilities->SameText(
      field->GetName(),
      Rose().IdentifierFromName(Rose().RoleFieldName(role), AssociationSymbol::DefaultFieldName(role), true));
  if (!differs) differs = role.Documentation() != ToModelText(field->GetDocumentationText());
  TNamespaceSymbol& owner = Namespace();
  if (!differs && owner.HasMemberVisibility()) {
    differs = Rose().GetVisibility(role, role.ExportControl()) != owner.GetMemberVisibility(field);
  }
  delphi::TDelphiType* type = field->GetType();
  const std::string typeText = ToModelText(field->GetTypeText());
  const std::string typePart = Rose().RoleTypeName(role);
  if (!differs && typePart.empty()) {
    auto* array = dynamic_cast<delphi::TDelphiArrayType*>(type);
    if (IsAssociationType(type)) {
      differs = !RoseClassForTypeName(*this, AssociationTypeName(type)).Is(role.GetClass());
    } else if (dynamic_cast<delphi::TDelphiUnknownType*>(type) == nullptr) {
      differs = Rose().SupplierIdentifier(role.GetClass(), role.SupplierName()) != typeText;
    }
    if (!differs) differs = Rose().IsArrayRole(role) != (array != nullptr);
    if (!differs && array != nullptr) {
      differs = !core::theDelphiUtilities->SameText(Rose().ArrayRange(role), array->GetIndexText());
    }
  } else if (!differs) {
    differs = !core::theDelphiUtilities->SameText(typePart, typeText);
  }
  SetDiffers(differs);
}

}  // namespace tw::symbols
