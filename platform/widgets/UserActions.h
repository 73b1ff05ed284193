#pragma once
// Acts on the widgets as a user would: clicks, keys, tree and list selection, label editing, drag
// and drop, tab switching and popup menus. Tests act through it (TTestDriver), and so does the
// process's desktop for a program acting on a loaded library's windows. What a user could not do (operate a hidden
// or disabled control, type into a read-only edit, edit a label of a read-only tree or list, click a
// node inside a collapsed one) is refused with EUserActionRefused. After each action the pending
// work of the application (forms whose closing freed them) is done, as the message loop would.

#include <cstdint>
#include <string>

#include "platform/sysutils/Exception.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/RadioButtons.h"
#include "platform/widgets/TreeView.h"

namespace tw::plat {

class EUserActionRefused : public tw::Exception {
 public:
  using tw::Exception::Exception;
};

class TUserActions {
 public:
  // A left click in the middle of the control (buttons, check boxes, panels, ...).
  void Click(TControl& control, TShiftState shift = {});
  // A press and release at a point of the control (client coordinates).
  void ClickAt(TControl& control, TPoint at, TShiftState shift = {}, TMouseButton button = TMouseButton::mbLeft);

  // Focuses the control and presses one key: key down, then the character it types (Ctrl with a
  // letter types its control character).
  void PressKey(TWinControl& control, char key, TShiftState shift = {});
  // Types each character in turn into an edit; refused for a read-only edit.
  void TypeText(TEdit& edit, const std::string& text);
  // Types into the edit of a free-text combo box; refused for a drop-down list.
  void TypeText(TComboBox& combo, const std::string& text);
  // Replaces the whole text as a user does: Backspace until it is empty, then the text typed.
  void EnterText(TEdit& edit, const std::string& text);
  void EnterText(TComboBox& combo, const std::string& text);
  // Replaces the text of a memo; refused for a read-only memo.
  void EnterText(TMemo& memo, const std::string& text);
  // Opens the combo box's list and chooses the item shown with exactly that caption.
  void ChooseItem(TComboBox& combo, const std::string& caption);
  // Clicks the radio group's button of that caption.
  void ChooseItem(TRadioGroup& group, const std::string& caption);

  // A press and release on the row of a node (shift: Ctrl, Shift, ...); the node must be in view.
  // A click on the node's expander: its children come into view.
  void ExpandNode(TCustomTreeView& tree, TTreeNode& node);
  void ClickNode(TCustomTreeView& tree, TTreeNode& node, TShiftState shift = {},
                 TMouseButton button = TMouseButton::mbLeft);
  // A click below the last row.
  void ClickEmptySpace(TCustomTreeView& tree, TShiftState shift = {});
  // Clicks the node unless it is selected already, then edits its label: types text and presses
  // Enter. Answers false when the tree's OnEditing refused the edit.
  bool EditLabel(TCustomTreeView& tree, TTreeNode& node, const std::string& text);

  void ClickItem(TListView& list, TListItem& item, TShiftState shift = {}, TMouseButton button = TMouseButton::mbLeft);
  void ClickEmptySpace(TListView& list, TShiftState shift = {});
  bool EditLabel(TListView& list, TListItem& item, const std::string& text);

  // Presses on a point of source, drags to a point of target and releases there. The source must
  // start a drag on the press (automatic drag mode, or its OnMouseDown begins one). Answers whether
  // the target accepted the drop (its OnDragOver) and so received it (its OnDragDrop).
  bool Drag(TControl& source, TPoint from, TControl& target, TPoint to, TShiftState shift = {});
  bool DragItem(TListView& source, TListItem& item, TControl& target, TShiftState shift = {});
  bool DragNode(TCustomTreeView& source, TTreeNode& node, TControl& target, TShiftState shift = {});

  // Clicks the tab of a page.
  void SwitchTab(TPageControl& pages, TTabSheet& page);

  // Right-clicks at a point of the control and chooses an item of the popup menu that opens:
  // captionPath names it as shown, sub-menus separated by "|" (e.g. "New|Unit").
  void ChoosePopupItem(TControl& control, TPoint at, const std::string& captionPath);
  // Right-clicks the node (which must be in view) and chooses the popup menu's item.
  void ChooseNodePopupItem(TCustomTreeView& tree, TTreeNode& node, const std::string& captionPath);

  // Right-clicks at a point of the control and answers the popup menu that opened (left open for
  // the caller to read; CloseUp closes it). Refused when no menu opens.
  TPopupMenu& OpenPopup(TControl& control, TPoint at);

  // Opens a top-level menu of the form's menu bar (its open event runs) and answers it; caption is
  // the menu's caption as shown ("File").
  TMenuItem& OpenMenu(TCustomForm& form, const std::string& caption);
  // Opens the menus along the path of shown captions ("File|Exit", "View|Messages") and chooses the
  // last one.
  void ChooseMenuItem(TCustomForm& form, const std::string& captionPath);

  // Focuses the control and presses a key that types no character (F1, Escape), with modifiers.
  void PressVirtualKey(TWinControl& control, uint16_t key, TShiftState shift = {});

  // The title-bar close button.
  void CloseForm(TCustomForm& form);
  // Drags the form's edges to the given size, its left and top staying where they are (the form
  // may refuse); answers whether the size changed.
  bool ResizeForm(TCustomForm& form, int width, int height);
  // Clicks on a showing form's title, making it the active window.
  void ActivateForm(TCustomForm& form);

  // The node of the tree reached by a path of node texts separated by "|", from a top-level node
  // down; refused when some part names no child.
  static TTreeNode& NodeAt(TCustomTreeView& tree, const std::string& path);

 protected:
  static void RequireUsable(const TControl& control, const std::string& action);
  static void RequireInView(const TCustomTreeView& tree, const TTreeNode& node, const std::string& action);
  static void RequireOwnItem(const TListView& list, const TListItem& item, const std::string& action);
  static void Settle();
};

// The name tests and messages use for a control: its Name, or "(unnamed control)".
std::string ControlName(const TControl& control);

}  // namespace tw::plat
