// The model utilities' associations and roles, cardinalities and array ranges, visibility, the
// routine kind of an operation, and the selection.

#include <charconv>

#include "core/EventLogger.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "rose/TypeKinds.h"

namespace tw::rose {
namespace {

const core::TDelphiUtilities& Delphi() { return *core::theDelphiUtilities; }

// Unbounded cardinalities, the first being the default of an array without bounds.
constexpr const char* kUnboundedCardinalities[] = {"0..*", "1..*", "0..n", "1..n", "*"};
// Texts outside this list count as multiple, so "5", "n" and "0..9" all mark an array.
constexpr const char* kSingleCardinalities[] = {"", "0", "1", "0..0", "0..1", "1..1"};

// The text as a whole number (an optional sign and digits only); false when it is none.
bool ReadWholeNumber(const std::string& text, long long& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over first.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Requiring the end of the text rejects "0..9", where reading stops at the first dot. A number
  // too large for long long sets an error and is rejected too.
  return error == std::errc() && end == last && first != last;
}

bool IsWholeNumber(const std::string& text) {
  long long value = 0;
  return ReadWholeNumber(text, value);
}

}  // namespace

// ----- associations and roles -----

Role TRoseUtilities::AddAssociation(const std::string& roleName, Class cls, const Class& supplier) const {
  const Association association = cls.AddAssociation("", supplier.GetQualifiedName());
  // The end away from cls carries the field: it gets the name and is navigable, while the end at
  // cls is made non-navigable, so the association runs one way.
  Role role = association.GetOtherRole(cls);
  role.SetName(roleName);
  role.SetNavigable(true);
  association.GetCorrespondingRole(cls).SetNavigable(false);
  return role;
}

Role TRoseUtilities::OtherRole(const Role& role) const {
  const Association association = role.GetAssociation();
  const Role first = association.Role1();
  return first.Is(role) ? association.Role2() : first;
}

// The role's own class is the supplier, the field's type; the class that holds the field sits at
// the other end.
Class TRoseUtilities::RoleOwnerClass(const Role& role) const {
  Class owner = OtherRole(role).GetClass();
  if (!owner) core::RaiseInternalError("internal error: no parent class for " + role.GetQualifiedName());
  return owner;
}

// A role name can carry a type after a colon: "FItems : TList" gives "FItems". Without a colon the
// name is returned as it stands, untrimmed.
std::string TRoseUtilities::RoleFieldName(const Role& role) const {
  const std::string name = role.Name();
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return name;
  return std::string(core::TrimText(std::string_view(name).substr(0, colon)));
}

// Empty when there is no colon or nothing but blanks after it. The association symbols take that
// as the sign to derive the type from the supplier class.
std::string TRoseUtilities::RoleTypeName(const Role& role) const {
  const std::string name = role.Name();
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return {};
  return std::string(core::TrimText(std::string_view(name).substr(colon + 1)));
}

void TRoseUtilities::SetRoleFieldAndType(Role role, const std::string& typeName) const {
  // RoleFieldName drops an old type part first, so "FItems : TList" with "TStrings" becomes
  // "FItems : TStrings".
  role.SetName(RoleFieldName(role) + " : " + typeName);
}

// ----- cardinality and array ranges -----

bool TRoseUtilities::IsMultipleCardinality(const std::string& cardinality) const {
  for (const char* single : kSingleCardinalities)
    if (cardinality == single) return false;
  return true;
}

bool TRoseUtilities::IsUnboundedCardinality(const std::string& cardinality) const {
  for (const char* unbounded : kUnboundedCardinalities)
    if (Delphi().SameText(cardinality, unbounded)) return true;
  return false;
}

// An explicit range makes an array even when the cardinality is single, such as "1".
bool TRoseUtilities::IsArrayRole(const Role& role) const {
  return IsMultipleCardinality(role.Cardinality()) ||
         !DelphiModelProperties::GetToolProperty(role, DelphiModelProperties::kArrayRange).empty();
}

std::string TRoseUtilities::ArrayRange(const Role& role) const {
  const std::string range = DelphiModelProperties::GetToolProperty(role, DelphiModelProperties::kArrayRange);
  // The stored range takes precedence over what the cardinality would give.
  if (!range.empty()) return range;
  const std::string cardinality = role.Cardinality();
  // These cardinalities set no bounds, and the empty result makes the type text an open "array
  // of".
  if (cardinality.empty() || IsUnboundedCardinality(cardinality) || cardinality == "n") return {};
  long long count = 0;
  if (!ReadWholeNumber(cardinality, count)) return cardinality;  // a range such as 0..9
  // A count becomes a range from 1: "5" gives "1..5". Counts below 2 give no range.
  return count >= 2 ? "1.." + cardinality : std::string();
}

std::string TRoseUtilities::ArrayRangeOrCardinality(const Role& role) const {
  const std::string range = ArrayRange(role);
  return range.empty() ? role.Cardinality() : range;
}

// With isArray set, "0..9" is stored both as range and as cardinality, while "5" goes to the
// cardinality alone, from which ArrayRange rebuilds "1..5".
void TRoseUtilities::SetArrayRange(Role role, const std::string& range, bool isArray) const {
  const std::string trimmed(core::TrimText(range));
  std::string newRange;
  std::string cardinality = trimmed;
  if (isArray) {
    if (trimmed.empty()) {
      const std::string current = role.Cardinality();
      // An array without bounds keeps an unbounded cardinality it already has, such as "1..*";
      // otherwise it gets "0..*".
      cardinality = IsUnboundedCardinality(current) ? current : kUnboundedCardinalities[0];
    } else if (!(trimmed == "n" || IsUnboundedCardinality(trimmed) || IsWholeNumber(trimmed))) {
      newRange = trimmed;
    }
  } else {
    // Without isArray the given text matters only by being blank or not: "0..9" becomes "1", blank
    // stays blank.
    cardinality = trimmed.empty() ? std::string() : std::string("1");
  }
  // Written even when empty, because a range left from before would win in ArrayRange and keep the
  // role an array.
  DelphiModelProperties::SetToolProperty(role, DelphiModelProperties::kArrayRange, newRange);
  try {
    role.SetCardinality(cardinality);
  } catch (const tw::Exception&) {
    // If the model refuses the text, "n" still marks the role as multiple, and bounds such as 0..9
    // survive in the property written above.
    role.SetCardinality("n");
  }
}

// ----- visibility, kinds and selection -----

void TRoseUtilities::SetVisibility(Item item, RichType exportControl, core::TDelphiVisibility visibility) const {
  // Public and Published share one access name, so this property alone tells them apart. It is
  // written for the other visibilities too, which clears an earlier Published.
  DelphiModelProperties::SetToolBoolProperty(item, DelphiModelProperties::kPublished,
                                             visibility == core::TDelphiVisibility::Published);
  switch (visibility) {
    case core::TDelphiVisibility::Private: exportControl.SetName("PrivateAccess"); break;
    case core::TDelphiVisibility::Protected: exportControl.SetName("ProtectedAccess"); break;
    case core::TDelphiVisibility::Public:
    case core::TDelphiVisibility::Published: exportControl.SetName("PublicAccess"); break;
  }
}

core::TDelphiVisibility TRoseUtilities::VisibilityFromText(const std::string& text) const {
  // ImplementationAccess reads as Private, but SetVisibility writes Private back as PrivateAccess.
  if (Delphi().SameText(text, "PrivateAccess") || Delphi().SameText(text, "ImplementationAccess"))
    return core::TDelphiVisibility::Private;
  if (Delphi().SameText(text, "ProtectedAccess")) return core::TDelphiVisibility::Protected;
  // Any other text, the empty one included, counts as public.
  return core::TDelphiVisibility::Public;
}

core::TDelphiVisibility TRoseUtilities::GetVisibility(const Item& item, const RichType& exportControl) const {
  const core::TDelphiVisibility visibility = VisibilityFromText(exportControl.Name());
  // The property counts only for public members; on a private or protected one it is ignored.
  if (visibility == core::TDelphiVisibility::Public &&
      DelphiModelProperties::TextToBool(DelphiModelProperties::GetToolProperty(item, DelphiModelProperties::kPublished)))
    return core::TDelphiVisibility::Published;
  return visibility;
}

core::TDelphiRoutineKind TRoseUtilities::OperationRoutineKind(const Operation& operation) const {
  using Kind = core::TDelphiRoutineKind;
  if (!operation) return Kind::Procedure;
  const Kind kind = DelphiModelProperties::TextToRoutineKind(
      DelphiModelProperties::GetToolProperty(operation, DelphiModelProperties::kOperationKind));
  const bool hasReturnType = !core::TrimText(operation.ReturnType()).empty();
  switch (kind) {
    case Kind::Procedure:
    // The return type overrides the stored word: a stored Function without a return type is
    // reported as Procedure, and a stored Procedure with one as Function.
    case Kind::Function: return hasReturnType ? Kind::Function : Kind::Procedure;
    case Kind::ClassFunction: return hasReturnType ? Kind::ClassFunction : Kind::ClassProcedure;
    // The remaining kinds stay as stored, whatever the return type.
    default: return kind;
  }
}

bool TRoseUtilities::IsPlainClass(const Class& cls) const {
  // The stereotype decides, so a class whose stereotype names no type kind also counts as plain.
  return TypeKindOfRoseClass(cls) == TTypeSymbolKind::Class;
}

Collection<Item> TRoseUtilities::Selection() const {
  const Model model = CurrentModel();
  // The fallback is asked only when the first call throws; an exception from the fallback itself
  // reaches the caller.
  try {
    return model.GetSelectedItems();
  } catch (const tw::Exception&) {
    return model.GetSelectionFallback();
  }
}

}  // namespace tw::rose
