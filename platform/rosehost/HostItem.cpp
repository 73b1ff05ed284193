/*
 * Keeps the state that host items share (id, name, documentation, stereotype, tool property
 * overrides) and the tests that decide whether a text is acceptable. Reads first check that the
 * item is alive. Setters go through CheckChange, compare with the old value, store the new one and
 * then call Record, so a refused call throws before anything is stored or journalled. A call that
 * changes nothing is still journalled, with changed false.
 */
#include <algorithm>

#include "platform/rosehost/HostModel.h"
#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {

// With neither a model nor an id the item keeps an empty id; the HostModel constructor relies on
// this and fills in its own id later. A given id is reserved so that NewId does not hand out its
// number again.
HostItem::HostItem(HostModel* model, std::string id) : model_(model) {
  if (id.empty() && model) id = model->NewId();
  if (!id.empty()) HostModel::ReserveId(id);
  item_.id = std::move(id);
}

void HostItem::RequireAlive() const {
  if (!alive_) throw HostError("object has been deleted");
}

// An item for which ChangeUnit gives null needs only to be alive; otherwise that unit must also be
// loaded and modifiable.
void HostItem::CheckChange() const {
  RequireAlive();
  if (HostControlledUnit* unit = ChangeUnit()) unit->CheckUnitChange();
}

void HostItem::Record(const std::string& member, std::vector<std::string> args, bool changed) const {
  if (HostModel* m = Model()) m->Record({member, GetQualifiedName(), std::move(args), changed});
}

// Clearing alive_ first makes a repeated or re-entrant call return at once. DetachContents runs
// while model_ and parent_ are still set; after that the item no longer refers to either.
void HostItem::Detach() {
  if (!alive_) return;
  alive_ = false;
  DetachContents();
  model_ = nullptr;
  parent_ = nullptr;
}

const std::string& HostItem::Name() const {
  RequireAlive();
  return item_.name;
}

void HostItem::SetName(const std::string& name) {
  CheckChange();
  // Refused names are compared exactly, case included, and even setting the present name again
  // throws when it is on the list.
  if (HostModel* m = Model()) {
    const auto& refused = m->Options().refuseNames;
    if (std::find(refused.begin(), refused.end(), name) != refused.end())
      throw HostError("the name \"" + name + "\" is refused");
  }
  // CheckNewName is skipped when the name stays the same, and runs before the write so that a
  // throw leaves the old name in place.
  if (name != item_.name) CheckNewName(name);
  const bool changed = name != item_.name;
  item_.name = name;
  Record("Name", {name}, changed);
}

const std::string& HostItem::GetUniqueID() const {
  RequireAlive();
  return item_.id;
}

const std::string& HostItem::Documentation() const {
  RequireAlive();
  return item_.doc;
}

void HostItem::SetDocumentation(const std::string& text) {
  CheckChange();
  const bool changed = text != item_.doc;
  item_.doc = text;
  Record("Documentation", {text}, changed);
}

const std::string& HostItem::Stereotype() const {
  RequireAlive();
  return item_.stereotype;
}

void HostItem::SetStereotype(const std::string& text) {
  CheckChange();
  const bool changed = text != item_.stereotype;
  item_.stereotype = text;
  Record("Stereotype", {text}, changed);
}

namespace {
const PropertyOverride* FindOverride(const std::vector<PropertyOverride>& list, const std::string& tool,
                                     const std::string& name) {
  for (const PropertyOverride& o : list)
    if (AsciiSameText(o.tool, tool) && AsciiSameText(o.name, name)) return &o;
  return nullptr;
}
}  // namespace

std::string HostItem::GetPropertyValue(const std::string& tool, const std::string& name) const {
  RequireAlive();
  const ToolProperties::Property& p = model_->Tools().Find(tool, name);
  if (const PropertyOverride* o = FindOverride(item_.overrides, tool, name)) return o->value;
  return p.defaultValue;
}

// Sets the item's own value for a property. A new override takes the spelling of tool and property
// from the tool set, not from the caller, and an existing one keeps its spelling and only gets the
// value.
bool HostItem::OverrideProperty(const std::string& tool, const std::string& name, const std::string& value) {
  CheckChange();
  const ToolProperties::Tool& t = model_->Tools().FindTool(tool);
  const ToolProperties::Property& p = model_->Tools().Find(tool, name);
  // Stays true for a new override even if its value equals the default, because
  // IsOverriddenProperty then answers differently.
  bool changed = true;
  if (auto* o = const_cast<PropertyOverride*>(FindOverride(item_.overrides, tool, name))) {
    changed = o->value != value;
    o->value = value;
  } else {
    item_.overrides.push_back({t.name, p.name, value});
  }
  Record("OverrideProperty", {t.name, p.name, value}, changed);
  return true;
}

bool HostItem::IsOverriddenProperty(const std::string& tool, const std::string& name) const {
  RequireAlive();
  model_->Tools().Find(tool, name);
  return FindOverride(item_.overrides, tool, name) != nullptr;
}

// Walks the tool sets rather than the overrides, so the result follows their order and holds each
// listed property once, with the override's value if there is one.
std::vector<PropertyValue> HostItem::GetAllProperties() const {
  RequireAlive();
  std::vector<PropertyValue> out;
  for (const ToolProperties::Tool& t : model_->Tools().Tools()) {
    for (const ToolProperties::Property& p : t.properties) {
      const PropertyOverride* o = FindOverride(item_.overrides, t.name, p.name);
      out.push_back({t.name, p.name, o ? o->value : p.defaultValue});
    }
  }
  return out;
}

std::string HostItem::GetQualifiedName() const {
  RequireAlive();
  return item_.name;
}

// ----- controlled units -----

bool HostControlledUnit::IsLoaded() const {
  RequireAlive();
  return loaded;
}

bool HostControlledUnit::IsModifiable() const {
  RequireAlive();
  return modifiable;
}

void HostControlledUnit::CheckUnitChange() const {
  RequireAlive();
  // Loading is tested first, so a unit that is both unloaded and write protected is reported as
  // not loaded.
  if (!loaded) throw HostError(IdentifyClass() + " \"" + GetQualifiedName() + "\" is not loaded");
  if (!modifiable) throw HostError(IdentifyClass() + " \"" + GetQualifiedName() + "\" is write protected");
}

// ----- refusal rules -----

namespace {
bool IsWholeNumber(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool IsMany(std::string_view s) { return s == "n" || s == "N" || s == "*"; }
}  // namespace

bool IsExportControlText(const std::string& text) {
  for (const char* t : {"PublicAccess", "ProtectedAccess", "PrivateAccess", "ImplementationAccess"})
    if (AsciiSameText(text, t)) return true;
  return false;
}

bool IsContainmentText(const std::string& text) {
  for (const char* t : {"Unspecified", "ByReference", "ByValue"})
    if (AsciiSameText(text, t)) return true;
  return false;
}

// Accepts empty text, a whole number, a many sign, or a range split at the first "..". "0..n"
// gives low "0" and high "n" and passes; "n..1" fails because the low end must be digits, and
// "1.." fails because its high end is empty. The two ends are not compared, so "5..2" passes too.
bool IsCardinalityText(const std::string& text) {
  if (text.empty() || IsWholeNumber(text) || IsMany(text)) return true;
  const std::size_t dots = text.find("..");
  if (dots == std::string::npos) return false;
  const std::string_view low = std::string_view(text).substr(0, dots);
  const std::string_view high = std::string_view(text).substr(dots + 2);
  return IsWholeNumber(low) && (IsWholeNumber(high) || IsMany(high));
}

}  // namespace tw::plat::rosehost
