#pragma once
// The item editor: a window in which the user edits the Delphi-relevant properties of one model
// item: name, documentation, type and visibility on the General page, the "Delphi" model properties
// of its kind on a Detail page, and a read-only code preview. It edits the model only, never the
// source; every save ends with the main window's refresh of the item's symbol.
//
// The editor never works on no item: opening an item whose context is gone shows nothing, Apply
// without an item writes nothing, and a loader that fails drops the item and hides the window. It
// also stays out of a running long operation: while one runs, Apply and OK do nothing and the
// preview keeps that operation's log.

#include <memory>
#include <string>

#include "core/DelphiUtilities.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/RadioButtons.h"
#include "rose/RoseItems.h"
#include "rose/RoseUtilities.h"
#include "ui/DelphiEditorLinks.h"

namespace tw::symbols {
class TPropertySymbol;
}

namespace tw::ui {

// The kinds of editor page, named by their tab captions ("EditorTabKinds").
enum class TEditorTabKind { General, Detail, CodePreview };
core::TWordTable EditorTabKinds();

class TDelphiEditorFm : public plat::TForm {
 public:
  // Lays the window out and runs OnCreate; the window is made hidden.
  TDelphiEditorFm();
  ~TDelphiEditorFm() override;

  // ----- frame
  plat::TPageControl* PageControl;
  plat::TButton* ApplyButton;
  plat::TButton* OKButton;
  plat::TButton* CancelButton;
  plat::TOpenDialog* SourceFileBrowseDialog;

  plat::TTabSheet* GeneralSheet;
  plat::TTabSheet* DetailRoleSheet;
  plat::TTabSheet* DetailParameterSheet;
  plat::TTabSheet* DetailOperationSheet;
  plat::TTabSheet* DetailPropertySheet;
  plat::TTabSheet* DetailModuleSheet;
  plat::TTabSheet* CodePreviewSheet;

  // ----- General page
  plat::TLabel* generalNameLabel;
  plat::TEdit* generalNameValue;
  plat::TLabel* generalTypeLabel;
  plat::TComboBox* generalTypeValue;
  plat::TLabel* generalClassKindLabel;
  plat::TComboBox* generalClassKindValue;
  plat::TGroupBox* generalVisibilityBox;
  plat::TRadioButton* generalPublicVisibility;
  plat::TRadioButton* generalProtectedVisibility;
  plat::TRadioButton* generalPrivateVisibility;
  plat::TRadioButton* generalPublishedVisibility;
  plat::TLabel* generalDocumentationLabel;
  plat::TMemo* generalDocumentationValue;

  // ----- Code Preview page
  plat::TLabel* CodePreviewWarningLabel;
  plat::TMemo* CodePreviewField;

  // ----- operation page
  plat::TLabel* operationKindLabel;
  plat::TComboBox* operationKindValue;
  plat::TGroupBox* operationModifiersGroupBox;
  plat::TLabel* operationBindingLabel;
  plat::TComboBox* operationBindingValue;
  plat::TLabel* operationMessageLabel;
  plat::TEdit* operationMessageValue;
  plat::TLabel* operationCallConLabel;
  plat::TComboBox* operationCallConValue;
  plat::TCheckBox* operationOverloadValue;
  plat::TLabel* operationDispIdLabel;
  plat::TEdit* operationDispidValue;
  plat::TCheckBox* operationAbstractValue;

  // ----- property page
  plat::TGroupBox* propertySpecifiersGroupBox;
  plat::TCheckBox* propertyArrayIsDefault;
  plat::TLabel* propertyIndexLabel;
  plat::TEdit* propertyIndexValue;
  plat::TLabel* propertyReadLabel;
  plat::TComboBox* propertyReadValue;
  plat::TLabel* propertyWriteLabel;
  plat::TComboBox* propertyWriteValue;
  plat::TLabel* propertyStoredLabel;
  plat::TComboBox* propertyStoredValue;
  plat::TLabel* propertyImplementsLabel;
  plat::TComboBox* propertyImplementsValue;
  plat::TRadioGroup* propertyDefaultRadioGroup;
  plat::TLabel* propertyDefaultValueLabel;
  plat::TEdit* propertyDefaultValue;
  plat::TGroupBox* propertyDispatchGroupBox;
  plat::TCheckBox* propertyReadOnlyValue;
  plat::TCheckBox* propertyWriteOnlyValue;
  plat::TLabel* propertyDispIdLabel;
  plat::TEdit* propertyDispIdValue;

  // ----- parameter page
  plat::TLabel* parameterDefaultValueLabel;
  plat::TEdit* parameterDefaultValue;
  plat::TGroupBox* parameterModeGroup;
  plat::TRadioButton* parameterNoneValue;
  plat::TRadioButton* parameterConstValue;
  plat::TRadioButton* parameterVarValue;
  plat::TRadioButton* parameterOutValue;

