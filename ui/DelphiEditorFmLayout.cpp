// The item editor's window: its frame, its pages and their controls, as the layout places them.

#include "rose/DelphiModelProperties.h"
#include "ui/DelphiEditorFm.h"

namespace tw::ui {
namespace {

// A control made by the editor (which owns it), named, placed on its parent and given its bounds.
template <class T>
T* Place(plat::TForm& form, plat::TWinControl& parent, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
  // The form keeps ownership, so the returned pointer and the class fields that hold it are plain
  // references and must not be deleted.
  T* control = form.CreateComponent<T>();
  control->SetName(name);
  control->SetParent(&parent);
  // The bounds count from the parent's corner, not the window's: the Public button at 8, 16 in a
  // box at 8, 64 lands at 16, 80 on its page. Moving a group box therefore moves its contents with
  // it.
  control->SetBounds(left, top, width, height);
  // Edits, combo boxes, memos and the page control pass no caption, and theirs is then left
  // untouched rather than set to an empty text.
  if (caption != nullptr) control->SetCaption(caption);
  return control;
}

// A sheet is attached through its page control instead of a parent and bounds of its own choice,
// which is why it does not go through Place. All sheets get the same rectangle: inside the 457 by
// 273 page control it ends at 453 and 269, leaving a margin of 4 at the right and bottom.
plat::TTabSheet* Sheet(plat::TForm& form, plat::TPageControl& pages, const char* name, const char* caption) {
  plat::TTabSheet* sheet = form.CreateComponent<plat::TTabSheet>();
  sheet->SetName(name);
  sheet->SetPageControl(&pages);
  sheet->SetBounds(4, 24, 449, 245);
  sheet->SetCaption(caption);
  return sheet;
}

// Restricts the user to the entries of the list, with no free text. It hands back the same combo
// box so that it can wrap a Place call in one expression. The entries are not added here, so such
// a list has nothing to select until other code fills it.
plat::TComboBox* DropDownList(plat::TComboBox* combo) {
  combo->SetStyle(plat::TComboBoxStyle::csDropDownList);
  return combo;
}

}  // namespace

// Works from the outside in: frame, then sheets, then page contents. The control pointers are
// declared without an initial value, and each page method dereferences its sheet at once, so no
// page method may run before its sheet has been made. No event handler is attached in the layout.
void TDelphiEditorFm::CreateControls() {
  PageControl = Place<plat::TPageControl>(*this, *this, "PageControl", 8, 8, 457, 273);
  // The right edge is at 8 + 457 = 465, the same as that of the Cancel button at 390 + 75. The
  // three buttons are 4 apart and start 7 below the page control, so a change of its size means
  // moving them too.
  ApplyButton = Place<plat::TButton>(*this, *this, "ApplyButton", 232, 288, 75, 25, "&Apply");
  OKButton = Place<plat::TButton>(*this, *this, "OKButton", 311, 288, 75, 25, "&OK");
  CancelButton = Place<plat::TButton>(*this, *this, "CancelButton", 390, 288, 75, 25, "&Cancel");
  // The dialog is not a control on the window: it gets a name, but no parent and no bounds.
  SourceFileBrowseDialog = CreateComponent<plat::TOpenDialog>();
  SourceFileBrowseDialog->SetName("SourceFileBrowseDialog");

  GeneralSheet = Sheet(*this, *PageControl, "GeneralSheet", "General");
  // Five sheets carry the caption "Detail" because each kind of detail has its own controls. The
  // caption names the kind of page and not a particular sheet, so it cannot tell these five apart;
  // use the fields for that. Changing a caption here also touches the naming of the tab kinds.
  DetailRoleSheet = Sheet(*this, *PageControl, "DetailRoleSheet", "Detail");
  DetailParameterSheet = Sheet(*this, *PageControl, "DetailParameterSheet", "Detail");
  DetailOperationSheet = Sheet(*this, *PageControl, "DetailOperationSheet", "Detail");
  DetailPropertySheet = Sheet(*this, *PageControl, "DetailPropertySheet", "Detail");
  DetailModuleSheet = Sheet(*this, *PageControl, "DetailModuleSheet", "Detail");
  CodePreviewSheet = Sheet(*this, *PageControl, "CodePreviewSheet", "Code Preview");
  PageControl->SetActivePage(GeneralSheet);

  // Each page method uses only its own sheet and reads no control of another page, so these calls
  // do not depend on one another.
  CreateGeneralPage();
  CreateCodePreviewPage();
  CreateOperationPage();
  CreatePropertyPage();
  CreateParameterPage();
  CreateModulePage();
  CreateRolePage();
}

void TDelphiEditorFm::CreateGeneralPage() {
  plat::TTabSheet& page = *GeneralSheet;
  // Labels sit 4 lower than the field they belong to, which centres a 13 high label on a 21 high
  // field: (21 - 13) / 2 = 4. The other pages follow the same rule.
  generalNameLabel = Place<plat::TLabel>(*this, page, "generalNameLabel", 8, 12, 31, 13, "Name:");
  generalNameValue = Place<plat::TEdit>(*this, page, "generalNameValue", 88, 8, 345, 21);
  generalTypeLabel = Place<plat::TLabel>(*this, page, "generalTypeLabel", 8, 40, 27, 13, "Type:");
  generalTypeValue = Place<plat::TComboBox>(*this, page, "generalTypeValue", 88, 36, 345, 21);
  // The kind row takes the same place as the type row, with labels at 8, 40 and fields at 88, 36.
  // Only one of the two pairs can sensibly be visible at a time, and the layout hides neither, so
  // that choice belongs to the code that loads an item.
  generalClassKindLabel = Place<plat::TLabel>(*this, page, "generalClassKindLabel", 8, 40, 24, 13, "Kind:");
  generalClassKindValue =
      DropDownList(Place<plat::TComboBox>(*this, page, "generalClassKindValue", 88, 36, 145, 21));
  generalVisibilityBox = Place<plat::TGroupBox>(*this, page, "generalVisibilityBox", 8, 64, 425, 41, "Visibility");
  // The four buttons are placed in the box in steps of 104 (8, 112, 216, 320); the last ends at
  // 410, within the box's width of 425.
  plat::TGroupBox& box = *generalVisibilityBox;
  generalPublicVisibility = Place<plat::TRadioButton>(*this, box, "generalPublicVisibility", 8, 16, 90, 17, "Public");
  generalProtectedVisibility =
      Place<plat::TRadioButton>(*this, box, "generalProtectedVisibility", 112, 16, 90, 17, "Protected");
  generalPrivateVisibility =
      Place<plat::TRadioButton>(*this, box, "generalPrivateVisibility", 216, 16, 90, 17, "Private");
  generalPublishedVisibility =
      Place<plat::TRadioButton>(*this, box, "generalPublishedVisibility", 320, 16, 90, 17, "Published");
  generalDocumentationLabel =
      Place<plat::TLabel>(*this, page, "generalDocumentationLabel", 8, 112, 75, 13, "Documentation:");
  generalDocumentationValue = Place<plat::TMemo>(*this, page, "generalDocumentationValue", 8, 128, 425, 105);
  generalDocumentationValue->SetScrollBars(plat::TScrollStyle::ssBoth);
  // Without wrapping, the lines on screen are the lines of the text itself, and long ones are
  // reached with the horizontal scroll bar.
  generalDocumentationValue->SetWordWrap(false);
}

void TDelphiEditorFm::CreateCodePreviewPage() {
  plat::TTabSheet& page = *CodePreviewSheet;
  CodePreviewWarningLabel =
      Place<plat::TLabel>(*this, page, "CodePreviewWarningLabel", 8, 8, 425, 13,
                          "Note: This is the view of the Rose model object, not necessarily the actual Delphi code.");
  CodePreviewField = Place<plat::TMemo>(*this, page, "CodePreviewField", 8, 28, 425, 205);
  // The preview is produced from the model and has no way back into it, so typing here would have
  // no effect on the item.
  CodePreviewField->SetReadOnly(true);
  CodePreviewField->SetScrollBars(plat::TScrollStyle::ssBoth);
  CodePreviewField->SetWordWrap(false);
}

void TDelphiEditorFm::CreateOperationPage() {
  plat::TTabSheet& page = *DetailOperationSheet;
  operationKindLabel = Place<plat::TLabel>(*this, page, "operationKindLabel", 8, 12, 75, 13, "Operation Kind:");
  operationKindValue = DropDownList(Place<plat::TComboBox>(*this, page, "operationKindValue", 104, 8, 145, 21));
  operationModifiersGroupBox =
      Place<plat::TGroupBox>(*this, page, "operationModifiersGroupBox", 8, 40, 425, 193, "Operation Modifiers");
  // The rows are 32 apart, with fields at 20, 52, 84 and 116. The check boxes in the right column
  // are 17 high and sit 2 lower than the field of their row, at 22 and 54, to be centred on it.
  plat::TGroupBox& box = *operationModifiersGroupBox;
  operationBindingLabel = Place<plat::TLabel>(*this, box, "operationBindingLabel", 8, 24, 35, 13, "Binding");
  operationBindingValue = DropDownList(Place<plat::TComboBox>(*this, box, "operationBindingValue", 120, 20, 145, 21));
  operationMessageLabel = Place<plat::TLabel>(*this, box, "operationMessageLabel", 8, 56, 43, 13, "Message");
  operationMessageValue = Place<plat::TEdit>(*this, box, "operationMessageValue", 120, 52, 145, 21);
  operationCallConLabel =
      Place<plat::TLabel>(*this, box, "operationCallConLabel", 8, 88, 91, 13, "Calling Convention");
  operationCallConValue = DropDownList(Place<plat::TComboBox>(*this, box, "operationCallConValue", 120, 84, 145, 21));
  operationOverloadValue = Place<plat::TCheckBox>(*this, box, "operationOverloadValue", 288, 22, 97, 17, "Overload");
  operationDispIdLabel = Place<plat::TLabel>(*this, box, "operationDispIdLabel", 8, 120, 32, 13, "Dispid");
  operationDispidValue = Place<plat::TEdit>(*this, box, "operationDispidValue", 120, 116, 145, 21);
  operationAbstractValue = Place<plat::TCheckBox>(*this, box, "operationAbstractValue", 288, 54, 97, 17, "Abstract");
  // Delphi accepts abstract only on a virtual or dynamic method, and no binding is selected yet
  // when the window is built.
  operationAbstractValue->SetEnabled(false);
}

void TDelphiEditorFm::CreatePropertyPage() {
  plat::TTabSheet& page = *DetailPropertySheet;
  propertySpecifiersGroupBox =
      Place<plat::TGroupBox>(*this, page, "propertySpecifiersGroupBox", 8, 4, 289, 233, "Property Specifiers");
  plat::TGroupBox& specifiers = *propertySpecifiersGroupBox;
  // This is Delphi's default directive for an array property, which lets the property name be left
  // out when indexing. It is unrelated to the default value specifier chosen in the radio group
  // further down.
  propertyArrayIsDefault =
      Place<plat::TCheckBox>(*this, specifiers, "propertyArrayIsDefault", 8, 16, 121, 17, "Array Is Default");
  propertyIndexLabel = Place<plat::TLabel>(*this, specifiers, "propertyIndexLabel", 8, 44, 26, 13, "Index");
  propertyIndexValue = Place<plat::TEdit>(*this, specifiers, "propertyIndexValue", 88, 40, 193, 21);
  propertyReadLabel = Place<plat::TLabel>(*this, specifiers, "propertyReadLabel", 8, 68, 26, 13, "Read");
  // The read, write and implements boxes start without entries, since their candidates depend on
  // the property being edited.
  propertyReadValue = Place<plat::TComboBox>(*this, specifiers, "propertyReadValue", 88, 64, 193, 21);
  propertyWriteLabel = Place<plat::TLabel>(*this, specifiers, "propertyWriteLabel", 8, 92, 25, 13, "Write");
  propertyWriteValue = Place<plat::TComboBox>(*this, specifiers, "propertyWriteValue", 88, 88, 193, 21);
  propertyStoredLabel = Place<plat::TLabel>(*this, specifiers, "propertyStoredLabel", 8, 116, 31, 13, "Stored");
  propertyStoredValue = Place<plat::TComboBox>(*this, specifiers, "propertyStoredValue", 88, 112, 193, 21);
  // True and False are the same for every property, so they can be added once here. Delphi also
  // accepts a field or method name after stored, which is why this box is not made a list-only
  // one.
  propertyStoredValue->AddItem("True");
  propertyStoredValue->AddItem("False");
  propertyImplementsLabel =
      Place<plat::TLabel>(*this, specifiers, "propertyImplementsLabel", 8, 140, 53, 13, "Implements");
  propertyImplementsValue = Place<plat::TComboBox>(*this, specifiers, "propertyImplementsValue", 88, 136, 193, 21);
  propertyDefaultRadioGroup =
      Place<plat::TRadioGroup>(*this, specifiers, "propertyDefaultRadioGroup", 8, 160, 273, 37, "Default Specifier");
  // Three columns for three entries keep the group on a single row, which its height of 37 relies
  // on. A fourth entry would need another column or more height.
  propertyDefaultRadioGroup->SetColumns(3);
  // The order fixes the item indexes: none is 0, nodefault is 1 and default is 2. Code that works
  // with the index depends on it.
  propertyDefaultRadioGroup->AddItem("none");
  propertyDefaultRadioGroup->AddItem("nodefault");
  propertyDefaultRadioGroup->AddItem("default");
  propertyDefaultValueLabel =
      Place<plat::TLabel>(*this, specifiers, "propertyDefaultValueLabel", 8, 208, 67, 13, "Default Value:");
  // A default value has meaning only with the third choice, "default", so its label and edit both
  // start hidden. They have to be shown and hidden together.
  propertyDefaultValueLabel->SetVisible(false);
  propertyDefaultValue = Place<plat::TEdit>(*this, specifiers, "propertyDefaultValue", 88, 204, 193, 21);
  propertyDefaultValue->SetVisible(false);
  propertyDispatchGroupBox =
      Place<plat::TGroupBox>(*this, page, "propertyDispatchGroupBox", 304, 4, 137, 113, "Dispatch Properties");
  // In Delphi readonly, writeonly and dispid belong to the properties of a dispinterface, which
  // have no read or write accessors; hence a box apart from the ordinary specifiers.
  plat::TGroupBox& dispatch = *propertyDispatchGroupBox;
  propertyReadOnlyValue = Place<plat::TCheckBox>(*this, dispatch, "propertyReadOnlyValue", 8, 20, 97, 17, "readonly");
  propertyWriteOnlyValue =
      Place<plat::TCheckBox>(*this, dispatch, "propertyWriteOnlyValue", 8, 44, 97, 17, "writeonly");
  propertyDispIdLabel = Place<plat::TLabel>(*this, dispatch, "propertyDispIdLabel", 8, 76, 30, 13, "dispid");
  propertyDispIdValue = Place<plat::TEdit>(*this, dispatch, "propertyDispIdValue", 48, 72, 81, 21);
}

void TDelphiEditorFm::CreateParameterPage() {
  plat::TTabSheet& page = *DetailParameterSheet;
  parameterDefaultValueLabel =
      Place<plat::TLabel>(*this, page, "parameterDefaultValueLabel", 8, 12, 67, 13, "Default Value:");
  parameterDefaultValue = Place<plat::TEdit>(*this, page, "parameterDefaultValue", 88, 8, 345, 21);
  parameterModeGroup = Place<plat::TGroupBox>(*this, page, "parameterModeGroup", 8, 40, 425, 41, "Parameter Mode");
  plat::TGroupBox& box = *parameterModeGroup;
  // A parameter without a mode keyword has a button of its own, so that state can be shown and
  // chosen like the other three.
  parameterNoneValue = Place<plat::TRadioButton>(*this, box, "parameterNoneValue", 8, 16, 90, 17, "none");
  parameterConstValue = Place<plat::TRadioButton>(*this, box, "parameterConstValue", 112, 16, 90, 17, "const");
  parameterVarValue = Place<plat::TRadioButton>(*this, box, "parameterVarValue", 216, 16, 90, 17, "var");
  parameterOutValue = Place<plat::TRadioButton>(*this, box, "parameterOutValue", 320, 16, 90, 17, "out");
}

void TDelphiEditorFm::CreateModulePage() {
  plat::TTabSheet& page = *DetailModuleSheet;
  moduleKindLabel = Place<plat::TLabel>(*this, page, "moduleKindLabel", 8, 12, 81, 13, "Component Kind:");
  moduleComponentKindValue =
      DropDownList(Place<plat::TComboBox>(*this, page, "moduleComponentKindValue", 104, 8, 145, 21));
  moduleSourceFileLabel = Place<plat::TLabel>(*this, page, "moduleSourceFileLabel", 8, 44, 37, 13, "Source:");
  moduleSourceFileValue = Place<plat::TEdit>(*this, page, "moduleSourceFileValue", 104, 40, 249, 21);
  // The button is 25 high and the edit 21, so it starts 2 higher, at 38 instead of 40, to share
  // the edit's centre line.
  moduleSourceFileBrowse = Place<plat::TButton>(*this, page, "moduleSourceFileBrowse", 360, 38, 75, 25, "Browse...");
}

void TDelphiEditorFm::CreateRolePage() {
  plat::TTabSheet& page = *DetailRoleSheet;
  roleSupplierUnitLabel =
      Place<plat::TLabel>(*this, page, "roleSupplierUnitLabel", 8, 12, 90, 13, "Supplier Category:");
  roleSupplierUnitValue = Place<plat::TComboBox>(*this, page, "roleSupplierUnitValue", 104, 8, 329, 21);
  roleSupplierClassLabel = Place<plat::TLabel>(*this, page, "roleSupplierClassLabel", 8, 44, 72, 13, "Supplier Class:");
  // The classes on offer depend on the supplier category chosen above, so this box gets no entries
  // here.
  roleSupplierClassValue = Place<plat::TComboBox>(*this, page, "roleSupplierClassValue", 104, 40, 329, 21);
  roleCardinalityLabel = Place<plat::TLabel>(*this, page, "roleCardinalityLabel", 8, 76, 55, 13, "Cardinality:");
  roleCardinalityValue = Place<plat::TComboBox>(*this, page, "roleCardinalityValue", 104, 72, 145, 21);
  // These entries do not depend on the role, so they are added once, with the window. The box is
  // not restricted to them by DropDownList, unlike the kind lists on other pages.
  for (const char* cardinality : {"", "1", "n", "1..n", "0..*"}) roleCardinalityValue->AddItem(cardinality);
}

}  // namespace tw::ui
