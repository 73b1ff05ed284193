/*
 * Edits one model item at a time in a window that is reused from item to item. EditItem takes the
 * item in, resets the pages with ChoosePages and lets the loader for its kind fill them; Apply and
 * OK write the name and documentation and then run the matching saver. Kind, RoseItem and Context
 * are shared by these steps, and an empty RoseItem means there is nothing to edit. Links supplies
 * the preview, the refresh of the trees and the count of running operations, which blocks applying
 * while it is above zero.
 */
#include "ui/DelphiEditorFm.h"

#include <array>
#include <string_view>

#include "core/EventLogger.h"
#include "platform/text/LineBreaks.h"
#include "rose/DelphiModelProperties.h"
#include "rose/TypeKinds.h"
#include "ui/DelphiEditorProperties.h"
#include "ui/StartedState.h"

namespace tw::ui {

namespace props = rose::DelphiModelProperties;
using rose::TRoseItemKind;

TDelphiEditorFm* theDelphiEditorFm = nullptr;

namespace {

// The order must follow TEditorTabKind and the words must equal the tabs' captions: ChoosePages
// looks up the active tab's caption here and casts the index found to the enum.
constexpr std::array<std::string_view, 3> kEditorTabKinds = {"General", "Detail", "Code Preview"};

rose::TRoseUtilities& U() { return *rose::theRoseUtilities; }

// Enters one long operation for its lifetime.
class TEditorOperation {
 public:
  // Ending the operation in the destructor keeps begin and end paired even when a saver throws.
  // Copying is barred because a copy would end the same operation twice.
  explicit TEditorOperation(TDelphiEditorLinks* links) : links_(links) { links_->BeginOperation(); }
  ~TEditorOperation() { links_->EndOperation(); }
  TEditorOperation(const TEditorOperation&) = delete;
  TEditorOperation& operator=(const TEditorOperation&) = delete;

