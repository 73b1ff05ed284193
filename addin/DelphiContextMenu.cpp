/*
 * Registers the add-in's context menu entries in the host, sets their states for the selected item
 * and carries out the chosen one. RegisterMenus fills the shared slots through AddKindMenus, and
 * EnableMenus later reaches the entries through those slots. MenuSelected does not use the slots:
 * it works from the selection and the internal name, which for a new-item entry joins a kind and a
 * caption with an underscore. Enabling and choosing each read the selection again, so neither
 * depends on what the other saw.
 */
#include "addin/DelphiContextMenu.h"

#include "addin/DelphiNewItems.h"
#include "core/DelphiUtilities.h"
#include "symbols/TypeSymbol.h"

namespace tw::addin {

// A null slot means that no entry references are held for that kind; EnableMenus tests for this
// before it touches an entry.
TItemContextMenuSlots theItemContextMenus;

namespace {

using K = rose::TRoseItemKind;

constexpr std::int16_t kEnabled = 1;
constexpr std::int16_t kDisabled = 0;

// The host's marker captions.
const std::string kSeparator = "Separator";
const std::string kSubmenu = "Submenu New Delphi";
const std::string kEndSubmenu = "EndSubmenu";
const std::string kPropertiesCaption = "Delphi Properties...";
const std::string kMainWindowCaption = "Tarnwick...";

const rose::TRoseUtilities& Utilities() { return *rose::theRoseUtilities; }

TItemContextMenus* Slot(K kind) { return theItemContextMenus[static_cast<std::size_t>(kind)].get(); }

rose::ContextMenuItem AddEntry(rose::AddIn addIn, std::int16_t menuType, const std::string& caption,
                               const std::string& internalName, std::int16_t state) {
  rose::ContextMenuItem entry = addIn.AddContextMenuItem(menuType, caption, internalName);
  entry.SetMenuState(state);
  return entry;
}

void AddMarker(rose::AddIn addIn, std::int16_t menuType, const std::string& caption) {
  addIn.AddContextMenuItem(menuType, caption, "");
}

// The one selected item; none when the selection is missing or holds another count.
rose::Item SelectedItem() {
  const rose::Collection<rose::Item> selection = Utilities().Selection();
  if (!selection || selection.Count() != 1) return rose::Item();
  return selection.GetAt(1);
}

}  // namespace

rose::AddIn TDelphiContextMenu::FindDelphiAddIn(const rose::Collection<rose::AddIn>& addIns) {
  const std::string name = "Delphi";
  // The host's lookup by name comes first; if it yields nothing, the scan compares with SameText.
  // An empty result means that neither found the add-in.
  rose::AddIn addIn = addIns.GetAt(addIns.FindFirst(name));
  if (addIn) return addIn;
  const int count = addIns.Count();
  for (int i = 1; i <= count; ++i) {
    rose::AddIn candidate = addIns.GetAt(i);
    if (core::theDelphiUtilities->SameText(candidate.Name(), name)) return candidate;
  }
  return rose::AddIn();
}

void TDelphiContextMenu::RegisterMenus() {
  const rose::AddInManager manager = rose::theRoseApplication.GetAddInManager();
  const rose::AddIn addIn = FindDelphiAddIn(manager.AddIns());
  if (!addIn) return;
  // Reached only once the add-in is found, so a call without it keeps the earlier references.
  for (auto& slot : theItemContextMenus) slot.reset();
  try {
    AddKindMenus(addIn, K::Class, 4, K::Unknown);
    // Categories share this slot and may be unit packages, so the module's new items are added
    // behind the subsystem's own.
    AddKindMenus(addIn, K::Subsystem, 2, K::Module);
    AddKindMenus(addIn, K::Module, 7, K::Unknown);
    AddKindMenus(addIn, K::Role, 8, K::Unknown);
    AddKindMenus(addIn, K::Attribute, 5, K::Unknown);
    AddKindMenus(addIn, K::Operation, 6, K::Unknown);
  } catch (const std::exception&) {
    // A failed registration ends here; the kinds already done keep their entries.
  }
}

void TDelphiContextMenu::AddKindMenus(const rose::AddIn& addIn, K kind, std::int16_t menuType, K secondaryKind) {
  auto& slot = theItemContextMenus[static_cast<std::size_t>(kind)];
  slot = std::make_unique<TItemContextMenus>(kind);
  TItemContextMenus& menus = *slot;
  const std::vector<std::string> captions = TDelphiNewItems::GetNewItemsForKind(kind);

  // The order of these calls is the order of the entries, and the new items must be added between
  // the submenu entry and its end marker.
  AddMarker(addIn, menuType, kSeparator);
  menus.PropertiesItem = AddEntry(addIn, menuType, kPropertiesCaption, kPropertiesCaption, kEnabled);
  if (!captions.empty()) {
    menus.NewSubmenuItem = AddEntry(addIn, menuType, kSubmenu, "", kEnabled);
    for (const std::string& caption : captions)
      menus.NewItemEntries.push_back(AddEntry(addIn, menuType, caption, InternalNameFor(kind, caption), kEnabled));
    if (secondaryKind != K::Unknown) {
      const std::vector<std::string> secondary = TDelphiNewItems::GetNewItemsForKind(secondaryKind);
      if (!secondary.empty()) {
        AddMarker(addIn, menuType, kSeparator);
        // Registered under kind, not secondaryKind, and disabled until EnableEntriesFor finds
        // their captions among those for the selected item.
        for (const std::string& caption : secondary)
          menus.NewItemEntries.push_back(
              AddEntry(addIn, menuType, caption, InternalNameFor(kind, caption), kDisabled));
      }
    }
    AddMarker(addIn, menuType, kEndSubmenu);
  }
  menus.MainWindowItem = AddEntry(addIn, menuType, kMainWindowCaption, kMainWindowCaption, kEnabled);
  AddMarker(addIn, menuType, kSeparator);
}

std::string TDelphiContextMenu::InternalNameFor(K kind, const std::string& caption) {
  return rose::TRoseUtilities::ItemKindName(kind) + "_" + caption;
}

std::string TDelphiContextMenu::CaptionOfInternalName(const std::string& internalName) {
  // Splits at the first underscore, so a caption may hold underscores but a kind name may not:
  // "Role_A_B" gives "A_B". A name without an underscore comes back whole.
  const std::size_t underscore = internalName.find('_');
  return underscore == std::string::npos ? internalName : internalName.substr(underscore + 1);
}

std::int16_t TDelphiContextMenu::IsClassTypeKind(const rose::Class& roseClass) {
  return symbols::TTypeSymbol::KindFromRoseClass(roseClass) == rose::TTypeSymbolKind::Class ? kEnabled : kDisabled;
}

std::int16_t TDelphiContextMenu::IsOrdinaryClass(const rose::Class& roseClass) {
  return IsClassTypeKind(roseClass) == kEnabled && !Utilities().IsUnitClass(roseClass) ? kEnabled : kDisabled;
}

void TDelphiContextMenu::SetNewItemsState(TItemContextMenus& menus, std::int16_t state) {
  menus.NewSubmenuItem.SetMenuState(state);
  for (rose::ContextMenuItem& entry : menus.NewItemEntries) entry.SetMenuState(state);
}

void TDelphiContextMenu::EnableEntriesFor(TItemContextMenus& menus, const std::vector<std::string>& captions) {
  std::vector<std::string_view> table(captions.begin(), captions.end());
  menus.NewSubmenuItem.SetMenuState(kEnabled);
  for (rose::ContextMenuItem& entry : menus.NewItemEntries) {
    const std::string caption = CaptionOfInternalName(entry.InternalName());
    entry.SetMenuState(core::theDelphiUtilities->IsInTable(caption, table) ? kEnabled : kDisabled);
  }
}

void TDelphiContextMenu::SetEntryState(K kind, int index, std::int16_t state) {
  // The slot must be filled, which the callers check first; an index without an entry raises.
  Slot(kind)->NewItemEntries.at(static_cast<std::size_t>(index)).SetMenuState(state);
}

bool TDelphiContextMenu::EnableMenus(std::int16_t /*itemType*/) {
  const rose::Item item = SelectedItem();
  if (!item) return false;
  // The kind comes from the selection; the parameter goes unused. Where two kinds share a slot,
  // each case sets the states in which they differ, whatever the last menu left.
  const K kind = Utilities().ItemKind(item);
  switch (kind) {
    case K::Category:
      if (TItemContextMenus* menus = Slot(K::Subsystem)) {
        // For a unit package the module captions are enabled and captions found only in the
        // subsystem list are disabled; for other categories it is the reverse.
        const bool unitPackage = Utilities().IsUnitCategory(item.As<rose::Category>());
        EnableEntriesFor(*menus, TDelphiNewItems::GetNewItemsForKind(unitPackage ? K::Module : K::Subsystem));
      }
      break;
    case K::Subsystem:
      if (TItemContextMenus* menus = Slot(K::Subsystem))
        EnableEntriesFor(*menus, TDelphiNewItems::GetNewItemsForKind(K::Subsystem));
      break;
    case K::Property:
      if (TItemContextMenus* menus = Slot(K::Operation)) {
        // Entry 0 serves properties under another caption, and the Operation case puts its own
        // caption back. MenuSelected relies on the internal name still carrying the operation
        // caption.
        menus->NewItemEntries.at(0).SetCaption(TDelphiNewItems::NewPropertyItemToStr(0));
        SetEntryState(K::Operation, 0, kEnabled);
        SetEntryState(K::Operation, 1, kDisabled);
      }
      break;
    case K::Operation:
      if (TItemContextMenus* menus = Slot(K::Operation)) {
        menus->NewItemEntries.at(0).SetCaption(TDelphiNewItems::NewOperationItemToStr(0));
        SetEntryState(K::Operation, 0, kEnabled);
        SetEntryState(K::Operation, 1, IsOrdinaryClass(item.As<rose::Operation>().ParentClass()));
      }
      break;
    case K::Class:
      if (TItemContextMenus* menus = Slot(K::Class)) {
        const auto roseClass = item.As<rose::Class>();
        SetNewItemsState(*menus, IsClassTypeKind(roseClass));
        // Reads back the state just set. When it is enabled, entries 2, 5 and 6 are narrowed to
        // ordinary classes: a unit class of kind Class keeps entry 0 but loses these three.
        // Otherwise everything is disabled already. The indices depend on the order in which the
        // entries were added.
        if (menus->NewSubmenuItem.MenuState() == kEnabled) {
          const std::int16_t ordinary = IsOrdinaryClass(roseClass);
          for (int index : {2, 5, 6}) SetEntryState(K::Class, index, ordinary);
        }
      }
      break;
    case K::Attribute:
      if (TItemContextMenus* menus = Slot(K::Attribute))
        SetNewItemsState(*menus, IsOrdinaryClass(item.As<rose::Attribute>().ParentClass()));
      break;
    case K::Role:
      if (TItemContextMenus* menus = Slot(K::Role))
        SetNewItemsState(*menus, IsOrdinaryClass(Utilities().RoleOwnerClass(item.As<rose::Role>())));
      break;
    // Modules, among others, end here: their entries keep the states given at registration, and
    // the result is still true.
    default: break;
  }
  return true;
}

bool TDelphiContextMenu::MenuSelected(const std::string& internalName, TContextMenuActions& actions) {
  rose::Item item = SelectedItem();
  if (!item) return false;
  const K kind = Utilities().ItemKind(item);

  // This entry and the main window's were registered with the bare caption as internal name, so
  // they are compared whole, before any prefix is split off.
  if (internalName == kPropertiesCaption) {
    switch (kind) {
      case K::Module: {
        const auto module = item.As<rose::Module>();
        actions.EditItem(module, Utilities().GetAssociatedCategory(module));
        break;
      }
      case K::Category: {
        const auto category = item.As<rose::Category>();
        // The module or subsystem goes first and the category second, the same argument order as
        // when the module or subsystem itself is selected.
        if (Utilities().IsUnitCategory(category))
          actions.EditItem(Utilities().GetAssociatedModule(category), category);
        else
          actions.EditItem(Utilities().GetAssociatedSubsystem(category), category);
        break;
      }
      case K::Subsystem: {
        const auto subsystem = item.As<rose::Subsystem>();
        actions.EditItem(subsystem, Utilities().GetAssociatedCategory(subsystem));
        break;
      }
      default: actions.EditItem(item, rose::Item()); break;
    }
    return true;
  }

  if (internalName == kMainWindowCaption) {
    actions.RefreshRoseItem(item, rose::Item());
    actions.ShowMainWindow();
    return true;
  }

  std::string caption = CaptionOfInternalName(internalName);
  // For a property, entry 0 still has an internal name ending in the operation caption. ItemNumber
  // gives 0 for it, and the caption is exchanged so that CreateNewItem gets the property's own;
  // other captions pass unchanged.
  if (kind == K::Property && TDelphiNewItems::ItemNumber(TDelphiNewItems::NewOperationItems(), caption) == 0)
    caption = TDelphiNewItems::NewPropertyItemToStr(0);
  // Stays empty for other kinds. For a category it keeps the original, because item is replaced by
  // the associated module or subsystem before the new item is created.
  rose::Category category;
  if (kind == K::Category) {
    category = item.As<rose::Category>();
    if (Utilities().IsUnitCategory(category))
      item = Utilities().GetAssociatedModule(category);
    else
      item = Utilities().GetAssociatedSubsystem(category);
  }
  rose::Item newItem;
  rose::Item context;
  TDelphiNewItems::CreateNewItem(item, caption, newItem, context);
  actions.RefreshRoseItem(context, newItem);
  rose::Item contextItem;
  // The editor's context is the sub-category with the new item's name, so it can be looked up only
  // after creation. With no category or no new item it stays empty.
  if (category && newItem) contextItem = category.Categories().GetFirst(newItem.Name());
  actions.EditRoseItem(newItem, contextItem);
  return true;
}

void FreeMenus() {
  // Until RegisterMenus fills the slots again, EnableMenus still returns true for a single
  // selected item but sets no states.
  for (auto& slot : theItemContextMenus) slot.reset();
}

}  // namespace tw::addin
