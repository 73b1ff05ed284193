// The item editor's Detail pages of class members: operations, properties (operations that stand
// for a Delphi property) and parameters, with the property page's proposals for its accessors.

#include "core/EventLogger.h"
#include "rose/DelphiModelProperties.h"
#include "symbols/PropertySymbol.h"
#include "symbols/SourceSymbol.h"
#include "ui/DelphiEditorFm.h"
#include "ui/DelphiEditorProperties.h"

namespace tw::ui {

namespace props = rose::DelphiModelProperties;

namespace {

rose::TRoseUtilities& U() { return *rose::theRoseUtilities; }

// FillReadWriteCandidates uses this to tell a property from a real method, since the model keeps
// both as operations of the class and only the stereotype separates them.
bool IsPropertyOperation(const rose::Operation& operation) {
  return core::theDelphiUtilities->SameText(operation.Stereotype(), props::kPropertyStereotype);
}

}  // namespace

// ----- operations

void TDelphiEditorFm::LoadOperation() {
  // Fills every box that SaveOperation reads. A box skipped here would keep the text of the item
  // edited before, and saving would write that text into this operation.
  SetEditorCaption("Operation Editor");
  generalTypeLabel->SetCaption("Return Type:");
  const rose::Operation operation = RoseItem.As<rose::Operation>();
  generalNameValue->SetText(operation.Name());
  FillTypeCombo(operation.ReturnType());
  setVisibilityValue(operation.ExportControl());
  generalDocumentationValue->SetText(operation.Documentation());

  // The enum's number is used directly as the combo's index, so the combo must list its entries in
  // the order of the enum. The binding and calling convention boxes below rely on the same match.
  operationKindValue->SetItemIndex(
      static_cast<int>(props::TextToRoutineKind(props::GetToolProperty(operation, props::kOperationKind))));
  operationBindingValue->SetItemIndex(
      static_cast<int>(props::TextToBinding(props::GetToolProperty(operation, props::kOperationBinding))));
  operationAbstractValue->SetChecked(props::TextToBool(props::GetToolProperty(operation, props::kOperationAbstract)));
  operationMessageValue->SetText(props::GetToolProperty(operation, props::kOperationMessage));
  operationCallConValue->SetItemIndex(static_cast<int>(
      props::TextToCallingConvention(props::GetToolProperty(operation, props::kOperationCallingConvention))));
  operationDispidValue->SetText(props::GetToolProperty(operation, props::kDispid));
  operationOverloadValue->SetChecked(props::TextToBool(props::GetToolProperty(operation, props::kOperationOverload)));
  // Called directly so that the Abstract box is enabled or disabled to suit the binding just
  // loaded, without relying on the combo to raise its change event.
  operationBindingValueChange(operationBindingValue);
}

void TDelphiEditorFm::operationBindingValueChange(plat::TObject*) {
  const int binding = operationBindingValue->ItemIndex();
  // Only a virtual or dynamic method can be abstract; disabling keeps the check mark.
  operationAbstractValue->SetEnabled(binding == static_cast<int>(core::TDelphiBinding::Virtual) ||
                                     binding == static_cast<int>(core::TDelphiBinding::Dynamic));
}

// Writes the page back to the model. The name and the documentation, which LoadOperation also
// shows, are not written here.
void TDelphiEditorFm::SaveOperation() {
  rose::Operation operation = RoseItem.As<rose::Operation>();
  operation.SetReturnType(generalTypeValue->Text());
  SaveVisibility(operation, operation.ExportControl());
  // The combo's text is what gets stored; the converter only compares it with the stored text. A
  // text on which the converter throws counts as different and is written as it stands.
  SetChoiceProperty(operation, props::kOperationKind, operationKindValue->Text(), props::TextToRoutineKind);
  SetChoiceProperty(operation, props::kOperationBinding, operationBindingValue->Text(), props::TextToBinding);
  // Written even while the box is disabled, so an operation moved from virtual to another binding
  // keeps its mark and shows it again when it is moved back.
  SetBoolChoice(operation, props::kOperationAbstract, operationAbstractValue->Checked());
  props::SetToolProperty(operation, props::kOperationMessage, operationMessageValue->Text());
  SetChoiceProperty(operation, props::kOperationCallingConvention, operationCallConValue->Text(),
                    props::TextToCallingConvention);
  props::SetToolProperty(operation, props::kDispid, operationDispidValue->Text());
  SetBoolChoice(operation, props::kOperationOverload, operationOverloadValue->Checked());
  // Comes after the last write so that the refresh sees the finished operation. The empty item
  // means that there is no child to select.
  Refresh(RoseItem, rose::Item());
}

// ----- properties

void TDelphiEditorFm::LoadProperty() {
  // A property is kept in the model as an operation: its type is the operation's return type, and
  // the index parameters of an array property are the operation's parameters.
  SetEditorCaption("Property Editor");
  const rose::Operation property = RoseItem.As<rose::Operation>();
  generalNameValue->SetText(property.Name());
  FillTypeCombo(property.ReturnType());
  setVisibilityValue(property.ExportControl());
  generalDocumentationValue->SetText(property.Documentation());

  // The mark is read for every property, so that none keeps the previous item's; only an array
  // property (one with parameters) can be the default one.
  propertyArrayIsDefault->SetChecked(props::TextToBool(props::GetToolProperty(property, props::kPropertyIsDefaultProperty)));
  propertyArrayIsDefault->SetEnabled(property.Parameters().Count() > 0);
  propertyIndexValue->SetText(props::GetToolProperty(property, props::kPropertyIndex));

  // The candidates come before the texts because filling starts by clearing both lists. Setting
  // the stored names afterwards also shows an accessor that is not among the candidates, such as
  // one whose type does not fit.
  FillReadWriteCandidates();
  propertyReadValue->SetText(props::GetToolProperty(property, props::kPropertyRead));
  propertyWriteValue->SetText(props::GetToolProperty(property, props::kPropertyWrite));
  propertyStoredValue->SetText(props::GetToolProperty(property, props::kPropertyStored));
  FillImplementsCandidates();
  propertyImplementsValue->SetText(props::GetToolProperty(property, props::kPropertyImplements));

  propertyReadOnlyValue->SetChecked(props::TextToBool(props::GetToolProperty(property, props::kPropertyReadOnly)));
  propertyWriteOnlyValue->SetChecked(props::TextToBool(props::GetToolProperty(property, props::kPropertyWriteOnly)));
  propertyDispIdValue->SetText(props::GetToolProperty(property, props::kDispid));

  // Only the Default case below fills this box. Without the reset, a property without a default
  // would hide the previous property's value here, and it would appear as soon as the user chose
  // Default.
  propertyDefaultValue->SetText("");
  // The radio buttons are 0 for none, 1 for nodefault and 2 for default. SaveProperty and
  // propertyDefaultRadioGroupClick use the same numbers, so a change of order must be made in all
  // three places.
  switch (props::TextToPropertyDefault(props::GetToolProperty(property, props::kPropertyDefaultSpecifier))) {
    case core::TDelphiPropertyDefault::None:
      propertyDefaultRadioGroup->SetItemIndex(0);
      propertyDefaultValueLabel->SetVisible(false);
      propertyDefaultValue->SetVisible(false);
      break;
    case core::TDelphiPropertyDefault::Default:
      propertyDefaultRadioGroup->SetItemIndex(2);
      propertyDefaultValueLabel->SetVisible(true);
      propertyDefaultValue->SetVisible(true);
      propertyDefaultValue->SetText(props::GetToolProperty(property, props::kPropertyDefaultValue));
      break;
    case core::TDelphiPropertyDefault::NoDefault:
      propertyDefaultRadioGroup->SetItemIndex(1);
      propertyDefaultValueLabel->SetVisible(false);
      propertyDefaultValue->SetVisible(false);
      break;
  }
}

// Shows the value box only for button 2. The text is not cleared, so a user who leaves Default and
// comes back finds what was typed.
void TDelphiEditorFm::propertyDefaultRadioGroupClick(plat::TObject*) {
  const bool isDefault = propertyDefaultRadioGroup->ItemIndex() == 2;
  propertyDefaultValueLabel->SetVisible(isDefault);
  propertyDefaultValue->SetVisible(isDefault);
  propertyDefaultValue->SetEnabled(isDefault);
}

void TDelphiEditorFm::SaveProperty() {
  rose::Operation property = RoseItem.As<rose::Operation>();
  property.SetReturnType(generalTypeValue->Text());
  SaveVisibility(property, property.ExportControl());
  SetBoolChoice(property, props::kPropertyIsDefaultProperty, propertyArrayIsDefault->Checked());
  props::SetToolProperty(property, props::kPropertyIndex, propertyIndexValue->Text());
  props::SetToolProperty(property, props::kPropertyRead, propertyReadValue->Text());
  props::SetToolProperty(property, props::kPropertyWrite, propertyWriteValue->Text());
  props::SetToolProperty(property, props::kPropertyStored, propertyStoredValue->Text());
  props::SetToolProperty(property, props::kPropertyImplements, propertyImplementsValue->Text());
  SetBoolChoice(property, props::kPropertyReadOnly, propertyReadOnlyValue->Checked());
  SetBoolChoice(property, props::kPropertyWriteOnly, propertyWriteOnlyValue->Checked());
  props::SetToolProperty(property, props::kDispid, propertyDispIdValue->Text());
  // Stays None for button 0 and also when no button is selected.
  core::TDelphiPropertyDefault specifier = core::TDelphiPropertyDefault::None;
  switch (propertyDefaultRadioGroup->ItemIndex()) {
    case 2:
      specifier = core::TDelphiPropertyDefault::Default;
      // The value is written only together with Default. A property holding Default and 5 that is
      // switched to nodefault gets the new specifier but keeps the 5, which LoadProperty does not
      // show until the specifier is Default again.
      props::SetToolProperty(property, props::kPropertyDefaultValue, propertyDefaultValue->Text());
      break;
    case 1: specifier = core::TDelphiPropertyDefault::NoDefault; break;
    default: break;
  }
  // The specifier goes through its text form so that it is compared and stored like the other
  // choices; a stored text that already reads as the same value is left alone.
  SetChoiceProperty(property, props::kPropertyDefaultSpecifier, props::PropertyDefaultToText(specifier),
                    props::TextToPropertyDefault);
  Refresh(RoseItem, rose::Item());
}

// Decides whether a member's type suits the property. The property's symbol judges when there is
// one, and propertyType is then not used; otherwise the two type names are compared without the
// blanks around them, so "Integer " fits "Integer".
bool TDelphiEditorFm::CandidateFits(symbols::TPropertySymbol* property, const std::string& propertyType,
                                    const std::string& candidateType) {
  if (property != nullptr) return property->HasType(candidateType);
  return core::theDelphiUtilities->SameText(core::TrimText(propertyType), core::TrimText(candidateType));
}

// Offers accessors from three sources: attributes and role fields go into both lists, while a
// method goes into one list at most, depending on its kind and parameters.
void TDelphiEditorFm::FillReadWriteCandidates() {
  propertyReadValue->ClearItems();
  propertyWriteValue->ClearItems();
  const rose::Operation property = RoseItem.As<rose::Operation>();
  const std::string propertyType = property.ReturnType();
  const rose::Class owner = property.ParentClass();
  // The lists are already empty at this point, so a property without a class offers nothing rather
  // than the candidates of the item before it.
  if (!owner) return;
  // Looked up once and used for every candidate. The cast gives nullptr both when the project has
  // no symbol for the property and when the symbol is of another kind; either way CandidateFits
  // falls back to comparing names.
  symbols::TPropertySymbol* symbol = dynamic_cast<symbols::TPropertySymbol*>(Links->FindSymbolForRoseItem(property));
  const auto fits = [&](const std::string& type) { return CandidateFits(symbol, propertyType, type); };

  // A field can be read and assigned directly, so one that fits serves as reader and as writer.
  for (const rose::Attribute& attribute : owner.Attributes()) {
    if (fits(attribute.Type())) {
      propertyReadValue->AddItem(attribute.Name());
      propertyWriteValue->AddItem(attribute.Name());
    }
  }
  for (const rose::Association& association : owner.GetAssociations()) {
    // The role at the far end from the owner describes the field that the owner holds; an
    // association that yields no such role is skipped.
    const rose::Role role = association.GetOtherRole(owner);
    if (!role) continue;
    const rose::Class roleClass = role.GetClass();
    // A role without a class is not dropped for that reason alone: its supplier text is passed
    // along here and may supply the type name below.
    if (!U().SupplierExists(roleClass, role.SupplierName())) continue;
    // The type a field of the role holds: its class's name, or the last part of the supplier text.
    std::string typeText;
    symbols::TSourceSymbol* classSymbol = roleClass ? Links->FindSymbolForRoseItem(roleClass) : nullptr;
    if (classSymbol != nullptr) {
      typeText = classSymbol->GetQualifiedNameText();
    } else {
      typeText = roleClass ? roleClass.Name() : U().LastNameComponent(role.SupplierName());
    }
    if (fits(typeText)) {
      // The type test used the role's class, but the accessor must name the field, so the name
      // comes from RoleFieldName.
      const std::string field = U().RoleFieldName(role);
      propertyReadValue->AddItem(field);
      propertyWriteValue->AddItem(field);
    }
  }
  for (const rose::Operation& method : owner.Operations()) {
    // Without this the class's properties, including the one being edited, could be offered as
    // accessors.
    if (IsPropertyOperation(method)) continue;
    const rose::Collection<rose::Parameter> parameters = method.Parameters();
    // The count is tested first in both conditions below, so GetAt(1), the first entry of a
    // collection counted from 1, is reached only when there is exactly one parameter.
    const int count = parameters.Count();
    const core::TDelphiRoutineKind kind = U().OperationRoutineKind(method);
    // For a property of type Integer, a function GetSize: Integer goes to the read list and a
    // procedure SetSize(Value: Integer) to the write list. A function with a parameter or a
    // procedure with two goes to neither, so the accessors of an array property are not proposed.
    if (count == 0 && kind == core::TDelphiRoutineKind::Function && fits(method.ReturnType())) {
      propertyReadValue->AddItem(method.Name());
    } else if (count == 1 && kind == core::TDelphiRoutineKind::Procedure &&
               fits(parameters.GetAt(1).Type())) {
      propertyWriteValue->AddItem(method.Name());
    }
  }
}

// Proposes the owner's superclasses that are interfaces, by name. The property's own type plays no
// part in the choice, and the list is emptied first so that a property without a class shows no
// old entries.
void TDelphiEditorFm::FillImplementsCandidates() {
  propertyImplementsValue->ClearItems();
  const rose::Class owner = RoseItem.As<rose::Operation>().ParentClass();
  if (!owner) return;
  for (const rose::Class& ancestor : owner.GetSuperclasses()) {
    if (U().IsInterfaceClass(ancestor)) propertyImplementsValue->AddItem(ancestor.Name());
  }
}

// ----- parameters

void TDelphiEditorFm::LoadParameter() {
  SetEditorCaption("Parameter Editor");
  const rose::Parameter parameter = RoseItem.As<rose::Parameter>();
  generalNameValue->SetText(parameter.Name());
  FillTypeCombo(parameter.Type());
  generalDocumentationValue->SetText(parameter.Documentation());
  // A parameter has no visibility of its own, and SaveParameter accordingly writes none.
  ShowVisibilityBox(false);
  parameterDefaultValue->SetText(parameter.InitValue());
  // None stands for a parameter without a modifier, passed by value; the other three match
  // Delphi's const, var and out. SaveParameter turns the checked button back into the mode.
  switch (props::TextToParameterMode(props::GetToolProperty(parameter, props::kMode))) {
    case rose::TDelphiParameterMode::None: parameterNoneValue->SetChecked(true); break;
    case rose::TDelphiParameterMode::Const: parameterConstValue->SetChecked(true); break;
    case rose::TDelphiParameterMode::Var: parameterVarValue->SetChecked(true); break;
    case rose::TDelphiParameterMode::Out: parameterOutValue->SetChecked(true); break;
  }
}

void TDelphiEditorFm::SaveParameter() {
  rose::Parameter parameter = RoseItem.As<rose::Parameter>();
  parameter.SetType(generalTypeValue->Text());
  // Written as typed, so emptying the box stores an empty initial value.
  parameter.SetInitValue(parameterDefaultValue->Text());
  // The first checked button in the order none, const, var, out; none when none is checked.
  rose::TDelphiParameterMode mode = rose::TDelphiParameterMode::None;
  if (parameterNoneValue->Checked()) {
    mode = rose::TDelphiParameterMode::None;
  } else if (parameterConstValue->Checked()) {
    mode = rose::TDelphiParameterMode::Const;
  } else if (parameterVarValue->Checked()) {
    mode = rose::TDelphiParameterMode::Var;
  } else if (parameterOutValue->Checked()) {
    mode = rose::TDelphiParameterMode::Out;
  }
  SetChoiceProperty(parameter, props::kMode, props::ParameterModeToText(mode), props::TextToParameterMode);
  // The other member pages refresh the edited item itself; here the context is refreshed, with the
  // parameter as the child to select. Without a context the refresh is left out, but the values
  // above are already in the model.
  if (Context) Refresh(Context, RoseItem);
}

}  // namespace tw::ui