 private:
  TDelphiEditorLinks* links_;
};

// A text as a memo shows it: its lines joined by line feeds.
std::string MemoForm(const std::string& text) {
  std::string out;
  const std::vector<std::string> lines = plat::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The feed goes between lines and not after the last one: two lines get one feed, a single
    // line gets none.
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

void FillList(plat::TComboBox& combo, core::TWordTable words) {
  combo.ClearItems();
  for (std::string_view word : words) combo.AddItem(std::string(word));
}

}  // namespace

core::TWordTable EditorTabKinds() { return kEditorTabKinds; }

TDelphiEditorFm::TDelphiEditorFm() {
  SetName("DelphiEditorFm");
  SetBounds(0, 0, 482, 350);
  SetPosition(plat::TPosition::poScreenCenter);
  SetAutoScroll(false);
  Links = ownLinks_.get();
  CreateControls();

  // The form's own events and this window's handlers share names: bind through the base class.
  TCustomForm::OnActivate = [this](plat::TObject* sender) { OnActivate(sender); };
  TCustomForm::OnClose = [this](plat::TObject* sender, plat::TCloseAction& action) { OnClose(sender, action); };
  TCustomForm::OnCanResize = [this](plat::TObject* sender, int& width, int& height, bool& resize) {
    OnCanResize(sender, width, height, resize);
  };
  PageControl->OnChange = [this](plat::TObject* sender) { PageControlChange(sender); };
  ApplyButton->OnClick = [this](plat::TObject* sender) { ApplyButtonClick(sender); };
  OKButton->OnClick = [this](plat::TObject* sender) { OKButtonClick(sender); };
  CancelButton->OnClick = [this](plat::TObject* sender) { CancelButtonClick(sender); };
  operationBindingValue->OnChange = [this](plat::TObject* sender) { operationBindingValueChange(sender); };
  propertyDefaultRadioGroup->OnClick = [this](plat::TObject* sender) { propertyDefaultRadioGroupClick(sender); };
  moduleSourceFileBrowse->OnClick = [this](plat::TObject* sender) { moduleSourceFileBrowseClick(sender); };
  roleSupplierUnitValue->OnChange = [this](plat::TObject* sender) { roleSupplierUnitValueChange(sender); };

  OnCreate(this);
}

TDelphiEditorFm::~TDelphiEditorFm() {
  // Clears the global only if it names this window, so destroying another instance leaves the
  // current one reachable.
  if (theDelphiEditorFm == this) theDelphiEditorFm = nullptr;
}

void TDelphiEditorFm::OnCreate(plat::TObject*) {
  // The words keep the order of their table, because LoadClass selects the class kind by using its
  // enum value as the list index.
  FillList(*generalClassKindValue, core::TDelphiUtilities::ClassKindNames());
  FillList(*operationKindValue, core::TDelphiUtilities::RoutineKindNames());
  FillList(*operationBindingValue, core::TDelphiUtilities::BindingNames());
  FillList(*operationCallConValue, core::TDelphiUtilities::CallingConventionNames());
  FillList(*moduleComponentKindValue, core::TDelphiUtilities::UnitKindNames());
}

// ----- the item held

void TDelphiEditorFm::SetItem(const rose::Item& item, const rose::Item& context) {
  Kind = U().ItemKind(item);
  // An empty context is accepted, a dead one is not. In that case the item is dropped but Kind
  // keeps its value, which is how EditItem tells a lost context, where it just hides, from a
  // deleted item, where it also logs an error.
  if (Kind == TRoseItemKind::Unknown || (context && U().IsDeadItem(context))) {
    RoseItem = rose::Item();
    Context = rose::Item();
  } else {
    RoseItem = item;
    Context = context;
  }
}

// Goes further than SetItem by also clearing Kind and the supplier category, so nothing of a
// refused or half-loaded item can be applied later.
void TDelphiEditorFm::DropItem() {
  RoseItem = rose::Item();
  Context = rose::Item();
  SupplierCategory = rose::Category();
  Kind = TRoseItemKind::Unknown;
}

void TDelphiEditorFm::EditItem(const rose::Item& item, const rose::Item& context) {
  // Returns before anything is changed: the window stays as it was, with the item it already held.
  if (!U().IsLiveItem(item)) return;
  SetItem(item, context);
  if (Kind == TRoseItemKind::Unknown) {
    Hide();
    core::theEventLog->Error("The rose item has been deleted");
    return;
  }
  if (!RoseItem) {
    // The context is gone: the item cannot be edited where it was asked for.
    Hide();
    return;
  }
  if (Kind == TRoseItemKind::Category || Kind == TRoseItemKind::Enum) {
    // The name is read before the item is dropped, and the window is hidden before the error is
    // logged, because the log may throw and skip whatever follows.
    const std::string className = item.IdentifyClass();
    DropItem();
    Hide();
    core::theEventLog->Error("Cannot edit " + className + " rose objects");
    return;
  }
  // Loading happens before the window is shown. If a loader throws, the window is emptied and
  // hidden and the exception goes on to the caller, so a partly filled page is not left open for
  // applying.
  try {
    ItemName = RoseItem.Name();
    ChoosePages();
    RunLoader();
  } catch (...) {
    DropItem();
    Hide();
    throw;
  }
  Show();
}

plat::TTabSheet* TDelphiEditorFm::DetailSheetOf(TRoseItemKind kind) const {
  switch (kind) {
    case TRoseItemKind::Operation: return DetailOperationSheet;
    case TRoseItemKind::Property: return DetailPropertySheet;
    case TRoseItemKind::Parameter: return DetailParameterSheet;
    case TRoseItemKind::Module: return DetailModuleSheet;
    case TRoseItemKind::Role: return DetailRoleSheet;
    // Classes, attributes, enum values and subsystems have no Detail page; ChoosePages takes null
    // to mean that.
    default: return nullptr;
  }
}

void TDelphiEditorFm::ChoosePages() {
  // The tab is carried over only from a window that is already visible. With Detail open, going
  // from an operation to a property stays on Detail, while going to a class falls back to General.
  TEditorTabKind keep = TEditorTabKind::General;
  if (Visible() && PageControl->ActivePage() != nullptr) {
    keep = static_cast<TEditorTabKind>(core::theDelphiUtilities->LookupName(
        PageControl->ActivePage()->Caption(), "editor tab kind", kEditorTabKinds, 0, 2));
  }

  // The window still shows the previous item's arrangement, so the common defaults are restored
  // first. The loaders then change just what their kind needs; LoadClass, for one, hides the type
  // box again.
  generalTypeLabel->SetVisible(true);
  generalTypeLabel->SetCaption("Type:");
  generalTypeValue->SetVisible(true);
  ShowVisibilityBox(true);
  generalClassKindLabel->SetVisible(false);
  generalClassKindValue->SetVisible(false);
  CodePreviewSheet->SetTabVisible(true);
  CodePreviewField->Clear();

  plat::TTabSheet* detail = DetailSheetOf(Kind);
  for (plat::TTabSheet* sheet :
       {DetailRoleSheet, DetailParameterSheet, DetailOperationSheet, DetailPropertySheet, DetailModuleSheet}) {
    if (sheet != detail) sheet->SetTabVisible(false);
  }
  if (detail != nullptr) detail->SetTabVisible(true);

  // A subsystem has no code preview: it opens on General rather than on a tab its loader hides.
  const bool hasPreview = Kind != TRoseItemKind::Subsystem;
  if (keep == TEditorTabKind::Detail && detail != nullptr) {
    PageControl->SetActivePage(detail);
  } else if (keep == TEditorTabKind::CodePreview && hasPreview) {
    PageControl->SetActivePage(CodePreviewSheet);
    // The preview is made from the item held and not from the page's controls, so it can be filled
    // before the loader has run.
    RefreshPreview();
  } else {
    PageControl->SetActivePage(GeneralSheet);
  }
}

void TDelphiEditorFm::RunLoader() {
  switch (Kind) {
    case TRoseItemKind::Class: LoadClass(); break;
    case TRoseItemKind::Attribute:
    case TRoseItemKind::EnumValue: LoadAttribute(); break;
    case TRoseItemKind::Operation: LoadOperation(); break;
    case TRoseItemKind::Property: LoadProperty(); break;
    case TRoseItemKind::Parameter: LoadParameter(); break;
    case TRoseItemKind::Module: LoadModule(); break;
    case TRoseItemKind::Role: LoadRole(); break;
    case TRoseItemKind::Subsystem: LoadSubsystem(); break;
    // Category, Enum and Unknown do not get this far, since EditItem turns them away first.
    default: break;
  }
}

// The grouping of kinds must match RunLoader, so that values are read back from the controls that
// the loader filled.
void TDelphiEditorFm::RunSaver() {
  switch (Kind) {
    case TRoseItemKind::Class: SaveClass(); break;
    case TRoseItemKind::Attribute:
    case TRoseItemKind::EnumValue: SaveAttribute(); break;
    case TRoseItemKind::Operation: SaveOperation(); break;
    case TRoseItemKind::Property: SaveProperty(); break;
    case TRoseItemKind::Parameter: SaveParameter(); break;
    case TRoseItemKind::Module: SaveModule(); break;
    case TRoseItemKind::Role: SaveRole(); break;
    case TRoseItemKind::Subsystem: SaveSubsystem(); break;
    default: break;
  }
}

void TDelphiEditorFm::SetEditorCaption(const std::string& text) { SetCaption("Tarnwick: " + text); }

// ----- General page

void TDelphiEditorFm::FillTypeCombo(const std::string& typeText) {
  generalTypeValue->ClearItems();
  for (std::string_view name : core::TDelphiUtilities::PredefinedTypeNames()) {
    generalTypeValue->AddItem(std::string(name));
  }
  // The first entry equal to the type text by SameText is selected; a type not in the list is
  // appended and selected, so a user's own type can be shown too.
  int index = -1;
  for (int i = 0; i < generalTypeValue->ItemCount() && index < 0; ++i) {
    if (core::theDelphiUtilities->SameText(generalTypeValue->Items()[static_cast<size_t>(i)], typeText)) index = i;
  }
  if (index < 0) {
    generalTypeValue->AddItem(typeText);
    index = generalTypeValue->ItemCount() - 1;
  }
  generalTypeValue->SetItemIndex(index);
  // Set after the index, so the box shows the model's own spelling even when the matching entry is
  // written in another case.
  generalTypeValue->SetText(typeText);
}

void TDelphiEditorFm::setVisibilityValue(const rose::RichType& exportControl) {
  const bool isClass = Kind == TRoseItemKind::Class;
  // A class can be private or public only, as SaveClass writes just two access values. For other
  // kinds the buttons are enabled again, since the window may have held a class before.
  generalProtectedVisibility->SetEnabled(!isClass);
  generalPublishedVisibility->SetEnabled(!isClass);
  switch (U().GetVisibility(RoseItem, exportControl)) {
    case core::TDelphiVisibility::Private: generalPrivateVisibility->SetChecked(true); break;
    case core::TDelphiVisibility::Protected: generalProtectedVisibility->SetChecked(true); break;
    case core::TDelphiVisibility::Public: generalPublicVisibility->SetChecked(true); break;
    case core::TDelphiVisibility::Published: generalPublishedVisibility->SetChecked(true); break;
    default: core::RaiseInternalError("Unknown visibility passed to TDelphiEditorFm.setVisibilityValue");
  }
}

void TDelphiEditorFm::SaveVisibility(const rose::Item& item, const rose::RichType& exportControl) {
  // Public stands when none of the four buttons is checked.
  core::TDelphiVisibility visibility = core::TDelphiVisibility::Public;
  if (generalPrivateVisibility->Checked()) {
    visibility = core::TDelphiVisibility::Private;
  } else if (generalProtectedVisibility->Checked()) {
    visibility = core::TDelphiVisibility::Protected;
  } else if (generalPublicVisibility->Checked()) {
    visibility = core::TDelphiVisibility::Public;
  } else if (generalPublishedVisibility->Checked()) {
    visibility = core::TDelphiVisibility::Published;
  }
  U().SetVisibility(item, exportControl, visibility);
}

void TDelphiEditorFm::ShowVisibilityBox(bool show) {
  for (plat::TControl* control : std::initializer_list<plat::TControl*>{
           generalVisibilityBox, generalPublicVisibility, generalProtectedVisibility, generalPrivateVisibility,
           generalPublishedVisibility}) {
    control->SetVisible(show);
    control->SetEnabled(show);
  }
}

// ----- Code Preview page

void TDelphiEditorFm::RefreshPreview() {
  std::string text;
  // Without an item the text stays empty, which clears an older preview. The flag tells the links
  // whether a long operation is running.
  if (RoseItem) text = Links->PreviewImage(RoseItem, OperationCount() > 0);
  CodePreviewField->SetText(text);
}

// ----- Apply

int TDelphiEditorFm::OperationCount() const { return Links->OperationCount(); }

void TDelphiEditorFm::Refresh(const rose::Item& item, const rose::Item& child) { Links->RefreshRoseItem(item, child); }

void TDelphiEditorFm::ApplyChanges() {
  if (!RoseItem) {
    // Hidden first: the log may raise its errors.
    Hide();
    core::theEventLog->Error("The rose item has been deleted");
    return;
  }
  // The name and documentation are written before the saver runs, and SaveSubsystem depends on
  // that: it copies the name from RoseItem to the mirrored category.
  RoseItem.SetName(generalNameValue->Text());
  RoseItem.SetDocumentation(DocumentationToSave(RoseItem.Documentation()));
  RunSaver();
}

std::string TDelphiEditorFm::DocumentationToSave(const std::string& current) const {
  const std::string shown = generalDocumentationValue->Text();
  // The memo shows lines only: a text the user left as it was keeps its own line breaks.
  return shown == MemoForm(current) ? current : shown;
}

bool TDelphiEditorFm::ApplyOutsideOperations() {
  // Tested before the guard below begins an operation of its own. The result tells OKButtonClick
  // that nothing was applied.
  if (OperationCount() > 0) return false;
  const TEditorOperation operation(Links);
  ApplyChanges();
  return true;
}

// ----- handlers

void TDelphiEditorFm::OnActivate(plat::TObject*) {
  const TRoseItemKind before = Kind;
  // Copies are needed: SetItem and EditItem take references and assign the members, so passing the
  // members themselves could empty the arguments halfway through.
  const rose::Item item = RoseItem;
  const rose::Item context = Context;
  // Checks the held item again. If SetItem drops it, the window stays open with an empty RoseItem
  // and the next apply reports the deletion.
  SetItem(item, context);
  // The host may have changed the item's kind meanwhile (an operation's stereotype): load it again.
  if (RoseItem && Kind != before) EditItem(item, context);
}

void TDelphiEditorFm::OnClose(plat::TObject*, plat::TCloseAction& Action) {
  // The references are released so that a hidden window does not hold on to model items.
  RoseItem = rose::Item();
  Context = rose::Item();
  SupplierCategory = rose::Category();
  // While the add-in is started the window is merely hidden and can be used again; otherwise
  // closing frees it, and the destructor then clears theDelphiEditorFm.
  Action = AddinStarted() ? plat::TCloseAction::caHide : plat::TCloseAction::caFree;
}

void TDelphiEditorFm::OnCanResize(plat::TObject*, int&, int&, bool& Resize) { Resize = false; }

bool TDelphiEditorFm::CanResize(int&, int&) { return false; }

void TDelphiEditorFm::PageControlChange(plat::TObject*) {
  // The preview is made when its tab is opened. It reflects the model item, so edits not yet
  // applied do not appear in it.
  if (PageControl->ActivePage() == CodePreviewSheet) RefreshPreview();
}

void TDelphiEditorFm::ApplyButtonClick(plat::TObject*) { ApplyOutsideOperations(); }

void TDelphiEditorFm::OKButtonClick(plat::TObject*) {
  // If a long operation is running, nothing is applied and the window stays open with the user's
  // edits.
  if (ApplyOutsideOperations()) Hide();
}

void TDelphiEditorFm::CancelButtonClick(plat::TObject*) { Hide(); }

// ----- class, attribute and subsystem pages

void TDelphiEditorFm::LoadClass() {
  SetEditorCaption("Class Editor");
  const rose::Class cls = RoseItem.As<rose::Class>();
  generalNameValue->SetText(cls.Name());
  generalTypeLabel->SetVisible(false);
  generalTypeValue->SetVisible(false);
  generalClassKindLabel->SetVisible(true);
  generalClassKindValue->SetVisible(true);
  generalClassKindValue->SetItemIndex(
      static_cast<int>(props::TextToClassKind(props::GetToolProperty(cls, props::kKind))));
  generalDocumentationValue->SetText(cls.Documentation());
  setVisibilityValue(cls.ExportControl());
}

void TDelphiEditorFm::SaveClass() {
  rose::Class cls = RoseItem.As<rose::Class>();
  const std::string kindText = generalClassKindValue->Text();
  SetChoiceProperty(cls, props::kKind, kindText, props::TextToClassKind);
  // Only a class of type kind Class gets the interface mark, true for Interface and DispInterface
  // and false for the other class kinds.
  if (rose::TypeKindOfRoseClass(cls) == rose::TTypeSymbolKind::Class) {
    const core::TDelphiClassKind kind = props::TextToClassKind(kindText);
    U().SetInterfaceClass(cls, kind == core::TDelphiClassKind::Interface ||
                                   kind == core::TDelphiClassKind::DispInterface);
  }
  // Two outcomes are enough, because setVisibilityValue disables the protected and published
  // buttons for a class.
  cls.ExportControl().SetName(generalPrivateVisibility->Checked() ? "ImplementationAccess" : "PublicAccess");
  Refresh(RoseItem, rose::Item());
}

void TDelphiEditorFm::LoadAttribute() {
  SetEditorCaption("Attribute Editor");
  const rose::Attribute attribute = RoseItem.As<rose::Attribute>();
  ShowVisibilityBox(U().IsPlainClass(attribute.ParentClass()));
  generalNameValue->SetText(attribute.Name());
  FillTypeCombo(attribute.Type());
  // Set even when the box is hidden: SaveAttribute reads the buttons regardless, so they must hold
  // the attribute's own visibility or saving would change it.
  setVisibilityValue(attribute.ExportControl());
  generalDocumentationValue->SetText(attribute.Documentation());
}

void TDelphiEditorFm::SaveAttribute() {
  rose::Attribute attribute = RoseItem.As<rose::Attribute>();
  attribute.SetType(generalTypeValue->Text());
  SaveVisibility(attribute, attribute.ExportControl());
  Refresh(RoseItem, rose::Item());
}

void TDelphiEditorFm::LoadSubsystem() {
  SetEditorCaption("Subsystem Editor");
  CodePreviewSheet->SetTabVisible(false);
  const rose::Subsystem subsystem = RoseItem.As<rose::Subsystem>();
  generalNameValue->SetText(subsystem.Name());
  generalTypeLabel->SetVisible(false);
  generalTypeValue->SetVisible(false);
  const rose::Category mirror = Context.TryAs<rose::Category>();
  // When the context is a category, it mirrors the subsystem and its documentation is the one
  // shown; otherwise the subsystem's own is.
  generalDocumentationValue->SetText(mirror ? mirror.Documentation() : subsystem.Documentation());
  ShowVisibilityBox(false);
}

void TDelphiEditorFm::SaveSubsystem() {
  rose::Category mirror = Context.TryAs<rose::Category>();
  if (mirror) {
    // ApplyChanges has already saved the subsystem's text. The mirror's is compared separately,
    // because its line breaks can differ and should survive when the user changed nothing.
    mirror.SetDocumentation(DocumentationToSave(mirror.Documentation()));
    mirror.SetName(RoseItem.Name());
  }
  Refresh(RoseItem, rose::Item());
}

}  // namespace tw::ui
