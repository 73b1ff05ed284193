#pragma once
// The add-in's entries in the host's context menus: "Delphi Properties..." opens the item editor,
// a submenu offers the new items for the selected item, "Tarnwick..." refreshes the item in the main
// window and shows it. The entries are registered through the host's add-in "Delphi" when the add-in
// is activated, enabled for the selected item each time a menu is about to show, carried out when
// chosen, and dropped (left in the host) when the add-in is deactivated.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "rose/RoseItems.h"
#include "rose/RoseUtilities.h"

namespace tw::addin {

// The entries registered for one kind of model item. Only references: the host owns the entries.
class TItemContextMenus {
 public:
  explicit TItemContextMenus(rose::TRoseItemKind kind) : Kind(kind) {}

  rose::TRoseItemKind Kind;
  rose::ContextMenuItem PropertiesItem;
  rose::ContextMenuItem MainWindowItem;
  rose::ContextMenuItem NewSubmenuItem;
  // The new-item entries in the order they were added; an entry's index is its place here.
  std::vector<rose::ContextMenuItem> NewItemEntries;
};

// The menus of each item kind, indexed by the kind; only the slots Class, Subsystem, Module, Role,
// Attribute and Operation are ever filled (a category uses the Subsystem slot, a property the
// Operation slot).
using TItemContextMenuSlots = std::array<std::unique_ptr<TItemContextMenus>, rose::kRoseItemKindCount>;
extern TItemContextMenuSlots theItemContextMenus;

// What a chosen entry does in the add-in's windows: the item editor and the main window.
class TContextMenuActions {
 public:
  virtual ~TContextMenuActions() = default;
  // Opens the item editor on the item (with its context item, none for most kinds).
  virtual void EditItem(const rose::Item& item, const rose::Item& context) = 0;
  // Refreshes the item, and the child when given, in the main window's trees.
  virtual void RefreshRoseItem(const rose::Item& item, const rose::Item& child) = 0;
  // Opens the item editor on a new item; nothing when there is none.
  virtual void EditRoseItem(const rose::Item& item, const rose::Item& context) = 0;
  // Shows the main window in front.
  virtual void ShowMainWindow() = 0;
};

// Class-level operations only.
class TDelphiContextMenu {
 public:
  TDelphiContextMenu() = delete;

  // Registers the entries of the six item kinds through the add-in "Delphi"; nothing without it.
  static void RegisterMenus();
  // Sets the states (and some captions) of the new-item entries for the one selected item; false,
  // changing nothing, unless exactly one item is selected.
  static bool EnableMenus(std::int16_t itemType);
  // Carries out the chosen entry for the one selected item; false, doing nothing, unless exactly
  // one item is selected.
  static bool MenuSelected(const std::string& internalName, TContextMenuActions& actions);

  static rose::AddIn FindDelphiAddIn(const rose::Collection<rose::AddIn>& addIns);
  static void AddKindMenus(const rose::AddIn& addIn, rose::TRoseItemKind kind, std::int16_t menuType,
                           rose::TRoseItemKind secondaryKind);
  static std::string InternalNameFor(rose::TRoseItemKind kind, const std::string& caption);
  static std::string CaptionOfInternalName(const std::string& internalName);
  static std::int16_t IsClassTypeKind(const rose::Class& roseClass);
  static std::int16_t IsOrdinaryClass(const rose::Class& roseClass);
  static void SetNewItemsState(TItemContextMenus& menus, std::int16_t state);
  static void EnableEntriesFor(TItemContextMenus& menus, const std::vector<std::string>& captions);
  static void SetEntryState(rose::TRoseItemKind kind, int index, std::int16_t state);
};

// Frees the menus of every slot and empties it; the entries stay registered in the host.
void FreeMenus();

}  // namespace tw::addin
