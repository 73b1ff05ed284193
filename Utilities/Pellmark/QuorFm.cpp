/*
 * Builds the converter window and fills its three pages from the host's object model. The package
 * tree and the mask decide which classes go into FChosenList; the Supplier View and the Client
 * View are then rebuilt from that list each time their page is shown. Host objects are read
 * through RoseGet and RoseText and are kept alive by the variants in the list, the tree nodes and
 * the list items. Create must be used to open a window, because the constructor only builds the
 * controls and Initialize loads the model. The globals theConverter and theRoseInstant follow the
 * newest window, and each destructor hands them back.
 */
#include "Utilities/Pellmark/QuorFm.h"

#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "Utilities/Pellmark/TraverseUnit.h"
#include "platform/automation/ComServer.h"

namespace tw::pellmark {

using plat::TObject;

// Does not own the window. The constructor points it at the new window, and the destructor moves
// it back or sets it to null.
TConverter* theConverter = nullptr;
plat::Variant theRoseInstant;

// True for plain values as well, such as the integer 0 that the lists return for an index out of
// range.
bool IsNilObject(const plat::Variant& value) { return !value.HoldsObject(); }

// Compares identity, not names or contents, so two different classes that share a name are not the
// same. A value without an object takes part as a null pointer.
bool SameObject(const plat::Variant& a, const plat::Variant& b) {
  plat::IUnknown* pa = a.HoldsObject() ? a.ToUnknown().Get() : nullptr;
  plat::IUnknown* pb = b.HoldsObject() ? b.ToUnknown().Get() : nullptr;
  return plat::SameObject(pa, pb);
}

namespace {

// The owner keeps the component and frees it in DestroyComponents, so the pointer returned here is
// for access only and must not be deleted.
template <class T>
T* Make(plat::TComponent& owner, const char* name) {
  T* component = owner.CreateComponent<T>();
  component->SetName(name);
  return component;
}

template <class T>
T* Place(plat::TComponent& owner, const char* name, plat::TWinControl* parent, int left, int top, int width,
         int height) {
  T* control = Make<T>(owner, name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

plat::TLabel* PlaceLabel(plat::TComponent& owner, const char* name, plat::TWinControl* parent, int left, int top,
                         const char* caption) {
  auto* label = Place<plat::TLabel>(owner, name, parent, left, top, 0, 13);
  label->SetCaption(caption);
  return label;
}

// The arrows of both pages share one column, left 210 and width 75, between the two controls they
// serve; only the top and the height differ.
plat::TBitBtn* PlaceArrow(plat::TComponent& owner, const char* name, plat::TWinControl* parent, int top, int height,
                          const char* glyph) {
  auto* button = Place<plat::TBitBtn>(owner, name, parent, 210, top, 75, height);
  button->Glyph().Description = glyph;
  button->Glyph().Width = 16;
  button->Glyph().Height = 16;
  return button;
}

plat::TMenuItem* AddMenuItem(plat::TPopupMenu& menu, const char* name, const char* caption) {
  plat::TMenuItem* item = menu.Items().Add(caption);
  item->SetName(name);
  return item;
}

// The loop visits top-level nodes only; the argument true asks each node to carry the change down
// through its subtree.
void SetAllExpanded(plat::TCustomTreeView& tree, bool expanded) {
  for (plat::TTreeNode* node : tree.Items().TopLevel()) {
    if (expanded) {
      node->Expand(true);
    } else {
      node->Collapse(true);
    }
  }
}

}  // namespace

// FPrevious and FPreviousRoseInstant must take the globals' old values here, before the body
// overwrites them, or the destructor would have nothing to hand back.
TConverter::TConverter(const plat::Variant& roseInstant)
    : FRoseInstant(roseInstant), FPrevious(theConverter), FPreviousRoseInstant(theRoseInstant) {
  SetName("Converter");
  CreateComponents();
  LayOut();
  InstallHandlers();
  // Changed only after all controls and handlers are in place, so an exception above leaves the
  // globals describing the previous window.
  theConverter = this;
  theRoseInstant = roseInstant;
  // A window keeps the library loaded until it is freed.
  plat::ModuleLock();
}

// The trees and lists are emptied first, which frees the node and item objects together with the
// model references they hold. The host reference goes after them, then the controls, and the
// module lock last.
TConverter::~TConverter() {
  mtSelector->Items().Clear();
  ClearSupplierLists();
  ClearClientTrees();
  FChosenList.reset();
  // Only the newest window may change the globals. With A opened before B, freeing A leaves both
  // on B, while freeing B first returns them to A.
  if (theConverter == this) {
    // Hand the names back to the window that was newest before this one, if it is still there.
    TConverter* previous = FPrevious.Get();
    theConverter = previous;
    theRoseInstant = previous != nullptr ? FPreviousRoseInstant : plat::Variant();
  }
  FRoseInstant = plat::Variant();
  FPreviousRoseInstant = plat::Variant();
  // The components go while the window is still whole, so no handler sees it half destroyed.
  DestroyComponents();
  // Balances the lock taken at the end of the constructor. It comes after the controls are gone,
  // because the library may be unloaded once no lock is left.
  plat::ModuleUnlock();
}

// Loading the model calls into the host and can throw. In that case the window is taken back from
// the application and destroyed, its destructor restores the globals, and the caller gets the
// original exception.
TConverter* TConverter::Create(plat::TApplication& application, const plat::Variant& roseInstant) {
  TConverter* window = application.CreateForm<TConverter>(roseInstant);
  try {
    window->Initialize();
  } catch (...) {
    application.RemoveComponent(window).reset();
    throw;
  }
  return window;
}

// Parents have to be made before the controls placed on them: the page control, then its pages,
// then their contents. The fields are plain pointers, since the window owns every component made
// here.
void TConverter::CreateComponents() {
  PageSetQuor = Place<plat::TPageControl>(*this, "PageSetQuor", this, 0, 0, 516, 341);
  TabSelect = Make<plat::TTabSheet>(*this, "TabSelect");
  TabSelect->SetPageControl(PageSetQuor);
  TabTarget = Make<plat::TTabSheet>(*this, "TabTarget");
  TabTarget->SetPageControl(PageSetQuor);
  TabSource = Make<plat::TTabSheet>(*this, "TabSource");
  TabSource->SetPageControl(PageSetQuor);
  mtSelector = Place<TMultTree>(*this, "mtSelector", TabSelect, 25, 30, 192, 187);
  LVAttr = Place<plat::TListView>(*this, "LVAttr", TabTarget, 30, 35, 171, 211);
  LVAssoc = Place<plat::TListView>(*this, "LVAssoc", TabTarget, 295, 35, 181, 206);
  MTAttr = Place<TMultTree>(*this, "MTAttr", TabSource, 30, 35, 171, 211);
  MTAssoc = Place<TMultTree>(*this, "MTAssoc", TabSource, 290, 35, 181, 206);
  StateImagesList = Make<plat::TImageList>(*this, "StateImagesList");
  bbtnAllRight = PlaceArrow(*this, "bbtnAllRight", TabTarget, 75, 25, "double arrow right");
  bbtnAllLeft = PlaceArrow(*this, "bbtnAllLeft", TabTarget, 100, 25, "double arrow left");
  bbtnRight = PlaceArrow(*this, "bbtnRight", TabTarget, 125, 26, "arrow right");
  bbtnLeft = PlaceArrow(*this, "bbtnLeft", TabTarget, 150, 25, "arrow left");
  SbbtnAllLeft = PlaceArrow(*this, "SbbtnAllLeft", TabSource, 100, 25, "double arrow left");
  SbbtnAllRight = PlaceArrow(*this, "SbbtnAllRight", TabSource, 75, 25, "double arrow right");
  SbbtnLeft = PlaceArrow(*this, "SbbtnLeft", TabSource, 150, 25, "arrow left");
  SbbnRight = PlaceArrow(*this, "SbbnRight", TabSource, 125, 25, "arrow right");
  bbtnAll = Place<plat::TBitBtn>(*this, "bbtnAll", TabSelect, 229, 101, 75, 25);
  EditMask = Place<plat::TEdit>(*this, "EditMask", TabSelect, 25, 266, 192, 21);
  LblPackages = PlaceLabel(*this, "LblPackages", TabSelect, 25, 15, "Packages");
  LblClassMask = PlaceLabel(*this, "LblClassMask", TabSelect, 25, 251, "Class Mask");
  LblRelAttr = PlaceLabel(*this, "LblRelAttr", TabTarget, 31, 20, "Classes used as attribute types");
  LblRelAssoc = PlaceLabel(*this, "LblRelAssoc", TabTarget, 293, 20, "Classes participating in associations");
  LblAttr = PlaceLabel(*this, "LblAttr", TabSource, 85, 20, "Attributes");
  LblAssoc = PlaceLabel(*this, "LblAssoc", TabSource, 355, 20, "Associations");
  // The panel's parent is the window and not a page, so one set of check boxes serves both the
  // Supplier View and the Client View. The pages' OnShow handlers show or hide it.
  AssocPanel = Place<plat::TPanel>(*this, "AssocPanel", this, 295, 275, 185, 56);
  ChkBoxAssoc = Place<plat::TCheckBox>(*this, "ChkBoxAssoc", AssocPanel, 25, 5, 144, 17);
  ChkBoxAssocRef = Place<plat::TCheckBox>(*this, "ChkBoxAssocRef", AssocPanel, 25, 20, 146, 17);
  ChkBoxAssocValue = Place<plat::TCheckBox>(*this, "ChkBoxAssocValue", AssocPanel, 25, 35, 146, 17);
  SelectPop = Make<plat::TPopupMenu>(*this, "SelectPop");
  SelectPopExpand = AddMenuItem(*SelectPop, "SelectPopExpand", "Expand");
  SelectPopCollapse = AddMenuItem(*SelectPop, "SelectPopCollapse", "Collapse");
  SourceAttrPop = Make<plat::TPopupMenu>(*this, "SourceAttrPop");
  SourceAssocPop = Make<plat::TPopupMenu>(*this, "SourceAssocPop");
  SAExpand = AddMenuItem(*SourceAttrPop, "SAExpand", "Expand");
  SACollapse = AddMenuItem(*SourceAttrPop, "SACollapse", "Collapse");
  SAssocExpand = AddMenuItem(*SourceAssocPop, "SAssocExpand", "Expand");
  SAssocCollapse = AddMenuItem(*SourceAssocPop, "SAssocCollapse", "Collapse");
  Bevel1 = Place<plat::TBevel>(*this, "Bevel1", TabSelect, 8, 232, 489, 9);
  // Has to exist before a page's OnShow can run, as those handlers clear and read it without a
  // null check.
  FChosenList = std::make_unique<TChosenList>();
}

void TConverter::LayOut() {
  SetBounds(250, 366, 527, 374);
  SetCaption("Pellmark");
  SetAutoScroll(false);

  PageSetQuor->SetMultiLine(true);
  PageSetQuor->SetTabWidth(150);
  PageSetQuor->SetTabHeight(25);
  PageSetQuor->Font().Height = -13;
  PageSetQuor->Font().AddStyle(plat::TFontStyle::fsBold);
  // The menu hangs on the page control, but its two commands act on mtSelector.
  PageSetQuor->SetPopupMenu(SelectPop);
  TabSelect->SetCaption("Class Selection");
  TabTarget->SetCaption("Supplier View");
  TabSource->SetCaption("Client View");

  mtSelector->SetHint("Look inside each selected package for classes that match");
  mtSelector->SetShowHint(true);
  mtSelector->SetIndent(19);
  mtSelector->SetRightClickSelect(true);
  mtSelector->SetStateImages(StateImagesList);
  bbtnAll->SetCaption("Select All");
  EditMask->SetHint("Type or edit filtering mask. It is applied immediately.");
  EditMask->SetShowHint(true);
  Bevel1->SetShape(plat::TBevelShape::bsTopLine);

  for (plat::TListView* list : {LVAttr, LVAssoc}) {
    list->SetViewStyle(plat::TViewStyle::vsList);
    list->SetMultiSelect(true);
    list->SetDragMode(plat::TDragMode::dmAutomatic);
    list->SetStateImages(StateImagesList);
  }
  for (TMultTree* tree : {MTAttr, MTAssoc}) {
    tree->SetDragMode(plat::TDragMode::dmAutomatic);
    tree->SetRightClickSelect(true);
    tree->SetStateImages(StateImagesList);
  }
  MTAttr->SetPopupMenu(SourceAttrPop);
  MTAssoc->SetPopupMenu(SourceAssocPop);

  AssocPanel->SetCaption("AssocPanel");
  ChkBoxAssoc->SetCaption("General Association");
  ChkBoxAssocRef->SetCaption("Aggregation by Reference");
  ChkBoxAssocValue->SetCaption("Aggregation by Value");

  // State image 0 stands for none.
  for (const char* image : {"none", "package", "class", "attribute", "association"}) StateImagesList->Add(image);

  // Done before InstallHandlers, so choosing the page here cannot start TabTargetShow while the
  // package tree and the mask are still empty.
  PageSetQuor->SetActivePage(TabTarget);
}

// The handlers capture this without holding the window alive. That works because the window owns
// the controls and destroys them in its destructor, before its own members go.
void TConverter::InstallHandlers() {
  TabSelect->OnShow = [this](TObject* s) { TabSelectShow(s); };
  TabTarget->OnShow = [this](TObject* s) { TabTargetShow(s); };
  TabSource->OnShow = [this](TObject* s) { TabSourceShow(s); };
  EditMask->OnKeyPress = [this](TObject* s, char& key) { EditMaskKeyPress(s, key); };
  bbtnAll->OnClick = [this](TObject* s) { bbtnAllClick(s); };
  ChkBoxAssoc->OnClick = [this](TObject* s) { ChkBoxAssocClick(s); };
  ChkBoxAssocRef->OnClick = [this](TObject* s) { ChkBoxAssocRefClick(s); };
  ChkBoxAssocValue->OnClick = [this](TObject* s) { ChkBoxAssocValueClick(s); };
  SelectPopExpand->OnClick = [this](TObject*) { SetAllExpanded(*mtSelector, true); };
  SelectPopCollapse->OnClick = [this](TObject*) { SetAllExpanded(*mtSelector, false); };
  SAExpand->OnClick = [this](TObject*) { SetAllExpanded(*MTAttr, true); };
  SACollapse->OnClick = [this](TObject*) { SetAllExpanded(*MTAttr, false); };
  SAssocExpand->OnClick = [this](TObject*) { SetAllExpanded(*MTAssoc, true); };
  SAssocCollapse->OnClick = [this](TObject*) { SetAllExpanded(*MTAssoc, false); };
  bbtnRight->OnClick = [this](TObject* s) { bbtnRightClick(s); };
  bbtnAllRight->OnClick = [this](TObject* s) { bbtnAllRightClick(s); };
  bbtnLeft->OnClick = [this](TObject* s) { bbtnLeftClick(s); };
  bbtnAllLeft->OnClick = [this](TObject* s) { bbtnAllLeftClick(s); };
  SbbnRight->OnClick = [this](TObject* s) { SbbnRightClick(s); };
  SbbtnAllRight->OnClick = [this](TObject* s) { SbbtnAllRightClick(s); };
  SbbtnLeft->OnClick = [this](TObject* s) { SbbtnLeftClick(s); };
  SbbtnAllLeft->OnClick = [this](TObject* s) { SbbtnAllLeftClick(s); };
  LVAttr->OnDragOver = [this](TObject* s, TObject* src, int x, int y, plat::TDragState st, bool& a) {
    LVAttrDragOver(s, src, x, y, st, a);
  };
  LVAssoc->OnDragOver = [this](TObject* s, TObject* src, int x, int y, plat::TDragState st, bool& a) {
    LVAssocDragOver(s, src, x, y, st, a);
  };
  MTAttr->OnDragOver = [this](TObject* s, TObject* src, int x, int y, plat::TDragState st, bool& a) {
    MTAttrDragOver(s, src, x, y, st, a);
  };
  MTAssoc->OnDragOver = [this](TObject* s, TObject* src, int x, int y, plat::TDragState st, bool& a) {
    MTAssocDragOver(s, src, x, y, st, a);
  };
  LVAttr->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { LVAttrDragDrop(s, src, x, y); };
  LVAssoc->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { LVAssocDragDrop(s, src, x, y); };
  MTAttr->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { MTAttrDragDrop(s, src, x, y); };
  MTAssoc->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { MTAssocDragDrop(s, src, x, y); };
  mtSelector->OnEdited = [this](TObject* s, plat::TTreeNode* n, std::string& t) { mtSelectorEdited(s, n, t); };
  LVAttr->OnEdited = [this](TObject* s, plat::TListItem* i, std::string& t) { LVAttrEdited(s, i, t); };
  LVAssoc->OnEdited = [this](TObject* s, plat::TListItem* i, std::string& t) { LVAssocEdited(s, i, t); };
  MTAttr->OnEdited = [this](TObject* s, plat::TTreeNode* n, std::string& t) { MTAttrEdited(s, n, t); };
  MTAssoc->OnEdited = [this](TObject* s, plat::TTreeNode* n, std::string& t) { MTAssocEdited(s, n, t); };
}

// The mask "*" matches any name, so at first no class is left out for its name. General
// Association is the kind checked at the start.
void TConverter::Initialize() {
  FillPackageTree();
  EditMask->SetText("*");
  ChkBoxAssoc->SetChecked(true);
}

// Clearing the tree also empties the picked set through TMultTree::Delete, so the final loop
// starts from nothing. The root package is added with no parent node and becomes a top-level node.
void TConverter::FillPackageTree() {
  mtSelector->Items().Clear();
  const plat::Variant model = RoseGet(FRoseInstant, "currentModel");
  TTraverse(*this).AddPackage(nullptr, RoseGet(model, "rootCategory"));
  mtSelector->FullExpand();
  // Every package starts picked.
  for (plat::TTreeNode* node : mtSelector->Items().All()) mtSelector->AttrPtrList().Add(node);
}

void TConverter::ChooseClasses() {
  // Built in a local first: if the text cannot be made into a mask and the constructor throws,
  // FMask keeps the previous one.
  auto mask = std::make_unique<plat::TMask>(EditMask->Text());
  FMask = std::move(mask);
  TSelect(*this).Select(*FMask);
}

// Takes each chosen class in turn as a client and looks for its suppliers among the same chosen
// classes, so a supplier outside FChosenList is never listed. Needs FChosenList to be filled
// beforehand.
void TConverter::RefreshTargetTab() {
  ClearSupplierLists();
  for (int32_t i = 0; i < FChosenList->Count(); ++i) {
    const plat::Variant client = FChosenList->Item(i);
    AddClientAssociations(RoseGet(client, "getAssociations"), client);
    AddClientAttributes(RoseGet(client, "Attributes"), client);
  }
}

void TConverter::ClearSupplierLists() {
  LVAttr->Items().Clear();
  LVAssoc->Items().Clear();
}

namespace {

// The list view's own search: an item whose whole caption equals the text without regard to case.
plat::TListItem* FindListed(const plat::TListView& list, const std::string& caption) {
  return list.FindCaption(0, caption, false, true, false);
}

plat::TListItem* AddSupplierItem(plat::TListView& list, std::string caption, std::unique_ptr<TListData> data) {
  plat::TListItem* item = list.Items().Add();
  item->SetCaption(std::move(caption));
  // Index 2 is the class image, by the order in which LayOut adds them: none 0, package 1, class
  // 2.
  item->SetStateIndex(2);
  // The item takes ownership of the data and frees it when the item goes.
  item->SetObject(std::move(data));
  return item;
}

}  // namespace

// The host's collections count from 1, unlike FChosenList: a count of 3 reads entries 1, 2 and 3,
// and a count of 0 reads none.
void TConverter::AddClientAssociations(const plat::Variant& associations, const plat::Variant& client) {
  const int32_t count = RoseGet(associations, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) {
    AddAssociationSupplier(RoseGet(associations, "GetAt", {plat::Variant(i)}), client);
  }
}

// Lists the class at the far end of the association, provided it is chosen itself and its role is
// navigable or an aggregate. The class is found by identity; its name serves only as the caption.
void TConverter::AddAssociationSupplier(const plat::Variant& association, const plat::Variant& client) {
  const plat::Variant farRole = RoseGet(association, "GetOtherRole", {client});
  const plat::Variant farClass = RoseGet(farRole, "class");
  for (int32_t i = 0; i < FChosenList->Count(); ++i) {
    if (!SameObject(FChosenList->Item(i), farClass)) continue;
    const std::string caption = RoseText(farClass, "name");
    // The caption is looked up first, so a class already listed costs no further calls to the host
    // and is not listed twice.
    if (FindListed(*LVAssoc, caption) == nullptr &&
        (RoseGet(farRole, "Navigable").ToBool() || RoseGet(farRole, "Aggregate").ToBool())) {
      // TListData drops the integer 0, so the entry starts with the class as its key and a count
      // of 0.
      AddSupplierItem(*LVAssoc, caption, std::make_unique<TListData>(farClass, plat::Variant(int32_t{0})));
    }
  }
}

void TConverter::AddClientAttributes(const plat::Variant& attributes, const plat::Variant& client) {
  const int32_t count = RoseGet(attributes, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) {
    AddAttributeSupplier(RoseGet(attributes, "GetAt", {plat::Variant(i)}), client);
  }
}

// Matches the attribute's type text against the names of the chosen classes. If A and then C each
// have one attribute of type B, the first call makes item B with A as its entry and the second
// appends C, giving a count of 2.
void TConverter::AddAttributeSupplier(const plat::Variant& attribute, const plat::Variant& client) {
  const std::string type = RoseText(attribute, "type");
  for (int32_t i = 0; i < FChosenList->Count(); ++i) {
    const plat::Variant supplier = FChosenList->Item(i);
    // Case counts here: only a class named exactly as the type is its supplier.
    if (RoseText(supplier, "name") != type) continue;
    plat::TListItem* item = FindListed(*LVAttr, type);
    if (item == nullptr) {
      AddSupplierItem(*LVAttr, type, std::make_unique<TListData>(supplier, client));
      // The constructor has already entered this client; going on to another chosen class of the
      // same name would enter it again.
      return;
    }
    if (auto* data = dynamic_cast<TListData*>(item->Object())) data->Add(client);
  }
}

// Both trees are emptied first, then one traverse object adds every chosen class in the order of
// the list.
void TConverter::FillClientTrees() {
  ClearClientTrees();
  TTraverse traverse(*this);
  for (int32_t i = 0; i < FChosenList->Count(); ++i) traverse.AddClass(FChosenList->Item(i));
}

void TConverter::ClearClientTrees() {
  MTAttr->Items().Clear();
  MTAssoc->Items().Clear();
}

void TConverter::TabSelectShow(TObject*) { AssocPanel->Hide(); }

// The order matters: the old choice is cleared, the classes are chosen again with the current
// packages and mask, and only then are the lists rebuilt from the result.
void TConverter::TabTargetShow(TObject*) {
  AssocPanel->Show();
  FChosenList->Clear();
  ChooseClasses();
  RefreshTargetTab();
}

// Chooses afresh just as the Supplier View does, so changes on the first page take effect here.
// The trees are collapsed last, once they have their nodes.
void TConverter::TabSourceShow(TObject*) {
  AssocPanel->Show();
  FChosenList->Clear();
  ChooseClasses();
  FillClientTrees();
  SetAllExpanded(*MTAttr, false);
  SetAllExpanded(*MTAssoc, false);
}

void TConverter::EditMaskKeyPress(TObject*, char& Key) {
  // Only Enter applies the mask here; other keys go on to the edit box unchanged.
  if (Key == '\r') ChooseClasses();
}

void TConverter::bbtnAllClick(TObject*) {
  for (plat::TTreeNode* node : mtSelector->Items().All()) mtSelector->AttrPtrList().Add(node);
  // The highlight comes from DrawItem looking each node up in the set, so the tree has to be drawn
  // again after the set has changed.
  mtSelector->Repaint();
}

// Makes the three boxes act like radio buttons: checking Aggregation by Reference clears the other
// two. The early return lets a box be unchecked without touching the others, and stops at once if
// clearing a box runs its own click handler.
void TConverter::CheckExclusively(plat::TCheckBox* clicked) {
  if (!clicked->Checked()) return;
  for (plat::TCheckBox* box : {ChkBoxAssoc, ChkBoxAssocRef, ChkBoxAssocValue}) {
    if (box != clicked) box->SetChecked(false);
  }
}

void TConverter::ChkBoxAssocClick(TObject*) { CheckExclusively(ChkBoxAssoc); }
void TConverter::ChkBoxAssocRefClick(TObject*) { CheckExclusively(ChkBoxAssocRef); }
void TConverter::ChkBoxAssocValueClick(TObject*) { CheckExclusively(ChkBoxAssocValue); }

// A drop is accepted only from the partner control of the same tab.
void TConverter::LVAttrDragOver(TObject*, TObject* Source, int, int, plat::TDragState, bool& Accept) {
  // The source is compared by address with a single control, so a drag that starts in LVAttr
  // itself is refused too.
  Accept = Source == LVAssoc;
}
void TConverter::LVAssocDragOver(TObject*, TObject* Source, int, int, plat::TDragState, bool& Accept) {
  Accept = Source == LVAttr;
}
void TConverter::MTAttrDragOver(TObject*, TObject* Source, int, int, plat::TDragState, bool& Accept) {
  Accept = Source == MTAssoc;
}
void TConverter::MTAssocDragOver(TObject*, TObject* Source, int, int, plat::TDragState, bool& Accept) {
  Accept = Source == MTAttr;
}

// A drop runs the command of the single arrow button pointing the same way.
void TConverter::LVAttrDragDrop(TObject* Sender, TObject*, int, int) { bbtnLeftClick(Sender); }
// LVAssoc stands to the right of the arrows, with its left edge at 295 against 30 for LVAttr, so
// dropping on it is a move to the right.
void TConverter::LVAssocDragDrop(TObject* Sender, TObject*, int, int) { bbtnRightClick(Sender); }
void TConverter::MTAttrDragDrop(TObject* Sender, TObject*, int, int) { SbbtnLeftClick(Sender); }
void TConverter::MTAssocDragDrop(TObject* Sender, TObject*, int, int) { SbbnRightClick(Sender); }

// Frees every node of both client trees and builds new ones, so node pointers taken before the
// call are no longer valid after it. TabSourceShow leaves the trees collapsed, hence the expanding
// afterwards.
void TConverter::RebuildClientView() {
  TabSourceShow(this);
  SetAllExpanded(*MTAttr, true);
  SetAllExpanded(*MTAssoc, true);
}

// Copies the picked set so that a caller can change the tree while walking the result; a node
// deleted meanwhile reads as null through its weak reference. With nothing picked the selected
// node stands in, and with no selection either the result is empty.
std::vector<plat::TWeakRef<plat::TTreeNode>> TConverter::PickedNodes(const TMultTree& tree) {
  std::vector<plat::TWeakRef<plat::TTreeNode>> nodes;
  const TPtrList& picked = tree.AttrPtrList();
  for (int32_t i = 0; i < picked.Count(); ++i) nodes.emplace_back(picked.Items(i));
  if (nodes.empty() && tree.Selected() != nullptr) nodes.emplace_back(tree.Selected());
  return nodes;
}

}  // namespace tw::pellmark
