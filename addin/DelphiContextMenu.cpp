#include "addin/DelphiContextMenu.h"

#include "platform/sysutils/Exception.h"

namespace tw::addin {

void TDelphiContextMenu::RegisterMenus() {}

void TDelphiContextMenu::FreeMenus() {}

bool TDelphiContextMenu::EnableMenus(std::int16_t) {
  throw tw::Exception("The context menu entries are not available");
}

bool TDelphiContextMenu::MenuSelected(const std::string&) { return false; }

}  // namespace tw::addin
