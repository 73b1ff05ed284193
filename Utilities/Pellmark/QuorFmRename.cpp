// Renaming in place: editing a caption of the converter window renames the model object behind it
// (a package, a class, an attribute or the supplier's role of an association), and the other
// captions that show the old class name are brought up to date.

#include "Utilities/Pellmark/NodeItem.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "Utilities/Pellmark/RoseCalls.h"

namespace tw::pellmark {

using plat::TObject;
using plat::Variant;

namespace {

constexpr int kClassImage = 2;
constexpr int kAttributeImage = 3;
constexpr int kAssociationImage = 4;

// Gives the object its new name. When the host refuses it, the caption goes back to the text it
// had (the name the object still has) before the failure is raised on, so the window never shows
// a name the model does not hold.
void PutName(const Variant& object, const std::string& name, std::string& shown, const std::string& before) {
  try {
    RosePutText(object, "name", name);
  } catch (...) {
    shown = before;
    throw;
  }
}

// The caption with its class part replaced: when it holds the separator at (0-based) index p and
// its text from p + 2 on is oldName, its first p + 2 characters followed by newName.
void ReplaceClassAfter(plat::TTreeNode& node, char separator, const std::string& oldName, const std::string& newName) {
  const std::string& caption = node.Text();
  const size_t p = caption.find(separator);
  if (p == std::string::npos) return;
  const size_t classStart = std::min(p + 2, caption.size());
  if (caption.compare(classStart, std::string::npos, oldName) != 0) return;
  node.SetText(caption.substr(0, classStart) + newName);
}

std::string NameBefore(const std::string& text, char separator) {
  const size_t p = text.find(separator);
  if (p == std::string::npos) return text;
  std::string name = text.substr(0, p);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The first item whose caption equals the text exactly.
plat::TListItem* ItemCaptioned(const plat::TListView& list, const std::string& caption) {
  for (plat::TListItem* item : list.Items().All()) {
    if (item->Caption() == caption) return item;
  }
  return nullptr;
}

}  // namespace

void TConverter::mtSelectorEdited(TObject*, plat::TTreeNode* Node, std::string& S) {
  const TNodeItem* item = NodeItemOf(Node);
  if (item == nullptr) return;
  PutName(item->Object(), S, S, Node->Text());
}

void TConverter::LVAttrEdited(TObject*, plat::TListItem* Item, std::string& S) {
  const auto* data = Item != nullptr ? dynamic_cast<const TListData*>(Item->Object()) : nullptr;
  if (data == nullptr) return;
  const Variant supplier = data->Key();
  const std::string old = RoseText(supplier, "name");
  PutName(supplier, S, S, Item->Caption());
  for (int32_t i = 0; i < data->Count(); ++i) RetypeAttributes(data->Item(i), old, S);
  if (plat::TListItem* other = ItemCaptioned(*LVAssoc, old)) other->SetCaption(S);
}

void TConverter::LVAssocEdited(TObject*, plat::TListItem* Item, std::string& S) {
  const auto* data = Item != nullptr ? dynamic_cast<const TListData*>(Item->Object()) : nullptr;
  if (data == nullptr) return;
  const Variant supplier = data->Key();
  const std::string old = RoseText(supplier, "name");
  PutName(supplier, S, S, Item->Caption());
  for (plat::TListItem* typed : LVAttr->Items().All()) {
    if (typed->Caption() != old) continue;
    if (const auto* clients = dynamic_cast<const TListData*>(typed->Object())) {
      for (int32_t i = 0; i < clients->Count(); ++i) RetypeAttributes(clients->Item(i), old, S);
    }
    typed->SetCaption(S);
  }
}

void TConverter::MTAttrEdited(TObject*, plat::TTreeNode* Node, std::string& S) {
  const TNodeItem* item = NodeItemOf(Node);
  if (item == nullptr) return;
  const Variant object = item->Object();
  if (Node->StateIndex() == kClassImage) {
    const std::string old = RoseText(object, "name");
    PutName(object, S, S, Node->Text());
    RenameInAttrTree(old, S);
    RenameInAssocTree(old, S);
  } else if (Node->StateIndex() == kAttributeImage) {
    PutName(object, NameFromAttrCaption(S), S, Node->Text());
    S = RoseText(object, "name") + " : " + RoseText(object, "type");
  }
}

void TConverter::MTAssocEdited(TObject*, plat::TTreeNode* Node, std::string& S) {
  const TNodeItem* item = NodeItemOf(Node);
  if (item == nullptr) return;
  const Variant object = item->Object();
  if (Node->StateIndex() == kClassImage) {
    const std::string old = RoseText(object, "name");
    PutName(object, S, S, Node->Text());
    RenameInAttrTree(old, S);
    RenameInAssocTree(old, S);
  } else if (Node->StateIndex() == kAssociationImage) {
    const TNodeItem* classItem = NodeItemOf(Node->Parent());
    if (classItem == nullptr) return;
    const Variant role = RoseGet(object, "GetOtherRole", {classItem->Object()});
    PutName(role, NameFromAssocCaption(S), S, Node->Text());
    // A role without a class shows "?" there, as the tree does.
    const Variant farClass = RoseGet(role, "class");
    S = RoseText(role, "name") + " - " + (IsNilObject(farClass) ? std::string("?") : RoseText(farClass, "name"));
  }
}

void TConverter::RetypeAttributes(const Variant& client, const std::string& oldType, const std::string& newType) {
  const Variant attributes = RoseGet(client, "attributes");
  const int32_t count = RoseGet(attributes, "count").ToInt32();
  for (int32_t i = 1; i <= count; ++i) {
    const Variant attribute = RoseGet(attributes, "getat", {Variant(i)});
    if (RoseText(attribute, "type") == oldType) RosePutText(attribute, "type", newType);
  }
}

void TConverter::RenameInAttrTree(const std::string& oldName, const std::string& newName) {
  for (plat::TTreeNode* node : MTAttr->Items().All()) {
    if (node->Text() == oldName) {
      node->SetText(newName);
    } else {
      ReplaceClassInAttrCaption(*node, oldName, newName);
    }
  }
}

void TConverter::RenameInAssocTree(const std::string& oldName, const std::string& newName) {
  for (plat::TTreeNode* node : MTAssoc->Items().All()) {
    if (node->Text() == oldName) {
      node->SetText(newName);
    } else {
      ReplaceClassInAssocCaption(*node, oldName, newName);
    }
  }
}

void TConverter::ReplaceClassInAttrCaption(plat::TTreeNode& node, const std::string& oldName,
                                           const std::string& newName) {
  ReplaceClassAfter(node, ':', oldName, newName);
}

void TConverter::ReplaceClassInAssocCaption(plat::TTreeNode& node, const std::string& oldName,
                                            const std::string& newName) {
  ReplaceClassAfter(node, '-', oldName, newName);
}

std::string TConverter::NameFromAttrCaption(const std::string& text) { return NameBefore(text, ':'); }

std::string TConverter::NameFromAssocCaption(const std::string& text) { return NameBefore(text, '-'); }

}  // namespace tw::pellmark
