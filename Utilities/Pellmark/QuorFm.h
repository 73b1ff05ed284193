#pragma once
// The converter window: three tabs over one model of the host. "Class Selection" picks packages
// and a class-name mask, "Supplier View" lists the classes that attributes and associations of
// the chosen classes refer to, "Client View" shows the chosen classes with their attributes and
// associations. Right-pointing buttons turn attributes into associations, left-pointing ones turn
// associations into attributes.
//
// Every window works on its own model application and its own trees and lists, so several windows
// may be used side by side; theConverter and theRoseInstant name the newest one.
//
// The window is owned by the application object. Create builds and fills it; when filling fails
// the half-made window is freed at once and the failure is raised again.

#include <memory>
#include <string>
#include <vector>

#include "Utilities/Pellmark/ChosenList.h"
#include "Utilities/Pellmark/MultTree.h"
#include "platform/automation/Variant.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Bevel.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"

namespace tw::pellmark {

// Whether the variant holds no object: true unless it is an object reference (also by reference)
// with a pointer that is not null. Integers, texts and empty variants hold no object.
bool IsNilObject(const plat::Variant& value);
// Whether both variants refer to the same object (two variants without an object count as the
// same).
bool SameObject(const plat::Variant& a, const plat::Variant& b);

class TConverter : public plat::TForm {
 public:
  // Use Create; the constructor lays the window out and makes it the newest one.
  explicit TConverter(const plat::Variant& roseInstant);
  ~TConverter() override;

  // A new window owned by the application over the given host application, its package tree
  // filled with every package selected. A failure frees the window and is raised again.
  static TConverter* Create(plat::TApplication& application, const plat::Variant& roseInstant);

  // The host application this window works on.
  const plat::Variant& RoseInstant() const { return FRoseInstant; }
  TChosenList& ChosenList() { return *FChosenList; }
  // The mask last built from the mask text (nullptr before the first).
  const plat::TMask* Mask() const { return FMask.get(); }

  // Rebuilds the mask from the text of EditMask and appends the matching classes of the selected
  // packages to the chosen list.
  void ChooseClasses();
  // Frees the node objects of the package tree and fills it anew from the model's root category.
  void FillPackageTree();
  // The supplier lists of the Supplier View, rebuilt from the chosen classes whenever the tab is
  // shown: for each chosen class in order, first the suppliers its associations reach, then those
  // its attributes name. A supplier is a chosen class; each list shows it once.
  void RefreshTargetTab();
  // Empties both supplier lists; each item frees its TListData with itself.
  void ClearSupplierLists();
  void AddClientAssociations(const plat::Variant& associations, const plat::Variant& client);
  // Lists the class at the far end of the association (seen from the client) in LVAssoc when it is
  // chosen, not listed yet (caption compared without case) and its role is navigable or aggregate.
  void AddAssociationSupplier(const plat::Variant& association, const plat::Variant& client);
  void AddClientAttributes(const plat::Variant& attributes, const plat::Variant& client);
  // Lists the chosen class named exactly by the attribute's type in LVAttr (keyed by the first
  // chosen class of that name) and enters the client in its value list, once per such attribute.
  void AddAttributeSupplier(const plat::Variant& attribute, const plat::Variant& client);
  // The client trees of the Client View: a class node per chosen class in both, with its attributes
  // in MTAttr and its navigable or aggregate associations in MTAssoc.
  void FillClientTrees();
  // Empties both client trees; each node frees its TNodeItem with itself.
  void ClearClientTrees();

  // Attributes into associations. For an association A between a client C and a supplier S, the
  // client's role is A.GetCorrespondingRole(C) and the supplier's role A.GetOtherRole(C).
  //
  // Converts the attributes of every client in the item's value list (last entry first).
  void ConvertSupplierAttributes(plat::TListItem& item);
  // Replaces each attribute of the client typed exactly with the name of the item's supplier by an
  // association to the supplier (one already joining the two is reused when its role at the
  // supplier has the attribute's name or none), last first.
  void ConvertClientAttributes(const plat::Variant& client, plat::TListItem& item);
  // Replaces the attribute of an attribute node by an association of its class; class nodes, and
  // attributes whose type names no class of the model, are left alone.
  void ConvertAttributeNode(plat::TTreeNode& node);
  // The association of the supplier whose far class (seen from the supplier) is named exactly
  // clientName and whose role at the supplier is named roleName, else the first whose role there has
  // no name yet; no object when there is none.
  plat::Variant FindSupplierAssociation(const plat::Variant& supplier, const std::string& clientName,
                                        const std::string& roleName);
  // The association of the client whose far class is named exactly typeText and whose role at that
  // class is named roleName, else the first whose role there has no name yet; no object when there
  // is none.
  plat::Variant FindClientAssociation(const plat::Variant& client, const std::string& typeText,
                                      const std::string& roleName);
  // Neither end navigable.
  void ResetNavigable(const plat::Variant& association, const plat::Variant& client);
  // The aggregation the check boxes ask for, unless the client's end already aggregates (then the
  // supplier's end becomes navigable).
  void ApplyAggregation(const plat::Variant& association, const plat::Variant& client);

