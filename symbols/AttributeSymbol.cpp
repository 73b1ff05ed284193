/*
 * Copies one field's name, documentation, visibility and type between its declaration and a model
 * attribute, in either direction. Creation makes the missing partner with a placeholder type, so
 * the matching update has to run afterwards. The parent namespace symbol supplies the model class,
 * the place for the new field and the visibility, which lets the same code serve classes and
 * units. Text passes through ToModelText or ToDelphiText whenever it crosses sides, and fields of
 * interfaces are refused with an error.
 */
#include "symbols/AttributeSymbol.h"

#include "core/EventLogger.h"
#include "delphi/ClassType.h"
#include "delphi/ValueName.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

// New members are written with this type first and given their real type by the update that
// follows in the same pass.
constexpr char kPlaceholderType[] = "temp";

}  // namespace

const TSymbolClass& TAttributeSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TAttributeSymbol>("TAttributeSymbol", &TSourceSymbol::Class());
  return cls;
}

TSourceSymbol* TAttributeSymbol::CreateAttributeFromRose(const rose::Attribute& attribute, TSourceSymbol& parent,
                                                         TSymbolSet& parentSet) {
  return Class().AddRoseChild(attribute, parent, parentSet, "theAttribute");
}

rose::Attribute TAttributeSymbol::GetRoseAttribute() const { return GetRoseItem().As<rose::Attribute>(); }

// Null means that no declaration is attached yet, which CommentOutDelphiItem accepts. An item of
// another kind is a broken pairing and fails the check instead of passing for a missing field.
delphi::TDelphiValueName* TAttributeSymbol::GetValueName() const {
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  if (item == nullptr) return nullptr;
  auto* name = dynamic_cast<delphi::TDelphiValueName*>(item);
  SymbolCheck(this, name != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiValueName");
  return name;
}

TNamespaceSymbol& TAttributeSymbol::Namespace() const {
  auto* parent = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no namespace symbol");
  return *parent;
}

// The answer comes from the owner's code type, not from the model's stereotype. A class symbol
// without a class type gives false, so the owner's declaration must exist and have its kind set
// before its members are asked.
bool IsInterfaceMember(const TSourceSymbol& member) {
  auto* owner = SymbolAs<TClassSymbol>(member.GetParent());
  if (owner == nullptr) return false;
  delphi::TDelphiClassType* type = owner->GetClassType();
  return type != nullptr && type->IsInterface();
}

// ---- code to model

void TAttributeSymbol::CreateRoseItem() {
  rose::Class memberClass = Namespace().GetRoseMemberClass();
  delphi::TDelphiValueName* name = GetValueName();
  SymbolCheck(this, name != nullptr, "CreateRoseItem: no Delphi item");
  SetRoseItem(memberClass.AddAttribute(ToModelText(name->GetName()), kPlaceholderType, ""));
}

void TAttributeSymbol::UpdateRoseItem() {
  rose::Attribute attribute = GetRoseAttribute();
  delphi::TDelphiValueName* name = GetValueName();
  SymbolCheck(this, name != nullptr, "UpdateRoseItem: no Delphi item");
  // Written without comparing: the model takes the code's text as it stands.
  attribute.SetName(ToModelText(name->GetName()));
  attribute.SetDocumentation(ToModelText(name->GetDocumentationText()));
  rose::theRoseUtilities->SetVisibility(attribute, attribute.ExportControl(), Namespace().GetMemberVisibility(name));
  attribute.SetType(ToModelText(name->GetTypeText()));
  ResolveRoseTypes(*this, name->GetType());
}

void TAttributeSymbol::DeleteRoseItem() { rose::theRoseUtilities->MoveAttribute(GetRoseAttribute()); }

// ---- model to code

void TAttributeSymbol::CreateDelphiItem() {
  // The walk updates only a symbol that got its field, so the attribute leaves the model here: kept,
  // it would stay unwritten and give the same error on every run.
  if (IsInterfaceMember(*this)) {
    core::theEventLog->Error("interfaces cannot have fields: " + Description());
    MarkObsolete();
    return;
  }
  const rose::Attribute attribute = GetRoseAttribute();
  const core::TDelphiVisibility visibility =
      rose::theRoseUtilities->GetVisibility(attribute, attribute.ExportControl());
  SetDelphiItem(Namespace().AddField(ToDelphiText(Name()), kPlaceholderType, visibility));
}

void TAttributeSymbol::UpdateDelphiItem() {
  // Tested here as well as in CreateDelphiItem, because a symbol that already has its field can be
  // updated without having been created in this pass.
  if (IsInterfaceMember(*this)) {
    core::theEventLog->Error("interfaces cannot have fields: " + Description());
    MarkObsolete();
    return;
  }
  const rose::Attribute attribute = GetRoseAttribute();
  delphi::TDelphiValueName* name = GetValueName();
  SymbolCheck(this, name != nullptr, "UpdateDelphiItem: no Delphi item");
  // The symbol's name is used, not the attribute's: an attribute without a name has a symbol
  // called "theAttribute", and its own empty text would leave the field nameless.
  name->SetName(ToDelphiText(Name()));
  name->SetDocumentationText(ToDelphiText(attribute.Documentation()));
  Namespace().SetMemberVisibility(*this, rose::theRoseUtilities->GetVisibility(attribute, attribute.ExportControl()));
  name->SetTypeText(ToDelphiText(CheckTypeText(*this, attribute.Type(), false)));
}

void TAttributeSymbol::CommentOutDelphiItem() {
  delphi::TDelphiValueName* name = GetValueName();
  if (name != nullptr) name->MarkDeleted();
  ReportCommentedOut();
}

// ---- differs

void TAttributeSymbol::UpdateDiffers() {
  // The base comparison goes first and its verdict stands; the tests below only look for further
  // differences.
  TSourceSymbol::UpdateDiffers();
  if (GetDiffers()) return;
  const rose::Attribute attribute = GetRoseAttribute();
  delphi::TDelphiValueName* name = GetValueName();
  TNamespaceSymbol& owner = Namespace();
  // An owner without member visibility skips this test, as a difference there could not be
  // expressed in its code.
  if (owner.HasMemberVisibility() &&
      rose::theRoseUtilities->GetVisibility(attribute, attribute.ExportControl()) != owner.GetMemberVisibility(name)) {
    SetDiffers(true);
    return;
  }
  // The code's type text is converted first, since UpdateRoseItem stores it in the converted form;
  // comparing the raw text could report a difference straight after an update.
  SetDiffers(!core::theDelphiUtilities->SameText(ToModelText(name->GetTypeText()), attribute.Type()));
}

}  // namespace tw::symbols