  // ----- module page
  plat::TLabel* moduleKindLabel;
  plat::TComboBox* moduleComponentKindValue;
  plat::TLabel* moduleSourceFileLabel;
  plat::TEdit* moduleSourceFileValue;
  plat::TButton* moduleSourceFileBrowse;

  // ----- role page
  plat::TLabel* roleSupplierUnitLabel;
  plat::TComboBox* roleSupplierUnitValue;
  plat::TLabel* roleSupplierClassLabel;
  plat::TComboBox* roleSupplierClassValue;
  plat::TLabel* roleCardinalityLabel;
  plat::TComboBox* roleCardinalityValue;

  // ----- fields
  rose::Item RoseItem;
  rose::Item Context;
  rose::TRoseItemKind Kind = rose::TRoseItemKind::Unknown;
  rose::Category SupplierCategory;
  std::string ItemName;

  // Not owned; the editor's own links unless a test puts others in their place. Never nullptr.
  TDelphiEditorLinks* Links = nullptr;

  // ----- operations

  // Loads the item into the window and shows it; a dead item is ignored, an item that cannot be
  // edited logs an error. A loader's failure drops the item, hides the window and passes on.
  void EditItem(const rose::Item& item, const rose::Item& context);
  // Takes the item's kind; no item is held for an unknown kind or a dead context.
  void SetItem(const rose::Item& item, const rose::Item& context);
  // Writes the window back into the item and refreshes its symbol.
  void ApplyChanges();
  void setVisibilityValue(const rose::RichType& exportControl);
  void SaveVisibility(const rose::Item& item, const rose::RichType& exportControl);
  void ShowVisibilityBox(bool show);
  // The 32 predefined type names, then the text when none of them equals it without case; the
  // edit keeps the text's own spelling.
  void FillTypeCombo(const std::string& typeText);
  void RefreshPreview();

  // Property page.
  void FillReadWriteCandidates();
  void FillImplementsCandidates();
  // Role page.
  void FillSupplierCategories();
  rose::Category FindSupplierCategory(const std::string& name) const;
  void SetSupplierCategory(const rose::Category& category);
  rose::Class FindSupplierClass(const std::string& name) const;

  // ----- handlers
  void OnCreate(plat::TObject* Sender);
  // Takes the item again, so that an item deleted meanwhile is dropped; an item whose kind changed
  // meanwhile is loaded again.
  void OnActivate(plat::TObject* Sender);
  void OnClose(plat::TObject* Sender, plat::TCloseAction& Action);
  void OnCanResize(plat::TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
  bool CanResize(int& newWidth, int& newHeight) override;
  void PageControlChange(plat::TObject* Sender);
  void ApplyButtonClick(plat::TObject* Sender);
  void OKButtonClick(plat::TObject* Sender);
  void CancelButtonClick(plat::TObject* Sender);
  void operationBindingValueChange(plat::TObject* Sender);
  void propertyDefaultRadioGroupClick(plat::TObject* Sender);
  void moduleSourceFileBrowseClick(plat::TObject* Sender);
  void roleSupplierUnitValueChange(plat::TObject* Sender);

 private:
  std::unique_ptr<TDelphiEditorLinks> ownLinks_ = std::make_unique<TDelphiEditorLinks>();

  void CreateControls();
  void CreateGeneralPage();
  void CreateCodePreviewPage();
  void CreateOperationPage();
  void CreatePropertyPage();
  void CreateParameterPage();
  void CreateModulePage();
  void CreateRolePage();

  // The page choice: keeps the active tab kind while the window is visible.
  void ChoosePages();
  plat::TTabSheet* DetailSheetOf(rose::TRoseItemKind kind) const;
  void RunLoader();
  void RunSaver();
  void DropItem();
  // Apply inside the operation count; false (nothing done) while an operation runs.
  bool ApplyOutsideOperations();
  int OperationCount() const;
  void Refresh(const rose::Item& item, const rose::Item& child);
  void SetEditorCaption(const std::string& text);
  // The documentation to write over the current text: the memo's text, or the current text itself
  // when the memo still shows it unchanged.
  std::string DocumentationToSave(const std::string& current) const;

  void LoadClass();
  void SaveClass();
  void LoadAttribute();
  void SaveAttribute();
  void LoadSubsystem();
  void SaveSubsystem();
  void LoadOperation();
  void SaveOperation();
  void LoadProperty();
  void SaveProperty();
  void LoadParameter();
  void SaveParameter();
  void LoadModule();
  void SaveModule();
  void LoadRole();
  void SaveRole();
  // Whether a field or method of the type may be the property's accessor: by the property's symbol
  // when the open project has one, else by the type names without regard to case.
  static bool CandidateFits(symbols::TPropertySymbol* property, const std::string& propertyType,
                            const std::string& candidateType);
};

// The editor from the add-in's first start to its stop, or nullptr; cleared when it is freed.
extern TDelphiEditorFm* theDelphiEditorFm;

}  // namespace tw::ui