  // Associations into attributes.
  //
  // Converts every association of the supplier (last first), then rebuilds the Supplier View.
  void ConvertSupplierAssociations(const plat::Variant& supplier);
  // Gives the client at the far end from the supplier an attribute typed with the supplier, then
  // deletes the association, or keeps it with the supplier's end cleared when the client is listed
  // as a supplier itself. An association not navigable or aggregate at the supplier is left alone.
  void ConvertAssociationToAttribute(const plat::Variant& association, const plat::Variant& supplier);
  // The same for the association of an association node, which is deleted afterwards; class nodes
  // are left alone.
  void ConvertAssociationNode(plat::TTreeNode& node);
  // Whether MTAssoc shows the association under the class node of cls.
  bool ShowsAssociationUnderSupplier(const plat::Variant& cls, const plat::Variant& association) const;
  static bool HasChildFor(const plat::TTreeNode& classNode, const plat::Variant& association);

  // Renaming in place.
  //
  // Sets the type of every attribute of the client typed exactly oldType to newType.
  void RetypeAttributes(const plat::Variant& client, const std::string& oldType, const std::string& newType);
  // Captions of MTAttr / MTAssoc: one equal to oldName becomes newName; one whose class part (after
  // the first ":" / "-" and a blank) is oldName gets newName there instead.
  void RenameInAttrTree(const std::string& oldName, const std::string& newName);
  void RenameInAssocTree(const std::string& oldName, const std::string& newName);
  static void ReplaceClassInAttrCaption(plat::TTreeNode& node, const std::string& oldName, const std::string& newName);
  static void ReplaceClassInAssocCaption(plat::TTreeNode& node, const std::string& oldName,
                                         const std::string& newName);
  // The name part of an edited caption: the text before the first ":" / "-" without its trailing
  // blanks, or the whole text when there is none.
  static std::string NameFromAttrCaption(const std::string& text);
  static std::string NameFromAssocCaption(const std::string& text);

  // Components, in declared order (owned by the form).
  plat::TPageControl* PageSetQuor;
  plat::TTabSheet* TabSelect;
  plat::TTabSheet* TabTarget;
  plat::TTabSheet* TabSource;
  TMultTree* mtSelector;
  plat::TListView* LVAttr;
  plat::TListView* LVAssoc;
  TMultTree* MTAttr;
  TMultTree* MTAssoc;
  plat::TImageList* StateImagesList;
  plat::TBitBtn* bbtnAllRight;
  plat::TBitBtn* bbtnAllLeft;
  plat::TBitBtn* bbtnRight;
  plat::TBitBtn* bbtnLeft;
  plat::TBitBtn* SbbtnAllLeft;
  plat::TBitBtn* SbbtnAllRight;
  plat::TBitBtn* SbbtnLeft;
  plat::TBitBtn* SbbnRight;
  plat::TBitBtn* bbtnAll;
  plat::TEdit* EditMask;
  plat::TLabel* LblPackages;
  plat::TLabel* LblClassMask;
  plat::TLabel* LblRelAttr;
  plat::TLabel* LblRelAssoc;
  plat::TLabel* LblAttr;
  plat::TLabel* LblAssoc;
  plat::TPanel* AssocPanel;
  plat::TCheckBox* ChkBoxAssoc;
  plat::TCheckBox* ChkBoxAssocRef;
  plat::TCheckBox* ChkBoxAssocValue;
  plat::TPopupMenu* SelectPop;
  plat::TMenuItem* SelectPopExpand;
  plat::TMenuItem* SelectPopCollapse;
  plat::TPopupMenu* SourceAttrPop;
  plat::TPopupMenu* SourceAssocPop;
  plat::TMenuItem* SAExpand;
  plat::TMenuItem* SACollapse;
  plat::TMenuItem* SAssocExpand;
  plat::TMenuItem* SAssocCollapse;
  plat::TBevel* Bevel1;

