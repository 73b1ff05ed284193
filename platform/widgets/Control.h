#pragma once
// Controls: components with a place on a parent, visibility, enablement and input events.
//
// Input arrives through the Handle* operations, which stand for the window messages of the platform:
// first the control's own default behaviour (what the native control does: select the node under the
// pointer, tick a check box, type a character), then the overridable MouseDown/KeyDown/KeyPress, which
// raise the events. Tests reach them through the test driver, which acts as a user would.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Component.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Object.h"

namespace tw::plat {

class TWinControl;
class TCustomForm;
class TPopupMenu;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TControl : public TComponent {
 public:
  TControl() = default;
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form this control lies on (itself for a form), or nullptr.
  TCustomForm* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Placing the control; a change of its width or height calls Resize.
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Whether a user can see the control: visible itself, and on a showing parent that shows it.
  bool Showing() const { return showing_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Whether a user can operate the control: enabled itself and every parent enabled.
  bool EffectivelyEnabled() const;

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

  TPopupMenu* PopupMenu() const { return popupMenu_.Get(); }
  void SetPopupMenu(TPopupMenu* menu);
  // The menu a right click on this control opens: its own, else the nearest parent's.
  TPopupMenu* ContextMenu() const;

  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }
  // Starts a drag from this control (the automatic drag mode does so on a left press).
  void BeginDrag() { dragging_ = true; }
  bool Dragging() const { return dragging_; }
  // Asks the control whether it accepts a drop from source (its OnDragOver decides; without one it
  // refuses). A handler that raises refuses.
  bool DragOver(TObject* source, int x, int y, TDragState state);
  void DragDrop(TObject* source, int x, int y);
  // Ends a drag from this control; target is where it was dropped, nullptr when it was cancelled.
  void EndDrag(TObject* target, int x, int y);

  // Input, as the platform delivers it.
  void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);

  // Raises OnClick (and whatever the control does when clicked).
  virtual void Click();

  // Brings Showing up to date here and below (after a change of visibility, parent or page).
  virtual void UpdateShowing();

  // No screen: painting requests are counted only; what a user sees is computed when read.
  void Repaint() { ++paintRequests_; }
  void Invalidate() { ++paintRequests_; }
  int PaintRequests() const { return paintRequests_; }

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

 protected:
  // What the native control does with a press or release before the events are raised.
  virtual void DefaultMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Raises OnMouseDown, then starts the automatic drag on a left press.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

  // Called when Showing changes.
  virtual void ShowingChanged() {}
  // Called after the width or height changed (a form raises OnResize).
  virtual void Resize() {}
  virtual bool ComputeShowing() const;

 private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool showing_ = false;
  bool enabled_ = true;
  bool showHint_ = false;
  bool dragging_ = false;
  std::string caption_;
  std::string hint_;
  TFont font_;
  TColor color_ = clBtnFace;
  TWeakRef<TPopupMenu> popupMenu_;
  TDragMode dragMode_ = TDragMode::dmManual;
  int paintRequests_ = 0;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
 public:
  TWinControl() = default;
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  // Whether this control shows the given child while it shows itself (a page control shows only
  // its active page).
  virtual bool ShowsChild(const TControl& child) const;

  bool CanFocus() const { return Showing() && EffectivelyEnabled(); }
  // Gives this control the keyboard focus of its form.
  void SetFocus();
  bool Focused() const;

  void HandleKeyDown(uint16_t key, TShiftState shift);
  void HandleKeyPress(char key);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;

 protected:
  // Raise OnKeyDown and OnKeyPress; a handler may set the key to 0 to swallow it.
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);
  // What the native control does with a key that was not swallowed.
  virtual void DefaultKeyDown(uint16_t key, TShiftState shift);
  virtual void DefaultKeyPress(char key);

 public:
  void UpdateShowing() override;

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// A control without a window of its own (labels, bevels).
class TGraphicControl : public TControl {};

}  // namespace tw::plat
