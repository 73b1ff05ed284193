/*
 * Keeps one property declaration and one model operation in step. A symbol starts from either side
 * through the two static factories; the Create methods then make the missing counterpart with
 * little more than a name and a type, and the Update methods fill in the rest. Each Update
 * rewrites name, documentation, visibility, type, parameters and specifiers, and adds the
 * parameter children last, from the side just written. Visibility goes through the parent
 * namespace symbol, and the specifiers through the functions of PropertyAccessClauses.
 */
#include "symbols/PropertySymbol.h"

#include <vector>

#include "core/EventLogger.h"
#include "delphi/ClassType.h"
#include "delphi/Names.h"
#include "delphi/Property.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/ParameterSymbol.h"
#include "symbols/PropertyAccessClauses.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

// New members are written with this type first and given their real type by the update that
// follows in the same pass.
constexpr char kPlaceholderType[] = "temp";

// Unnamed or clashing parameters of the operation get legal names unique among them ("Arg",
// "Arg2", ...), written back to the model where they differ.
void RepairParameterNames(const rose::Operation& operation) {
  // One list serves the whole loop, so that each name can be checked against those given to the
  // parameters before it.
  std::vector<std::string> names;
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  for (int index = 1; index <= parameters.Count(); ++index) {
    const rose::Parameter parameter = parameters.GetAt(index);
    rose::theRoseUtilities->RepairItemName(parameter, rose::theRoseUtilities->ParameterIdentifier(parameter, &names),
                                           parameter);
  }
}

}  // namespace

const TSymbolClass& TPropertySymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TPropertySymbol>("TPropertySymbol", &TSourceSymbol::Class());
  return cls;
}

// Clearing here removes the parameter symbols while their parent is still a complete property
// symbol.
TPropertySymbol::~TPropertySymbol() { Parameters.Clear(); }

TSourceSymbol* TPropertySymbol::CreatePropertyFromRose(const rose::Operation& operation, TSourceSymbol& parent,
                                                       TSymbolSet& parentSet) {
  TSourceSymbol* symbol = Class().AddRoseChild(operation, parent, parentSet, "theProperty");
  // The factory may return no symbol; the operation's parameters are then left as they are in the
  // model.
  if (symbol != nullptr) RepairParameterNames(operation);
  return symbol;
}

TSourceSymbol* TPropertySymbol::CreatePropertyFromDelphi(delphi::TDelphiProperty* property, TSourceSymbol& parent,
                                                         TSymbolSet& parentSet) {
  return Class().AddDelphiChild(property, parent, parentSet);
}

rose::Operation TPropertySymbol::GetRoseOperation() const { return GetRoseItem().As<rose::Operation>(); }

