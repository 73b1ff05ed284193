/*
 * Turns model names into Delphi identifiers, classifies model items and tests their state, and
 * converts packages and classes to folder paths and "::" qualified texts. The identifier methods
 * all end in IdentifierFromName, which leaves the spelling to the Delphi utilities. The
 * qualified-text scanners count positions from 1, and SupplierExists drives NextNameComponent
 * along a text while stepping down the packages. The methods keep no state between calls, but the
 * global Delphi utilities, event log and application object must be set before the methods that
 * use them run.
 */
#include "rose/RoseUtilities.h"

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "platform/text/Windows1252.h"
#include "rose/TypeKinds.h"

namespace tw::rose {

TRoseUtilities* theRoseUtilities = nullptr;
Application theRoseApplication;

namespace {

// The order must match TRoseItemKind: ItemKind casts an index in this table to the enum, and
// ItemKindName uses the enum as an index.
constexpr std::string_view kItemKindNames[kRoseItemKindCount] = {
    "Unknown", "Class", "Attribute", "Operation", "Property", "Role",
    "Module", "Parameter", "Category", "Subsystem", "Enum", "EnumValue"};

const core::TDelphiUtilities& Delphi() { return *core::theDelphiUtilities; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A package name as one folder name: separators and drive marks become "_", and a name that would
// step up or stay in place (dots only, or nothing) is "_".
std::string FolderName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '\\' || c == '/' || c == ':') c = '_';
  // Runs after the replacement, so "..\x" is already ".._x" and is kept, while ".." and the empty
  // name hold nothing but dots and become "_".
  if (out.find_first_not_of('.') == std::string::npos) out = "_";
  return out;
}

}  // namespace

Model TRoseUtilities::CurrentModel() const {
  core::InternalCheck(static_cast<bool>(theRoseApplication), "no Rose application");
  return theRoseApplication.CurrentModel();
}

// ----- identifiers -----

std::string TRoseUtilities::IdentifierFromName(const std::string& name, const std::string& defaultName,
                                               bool replacePunctuation) const {
  const std::string& text = name.empty() ? defaultName : name;
  return Delphi().MakeIdentifier(plat::Utf8ToWindows1252(text), replacePunctuation, true);
}

std::string TRoseUtilities::ItemIdentifier(const Item& item, bool replacePunctuation) const {
  return IdentifierFromName(item.Name(), kDefaultPrefix + item.IdentifyClass(), replacePunctuation);
}

std::string TRoseUtilities::ParameterIdentifier(const Parameter& parameter,
                                                std::vector<std::string>* usedNames) const {
  const std::string base = IdentifierFromName(parameter.Name(), kDefaultParameterName, true);
  if (usedNames == nullptr) return base;
  auto used = [&](const std::string& candidate) {
    for (const std::string& n : *usedNames)
      if (Delphi().SameText(n, candidate)) return true;
    return false;
  };
  std::string candidate = base;
  // The number is appended to base, not to the last candidate: with "Arg" and "ARG2" in the list,
  // an unnamed parameter tries "Arg" and "Arg2" and takes "Arg3".
  for (int counter = 2; used(candidate); ++counter) candidate = base + std::to_string(counter);
  usedNames->push_back(candidate);
  return candidate;
}

void TRoseUtilities::RepairItemName(Item item, const std::string& wantedName, const Item& contextItem) const {
  if (!item) return;
  const std::string oldName = item.Name();
  if (oldName == wantedName) return;
  bool fixed = true;
  // A name the model refuses is logged, not raised, so the caller can go on with wantedName
  // although the item could not be updated.
  try {
    item.SetName(wantedName);
  } catch (const tw::Exception&) {
    fixed = false;
  }
  core::theEventLog->Warning(item.IdentifyClass() + " name " + Quoted(oldName) + " is invalid. " + Quoted(wantedName) +
                             " used instead. " + (fixed ? "Model fixed." : "Model could not be updated.") +
                             "\rwhile processing " + (contextItem ? contextItem.GetQualifiedName() : std::string()));
}

// ----- kinds and tests -----

TRoseItemKind TRoseUtilities::ItemKind(const Item& item) const {
  if (!IsLiveItem(item)) return TRoseItemKind::Unknown;
  const int index = Delphi().IndexInTable(item.IdentifyClass(), kItemKindNames);
  const TRoseItemKind kind = index < 0 ? TRoseItemKind::Unknown : static_cast<TRoseItemKind>(index);
  // An operation counts as a property by its stereotype alone, in any letter case; an attribute
  // counts as an enum value by the type kind of its parent class.
  if (kind == TRoseItemKind::Operation && Delphi().SameText(item.Stereotype(), kPropertyStereotype))
    return TRoseItemKind::Property;
  if (kind == TRoseItemKind::Attribute) {
    const Class owner = item.As<Attribute>().ParentClass();
    if (owner && TypeKindOfRoseClass(owner) == TTypeSymbolKind::Enum) return TRoseItemKind::EnumValue;
  }
  return kind;
}

std::string TRoseUtilities::ItemKindName(TRoseItemKind kind) {
  return std::string(kItemKindNames[static_cast<std::size_t>(kind)]);
}

bool TRoseUtilities::IsLiveItem(const Item& item) const {
  if (!item) return false;
  try {
    return static_cast<bool>(item.GetModel());
  } catch (...) {
    return false;
  }
}

