#pragma once
// The model utilities: the one object through which the symbol layer and the windows read and edit
// the model beyond single property calls. Every operation that needs the current model asks the
// application for it anew; no model reference is kept between calls. Items are found by name
// without regard to case, the first match in collection order winning.

#include <string>
#include <vector>

#include "rose/RoseItems.h"

namespace tw::rose {

// The kinds of model items, in the order of their name table; the names also read the host's kind
// text of an item.
enum class TRoseItemKind {
  Unknown,
  Class,
  Attribute,
  Operation,
  Property,
  Role,
  Module,
  Parameter,
  Category,
  Subsystem,
  Enum,
  EnumValue
};

inline constexpr int kRoseItemKindCount = 12;

class TRoseUtilities {
 public:
  static constexpr char kInterfaceStereotype[] = "Interface";
  static constexpr char kUnitStereotype[] = "Unit";
  static constexpr char kPropertyStereotype[] = "Property";
  static constexpr char kDefaultPrefix[] = "the";
  static constexpr char kDefaultParameterName[] = "Arg";
  static constexpr char kDefaultSupplierName[] = "UnknownSupplier";
  static constexpr char kSeparator[] = "::";
  static constexpr char kFolderSeparator[] = "\\";

  // ----- identifiers -----

  // A legal Delphi identifier from a model name (Default when the name is empty), made from the
  // name's Windows-1252 form.
  std::string IdentifierFromName(const std::string& name, const std::string& defaultName,
                                 bool replacePunctuation) const;
  // From the item's name; an unnamed item gives "the" and its kind text ("theClass").
  std::string ItemIdentifier(const Item& item, bool replacePunctuation) const;
  // Unnamed parameters are "Arg"; with a list of names already used, the first of Base, Base2,
  // Base3, ... that the list lacks (without regard to case), which is then added to the list.
  std::string ParameterIdentifier(const Parameter& parameter, std::vector<std::string>* usedNames) const;
  // Gives the item the wanted name when its name differs in any character, and logs a warning
  // saying whether the model took the new name.
  void RepairItemName(Item item, const std::string& wantedName, const Item& contextItem) const;

  // ----- kinds and tests -----

  TRoseItemKind ItemKind(const Item& item) const;
  static std::string ItemKindName(TRoseItemKind kind);
  // An item is live while it still belongs to a model; a host failure counts as not live.
  bool IsLiveItem(const Item& item) const;
  bool IsDeadItem(const Item& item) const;
  bool IsInterfaceClass(const Class& cls) const;
  void SetInterfaceClass(Class cls, bool value) const;
  bool IsNestedClass(const Class& cls) const;
  bool IsUnitClass(const Class& cls) const;
  bool IsUnitCategory(const Category& category) const;
  // Raises "<kind> "<qualified name>" is not loaded|is read only, and so cannot be modified." for a
  // package, subsystem or module that may not be changed; nothing for none.
  void CheckModifiable(const ControlledUnit& unit) const;

  // ----- paths and qualified names -----

  // The folder path of a package below the project root, each package one folder, ending in the
  // folder separator ("A\B\"); empty for the root. Every package name is made a single folder name
  // that cannot lead out of the root.
  std::string CategoryDirectory(const Category& category) const;
  // "A::B" for the package B in A; empty for the root.
  std::string CategoryQualifiedName(const Category& category) const;
  // The class's package path, "::" and its name (for messages).
  std::string ClassQualifiedName(const Class& cls) const;
  // The last "::" part of a qualified text, parentheses removed.
  std::string LastNameComponent(const std::string& text) const;
  // The part from position (1-based) to the next "::" or ")", moving position past it; the empty
  // text, position unchanged, when neither follows (so the last part is never answered).
  std::string NextNameComponent(const std::string& text, int& position) const;
  // The identifier of a relation's supplier: the item's name, or the qualified text's last part.
  std::string SupplierIdentifier(const Item& item, const std::string& qualifiedText) const;
  // Whether the package path of a qualified text exists in the model: true when a class is given,
  // when a class or an unloaded package is met on the way, or when the path's packages all exist.
  bool SupplierExists(const Class& cls, const std::string& qualifiedText) const;

  // ----- lookups -----

  Class FindClass(const Category& category, const std::string& name) const;
  Category FindCategory(const Category& category, const std::string& name) const;

 private:
  Model CurrentModel() const;
};

// The one instance, from library load to unload (made and freed by TRoseLibrary).
extern TRoseUtilities* theRoseUtilities;
// The host's application object; set when the add-in starts, released at unload.
extern Application theRoseApplication;

}  // namespace tw::rose
