#pragma once
// The new items a user can create from a model item: the captions offered for each kind of item and
// the creation of the item of a chosen caption.

#include <string>
#include <string_view>
#include <vector>

#include "core/DelphiUtilities.h"
#include "rose/RoseItems.h"
#include "rose/RoseUtilities.h"

namespace tw::addin {

// One caption table: its name (the word an unknown caption is reported under) and its captions, the
// index of a caption being its item number.
struct TNewItemTable {
  std::string_view Name;
  core::TWordTable Captions;
};

class TDelphiNewItems {
 public:
  static const TNewItemTable& NewSubsystemItems();
  static const TNewItemTable& NewUnitItems();
  static const TNewItemTable& NewClassItems();
  static const TNewItemTable& NewFieldItems();
  static const TNewItemTable& NewOperationItems();
  static const TNewItemTable& NewPropertyItems();

  // The item number of a caption in its table: the first item for an empty caption, the internal
  // error "unknown " + the table's name + ": " + the caption for one the table does not hold.
  static int ItemNumber(const TNewItemTable& table, std::string_view caption);

  // The captions offered for the item, filtered by its context (a unit class's members offer less).
  static std::vector<std::string> GetNewItems(const rose::Item& item);
  // The whole table of an item kind, unfiltered; none for a kind without new items.
  static std::vector<std::string> GetNewItemsForKind(rose::TRoseItemKind kind);
  static std::string NewOperationItemToStr(int index);
  static std::string NewPropertyItemToStr(int index);

  // Creates the item of the caption for the model item: newItem is the created item, context the
  // item whose tree the caller refreshes; both none when nothing was created.
  static void CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                            rose::Item& context);

 private:
  static std::vector<std::string> Captions(const TNewItemTable& table);
};

}  // namespace tw::addin