// An empty reference is neither live nor dead, so this is not the plain opposite of IsLiveItem.
bool TRoseUtilities::IsDeadItem(const Item& item) const { return item && !IsLiveItem(item); }

bool TRoseUtilities::IsInterfaceClass(const Class& cls) const {
  return cls && Delphi().SameText(cls.Stereotype(), kInterfaceStereotype);
}

void TRoseUtilities::SetInterfaceClass(Class cls, bool value) const {
  // Acting only on a change keeps other stereotypes: clearing the flag on a "Unit" class leaves it
  // alone, whereas setting it replaces the stereotype the class had.
  if (!cls || IsInterfaceClass(cls) == value) return;
  cls.SetStereotype(value ? kInterfaceStereotype : "");
}

bool TRoseUtilities::IsNestedClass(const Class& cls) const { return static_cast<bool>(cls.ParentClass()); }

bool TRoseUtilities::IsUnitClass(const Class& cls) const {
  if (Delphi().SameText(cls.Stereotype(), kUnitStereotype)) return true;
  // Without the stereotype, a class still counts when its first assigned module bears its name.
  // The count is tested first because GetAt(1) needs an element.
  const Collection<Module> modules = cls.GetAssignedModules();
  return modules.Count() > 0 && Delphi().SameText(modules.GetAt(1).Name(), cls.Name());
}

bool TRoseUtilities::IsUnitCategory(const Category& category) const {
  return Delphi().SameText(category.Stereotype(), kUnitStereotype);
}

void TRoseUtilities::CheckModifiable(const ControlledUnit& unit) const {
  if (!unit) return;
  const char* reason = nullptr;
  if (!unit.IsLoaded())
    reason = "is not loaded";
  else if (!unit.IsModifiable())
    reason = "is read only";
  if (reason == nullptr) return;
  throw tw::Exception(unit.IdentifyClass() + " " + Quoted(unit.GetQualifiedName()) + " " + reason +
                      ", and so cannot be modified.");
}

// ----- paths and qualified names -----

std::string TRoseUtilities::CategoryDirectory(const Category& category) const {
  if (!category || category.TopLevel()) return {};
  // The recursion reaches the root first, so outer packages come first: "EU:West" in "Sales" gives
  // "Sales\EU_West\".
  return CategoryDirectory(category.ParentCategory()) + FolderName(category.Name()) + kFolderSeparator;
}

std::string TRoseUtilities::CategoryQualifiedName(const Category& category) const {
  if (!category || category.TopLevel()) return {};
  const std::string parent = CategoryQualifiedName(category.ParentCategory());
  return parent.empty() ? category.Name() : parent + kSeparator + category.Name();
}

std::string TRoseUtilities::ClassQualifiedName(const Class& cls) const {
  return CategoryQualifiedName(cls.ParentCategory()) + kSeparator + cls.Name();
}

std::string TRoseUtilities::LastNameComponent(const std::string& text) const {
  const int length = static_cast<int>(text.size());
  int start = 1;
  int stop = length;
  // Scans from the end and stops at the first "::" met. In "(Logical View::Sales::Order)" the ")"
  // puts stop before itself and the "::" puts start at "Order"; in "(Order)", which has no "::",
  // the "(" sets start.
  for (int position = length; position >= 1; --position) {
    const char c = text[static_cast<std::size_t>(position - 1)];
    if (c == ')') {
      stop = position - 1;
    } else if (c == '(') {
      start = position + 1;
    } else if (Delphi().MatchAt(kSeparator, text, position)) {
      start = position + 2;
      break;
    }
  }
  return Delphi().CopyRange(text, start, stop);
}

std::string TRoseUtilities::NextNameComponent(const std::string& text, int& position) const {
  const int length = static_cast<int>(text.size());
  int from = position;
  // Repeated calls walk the text: "(A::B)" from 1 answers "A" with position 5, then "B" with
  // position 7, then the empty text.
  for (int p = position; p <= length; ++p) {
    const char c = text[static_cast<std::size_t>(p - 1)];
    if (c == '(') {
      from = p + 1;
    } else if (c == ')') {
      position = p + 1;
      return Delphi().CopyRange(text, from, p - 1);
    } else if (Delphi().MatchAt(kSeparator, text, p)) {
      position = p + 2;
      return Delphi().CopyRange(text, from, p - 1);
    }
  }
  return {};
}

std::string TRoseUtilities::SupplierIdentifier(const Item& item, const std::string& qualifiedText) const {
  const std::string name = item ? item.Name() : LastNameComponent(qualifiedText);
  return IdentifierFromName(name, kDefaultSupplierName, false);
}

bool TRoseUtilities::SupplierExists(const Class& cls, const std::string& qualifiedText) const {
  if (cls) return true;
  int position = 1;
  Category current = CurrentModel().RootCategory();
  // The first part must equal the root package's name exactly; the lookups further down ignore
  // case.
  if (NextNameComponent(qualifiedText, position) != current.Name()) return false;
  for (;;) {
    if (!current.IsLoaded()) return true;
    const std::string component = NextNameComponent(qualifiedText, position);
    // For "Logical View::Sales::Order" the parts run out once "Sales" is found, so "Order" itself
    // is not looked up. With parentheses around the text, "Order" is answered too and must then be
    // found as a class or package.
    if (component.empty()) return true;
    if (FindClass(current, component)) return true;
    current = FindCategory(current, component);
    if (!current) return false;
  }
}

}  // namespace tw::rose
