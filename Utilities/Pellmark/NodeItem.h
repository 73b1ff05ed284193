#pragma once
// The objects hung on the converter's tree nodes and list items. Each holds its model objects as
// variants, whose object references keep them alive; the node or item owns its object and frees
// it with itself.
//
// TNodeItem: the one model object a tree node stands for (a package, class, attribute or
// association).
// TListData: a supplier class (the key) with its clients, one entry per attribute of a client that
// refers to the supplier; variants that hold no object are not entered.

#include <cstdint>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/widgets/Object.h"
#include "platform/widgets/TreeView.h"

namespace tw::pellmark {

class TNodeItem : public plat::TObject {
 public:
  explicit TNodeItem(plat::Variant object) : FObject(std::move(object)) {}
  const plat::Variant& Object() const { return FObject; }

 private:
  plat::Variant FObject;
};

// The TNodeItem a tree node carries; nullptr for no node or a node without one.
inline const TNodeItem* NodeItemOf(const plat::TTreeNode* node) {
  return node != nullptr ? dynamic_cast<const TNodeItem*>(node->Object()) : nullptr;
}

class TListData : public plat::TObject {
 public:
  // The key, and a first entry (left out when it holds no object).
  TListData(const plat::Variant& key, const plat::Variant& first);

  // Appends a copy (growing first when full) unless the variant holds no object.
  void Add(const plat::Variant& value);
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  // As TChosenList::Item: a copy, or an integer 0 outside 0 .. Count - 1.
  plat::Variant Item(int32_t index) const;
  const plat::Variant& Key() const { return FKey; }

 private:
  int32_t FCount = 0;
  int32_t FCapacity = 5;
  std::vector<plat::Variant> FItems;  // FCapacity long; the first FCount entries are in use
  plat::Variant FKey;
};

}  // namespace tw::pellmark
