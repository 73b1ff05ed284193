// The converter window's right-pointing commands: attributes of a client class whose type is a
// class of the model become associations from the client to that class. The role at the
// supplier's end takes the attribute's name, documentation, static flag and export control, the
// association its derived flag; the attribute is then deleted. Navigability and aggregation follow
// the three check boxes.

#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"

namespace tw::pellmark {

using plat::TObject;
using plat::Variant;

namespace {

Variant ClientRole(const Variant& association, const Variant& client) {
  return RoseGet(association, "GetCorrespondingRole", {client});
}

Variant SupplierRole(const Variant& association, const Variant& client) {
  return RoseGet(association, "GetOtherRole", {client});
}

// The name of the association's end at the supplier, when the far end seen from cls lies at a class
// named exactly name (an end without a class matches no name); false when it does not. Seen from
// the supplier that end is the near one, seen from the client the far one.
bool SupplierEndName(const Variant& association, const Variant& cls, const std::string& name, bool fromSupplier,
                     std::string& endName) {
  const Variant farRole = RoseGet(association, "getOtherRole", {cls});
  if (IsNilObject(farRole)) return false;
  const Variant farClass = RoseGet(farRole, "class");
  if (IsNilObject(farClass) || RoseText(farClass, "name") != name) return false;
  // Of a self-association the supplier's end is the far one either way.
  const bool near = fromSupplier && !SameObject(farClass, cls);
  const Variant supplierEnd = near ? RoseGet(association, "GetCorrespondingRole", {cls}) : farRole;
  endName = RoseText(supplierEnd, "name");
  return true;
}

// The association of the collection (1 to count) joining cls to the class called name that the
// attribute roleName is converted into: the first whose end at the supplier already carries that
// name (the attribute converted before), else the first whose end there is still unnamed. An end
// named otherwise stands for something of its own, and taking it over would overwrite that name
// (losing, say, another attribute converted into it before).
Variant FindAssociationTo(const Variant& associations, const Variant& cls, const std::string& name,
                          const std::string& roleName, bool fromSupplier) {
  const int32_t count = RoseGet(associations, "count").ToInt32();
  Variant unnamed(int32_t{0});
  for (int32_t i = 1; i <= count; ++i) {
    Variant association = RoseGet(associations, "getat", {Variant(i)});
    std::string endName;
    if (!SupplierEndName(association, cls, name, fromSupplier, endName)) continue;
    if (!roleName.empty() && endName == roleName) return association;
    if (endName.empty() && IsNilObject(unnamed)) unnamed = association;
  }
  return unnamed;
}

}  // namespace

void TConverter::bbtnRightClick(TObject*) {
  if (LVAttr->SelCount() > 1) {
    for (plat::TListItem* item : LVAttr->SelectedItems()) ConvertSupplierAttributes(*item);
  } else if (plat::TListItem* item = LVAttr->Selected()) {
    ConvertSupplierAttributes(*item);
  }
  TabTargetShow(this);
}

void TConverter::bbtnAllRightClick(TObject*) {
  const std::vector<plat::TListItem*> items = LVAttr->Items().All();
  for (auto it = items.rbegin(); it != items.rend(); ++it) ConvertSupplierAttributes(**it);
  TabTargetShow(this);
}

void TConverter::SbbnRightClick(TObject*) {
  for (const plat::TWeakRef<plat::TTreeNode>& node : PickedNodes(*MTAttr)) {
    if (node) ConvertAttributeNode(*node.Get());
  }
  RebuildClientView();
}

void TConverter::SbbtnAllRightClick(TObject*) {
  std::vector<plat::TWeakRef<plat::TTreeNode>> nodes;
  for (plat::TTreeNode* node : MTAttr->Items().All()) nodes.emplace_back(node);
  for (const plat::TWeakRef<plat::TTreeNode>& node : nodes) {
    if (node) ConvertAttributeNode(*node.Get());
  }
  RebuildClientView();
}

void TConverter::ConvertSupplierAttributes(plat::TListItem& item) {
  const auto* data = dynamic_cast<const TListData*>(item.Object());
  if (data == nullptr) return;
  for (int32_t i = data->Count() - 1; i >= 0; --i) ConvertClientAttributes(data->Item(i), item);
}

void TConverter::ConvertClientAttributes(const Variant& client, plat::TListItem& item) {
  const auto* data = dynamic_cast<const TListData*>(item.Object());
  if (data == nullptr) return;
  const Variant supplier = data->Key();
  const std::string supplierName = RoseText(supplier, "name");
  const Variant attributes = RoseGet(client, "attributes");
  // Last first, so that deleting an attribute does not move the ones still to come.
  for (int32_t i = RoseGet(attributes, "count").ToInt32(); i >= 1; --i) {
    const Variant attribute = RoseGet(attributes, "GetAt", {Variant(i)});
    if (RoseText(attribute, "type") != supplierName) continue;
    Variant association = FindSupplierAssociation(supplier, RoseText(client, "name"), RoseText(attribute, "name"));
    if (!IsNilObject(association)) {
      const Variant role = SupplierRole(association, client);
      RosePut(role, "Name", RoseGet(attribute, "name"));
      RosePut(role, "navigable", Variant(true));
      ApplyAggregation(association, client);
    } else {
      association = RoseCall(client, "addAssociation", {RoseGet(attribute, "name"), Variant::FromUtf8(supplierName)});
      ResetNavigable(association, client);
      if (ChkBoxAssoc->Checked()) RosePut(SupplierRole(association, client), "navigable", Variant(true));
      ApplyAggregation(association, client);
    }
    CopyAttributeToRole(attribute, association, SupplierRole(association, client));
    RoseCall(client, "deleteAttribute", {attribute});
  }
}

void TConverter::ConvertAttributeNode(plat::TTreeNode& node) {
  if (node.Level() == 0) return;
  const TNodeItem* classItem = NodeItemOf(node.Parent());
  const TNodeItem* attributeItem = NodeItemOf(&node);
  if (classItem == nullptr || attributeItem == nullptr) return;
  const Variant client = classItem->Object();
  const Variant attribute = attributeItem->Object();

  Variant association = FindClientAssociation(client, RoseText(attribute, "type"), RoseText(attribute, "name"));
  if (IsNilObject(association)) {
    association = RoseCall(client, "addAssociation", {RoseGet(attribute, "name"), RoseGet(attribute, "Type")});
    ResetNavigable(association, client);
  } else {
    RosePut(SupplierRole(association, client), "name", RoseGet(attribute, "name"));
  }
  if (IsNilObject(RoseGet(SupplierRole(association, client), "class"))) {
    // The type names no class of the model: the attribute stays as it is.
    RoseCall(client, "deleteAssociation", {association});
    return;
  }
  ApplyAggregation(association, client);
  if (ChkBoxAssoc->Checked()) RosePut(SupplierRole(association, client), "navigable", Variant(true));
  CopyAttributeToRole(attribute, association, SupplierRole(association, client));
  RoseCall(client, "deleteAttribute", {attribute});
}

Variant TConverter::FindSupplierAssociation(const Variant& supplier, const std::string& clientName,
                                            const std::string& roleName) {
  return FindAssociationTo(RoseGet(supplier, "getAssociations"), supplier, clientName, roleName, true);
}

Variant TConverter::FindClientAssociation(const Variant& client, const std::string& typeText,
                                          const std::string& roleName) {
  return FindAssociationTo(RoseGet(client, "getassociations"), client, typeText, roleName, false);
}

void TConverter::ResetNavigable(const Variant& association, const Variant& client) {
  RosePut(ClientRole(association, client), "navigable", Variant(false));
  RosePut(SupplierRole(association, client), "navigable", Variant(false));
}

void TConverter::ApplyAggregation(const Variant& association, const Variant& client) {
  const Variant clientRole = ClientRole(association, client);
  const Variant supplierRole = SupplierRole(association, client);
  if (RoseGet(clientRole, "aggregate").ToBool()) {
    RosePut(supplierRole, "navigable", Variant(true));
    return;
  }
  const char* containment = ChkBoxAssocRef->Checked()     ? "ByReference"
                            : ChkBoxAssocValue->Checked() ? "ByValue"
                                                          : nullptr;
  if (containment == nullptr) return;
  RosePut(supplierRole, "aggregate", Variant(true));
  RosePutText(RoseGet(clientRole, "containment"), "name", containment);
}

void TConverter::CopyAttributeToRole(const Variant& attribute, const Variant& association, const Variant& role) {
  RosePut(role, "Documentation", RoseGet(attribute, "Documentation"));
  RosePut(association, "Derived", Variant(RoseGet(attribute, "Derived").ToBool()));
  RosePut(role, "Static", Variant(RoseGet(attribute, "Static").ToBool()));
  RosePut(RoseGet(role, "ExportControl"), "name", RoseGet(RoseGet(attribute, "ExportControl"), "name"));
}

}  // namespace tw::pellmark
