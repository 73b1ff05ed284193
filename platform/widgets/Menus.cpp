/*
 * Implements the menu item tree, the search for short cuts in it, and the opening and closing of
 * popup menus. Parents own their sub-items, and Add goes through Insert, which sets the parent
 * pointer. Short cuts and popup choices both end in Click, which raises the item's OnClick.
 */
#include "platform/widgets/Menus.h"

#include "platform/widgets/Application.h"

namespace tw::plat {

std::string TMenuItem::DisplayCaption() const {
  std::string shown;
  for (size_t i = 0; i < caption_.size(); ++i) {
    // "Save && E&xit" is shown as "Save & Exit"; a single "&" at the end is dropped.
    if (caption_[i] == '&') {
      if (i + 1 < caption_.size() && caption_[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += caption_[i];
  }
  return shown;
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) { return Insert(Count(), std::move(item)); }

TMenuItem* TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item) {
  if (!item) return nullptr;
  if (index < 0 || index > Count()) index = Count();
  item->parent_ = this;
  TMenuItem* raw = item.get();
  items_.insert(items_.begin() + index, std::move(item));
  return raw;
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Taken out of the list before it is destroyed, so the tree no longer holds the item when its
  // destructor runs.
  std::unique_ptr<TMenuItem> freed = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
}

void TMenuItem::Clear() {
  while (!items_.empty()) Delete(Count() - 1);
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  for (const auto& item : items_) {
    if (item->Visible() && item->DisplayCaption() == caption) return item.get();
  }
  return nullptr;
}

void TMenuItem::Click() { CallEvent(OnClick, this); }

namespace {

TMenuItem* FindShortCut(const TMenuItem& parent, uint16_t key, TShiftState shift) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    // A hidden or disabled item also shuts off everything below it.
    if (!item->Visible() || !item->Enabled()) continue;
    if (item->ShortCutKey() == key && item->ShortCutShift() == shift) return item;
    if (TMenuItem* inner = FindShortCut(*item, key, shift)) return inner;
  }
  return nullptr;
}

}  // namespace

bool TMainMenu::IsShortCut(uint16_t key, TShiftState shift) {
  // Key 0 means no short cut and would otherwise match items that have none.
  if (key == 0) return false;
  TMenuItem* item = FindShortCut(*items_, key, shift.Keys());
  if (item == nullptr) return false;
  item->Click();
  return true;
}

void TPopupMenu::Popup(int x, int y) {
  // The handler may free the menu, so open_ is set only if the menu still exists.
  TWeakRef<TPopupMenu> self(this);
  popupPoint_ = {x, y};
  open_ = false;
  // A handler that raises keeps the menu closed.
  if (CallEvent(OnPopup, this) && self) open_ = true;
}

void TPopupMenu::CloseUp(TMenuItem* chosen) {
  const bool wasOpen = open_;
  // Closed before the click, so OnClick sees a closed menu and may open it again.
  open_ = false;
  if (wasOpen && chosen != nullptr && chosen->Enabled() && chosen->Visible() && !chosen->IsSeparator()) chosen->Click();
}

}  // namespace tw::plat
