// The converter window's left-pointing commands: an association from a client class to a supplier
// becomes an attribute of the client, named after the role at the supplier's end and typed with
// the supplier's name; the attribute takes that role's documentation, static flag and export
// control and the association's derived flag. The association is then deleted, or kept with its
// supplier's end cleared when it is still needed in the other direction.

#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"
#include "platform/sysutils/Exception.h"

namespace tw::pellmark {

using plat::TObject;
using plat::Variant;

namespace {

Variant NoInitialValue() { return Variant::FromUtf8(""); }

// The suppliers of the listed items, taken before a conversion rebuilds the list.
std::vector<Variant> SuppliersOf(const std::vector<plat::TListItem*>& items) {
  std::vector<Variant> suppliers;
  for (const plat::TListItem* item : items) {
    if (const auto* data = dynamic_cast<const TListData*>(item->Object())) suppliers.push_back(data->Key());
  }
  return suppliers;
}

}  // namespace

void TConverter::bbtnLeftClick(TObject*) {
  std::vector<plat::TListItem*> items;
  if (LVAssoc->SelCount() > 1) {
    items = LVAssoc->SelectedItems();
  } else if (plat::TListItem* item = LVAssoc->Selected()) {
    items.push_back(item);
  }
  for (const Variant& supplier : SuppliersOf(items)) ConvertSupplierAssociations(supplier);
}

void TConverter::bbtnAllLeftClick(TObject*) {
  const std::vector<Variant> suppliers = SuppliersOf(LVAssoc->Items().All());
  for (auto it = suppliers.rbegin(); it != suppliers.rend(); ++it) ConvertSupplierAssociations(*it);
}

void TConverter::SbbtnLeftClick(TObject*) {
  for (const plat::TWeakRef<plat::TTreeNode>& node : PickedNodes(*MTAssoc)) {
    if (node) ConvertAssociationNode(*node.Get());
  }
  RebuildClientView();
}

void TConverter::SbbtnAllLeftClick(TObject*) {
  std::vector<plat::TWeakRef<plat::TTreeNode>> nodes;
  for (plat::TTreeNode* node : MTAssoc->Items().All()) nodes.emplace_back(node);
  // Highest absolute index first.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (*it) ConvertAssociationNode(*it->Get());
  }
  RebuildClientView();
}

void TConverter::ConvertSupplierAssociations(const Variant& supplier) {
  const Variant associations = RoseGet(supplier, "GetAssociations");
  for (int32_t i = RoseGet(associations, "count").ToInt32(); i >= 1; --i) {
    ConvertAssociationToAttribute(RoseGet(associations, "getAt", {Variant(i)}), supplier);
  }
  TabTargetShow(this);
}

void TConverter::ConvertAssociationToAttribute(const Variant& association, const Variant& supplier) {
  const Variant client = RoseGet(RoseGet(association, "GetOtherRole", {supplier}), "class");
  // An end without a class has no client to take the attribute: the association stays.
  if (IsNilObject(client)) return;
  const Variant supplierRole = RoseGet(association, "GetCorrespondingRole", {supplier});
  if (SameObject(client, supplier)) {
    // A self-association: the attribute is named after the far role and takes the near role's
    // other properties.
    const Variant farRole = RoseGet(association, "GetOtherRole", {supplier});
    const Variant attribute =
        RoseCall(client, "AddAttribute", {RoseGet(farRole, "Name"), RoseGet(supplier, "name"), NoInitialValue()});
    CopyRoleToAttribute(supplierRole, association, attribute);
    RoseCall(client, "deleteAssociation", {association});
    return;
  }
  if (!RoseGet(supplierRole, "navigable").ToBool() && !RoseGet(supplierRole, "aggregate").ToBool()) return;
  const Variant attribute =
      RoseCall(client, "AddAttribute", {RoseGet(supplierRole, "Name"), RoseGet(supplier, "name"), NoInitialValue()});
  CopyRoleToAttribute(supplierRole, association, attribute);
  if (LVAssoc->FindCaption(0, RoseText(client, "name"), false, true, false) != nullptr) {
    // The client is a supplier in the list itself: the association is still needed the other way.
    ClearSupplierRole(supplierRole);
  } else {
    RoseCall(client, "deleteAssociation", {association});
  }
}

void TConverter::ConvertAssociationNode(plat::TTreeNode& node) {
  if (node.Level() == 0) return;
  const TNodeItem* classItem = NodeItemOf(node.Parent());
  const TNodeItem* associationItem = NodeItemOf(&node);
  const Variant client = classItem != nullptr ? classItem->Object() : Variant();
  const Variant association = associationItem != nullptr ? associationItem->Object() : Variant();
  const bool whole = !IsNilObject(association) && !IsNilObject(client) &&
                     !IsNilObject(RoseGet(association, "getOtherRole", {client}));
  if (!whole) {
    throw tw::Exception("Assertion failed: converting an association needs the association, its class and the "
                        "far role");
  }
  const Variant supplierRole = RoseGet(association, "getOtherRole", {client});
  const Variant supplier = RoseGet(supplierRole, "class");
  const Variant typeText = IsNilObject(supplier) ? Variant::FromUtf8("?") : RoseGet(supplier, "name");
  const Variant attribute =
      RoseCall(client, "addAttribute", {RoseGet(supplierRole, "name"), typeText, NoInitialValue()});
  CopyRoleToAttribute(supplierRole, association, attribute);
  if (ShowsAssociationUnderSupplier(supplier, association) && !SameObject(supplier, client)) {
    ClearSupplierRole(supplierRole);
  } else {
    RoseCall(client, "deleteAssociation", {association});
  }
  node.Delete();
}

bool TConverter::ShowsAssociationUnderSupplier(const Variant& cls, const Variant& association) const {
  for (const plat::TTreeNode* classNode : MTAssoc->Items().TopLevel()) {
    const TNodeItem* item = NodeItemOf(classNode);
    if (item != nullptr && !IsNilObject(cls) && SameObject(item->Object(), cls)) {
      return HasChildFor(*classNode, association);
    }
  }
  return false;
}

bool TConverter::HasChildFor(const plat::TTreeNode& classNode, const Variant& association) {
  for (int i = 0; i < classNode.Count(); ++i) {
    const TNodeItem* item = NodeItemOf(classNode.Item(i));
    if (item != nullptr && SameObject(item->Object(), association)) return true;
  }
  return false;
}

void TConverter::CopyRoleToAttribute(const Variant& role, const Variant& association, const Variant& attribute) {
  RosePut(attribute, "Documentation", RoseGet(role, "Documentation"));
  RosePut(attribute, "Derived", Variant(RoseGet(association, "Derived").ToBool()));
  RosePut(attribute, "Static", Variant(RoseGet(role, "Static").ToBool()));
  RosePut(RoseGet(attribute, "ExportControl"), "name", RoseGet(RoseGet(role, "ExportControl"), "name"));
}

void TConverter::ClearSupplierRole(const Variant& role) {
  RosePutText(role, "name", "");
  RosePut(role, "aggregate", Variant(false));
  RosePut(role, "navigable", Variant(false));
  RosePutText(role, "Documentation", "");
  RosePutText(RoseGet(role, "Containment"), "name", "Unspecified");
}

}  // namespace tw::pellmark
