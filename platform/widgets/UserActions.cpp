/*
 * Carries out user actions by calling the widgets' own input handlers, so event handlers run in
 * the order real input would give them. An action first checks its preconditions and throws
 * EUserActionRefused with a message naming the control, then usually gives focus, sends the press
 * or key, and calls Settle. Handlers may free the very control or node being acted on, so a weak
 * reference is taken before the input and tested before the next step. The node, item and drag
 * methods turn a row into a point and hand it to ClickAt, ChoosePopupItem or Drag.
 */
#include "platform/widgets/UserActions.h"

#include "platform/widgets/Application.h"

namespace tw::plat {
namespace {

// Relative to the control's own top left corner; halves round down, so a 75 by 25 control gives
// (37, 12).
TPoint Middle(const TControl& control) { return {control.Width() / 2, control.Height() / 2}; }

// Never returns an empty list: a path without a bar comes back as one part, and an empty path as
// one empty part. Neighbouring bars give an empty part between them ("A||B" gives "A", "", "B").
// There is no escape, so a caption that itself contains a bar cannot be named.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = path.find('|', start);
    // For "File|Exit" the first pass finds the bar at 4 and takes 4 characters, then starts again
    // at 5; the second finds no bar and takes the rest.
    parts.push_back(path.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

// The index of the caption among the items, -1 when none holds it.
int IndexOfCaption(const std::vector<std::string>& items, const std::string& caption) {
  // The comparison is exact, including case, and the first of several equal captions wins.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == caption) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string ControlName(const TControl& control) {
  return control.Name().empty() ? std::string("(unnamed control)") : control.Name();
}

// Being hidden is tested first, so a control that is both hidden and disabled is reported as
// hidden. Callers run this before sending input, so a refusal leaves the control as it was.
void TUserActions::RequireUsable(const TControl& control, const std::string& action) {
  const std::string what = "Cannot " + action + " \"" + ControlName(control) + "\": ";
  if (!control.Showing()) throw EUserActionRefused(what + "it is hidden");
  if (!control.EffectivelyEnabled()) throw EUserActionRefused(what + "it is disabled");
}

// The node must still be alive when passed in. One whose deletion notices are running is refused
// as if it belonged elsewhere, although its text can still be read for the message.
void TUserActions::RequireInView(const TCustomTreeView& tree, const TTreeNode& node, const std::string& action) {
  if (node.TreeView() != &tree || node.Deleting()) {
    throw EUserActionRefused("Cannot " + action + " node \"" + node.Text() + "\": it is not a node of \"" +
                             ControlName(tree) + "\"");
  }
  // This looks at the node's ancestors, not at whether the tree itself shows; RequireUsable covers
  // that. A node without a row has an empty rectangle, which would give callers no meaningful
  // point to press.
  if (!node.IsVisible()) {
    throw EUserActionRefused("Cannot " + action + " node \"" + node.Text() + "\" of \"" + ControlName(tree) +
                             "\": it lies inside a collapsed node");
  }
}

void TUserActions::RequireOwnItem(const TListView& list, const TListItem& item, const std::string& action) {
  if (item.ListView() != &list || item.Deleting()) {
    throw EUserActionRefused("Cannot " + action + " item \"" + item.Caption() + "\": it is not an item of \"" +
                             ControlName(list) + "\"");
  }
}

// Forms released on closing are freed here, so a control on such a form may be gone when this
// returns; ResizeForm tests its weak reference afterwards for that reason.
void TUserActions::Settle() { Application().ProcessMessages(); }

// Goes down one level per part, taking the first sibling with exactly that text, and never backs
// up: with two top-level nodes "A", the path "A|B" is refused if the first has no "B", even when
// the second has one. Nodes inside collapsed ones are found too; acting on them is what
// RequireInView refuses.
TTreeNode& TUserActions::NodeAt(TCustomTreeView& tree, const std::string& path) {
  TTreeNode* node = nullptr;
  for (const std::string& text : SplitPath(path)) {
    TTreeNode* next = node == nullptr ? tree.Items().GetFirstNode() : node->GetFirstChild();
    while (next != nullptr && next->Text() != text) next = next->GetNextSibling();
    if (next == nullptr) {
      throw EUserActionRefused("Cannot find node \"" + path + "\" in \"" + ControlName(tree) + "\": no node \"" +
                               text + "\"");
    }
    node = next;
  }
  if (node == nullptr) throw EUserActionRefused("Cannot find a node without a path");
  return *node;
}

void TUserActions::Click(TControl& control, TShiftState shift) { ClickAt(control, Middle(control), shift); }

void TUserActions::ClickAt(TControl& control, TPoint at, TShiftState shift, TMouseButton button) {
  RequireUsable(control, "click");
  TWeakRef<TControl> target(&control);
  // Focus moves before the press, so focus handlers run ahead of mouse handlers. A control that is
  // not a TWinControl cannot take focus, and the focus then stays where it was.
  if (auto* focusable = dynamic_cast<TWinControl*>(&control)) focusable->SetFocus();
  control.HandleMouseDown(button, shift, at.X, at.Y);
  // The press handler may have freed the control; the release is then dropped.
  if (TControl* still = target.Get()) still->HandleMouseUp(button, shift, at.X, at.Y);
  Settle();
}

void TUserActions::PressKey(TWinControl& control, char key, TShiftState shift) {
  RequireUsable(control, "press a key in");
  control.SetFocus();
  TWeakRef<TWinControl> target(&control);
  // Going through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes 233,
  // not 65513.
  uint16_t virtualKey = static_cast<unsigned char>(key);
  // Letter keys are identified by their capitals, so 'a' (97) is sent as 65. The shift state is
  // passed on as given and is not deduced from the letter's case.
  if (key >= 'a' && key <= 'z') virtualKey = static_cast<uint16_t>(key - 'a' + 'A');
  control.HandleKeyDown(virtualKey, shift);
  char typed = key;
  // Alt is tested before Ctrl, so a key with both types no character. Zero stands for "types
  // nothing" and suppresses the key press below.
  if (shift.Contains(TShift::ssAlt)) {
    typed = 0;
  } else if (shift.Contains(TShift::ssCtrl)) {
    // Ctrl+C gives 67 - 65 + 1 = 3. Ctrl with a key that is not a letter types nothing.
    typed = (virtualKey >= 'A' && virtualKey <= 'Z') ? static_cast<char>(virtualKey - 'A' + 1) : 0;
  }
  if (TWinControl* still = target.Get(); still != nullptr && typed != 0) still->HandleKeyPress(typed);
  Settle();
}

// PressKey checks the edit again for each character, so if a handler hides or disables it midway
// the call throws and the characters typed so far remain. If a handler frees the edit, typing
// stops quietly.
void TUserActions::TypeText(TEdit& edit, const std::string& text) {
  RequireUsable(edit, "type into");
  if (edit.ReadOnly()) throw EUserActionRefused("Cannot type into \"" + ControlName(edit) + "\": it is read-only");
  TWeakRef<TEdit> target(&edit);
  for (char c : text) {
    TEdit* still = target.Get();
    if (still == nullptr) return;
    PressKey(*still, c);
  }
}

void TUserActions::TypeText(TComboBox& combo, const std::string& text) {
  RequireUsable(combo, "type into");
  if (combo.Style() == TComboBoxStyle::csDropDownList) {
    throw EUserActionRefused("Cannot type into \"" + ControlName(combo) + "\": it is a drop-down list");
  }
  TWeakRef<TComboBox> target(&combo);
  for (char c : text) {
    TComboBox* still = target.Get();
    if (still == nullptr) return;
    PressKey(*still, c);
  }
}

void TUserActions::EnterText(TEdit& edit, const std::string& text) {
  RequireUsable(edit, "type into");
  if (edit.ReadOnly()) throw EUserActionRefused("Cannot type into \"" + ControlName(edit) + "\": it is read-only");
  // The loop ends when the text is empty or the edit is gone, so it relies on Backspace shortening
  // the text. An empty new text simply clears the edit.
  TWeakRef<TEdit> target(&edit);
  while (target && !target->Text().empty()) PressKey(*target.Get(), '\b');
  if (TEdit* still = target.Get()) TypeText(*still, text);
}

void TUserActions::EnterText(TComboBox& combo, const std::string& text) {
  RequireUsable(combo, "type into");
  if (combo.Style() == TComboBoxStyle::csDropDownList) {
    throw EUserActionRefused("Cannot type into \"" + ControlName(combo) + "\": it is a drop-down list");
  }
  TWeakRef<TComboBox> target(&combo);
  while (target && !target->Text().empty()) PressKey(*target.Get(), '\b');
  if (TComboBox* still = target.Get()) TypeText(*still, text);
}

void TUserActions::EnterText(TMemo& memo, const std::string& text) {
  RequireUsable(memo, "type into");
  if (memo.ReadOnly()) throw EUserActionRefused("Cannot type into \"" + ControlName(memo) + "\": it is read-only");
  memo.SetFocus();
  // The text is set in one step, without a key press for each character as in the edit and combo
  // versions.
  memo.SetText(text);
  Settle();
}

void TUserActions::ChooseItem(TComboBox& combo, const std::string& caption) {
  RequireUsable(combo, "choose from");
  // The caption is looked up before focus moves, so an unknown one is refused without side
  // effects.
  const int index = IndexOfCaption(combo.Items(), caption);
  if (index < 0) {
    throw EUserActionRefused("Cannot choose \"" + caption + "\": \"" + ControlName(combo) + "\" lists no such item");
  }
  combo.SetFocus();
  combo.ChooseItem(index);
  Settle();
}

void TUserActions::ChooseItem(TRadioGroup& group, const std::string& caption) {
  RequireUsable(group, "choose from");
  const int index = IndexOfCaption(group.Items(), caption);
  if (index < 0) {
    throw EUserActionRefused("Cannot choose \"" + caption + "\": \"" + ControlName(group) + "\" shows no such button");
  }
  group.SetFocus();
  group.SetItemIndex(index);
  Settle();
}

// The node is checked here, before its rectangle is taken; whether the tree is usable is checked
// by ChoosePopupItem.
void TUserActions::ChooseNodePopupItem(TCustomTreeView& tree, TTreeNode& node, const std::string& captionPath) {
  RequireInView(tree, node, "right-click");
  ChoosePopupItem(tree, tree.NodeRect(&node).Center(), captionPath);
}

void TUserActions::ExpandNode(TCustomTreeView& tree, TTreeNode& node) {
  RequireUsable(tree, "expand a node of");
  RequireInView(tree, node, "expand");
  // Opens this one level directly: no mouse press is sent, the selection is not touched here, and
  // Settle is not called.
  node.Expand(false);
}

void TUserActions::ClickNode(TCustomTreeView& tree, TTreeNode& node, TShiftState shift, TMouseButton button) {
  RequireUsable(tree, "click");
  RequireInView(tree, node, "click");
  // With rows 16 pixels high, the third visible node spans y 32 to 48 and is pressed at y 40,
  // halfway across the tree.
  ClickAt(tree, tree.NodeRect(&node).Center(), shift, button);
}

void TUserActions::ClickEmptySpace(TCustomTreeView& tree, TShiftState shift) {
  // Only nodes with a row count. Three visible rows of 16 pixels give y = 48 + 8 = 56, the middle
  // of the first free row.
  const int rows = static_cast<int>(tree.VisibleNodes().size());
  ClickAt(tree, {1, rows * tree.ItemHeight() + tree.ItemHeight() / 2}, shift);
}

// True means the edit was begun and ended, not that the label equals text, since OnEdited may
// change it. False also covers a tree or node that vanished during the selecting click.
bool TUserActions::EditLabel(TCustomTreeView& tree, TTreeNode& node, const std::string& text) {
  RequireUsable(tree, "edit a label of");
  RequireInView(tree, node, "edit the label of");
  if (tree.ReadOnly()) {
    throw EUserActionRefused("Cannot edit the label of node \"" + node.Text() + "\": \"" + ControlName(tree) +
                             "\" is read-only");
  }
  TWeakRef<TTreeNode> target(&node);
  TWeakRef<TCustomTreeView> view(&tree);
  // The click can run selection handlers that delete the node or the tree, hence the check that
  // follows.
  if (!node.Selected()) ClickNode(tree, node);
  if (!view || !target) return false;
  if (!view->BeginLabelEdit(target.Get())) {
    Settle();
    return false;
  }
  view->EndLabelEdit(text);
  Settle();
  return true;
}

void TUserActions::ClickItem(TListView& list, TListItem& item, TShiftState shift, TMouseButton button) {
  RequireUsable(list, "click");
  RequireOwnItem(list, item, "click");
  ClickAt(list, list.ItemRect(&item).Center(), shift, button);
}

void TUserActions::ClickEmptySpace(TListView& list, TShiftState shift) {
  // Uses the count of items, as a list has no collapsed ones to leave out, unlike the tree
  // version.
  ClickAt(list, {1, list.Items().Count() * list.ItemHeight() + list.ItemHeight() / 2}, shift);
}

bool TUserActions::EditLabel(TListView& list, TListItem& item, const std::string& text) {
  RequireUsable(list, "edit a label of");
  RequireOwnItem(list, item, "edit the label of");
  if (list.ReadOnly()) {
    throw EUserActionRefused("Cannot edit the label of item \"" + item.Caption() + "\": \"" + ControlName(list) +
                             "\" is read-only");
  }
  TWeakRef<TListItem> target(&item);
  TWeakRef<TListView> view(&list);
  // An item that is one of several selected is clicked as well, so that editing starts from a
  // plain click on it.
  if (!item.Selected() || list.SelCount() != 1) ClickItem(list, item);
  if (!view || !target) return false;
  if (!view->BeginLabelEdit(target.Get())) {
    Settle();
    return false;
  }
  view->EndLabelEdit(text);
  Settle();
  return true;
}

// The order is press, enter, move, drop, end. Any of these may run handlers that free either
// control, so both are tested again between steps. If the source disappears on the press, the
// answer is false and the target hears nothing.
bool TUserActions::Drag(TControl& source, TPoint from, TControl& target, TPoint to, TShiftState shift) {
  RequireUsable(source, "drag from");
  RequireUsable(target, "drop on");
  TWeakRef<TControl> src(&source);
  TWeakRef<TControl> dst(&target);
  if (auto* focusable = dynamic_cast<TWinControl*>(&source)) focusable->SetFocus();
  source.HandleMouseDown(TMouseButton::mbLeft, shift, from.X, from.Y);
  if (!src) {
    Settle();
    return false;
  }
  if (!src->Dragging()) {
    // Releases the button before refusing, so the source is not left with a press that never ends.
    src->HandleMouseUp(TMouseButton::mbLeft, shift, from.X, from.Y);
    Settle();
    throw EUserActionRefused("Cannot drag from \"" + ControlName(source) + "\": it starts no drag");
  }
  bool accepted = false;
  if (dst) {
    dst->DragOver(src.Get(), to.X, to.Y, TDragState::dsDragEnter);
    // The answer to the move decides; the one to the enter is ignored.
    if (dst && src) accepted = dst->DragOver(src.Get(), to.X, to.Y, TDragState::dsDragMove);
  }
  if (accepted && dst && src) dst->DragDrop(src.Get(), to.X, to.Y);
  // The source is told of the end even when the drop was refused, with a null target in that case
  // or when the drop handler freed the target.
  if (TControl* still = src.Get()) still->EndDrag(accepted ? dst.Get() : nullptr, to.X, to.Y);
  Settle();
  return accepted;
}

bool TUserActions::DragItem(TListView& source, TListItem& item, TControl& target, TShiftState shift) {
  // Ownership is checked before the rectangle is taken, because the point is meaningful only in
  // the item's own list.
  RequireOwnItem(source, item, "drag");
  return Drag(source, source.ItemRect(&item).Center(), target, Middle(target), shift);
}

bool TUserActions::DragNode(TCustomTreeView& source, TTreeNode& node, TControl& target, TShiftState shift) {
  RequireInView(source, node, "drag");
  return Drag(source, source.NodeRect(&node).Center(), target, Middle(target), shift);
}

void TUserActions::SwitchTab(TPageControl& pages, TTabSheet& page) {
  RequireUsable(pages, "switch tabs of");
  if (page.PageControl() != &pages) {
    throw EUserActionRefused("Cannot switch to \"" + ControlName(page) + "\": it is not a page of \"" +
                             ControlName(pages) + "\"");
  }
  if (!page.TabVisible() || !page.Visible()) {
    throw EUserActionRefused("Cannot switch to \"" + ControlName(page) + "\": its tab is hidden");
  }
  // Tests the page's own flag; the page control's state was already checked by RequireUsable.
  if (!page.Enabled()) throw EUserActionRefused("Cannot switch to \"" + ControlName(page) + "\": it is disabled");
  pages.SelectTab(&page);
  Settle();
}

void TUserActions::ChoosePopupItem(TControl& control, TPoint at, const std::string& captionPath) {
  RequireUsable(control, "right-click");
  TWeakRef<TControl> target(&control);
  // Looked up before the press, so a control without a menu is refused before any mouse handler
  // runs.
  TPopupMenu* menu = control.ContextMenu();
  if (menu == nullptr) {
    throw EUserActionRefused("Cannot choose \"" + captionPath + "\": \"" + ControlName(control) +
                             "\" opens no popup menu");
  }
  TWeakRef<TPopupMenu> popup(menu);
  control.HandleMouseDown(TMouseButton::mbRight, {}, at.X, at.Y);
  if (TControl* still = target.Get()) still->HandleMouseUp(TMouseButton::mbRight, {}, at.X, at.Y);
  if (!popup || !popup->IsOpen()) {
    Settle();
    throw EUserActionRefused("Cannot choose \"" + captionPath + "\": the popup menu did not open");
  }
  // The search starts at the menu's root item and goes one level down per caption: "New|Unit"
  // finds "New" under the root, then "Unit" under "New".
  TMenuItem* item = &popup->Items();
  for (const std::string& caption : SplitPath(captionPath)) {
    TMenuItem* next = item->Find(caption);
    if (next == nullptr || next->IsSeparator()) {
      // The menu is open by now, so both refusals in this loop close it without a choice before
      // throwing.
      popup->CloseUp();
      Settle();
      throw EUserActionRefused("Cannot choose \"" + captionPath + "\": the menu shows no item \"" + caption + "\"");
    }
    if (!next->Enabled()) {
      popup->CloseUp();
      Settle();
      throw EUserActionRefused("Cannot choose \"" + captionPath + "\": \"" + caption + "\" is disabled");
    }
    item = next;
  }
  // Passing the item makes this a choice, where the calls above merely close the menu.
  popup->CloseUp(item);
  Settle();
}

TPopupMenu& TUserActions::OpenPopup(TControl& control, TPoint at) {
  RequireUsable(control, "right-click");
  TWeakRef<TControl> target(&control);
  TPopupMenu* menu = control.ContextMenu();
  if (menu == nullptr) throw EUserActionRefused("\"" + ControlName(control) + "\" opens no popup menu");
  TWeakRef<TPopupMenu> popup(menu);
  control.HandleMouseDown(TMouseButton::mbRight, {}, at.X, at.Y);
  if (TControl* still = target.Get()) still->HandleMouseUp(TMouseButton::mbRight, {}, at.X, at.Y);
  if (!popup || !popup->IsOpen()) {
    Settle();
    throw EUserActionRefused("The popup menu of \"" + ControlName(control) + "\" did not open");
  }
  // Settle is not called on success: the menu is still open and the caller holds a reference to
  // it. Pending work waits for a later action.
  return *popup.Get();
}

TMenuItem& TUserActions::OpenMenu(TCustomForm& form, const std::string& caption) {
  if (!form.Showing()) throw EUserActionRefused("Cannot open the menu \"" + caption + "\": the form is hidden");
  TMainMenu* bar = form.Menu();
  if (bar == nullptr) throw EUserActionRefused("Cannot open the menu \"" + caption + "\": the form has no menu bar");
  TMenuItem* menu = bar->Items().Find(caption);
  if (menu == nullptr) throw EUserActionRefused("The menu bar shows no menu \"" + caption + "\"");
  if (!menu->Enabled()) throw EUserActionRefused("Cannot open the menu \"" + caption + "\": it is disabled");
  // The click runs the menu's open event, which may rebuild the menu bar and free this item.
  TWeakRef<TMenuItem> opened(menu);
  menu->Click();
  if (!opened) throw EUserActionRefused("The menu \"" + caption + "\" went away when it was opened");
  return *opened.Get();
}

// The first part goes through OpenMenu, whose click runs before deeper captions are looked up, so
// items added by the open event can be found. With a single part that click is already the choice,
// which is why the last click is made only for longer paths.
void TUserActions::ChooseMenuItem(TCustomForm& form, const std::string& captionPath) {
  const std::vector<std::string> parts = SplitPath(captionPath);
  TMenuItem* item = &OpenMenu(form, parts.front());
  for (size_t i = 1; i < parts.size(); ++i) {
    TMenuItem* next = item->Find(parts[i]);
    if (next == nullptr || next->IsSeparator()) {
      // The top menu's handler has already run, so its pending work is finished before the
      // refusal.
      Settle();
      throw EUserActionRefused("Cannot choose \"" + captionPath + "\": the menu shows no item \"" + parts[i] + "\"");
    }
    if (!next->Enabled()) {
      Settle();
      throw EUserActionRefused("Cannot choose \"" + captionPath + "\": \"" + parts[i] + "\" is disabled");
    }
    item = next;
  }
  // A sub-menu opens when it is reached; a leaf is chosen.
  if (parts.size() > 1) item->Click();
  Settle();
}

// The code is sent as given and no key press follows, unlike PressKey.
void TUserActions::PressVirtualKey(TWinControl& control, uint16_t key, TShiftState shift) {
  RequireUsable(control, "press a key in");
  control.SetFocus();
  control.HandleKeyDown(key, shift);
  Settle();
}

// The form may be freed by the time this returns, so the caller must not count on its reference
// afterwards.
void TUserActions::CloseForm(TCustomForm& form) {
  if (!form.Showing()) throw EUserActionRefused("Cannot close \"" + ControlName(form) + "\": it is hidden");
  form.Close();
  Settle();
}

bool TUserActions::ResizeForm(TCustomForm& form, int width, int height) {
  if (!form.Showing()) throw EUserActionRefused("Cannot resize \"" + ControlName(form) + "\": it is hidden");
  TWeakRef<TCustomForm> target(&form);
  const bool resized = form.UserResize(width, height);
  Settle();
  // Also false when the form was freed during the resize or by Settle.
  return resized && target;
}

void TUserActions::ActivateForm(TCustomForm& form) {
  if (!form.Showing()) throw EUserActionRefused("Cannot activate \"" + ControlName(form) + "\": it is hidden");
  form.Activate();
  Settle();
}

}  // namespace tw::plat
