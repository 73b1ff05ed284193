/*
 * Fills the converter window's trees from the model and picks classes out of it, reading objects
 * late-bound through RoseGet and RoseText. Packages are walked depth first, AddPackage and
 * AddSubPackages calling each other, while a class is written twice, to the attribute tree and to
 * the association tree. TSelect goes the other way, from package nodes back to the object in their
 * TNodeItem and on to the window's chosen list. The model's collections count from 1, and a read
 * that raises leaves the nodes already added in place.
 */
#include "Utilities/Pellmark/TraverseUnit.h"

#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "platform/sysutils/Exception.h"

namespace tw::pellmark {

namespace {

constexpr int kClassImage = 2;
constexpr int kAttributeImage = 3;
constexpr int kAssociationImage = 4;

// A new node (a last child of parent, or the last top-level node without one) carrying its own
// TNodeItem of the object.
plat::TTreeNode* AddObjectNode(TMultTree& tree, plat::TTreeNode* parent, std::string caption, int stateImage,
                               const plat::Variant& object) {
  plat::TTreeNodes& nodes = tree.Items();
  plat::TTreeNode* node = parent == nullptr ? nodes.Add(nullptr, std::move(caption))
                                            : nodes.AddChild(parent, std::move(caption));
  // The node takes over ownership of the item.
  node->SetObject(std::make_unique<TNodeItem>(object));
  node->SetStateIndex(stateImage);
  return node;
}

}  // namespace

void TTraverse::AddPackage(plat::TTreeNode* parent, const plat::Variant& package) {
  plat::TTreeNode* node = AddPackageNode(parent, std::make_unique<TNodeItem>(package));
  // AddPackageNode leaves the state image to its caller. The node must exist before the next call,
  // since the sub-packages hang below it.
  node->SetStateIndex(1);
  AddSubPackages(node, RoseGet(package, "Categories"));
}

plat::TTreeNode* TTraverse::AddPackageNode(plat::TTreeNode* parent, std::unique_ptr<TNodeItem> item) {
  // Read before the node is added, so that a package whose name cannot be read leaves no node, and
  // before item is moved away below.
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

void TTraverse::AddClass(const plat::Variant& cls) {
  const std::string name = RoseText(cls, "name");
  // The attribute side is finished first, so a read that raises among the attributes leaves the
  // class without an association node.
  AddAttributes(AddObjectNode(*window_.MTAttr, nullptr, name, kClassImage, cls), cls);
  AddAssociations(AddObjectNode(*window_.MTAssoc, nullptr, name, kClassImage, cls), cls);
}

void TTraverse::AddAttributes(plat::TTreeNode* node, const plat::Variant& cls) {
  const plat::Variant attributes = RoseGet(cls, "attributes");
  const int32_t count = RoseGet(attributes, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) AddAttributeNode(node, RoseGet(attributes, "getat", {plat::Variant(i)}));
}

void TTraverse::AddAttributeNode(plat::TTreeNode* node, const plat::Variant& attribute) {
  AddObjectNode(*window_.MTAttr, node, AttributeCaption(attribute), kAttributeImage, attribute);
}

std::string TTraverse::AttributeCaption(const plat::Variant& attribute) {
  return RoseText(attribute, "name") + " : " + RoseText(attribute, "type");
}

void TTraverse::AddAssociations(plat::TTreeNode* node, const plat::Variant& cls) {
  const plat::Variant associations = RoseGet(cls, "getAssociations");
  const int32_t count = RoseGet(associations, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) {
    AddAssociationNode(node, RoseGet(associations, "getat", {plat::Variant(i)}), cls);
  }
}

void TTraverse::AddAssociationNode(plat::TTreeNode* node, const plat::Variant& association,
                                   const plat::Variant& cls) {
  // The far role depends on cls, so one association can show under one class and not the other:
  // navigable only at B's end and aggregate at neither, it appears under A but not under B.
  const plat::Variant farRole = RoseGet(association, "GetOtherRole", {cls});
  // Without a far role the caption's check below reports the fault.
  if (!IsNilObject(farRole) &&
      !(RoseGet(farRole, "navigable").ToBool() || RoseGet(farRole, "aggregate").ToBool())) {
    return;
  }
  // The caption first, so that a failing check leaves no node behind.
  std::string caption = AssociationCaption(association, cls);
  AddObjectNode(*window_.MTAssoc, node, std::move(caption), kAssociationImage, association);
}

std::string TTraverse::AssociationCaption(const plat::Variant& association, const plat::Variant& cls) {
  const auto check = [](bool holds) {
    if (!holds) throw tw::Exception("Assertion failed: an association caption needs the association, "
                                    "its class and the far role");
  };
  // Checked before the late-bound call that uses both; the far role in turn is checked before its
  // class and name are read.
  check(!IsNilObject(association) && !IsNilObject(cls));
  const plat::Variant farRole = RoseGet(association, "getOtherRole", {cls});
  check(!IsNilObject(farRole));
  const plat::Variant farClass = RoseGet(farRole, "class");
  // A far role "items" of class "Order" gives "items - Order"; without a class it gives "items -
  // ?".
  const std::string classText = IsNilObject(farClass) ? "?" : RoseText(farClass, "name");
  return RoseText(farRole, "name") + " - " + classText;
}

void TSelect::Select(const plat::TMask& mask) {
  const TPtrList& picked = window_.mtSelector->AttrPtrList();
  // The selected node counts only while the multi-selection is empty; otherwise it is ignored
  // unless it is one of the picks.
  if (picked.Count() == 0) {
    if (const plat::TTreeNode* selected = window_.mtSelector->Selected()) SelectPackage(mask, selected);
    return;
  }
  for (int32_t i = 0; i < picked.Count(); ++i) SelectPackage(mask, picked.Items(i));
}

void TSelect::SelectPackage(const plat::TMask& mask, const plat::TTreeNode* node) {
  // A node with no object, or with one of another type, gives nullptr here and is passed over.
  const auto* item = dynamic_cast<const TNodeItem*>(node->Object());
  if (item == nullptr) return;
  SelectClasses(mask, RoseGet(item->Object(), "classes"));
}

void TSelect::SelectClasses(const plat::TMask& mask, const plat::Variant& classes) {
  const int32_t count = RoseGet(classes, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) SelectClass(mask, RoseGet(classes, "GetAt", {plat::Variant(i)}));
}

void TSelect::SelectClass(const plat::TMask& mask, const plat::Variant& cls) {
  // Nothing in this class empties the chosen list, so a second Select adds to what is there
  // already.
  if (mask.Matches(RoseText(cls, "name"))) window_.ChosenList().Add(cls);
}

}  // namespace tw::pellmark
