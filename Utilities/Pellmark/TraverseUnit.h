#pragma once
// Walks over the model that fill a converter window: TTraverse adds the packages to its package
// tree and the chosen classes with their attributes and associations to its client trees; TSelect
// chooses the classes of the selected packages whose names match the class mask. Both work on the
// window they are made for and read the model only.
//
// State images of the nodes: 1 package, 2 class, 3 attribute, 4 association.

#include <cstdint>
#include <string>

#include "Utilities/Pellmark/NodeItem.h"
#include "platform/automation/Variant.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/TreeView.h"

namespace tw::pellmark {

class TConverter;

class TTraverse {
 public:
  explicit TTraverse(TConverter& window) : window_(window) {}

  // Adds a node for the package (below parent, or at the top when parent is nullptr) with state
  // image 1, then its sub-packages below it.
  void AddPackage(plat::TTreeNode* parent, const plat::Variant& package);
  // A node captioned with the package's name as the last child of parent (the last top-level node
  // without one), carrying item.
  plat::TTreeNode* AddPackageNode(plat::TTreeNode* parent, std::unique_ptr<TNodeItem> item);
  void AddSubPackages(plat::TTreeNode* node, const plat::Variant& categories);

  // A top-level node for the class in the attribute tree with a child per attribute, then one in
  // the association tree with a child per association whose far role is navigable or aggregate.
  // Each node carries its own TNodeItem.
  void AddClass(const plat::Variant& cls);
  void AddAttributes(plat::TTreeNode* node, const plat::Variant& cls);
  void AddAttributeNode(plat::TTreeNode* node, const plat::Variant& attribute);
  // "name : type".
  static std::string AttributeCaption(const plat::Variant& attribute);
  void AddAssociations(plat::TTreeNode* node, const plat::Variant& cls);
  // Adds nothing when the role at the far end (seen from cls) is neither navigable nor aggregate.
  void AddAssociationNode(plat::TTreeNode* node, const plat::Variant& association, const plat::Variant& cls);
  // "far role name - far class name", with "?" for a far role without a class. The association,
  // the class and the far role must each be objects; otherwise the assertion fails (raises).
  static std::string AssociationCaption(const plat::Variant& association, const plat::Variant& cls);

 private:
  TConverter& window_;
};

class TSelect {
 public:
  explicit TSelect(TConverter& window) : window_(window) {}

  // Appends to the window's chosen list the matching classes of every package in the package
  // tree's multi-selection (in the set's order); with none picked, of the tree's selected node's
  // package; with none selected either, nothing. Sub-packages count only when picked themselves.
  void Select(const plat::TMask& mask);
  void SelectClasses(const plat::TMask& mask, const plat::Variant& classes);
  void SelectClass(const plat::TMask& mask, const plat::Variant& cls);

 private:
  void SelectPackage(const plat::TMask& mask, const plat::TTreeNode* node);

  TConverter& window_;
};

}  // namespace tw::pellmark