delphi::TDelphiProperty* TPropertySymbol::GetDelphiProperty() const {
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  // No item is a normal state and gives null, for example before CreateDelphiItem has run. An item
  // of another class is an internal error.
  if (item == nullptr) return nullptr;
  auto* property = dynamic_cast<delphi::TDelphiProperty*>(item);
  SymbolCheck(this, property != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiProperty");
  return property;
}

// For callers that cannot go on without a declaration. The operation name passed in appears in the
// error text, which shows the step that was called too early.
delphi::TDelphiProperty& TPropertySymbol::RequireProperty(const char* operation) const {
  delphi::TDelphiProperty* property = GetDelphiProperty();
  SymbolCheck(this, property != nullptr, std::string(operation) + ": no Delphi item");
  return *property;
}

TNamespaceSymbol& TPropertySymbol::Namespace() const {
  auto* parent = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no namespace symbol");
  return *parent;
}

bool TPropertySymbol::HasType(const std::string& typeName) {
  const std::string returnType = GetRoseOperation().ReturnType();
  const auto& text = *core::theDelphiUtilities;
  if (text.SameText(returnType, typeName)) return true;
  // Predefined types are settled by their text alone: "Integer" against "string" is false at once,
  // with no symbol lookup.
  if (text.IsPredefinedType(core::TrimText(returnType)) || text.IsPredefinedType(core::TrimText(typeName))) return false;
  // Each text as the qualified name of the symbol it names, where it names one.
  auto qualified = [&](const std::string& typeText) {
    // The lookup starts from this property, so a short name is resolved as seen from here. If
    // "TFoo" resolves to the symbol "Unit1.TFoo", it matches the text "Unit1.TFoo". A text that
    // names no symbol is compared as it stands.
    const std::unique_ptr<delphi::TDelphiQualifiedName> name =
        delphi::TDelphiQualifiedName::CreateFromText(core::TrimText(typeText));
    TSourceSymbol* symbol = FindQualified(name.get(), TSourceSymbol::Class());
    return symbol != nullptr ? symbol->GetQualifiedNameText() : typeText;
  };
  return text.SameText(qualified(returnType), qualified(typeName));
}

// ---- children

int32_t TPropertySymbol::ChildCount() const { return TSymbolSet::TotalCount({&Parameters}); }

TSourceSymbol* TPropertySymbol::ChildAt(int32_t index) const { return TSymbolSet::GetNthItem(index, {&Parameters}); }

void TPropertySymbol::ClearChildren() { Parameters.Clear(); }

void TPropertySymbol::AddRoseChildren() {
  TParameterSymbol::ParametersFromRose(*this, Parameters, GetRoseOperation());
}

void TPropertySymbol::AddDelphiChildren() {
  delphi::TDelphiProperty* property = GetDelphiProperty();
  // A symbol known only from the model has no declaration yet and gets no children from this side.
  if (property == nullptr) return;
  TParameterSymbol::ParametersFromDelphi(*this, Parameters, property->ParametersField());
}

// ---- code to model

void TPropertySymbol::CreateRoseItem() {
  delphi::TDelphiProperty& property = RequireProperty("CreateRoseItem");
  // The operation goes into the class that the parent names for its members. Only name, type and
  // stereotype are set here; UpdateRoseItem supplies the rest.
  rose::Operation operation = Namespace().GetRoseMemberClass().AddOperation(ToModelText(property.GetName()),
                                                                           ToModelText(property.GetTypeName()));
  SetRoseItem(operation);
  // The stereotype is what marks the operation as a property rather than a method.
  operation.SetStereotype(rose::DelphiModelProperties::kPropertyStereotype);
}

void TPropertySymbol::UpdateRoseItem() {
  rose::Operation operation = GetRoseOperation();
  delphi::TDelphiProperty& property = RequireProperty("UpdateRoseItem");
  // Written without comparing: the model takes the code's text as it stands.
  operation.SetName(ToModelText(property.GetName()));
  operation.SetDocumentation(ToModelText(property.GetDocumentationText()));
  rose::theRoseUtilities->SetVisibility(operation, operation.ExportControl(),
                                        Namespace().GetMemberVisibility(&property));
  operation.SetReturnType(ToModelText(property.GetTypeName()));
  TParameterSymbol::UpdateRoseParameters(*this, property.ParametersField(), operation);
  PropertySymbol::WritePropertySpecifiers(*this, operation, property);
  // Comes after UpdateRoseParameters, because the children are built from the operation's
  // parameters, which that call has just brought in line with the code.
  AddRoseChildren();
}

void TPropertySymbol::DeleteRoseItem() { rose::theRoseUtilities->MoveOperation(GetRoseOperation()); }

// ---- model to code

void TPropertySymbol::CreateDelphiItem() {
  // A parent that is no class symbol, or a class symbol without a class type, ends in a logged
  // error instead of an exception. The symbol then stays without a Delphi item, and
  // UpdateDelphiItem must not be run on it, since RequireProperty would fail.
  auto* owner = SymbolAs<TClassSymbol>(GetParent());
  delphi::TDelphiClassType* type = owner != nullptr ? owner->GetClassType() : nullptr;
  if (type == nullptr) {
    core::theEventLog->Error("Properties can only be defined in a class: " + Description());
    return;
  }
  const rose::Operation operation = GetRoseOperation();
  const core::TDelphiVisibility visibility =
      rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl());
  // The placeholder only makes the new declaration complete; SetTypeName in UpdateDelphiItem puts
  // the operation's return type in its place.
  SetDelphiItem(type->AddProperty(ToDelphiText(Name()), kPlaceholderType, visibility));
}

void TPropertySymbol::UpdateDelphiItem() {
  const rose::Operation operation = GetRoseOperation();
  delphi::TDelphiProperty& property = RequireProperty("UpdateDelphiItem");
  property.SetName(ToDelphiText(Name()));
  property.SetDocumentationText(ToDelphiText(operation.Documentation()));
  // The parent is asked to set the visibility, since the property's place in the class type
  // decides it, not the property's own text.
  Namespace().SetMemberVisibility(*this, rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl()));
  property.SetTypeName(ToDelphiText(CheckTypeText(*this, operation.ReturnType(), true)));
  TParameterSymbol::UpdateDelphiParameters(*this, operation, property.GetParameters(),
                                           ParameterFlags::ForPropertyIndex());
  PropertySymbol::ReadPropertySpecifiers(*this, operation, property);
  // Comes last so that the parameter symbols are built from the rewritten parameter list and not
  // from the one it replaced.
  AddDelphiChildren();
}

// ---- differs

void TPropertySymbol::UpdateDiffers() {
  TSourceSymbol::UpdateDiffers();
  // The tests stop at the first difference. Past this point both sides are expected to exist, and
  // RequireProperty fails without a declaration.
  if (GetDiffers()) return;
  const rose::Operation operation = GetRoseOperation();
  delphi::TDelphiProperty& property = RequireProperty("UpdateDiffers");
  if (rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl()) !=
      Namespace().GetMemberVisibility(&property)) {
    SetDiffers(true);
    return;
  }
  // The code's type is converted to model text before the comparison, the same conversion that
  // UpdateRoseItem uses, so a type just written compares as equal.
  if (!core::theDelphiUtilities->SameText(ToModelText(property.GetTypeName()), operation.ReturnType())) {
    SetDiffers(true);
    return;
  }
  // Only the number of parameters counts here: «Items[Index: Integer]» against an operation with
  // two parameters gives 1 and 2, hence a difference.
  SetDiffers(operation.Parameters().Count() != property.GetParameters().GetParameterCount());
}

}  // namespace tw::symbols
