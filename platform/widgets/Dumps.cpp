/*
 * Writes trees, lists and menus as lines of text, walking each in its own order and adding marks
 * for the states that apply. Menus are walked recursively, while trees and lists come as flat
 * collections. Only the tree dump with colours runs drawing handlers, so it alone guards against
 * objects vanishing on the way.
 */
#include "platform/widgets/Dumps.h"

#include <vector>

namespace tw::plat {
namespace {

void DumpMenuItems(const TMenuItem& parent, int level, std::string& out) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TMenuItem* item = parent.Items(i);
    // Skipping comes before the recursion, so a hidden item takes its whole submenu with it.
    if (!item->Visible()) continue;
    out += std::string(static_cast<size_t>(level) * 2, ' ');
    out += item->IsSeparator() ? std::string("-") : item->DisplayCaption();
    if (!item->Enabled()) out += " [disabled]";
    if (item->Checked()) out += " [checked]";
    out += '\n';
    DumpMenuItems(*item, level + 1, out);
  }
}

}  // namespace

std::string DumpTree(TCustomTreeView& tree, bool withColors) {
  // Weak references stand in for the nodes because a drawing handler may delete some while the
  // loop runs.
  std::vector<TWeakRef<TTreeNode>> nodes;
  for (TTreeNode* node : tree.Items().All()) nodes.emplace_back(node);
  std::string out;
  TWeakRef<TCustomTreeView> view(&tree);
  for (const auto& each : nodes) {
    TTreeNode* node = each.Get();
    if (node == nullptr) continue;
    TItemColors colors;
    bool customColors = false;
    if (withColors) {
      // Read before drawing, as the handler may change the selection. A selected node is compared
      // with the highlight colours and others with the window colours, so the default look gets no
      // colour mark.
      const bool selected = node->Selected();
      colors = tree.DrawNode(node);
      // The handler may free the whole tree; the lines gathered so far are then the result.
      if (!view) break;
      node = each.Get();  // a drawing handler may have deleted it
      if (node == nullptr) continue;
      customColors = selected ? (colors.Brush != clHighlight || colors.Font != clHighlightText)
                              : (colors.Brush != clWindow || colors.Font != clWindowText);
    }
    // A node at level 2 is indented by four blanks.
    out += std::string(static_cast<size_t>(node->Level()) * 2, ' ');
    out += node->Text();
    if (node->StateIndex() >= 0) out += " [state " + std::to_string(node->StateIndex()) + "]";
    if (node->HasChildren() && !node->Expanded()) out += " [collapsed]";
    if (node->Selected()) out += " [selected]";
    if (customColors) out += " [" + ColorToString(colors.Font) + " on " + ColorToString(colors.Brush) + "]";
    out += '\n';
  }
  return out;
}

std::string DumpList(const TListView& list) {
  std::string out;
  for (TListItem* item : list.Items().All()) {
    out += item->Caption();
    if (item->StateIndex() >= 0) out += " [state " + std::to_string(item->StateIndex()) + "]";
    if (item->Selected()) out += " [selected]";
    if (item->Focused()) out += " [focused]";
    out += '\n';
  }
  return out;
}

std::string DumpMenu(const TMenuItem& root) {
  std::string out;
  DumpMenuItems(root, 0, out);
  return out;
}

std::string DumpMenu(const TPopupMenu& menu) { return DumpMenu(menu.Items()); }

}  // namespace tw::plat
