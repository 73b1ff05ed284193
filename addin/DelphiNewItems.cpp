/*
 * Holds the caption tables of the new items and decides which captions a model item is offered.
 * The position of a caption in its table is its item number: ItemNumber turns a caption into that
 * number and the creation steps branch on it, so the order of a table and those branches have to
 * agree. GetNewItemsForKind returns a whole table by kind, while GetNewItems also looks at the
 * class behind the item and may offer fewer captions or none.
 */
#include "addin/DelphiNewItems.h"

#include <array>

#include "core/EventLogger.h"
#include "symbols/TypeSymbol.h"

namespace tw::addin {

namespace {

using namespace std::string_view_literals;

constexpr std::array kSubsystemCaptions{"Unit"sv, "Directory"sv};
// CreateUnitItem branches on these positions: 0 adds a class, 1 a variable, 2 a function, and the
// last, 3, falls to its default branch. A caption inserted in the middle would shift the meaning
// of those after it.
constexpr std::array kUnitCaptions{"Class"sv, "Variable"sv, "Function"sv, "Procedure"sv};
// Position 7 stands for two members: CreateClassItem turns it into item 6, the destructor,
// followed by item 5, the constructor.
constexpr std::array kClassCaptions{"Attribute"sv,   "Role"sv,       "Property"sv,   "Function"sv,
                                    "Procedure"sv,   "Constructor"sv, "Destructor"sv, "Constructor/Destructor"sv};
constexpr std::array kFieldCaptions{"Property with Get/Set"sv, "Property"sv,   "Property with Get"sv,
                                    "Property with Set"sv,     "Get Method"sv, "Set Method"sv};
constexpr std::array kOperationCaptions{"Parameter"sv, "Property"sv};
constexpr std::array kPropertyCaptions{"Index"sv, "Get Method"sv, "Set Method"sv};

const rose::TRoseUtilities& Utilities() { return *rose::theRoseUtilities; }

// A member's class is open for new members when it is a plain class (of type kind class) that does
// not stand for a unit.
bool IsOrdinaryOwner(const rose::Class& owner) {
  return symbols::TTypeSymbol::KindFromRoseClass(owner) == rose::TTypeSymbolKind::Class &&
         !Utilities().IsUnitClass(owner);
}

}  // namespace

const TNewItemTable& TDelphiNewItems::NewSubsystemItems() {
  static const TNewItemTable table{"NewSubsystemItems", kSubsystemCaptions};
  return table;
}
const TNewItemTable& TDelphiNewItems::NewUnitItems() {
  static const TNewItemTable table{"NewUnitItems", kUnitCaptions};
  return table;
}
const TNewItemTable& TDelphiNewItems::NewClassItems() {
  static const TNewItemTable table{"NewClassItems", kClassCaptions};
  return table;
}
const TNewItemTable& TDelphiNewItems::NewFieldItems() {
  static const TNewItemTable table{"NewFieldItems", kFieldCaptions};
  return table;
}
const TNewItemTable& TDelphiNewItems::NewOperationItems() {
  static const TNewItemTable table{"NewOperationItems", kOperationCaptions};
  return table;
}
const TNewItemTable& TDelphiNewItems::NewPropertyItems() {
  static const TNewItemTable table{"NewPropertyItems", kPropertyCaptions};
  return table;
}

int TDelphiNewItems::ItemNumber(const TNewItemTable& table, std::string_view caption) {
  // The search range includes both ends, hence size minus one: the six field captions are searched
  // from 0 to 5.
  return core::theDelphiUtilities->LookupName(caption, table.Name, table.Captions, 0,
                                              static_cast<int>(table.Captions.size()) - 1);
}

std::vector<std::string> TDelphiNewItems::Captions(const TNewItemTable& table) {
  return {table.Captions.begin(), table.Captions.end()};
}

std::vector<std::string> TDelphiNewItems::GetNewItemsForKind(rose::TRoseItemKind kind) {
  using K = rose::TRoseItemKind;
  switch (kind) {
    case K::Subsystem: return Captions(NewSubsystemItems());
    case K::Module: return Captions(NewUnitItems());
    case K::Class: return Captions(NewClassItems());
    case K::Attribute:
    case K::Role: return Captions(NewFieldItems());
    case K::Operation: return Captions(NewOperationItems());
    case K::Property: return Captions(NewPropertyItems());
    default: return {};
  }
}

std::vector<std::string> TDelphiNewItems::GetNewItems(const rose::Item& item) {
  using K = rose::TRoseItemKind;
  const K kind = Utilities().ItemKind(item);
  switch (kind) {
    case K::Subsystem:
    case K::Module:
    case K::Property: return GetNewItemsForKind(kind);
    case K::Class: {
      const auto roseClass = item.As<rose::Class>();
      // CreateClassItem makes the same test before it creates anything, so a change to one belongs
      // in the other too.
      if (symbols::TTypeSymbol::KindFromRoseClass(roseClass) != rose::TTypeSymbolKind::Class) return {};
      return Captions(NewClassItems());
    }
    case K::Attribute:
      if (!IsOrdinaryOwner(item.As<rose::Attribute>().ParentClass())) return {};
      return Captions(NewFieldItems());
    case K::Role:
      if (!IsOrdinaryOwner(Utilities().RoleOwnerClass(item.As<rose::Role>()))) return {};
      return Captions(NewFieldItems());
    case K::Operation:
      // A routine of a unit can take a parameter but gets no property, since a Delphi property
      // needs a class. Index 0 has to remain "Parameter" for this to hold.
      if (Utilities().IsUnitClass(item.As<rose::Operation>().ParentClass())) return {NewOperationItemToStr(0)};
      return Captions(NewOperationItems());
    default: return {};
  }
}

std::string TDelphiNewItems::NewOperationItemToStr(int index) {
  // The check comes before the cast to an unsigned index; 0 and 1 are the valid values here.
  core::InternalCheck(index >= 0 && index < static_cast<int>(kOperationCaptions.size()), "NewOperationItemToStr: index");
  return std::string(kOperationCaptions[static_cast<std::size_t>(index)]);
}

std::string TDelphiNewItems::NewPropertyItemToStr(int index) {
  core::InternalCheck(index >= 0 && index < static_cast<int>(kPropertyCaptions.size()), "NewPropertyItemToStr: index");
  return std::string(kPropertyCaptions[static_cast<std::size_t>(index)]);
}

}  // namespace tw::addin
