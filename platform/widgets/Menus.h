#pragma once
// Menus: menu items in a tree of their own (each item owns its sub-items), popup menus and a form's
// main menu. A caption "-" makes a separator; "&" marks the access key and is not shown. An item
// may carry a short cut (a key with its modifiers) that chooses it from anywhere on its form.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Component.h"
#include "platform/widgets/Control.h"

namespace tw::plat {

class TMenuItem : public TComponent {
 public:
  TMenuItem() = default;
  explicit TMenuItem(std::string caption) : caption_(std::move(caption)) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  // The caption as shown: without the "&" marks ("&&" shows one "&").
  std::string DisplayCaption() const;
  bool IsSeparator() const { return caption_ == "-"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  // The short cut's key (0: none) and its modifiers.
  uint16_t ShortCutKey() const { return shortCutKey_; }
  TShiftState ShortCutShift() const { return shortCutShift_; }
  void SetShortCut(uint16_t key, TShiftState shift = {}) {
    shortCutKey_ = key;
    shortCutShift_ = shift;
  }

  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  // Adds a sub-item at the end (Insert: before position index) and answers it.
  TMenuItem* Add(std::unique_ptr<TMenuItem> item);
  TMenuItem* Add(std::string caption) { return Add(std::make_unique<TMenuItem>(std::move(caption))); }
  TMenuItem* Insert(int index, std::unique_ptr<TMenuItem> item);
  // Frees the sub-item at position index.
  void Delete(int index);
  void Clear();
  // The first visible sub-item whose shown caption is caption, or nullptr.
  TMenuItem* Find(const std::string& caption) const;

  // Raises OnClick, as choosing the item does.
  void Click();

  TNotifyEvent OnClick;

 private:
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  uint16_t shortCutKey_ = 0;
  TShiftState shortCutShift_;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu : public TComponent {
 public:
  TPopupMenu() : items_(std::make_unique<TMenuItem>()) {}

  // The root item; its sub-items are the menu's entries.
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }

  // Opens the menu at a point of the screen: raises OnPopup (a handler that raises keeps it closed);
  // the menu stays open until an item is chosen or it is closed.
  void Popup(int x, int y);
  bool IsOpen() const { return open_; }
  TPoint PopupPoint() const { return popupPoint_; }
  // Closes the open menu and, when given, chooses the item (only an open menu's enabled, visible item).
  void CloseUp(TMenuItem* chosen = nullptr);

  TNotifyEvent OnPopup;

 private:
  std::unique_ptr<TMenuItem> items_;
  bool autoPopup_ = true;
  bool open_ = false;
  TPoint popupPoint_;
};

// A form's menu bar. Its root item's sub-items are the top-level menus; opening one raises that
// item's OnClick (where a program fills the menu before it is shown), choosing an entry raises the
// entry's OnClick.
class TMainMenu : public TComponent {
 public:
  TMainMenu() : items_(std::make_unique<TMenuItem>()) {}

  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }

  // Chooses the enabled, visible item below the top-level menus whose short cut is the key with
  // exactly these modifiers; answers whether one was found.
  bool IsShortCut(uint16_t key, TShiftState shift);

 private:
  std::unique_ptr<TMenuItem> items_;
};

}  // namespace tw::plat
