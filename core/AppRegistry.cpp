/*
 * Opens the application's registry key below one of two roots and reads or writes texts, booleans
 * and window positions there. The constructor walks down the key levels, so a constructed object
 * stands at the full path, which the warnings and the exception quote. Booleans and positions are
 * kept as plain text. Reading a boolean needs theDelphiUtilities to be set, while theEventLog may
 * be null.
 */
#include "core/AppRegistry.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"

namespace tw::core {
namespace {

std::string HiveName(plat::RootKey root) {
  switch (root) {
    case plat::RootKey::CurrentUser: return "HKEY_CURRENT_USER";
    case plat::RootKey::LocalMachine: return "HKEY_LOCAL_MACHINE";
    default: return "HKEY_???";
  }
}

std::string JoinKey(const std::string& path, std::string_view name) {
  return path + "\\" + std::string(name);
}

// The number in an item of a position text; 0 when it is not a number.
int PositionItem(const std::vector<std::string_view>& items, std::size_t index) {
  if (index >= items.size()) return 0;
  std::string_view s = items[index];
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole item must be a number: "12" gives 12, while "12px", an empty item or a value too
  // large for int gives 0.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return 0;
  return value;
}

}  // namespace

TAppRegistry::TAppRegistry(plat::RootKey root, bool readOnly) {
  SetRootKey(root);
  for (const char* level : kKeyLevels) {
    // Built before the open, because a successful open moves KeyPath() on to the new level.
    const std::string missing = JoinKey(KeyPath(), level);
    const bool opened = readOnly ? OpenKeyReadOnly(level) : OpenKey(level, true);
    if (!opened) throw tw::Exception("registry key not found: " + missing);
  }
}

std::unique_ptr<TAppRegistry> TAppRegistry::CreateLocalMachine() {
  return std::make_unique<TAppRegistry>(plat::RootKey::LocalMachine, true);
}

std::unique_ptr<TAppRegistry> TAppRegistry::CreateCurrentUser() {
  return std::make_unique<TAppRegistry>(plat::RootKey::CurrentUser, false);
}

std::string TAppRegistry::KeyPath() const {
  const std::string hive = HiveName(GetRootKey());
  return CurrentPath().empty() ? hive : JoinKey(hive, CurrentPath());
}

std::string TAppRegistry::ReadString(std::string_view name) {
  if (!ValueExists(name)) {
    if (theEventLog != nullptr) theEventLog->Warning("registry value not found: " + JoinKey(KeyPath(), name));
    return {};
  }
  return plat::TRegistry::ReadString(name);
}

bool TAppRegistry::ReadBool(std::string_view name) {
  // Unlike ReadString, a missing value is not logged here.
  if (!ValueExists(name)) return false;
  return theDelphiUtilities->SameText(plat::TRegistry::ReadString(name), "True");
}

// The temporary key lives until the end of the expression; a missing key level raises the
// constructor's exception.
std::string TAppRegistry::ReadMachineString(std::string_view name) { return CreateLocalMachine()->ReadString(name); }

bool TAppRegistry::ReadMachineBool(std::string_view name) { return CreateLocalMachine()->ReadBool(name); }

void TAppRegistry::SaveFormPosition(std::string_view name, const TFormBounds& form) {
  char text[64];
  // Four ints of at most 11 characters, three commas and the terminator need 48 bytes, so 64 are
  // enough.
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", form.GetTop(), form.GetLeft(), form.GetHeight(), form.GetWidth());
  WriteString(name, text);
}

void TAppRegistry::LoadFormPosition(std::string_view name, TFormBounds& form) {
  const std::string text = ReadString(name);
  // The items are views into text, which must outlive them. "10,20,300,400" gives top 10, left 20,
  // height 300 and width 400; with "10,20" the height and width become 0.
  std::vector<std::string_view> items;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    items.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  form.SetTop(PositionItem(items, 0));
  form.SetLeft(PositionItem(items, 1));
  form.SetHeight(PositionItem(items, 2));
  form.SetWidth(PositionItem(items, 3));
}

}  // namespace tw::core