 private:
  void CreateComponents();
  void LayOut();
  void InstallHandlers();
  // What the constructor leaves to Create: the filling that calls the host.
  void Initialize();

  void TabSelectShow(plat::TObject* Sender);
  void TabTargetShow(plat::TObject* Sender);
  void TabSourceShow(plat::TObject* Sender);
  void EditMaskKeyPress(plat::TObject* Sender, char& Key);
  void bbtnAllClick(plat::TObject* Sender);
  void ChkBoxAssocClick(plat::TObject* Sender);
  void ChkBoxAssocRefClick(plat::TObject* Sender);
  void ChkBoxAssocValueClick(plat::TObject* Sender);
  // The clicked box, when checked, unchecks the other two.
  void CheckExclusively(plat::TCheckBox* clicked);
  void bbtnRightClick(plat::TObject* Sender);
  void bbtnAllRightClick(plat::TObject* Sender);
  void bbtnLeftClick(plat::TObject* Sender);
  void bbtnAllLeftClick(plat::TObject* Sender);
  void SbbnRightClick(plat::TObject* Sender);
  void SbbtnAllRightClick(plat::TObject* Sender);
  void SbbtnLeftClick(plat::TObject* Sender);
  void SbbtnAllLeftClick(plat::TObject* Sender);
  void LVAttrDragOver(plat::TObject* Sender, plat::TObject* Source, int X, int Y, plat::TDragState State, bool& Accept);
  void LVAssocDragOver(plat::TObject* Sender, plat::TObject* Source, int X, int Y, plat::TDragState State, bool& Accept);
  void MTAttrDragOver(plat::TObject* Sender, plat::TObject* Source, int X, int Y, plat::TDragState State, bool& Accept);
  void MTAssocDragOver(plat::TObject* Sender, plat::TObject* Source, int X, int Y, plat::TDragState State, bool& Accept);
  void LVAttrDragDrop(plat::TObject* Sender, plat::TObject* Source, int X, int Y);
  void LVAssocDragDrop(plat::TObject* Sender, plat::TObject* Source, int X, int Y);
  void MTAttrDragDrop(plat::TObject* Sender, plat::TObject* Source, int X, int Y);
  void MTAssocDragDrop(plat::TObject* Sender, plat::TObject* Source, int X, int Y);
  void mtSelectorEdited(plat::TObject* Sender, plat::TTreeNode* Node, std::string& S);
  void LVAttrEdited(plat::TObject* Sender, plat::TListItem* Item, std::string& S);
  void LVAssocEdited(plat::TObject* Sender, plat::TListItem* Item, std::string& S);
  void MTAttrEdited(plat::TObject* Sender, plat::TTreeNode* Node, std::string& S);
  void MTAssocEdited(plat::TObject* Sender, plat::TTreeNode* Node, std::string& S);

  // The Client View rebuilt after a conversion, with both trees fully expanded.
  void RebuildClientView();
  // The nodes a Client View command converts: the tree's multi-selection, else its selected node.
  static std::vector<plat::TWeakRef<plat::TTreeNode>> PickedNodes(const TMultTree& tree);
  // Copies what the attribute carries to the supplier's role and the association.
  static void CopyAttributeToRole(const plat::Variant& attribute, const plat::Variant& association,
                                  const plat::Variant& role);
  // Copies what a role carries (and the association's derived flag) to a new attribute.
  static void CopyRoleToAttribute(const plat::Variant& role, const plat::Variant& association,
                                  const plat::Variant& attribute);
  // The supplier's end of a kept association: no name, neither navigable nor aggregate, no
  // documentation, unspecified containment.
  static void ClearSupplierRole(const plat::Variant& role);

  std::unique_ptr<plat::TMask> FMask;
  std::unique_ptr<TChosenList> FChosenList;
  plat::Variant FRoseInstant;
  // The newest window before this one, and its host application, given back to theConverter and
  // theRoseInstant when this window goes first (a half-made window, or the newest at unload).
  plat::TWeakRef<TConverter> FPrevious;
  plat::Variant FPreviousRoseInstant;
};

// The newest converter window (nullptr when there is none); not owning.
extern TConverter* theConverter;
// The host application of the newest window; empty when there is none.
extern plat::Variant theRoseInstant;

}  // namespace tw::pellmark
