#pragma once
// The converter's views as text together with the model objects their items and nodes carry, for
// tests: what the dumps of the widgets show, plus the data a later conversion works on.

#include <algorithm>
#include <string>
#include <vector>

#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TreeView.h"

namespace tw::pellmark::test {

// One line per supplier item: "caption [state N] key K; clients A B ...", the clients in the
// order of the item's value list. Sorted (items and clients) when the order of the chosen classes
// is not fixed (several packages are searched in the order of their nodes' addresses).
inline std::string DumpSuppliers(const plat::TListView& list, bool sorted = false) {
  std::vector<std::string> lines;
  for (const plat::TListItem* item : list.Items().All()) {
    std::string line = item->Caption() + " [state " + std::to_string(item->StateIndex()) + "] key ";
    const auto* data = dynamic_cast<const TListData*>(item->Object());
    if (data == nullptr) {
      lines.push_back(line + "(no data)\n");
      continue;
    }
    line += RoseText(data->Key(), "name") + "; clients";
    std::vector<std::string> clients;
    for (int32_t i = 0; i < data->Count(); ++i) clients.push_back(RoseText(data->Item(i), "name"));
    if (sorted) std::sort(clients.begin(), clients.end());
    for (const std::string& client : clients) line += " " + client;
    lines.push_back(line + "\n");
  }
  if (sorted) std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// One line per node, two blanks per level: "caption [state N] {name}", name being the name of the
// model object of the node's TNodeItem.
inline std::string DumpClientTree(const plat::TCustomTreeView& tree) {
  std::string text;
  for (const plat::TTreeNode* node : tree.Items().All()) {
    text += std::string(static_cast<size_t>(2 * node->Level()), ' ') + node->Text() + " [state " +
            std::to_string(node->StateIndex()) + "] ";
    const auto* item = dynamic_cast<const TNodeItem*>(node->Object());
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "{" + a temporary text.
    if (item == nullptr) {
      text += "(no data)\n";
      continue;
    }
    text += '{';
    text += RoseText(item->Object(), "name");
    text += "}\n";
  }
  return text;
}

}  // namespace tw::pellmark::test
