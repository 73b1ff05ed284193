/*
 * Keeps the tree of parents and children, works out which controls are showing, and turns mouse
 * and key input into events and default actions. Parent links are plain pointers held on both
 * sides, so SetParent and the destructors have to update the pair together. A change of parent or
 * visibility runs UpdateShowing, which settles a control before its children, since a child's
 * result depends on its parent's. Handlers may free the control they were called for, so code that
 * goes on after an event first tests a weak reference.
 */
#include "platform/widgets/Control.h"

#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Menus.h"

namespace tw::plat {

TControl::~TControl() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    // The parent holds a plain pointer, which would dangle if the control did not take itself out.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->controls_.push_back(this);
  // Runs after both links are set, because ComputeShowing reads the new parent.
  UpdateShowing();
}

TCustomForm* TControl::ParentForm() const {
  const TControl* control = this;
  while (control != nullptr) {
    if (auto* form = dynamic_cast<const TCustomForm*>(control)) return const_cast<TCustomForm*>(form);
    control = control->parent_;
  }
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // All four values are stored first, so an override of Resize reads the final bounds. A mere move
  // does not call it.
  if (resized) Resize();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  UpdateShowing();
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* control = this; control != nullptr; control = control->parent_) {
    if (!control->enabled_) return false;
  }
  return true;
}

void TControl::SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

TPopupMenu* TControl::ContextMenu() const {
  for (const TControl* control = this; control != nullptr; control = control->parent_) {
    if (TPopupMenu* menu = control->PopupMenu()) return menu;
  }
  return nullptr;
}

bool TControl::ComputeShowing() const {
  // By this rule a control without a parent is not showing. The parent's stored state is read, not
  // recomputed, so parents must be updated before their children.
  return visible_ && parent_ != nullptr && parent_->Showing() && parent_->ShowsChild(*this);
}

void TControl::UpdateShowing() {
  const bool showing = ComputeShowing();
  if (showing == showing_) return;
  // Stored before the notification, so ShowingChanged sees the new state; the test above limits it
  // to real changes.
  showing_ = showing;
  ShowingChanged();
}

bool TControl::DragOver(TObject* source, int x, int y, TDragState state) {
  bool accept = false;
  if (OnDragOver) {
    accept = true;
    // A handler that leaves accept alone accepts the drop, as it starts out true. When CallEvent
    // reports failure, whatever the handler had already set is overruled.
    if (!CallEvent(OnDragOver, this, source, x, y, state, accept)) accept = false;
  }
  return accept;
}

void TControl::DragDrop(TObject* source, int x, int y) { CallEvent(OnDragDrop, this, source, x, y); }

void TControl::EndDrag(TObject* target, int x, int y) {
  // Cleared before the event, so an OnEndDrag handler already finds Dragging false.
  dragging_ = false;
  CallEvent(OnEndDrag, this, target, x, y);
}

void TControl::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWeakRef<TControl> self(this);
  // The default action comes first, so OnMouseDown handlers see its result, such as a new
  // selection. It may also free this control, hence the test before MouseDown.
  DefaultMouseDown(button, shift, x, y);
  if (self) MouseDown(button, shift, x, y);
}

void TControl::HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWeakRef<TControl> self(this);
  dragging_ = false;  // a press and release without a drop is a click, not a drag
  MouseUp(button, shift, x, y);
  // On release the order is reversed: OnMouseUp is raised before the default action, which for the
  // left button is Click.
  if (self) DefaultMouseUp(button, shift, x, y);
}

void TControl::DefaultMouseDown(TMouseButton, TShiftState, int, int) {}

void TControl::DefaultMouseUp(TMouseButton button, TShiftState, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    Click();
  } else if (button == TMouseButton::mbRight) {
    if (TPopupMenu* menu = ContextMenu(); menu != nullptr && menu->AutoPopup()) menu->Popup(Left() + x, Top() + y);
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWeakRef<TControl> self(this);
  CallEvent(OnMouseDown, this, button, shift, x, y);
  if (self && button == TMouseButton::mbLeft && dragMode_ == TDragMode::dmAutomatic) BeginDrag();
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  CallEvent(OnMouseUp, this, button, shift, x, y);
}

void TControl::Click() { CallEvent(OnClick, this); }

// TWinControl

TWinControl::~TWinControl() {
  // Children are not owned through this list, so they are only detached. Without this, a child
  // freed later would reach into the destroyed parent's list.
  for (TControl* child : controls_) {
    child->parent_ = nullptr;
    child->showing_ = false;
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ShowsChild(const TControl&) const { return true; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = ParentForm()) form->SetActiveControl(this);
}

bool TWinControl::Focused() const {
  TCustomForm* form = ParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

void TWinControl::UpdateShowing() {
  TWeakRef<TControl> self(this);
  TControl::UpdateShowing();
  if (!self) return;
  // Handlers of the children's show events may add or free controls: walk a snapshot.
  std::vector<TWeakRef<TControl>> children(controls_.begin(), controls_.end());
  for (const auto& child : children) {
    // Get answers nullptr for a child freed by an earlier sibling's handler, and such a child is
    // skipped.
    if (TControl* control = child.Get()) control->UpdateShowing();
  }
}

void TWinControl::HandleKeyDown(uint16_t key, TShiftState shift) {
  TWeakRef<TControl> self(this);
  KeyDown(key, shift);
  // KeyDown takes the key by reference, so a handler's 0 shows up here and stops the short cut,
  // the cancel button and the default action alike.
  if (!self || key == 0) return;
  // A short cut of the form's menu chooses its item instead of reaching the control.
  if (TCustomForm* form = ParentForm(); form != nullptr && form->IsShortCut(key, shift)) return;
  // Escape that the control's handlers left alone presses the form's cancel button, if it has one.
  if (key == VK_ESCAPE && shift.Keys().Empty()) {
    if (TCustomForm* form = ParentForm(); form != nullptr && form->PressCancelButton()) return;
  }
  DefaultKeyDown(key, shift);
}

void TWinControl::HandleKeyPress(char key) {
  TWeakRef<TControl> self(this);
  KeyPress(key);
  if (self && key != 0) DefaultKeyPress(key);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) { CallEvent(OnKeyDown, this, key, shift); }
void TWinControl::KeyPress(char& key) { CallEvent(OnKeyPress, this, key); }
void TWinControl::DefaultKeyDown(uint16_t, TShiftState) {}
void TWinControl::DefaultKeyPress(char) {}

}  // namespace tw::plat
