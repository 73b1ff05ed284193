#include "Utilities/Pellmark/TraverseUnit.h"

#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"

namespace tw::pellmark {

void TTraverse::AddPackage(plat::TTreeNode* parent, const plat::Variant& package) {
  plat::TTreeNode* node = AddPackageNode(parent, std::make_unique<TNodeItem>(package));
  node->SetStateIndex(1);
  AddSubPackages(node, RoseGet(package, "Categories"));
}

plat::TTreeNode* TTraverse::AddPackageNode(plat::TTreeNode* parent, std::unique_ptr<TNodeItem> item) {
  std::string caption = RoseText(item->Object(), "name");
  plat::TTreeNodes& nodes = window_.mtSelector->Items();
  plat::TTreeNode* node = parent == nullptr ? nodes.Add(nullptr, std::move(caption))
                                            : nodes.AddChild(parent, std::move(caption));
  node->SetObject(std::move(item));
  return node;
}

void TTraverse::AddSubPackages(plat::TTreeNode* node, const plat::Variant& categories) {
  const int32_t count = RoseGet(categories, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) AddPackage(node, RoseGet(categories, "GetAt", {plat::Variant(i)}));
}

void TSelect::Select(const plat::TMask& mask) {
  const TPtrList& picked = window_.mtSelector->AttrPtrList();
  if (picked.Count() == 0) {
    if (const plat::TTreeNode* selected = window_.mtSelector->Selected()) SelectPackage(mask, selected);
    return;
  }
  for (int32_t i = 0; i < picked.Count(); ++i) SelectPackage(mask, picked.Items(i));
}

void TSelect::SelectPackage(const plat::TMask& mask, const plat::TTreeNode* node) {
  const auto* item = dynamic_cast<const TNodeItem*>(node->Object());
  if (item == nullptr) return;
  SelectClasses(mask, RoseGet(item->Object(), "classes"));
}

void TSelect::SelectClasses(const plat::TMask& mask, const plat::Variant& classes) {
  const int32_t count = RoseGet(classes, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) SelectClass(mask, RoseGet(classes, "GetAt", {plat::Variant(i)}));
}

void TSelect::SelectClass(const plat::TMask& mask, const plat::Variant& cls) {
  if (mask.Matches(RoseText(cls, "name"))) window_.ChosenList().Add(cls);
}

}  // namespace tw::pellmark
