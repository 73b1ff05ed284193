#pragma once
// Trees, lists and menus as text, one line per node, item or menu entry, as a user would see them.
//
// Tree: two blanks per level, the text, then the marks that apply: "[state N]" (state image),
// "[collapsed]" (has children, not expanded), "[selected]", and with colours the drawn colours when
// a custom-draw handler changed them: "[clWhite on clBlue]" (font on brush).
// List: the caption, then "[state N]", "[selected]", "[focused]".
// Menu: two blanks per level, the caption as shown ("-" for a separator), then "[disabled]",
// "[checked]"; hidden items are left out.

#include <string>

#include "platform/widgets/ListView.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/TreeView.h"

namespace tw::plat {

std::string DumpTree(TCustomTreeView& tree, bool withColors = false);
std::string DumpList(const TListView& list);
std::string DumpMenu(const TMenuItem& root);
std::string DumpMenu(const TPopupMenu& menu);

}  // namespace tw::plat
