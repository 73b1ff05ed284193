#pragma once
// The add-in's entries in the host's context menus. Until the entries are built the add-in
// registers none: registering and freeing do nothing, no internal name is the add-in's, and the
// enabling rule reports that there is none.

#include <cstdint>
#include <string>

namespace tw::addin {

class TDelphiContextMenu {
 public:
  static void RegisterMenus();
  static void FreeMenus();
  // Whether the entries for an item type are enabled.
  static bool EnableMenus(std::int16_t itemType);
  // Runs the entry of that internal name; false when it is none of the add-in's.
  static bool MenuSelected(const std::string& internalName);
};

}  // namespace tw::addin
