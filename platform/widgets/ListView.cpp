/*
 * Keeps a flat list of captioned items with their selection, focus and label editing, and turns
 * mouse presses into selection changes. The list owns the items, and each item reaches the rest of
 * the list through its pointer back to it. Positions are not stored; an index is searched for when
 * it is needed. Handlers run in the middle of deletion and editing and may free items or the list
 * itself, so those methods hold weak references across the calls and look again afterwards.
 */
#include "platform/widgets/ListView.h"

#include <algorithm>

#include "platform/text/AsciiText.h"
#include "platform/widgets/Application.h"

namespace tw::plat {

// TListItem

void TListItem::SetSelected(bool selected) {
  if (deleting_) return;
  // Selecting in a single-selection list goes through SelectOnly, which also moves the focus; the
  // plain flag change below leaves the focus alone.
  if (selected && !owner_->MultiSelect()) {
    owner_->SelectOnly(this);
    return;
  }
  selected_ = selected;
}

bool TListItem::Focused() const { return owner_->ItemFocused() == this; }
int TListItem::Index() const { return owner_->Items().IndexOf(this); }
void TListItem::Delete() { owner_->DeleteItem(this); }
bool TListItem::EditCaption() { return owner_->BeginLabelEdit(this); }

// TListItems

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  // An index outside 0 to Count() appends.
  if (index < 0 || index > Count()) index = Count();
  auto item = std::make_unique<TListItem>(owner_);
  TListItem* raw = item.get();
  items_.insert(items_.begin() + index, std::move(item));
  return raw;
}

int TListItems::IndexOf(const TListItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

void TListItems::Delete(int index) { owner_->DeleteItem(Item(index)); }
void TListItems::Clear() { owner_->ClearItems(); }

std::vector<TListItem*> TListItems::All() const {
  std::vector<TListItem*> result;
  for (const auto& item : items_) result.push_back(item.get());
  return result;
}

// TListView

TListView::TListView() : items_(std::make_unique<TListItems>(this)) { SetColor(clWindow); }

// The items go without deletion notices: the handlers' owner is being torn down.
TListView::~TListView() = default;

TListItem* TListView::Selected() const {
  for (const auto& item : items_->items_) {
    if (item->selected_) return item.get();
  }
  return nullptr;
}

void TListView::SetSelected(TListItem* item) {
  if (item != nullptr && item->owner_ != this) return;
  SelectOnly(item);
}

int TListView::SelCount() const { return static_cast<int>(SelectedItems().size()); }

std::vector<TListItem*> TListView::SelectedItems() const {
  std::vector<TListItem*> result;
  for (const auto& item : items_->items_) {
    if (item->selected_) result.push_back(item.get());
  }
  return result;
}

void TListView::ClearSelection() { SelectOnly(nullptr); }

void TListView::SelectOnly(TListItem* item) {
  // An item under deletion stays unselected even when it is the one asked for. With nullptr
  // everything is deselected and the focus stays where it was.
  for (const auto& each : items_->items_) each->selected_ = each.get() == item && !each->deleting_;
  if (item != nullptr) focused_ = item;
}

TListItem* TListView::FindCaption(int startIndex, const std::string& value, bool partial, bool inclusive,
                                  bool wrap) const {
  const int count = items_->Count();
  if (count == 0) return nullptr;
  // With 5 items, startIndex 2 and not inclusive, first is 3: items 3 and 4 are tried, then with
  // wrap 0, 1 and 2, so the start item comes last. A startIndex of -1 begins at item 0.
  int first = std::max(0, startIndex + (inclusive ? 0 : 1));
  auto matches = [&](const TListItem* item) {
    const std::string& caption = item->Caption();
    if (partial) return caption.size() >= value.size() && AsciiSameText(caption.substr(0, value.size()), value);
    return AsciiSameText(caption, value);
  };
  for (int i = first; i < count; ++i) {
    if (matches(items_->Item(i))) return items_->Item(i);
  }
  if (wrap) {
    for (int i = 0; i < std::min(first, count); ++i) {
      if (matches(items_->Item(i))) return items_->Item(i);
    }
  }
  return nullptr;
}

TListItem* TListView::GetItemAt(int x, int y) const {
  // A negative y must be refused before the division, which rounds toward zero: -5 / 16 would hit
  // item 0. A width of 0 sets no right-hand limit.
  if (x < 0 || y < 0 || (Width() > 0 && x >= Width())) return nullptr;
  return items_->Item(y / itemHeight_);
}

TRect TListView::ItemRect(const TListItem* item) const {
  const int index = items_->IndexOf(item);
  if (index < 0) return {};
  return {0, index * itemHeight_, std::max(1, Width()), (index + 1) * itemHeight_};
}

void TListView::Delete(TListItem* item) { CallEvent(OnDeletion, this, item); }

void TListView::DeleteItem(TListItem* item) {
  if (item == nullptr || item->owner_ != this || item->deleting_) return;
  TWeakRef<TListView> self(this);
  TWeakRef<TListItem> target(item);
  // Marked before the notice, so that a handler deleting the same item again is turned away by the
  // check above.
  item->deleting_ = true;
  item->selected_ = false;
  Delete(item);
  TListItem* gone = target.Get();
  if (gone == nullptr || !self) return;
  // The handler may have added or removed other items, so the position is looked up only now.
  const int index = items_->IndexOf(gone);
  if (index < 0) return;
  // Moved out first, the item is destroyed on return, when the list no longer contains it.
  std::unique_ptr<TListItem> freed = std::move(items_->items_[static_cast<size_t>(index)]);
  items_->items_.erase(items_->items_.begin() + index);
}

void TListView::ClearItems() {
  TWeakRef<TListView> self(this);
  std::vector<TWeakRef<TListItem>> doomed;
  // Works in three passes: mark, notify, free. Marking all items first means a handler that
  // deletes another of them causes no second notice. Items a handler adds meanwhile are not in
  // doomed and survive, and an item already under deletion is left to the call that began it.
  for (const auto& item : items_->items_) {
    if (item->deleting_) continue;
    item->deleting_ = true;
    item->selected_ = false;
    doomed.emplace_back(item.get());
  }
  for (const auto& each : doomed) {
    if (!self) return;
    if (TListItem* item = each.Get()) Delete(item);
  }
  if (!self) return;
  for (const auto& each : doomed) {
    if (TListItem* item = each.Get()) {
      const int index = items_->IndexOf(item);
      if (index < 0) continue;
      std::unique_ptr<TListItem> freed = std::move(items_->items_[static_cast<size_t>(index)]);
      items_->items_.erase(items_->items_.begin() + index);
    }
  }
}

bool TListView::BeginLabelEdit(TListItem* item) {
  if (item == nullptr || item->owner_ != this || item->deleting_ || readOnly_) return false;
  // An edit still running is dropped here without OnEdited, even if the new one is then refused.
  editing_ = nullptr;
  TWeakRef<TListItem> target(item);
  TWeakRef<TListView> self(this);
  bool allow = true;
  if (!CallEvent(OnEditing, this, item, allow)) allow = false;
  // The handler may have freed the list or begun deleting the item, so its consent alone is not
  // enough.
  if (!allow || !self || !target || target->deleting_) return false;
  editing_ = item;
  return true;
}

void TListView::EndLabelEdit(std::string text) {
  TListItem* item = editing_.Get();
  // Cleared before OnEdited, so the handler finds no edit running and a new one it starts is not
  // wiped out.
  editing_ = nullptr;
  if (item == nullptr) return;
  TWeakRef<TListItem> target(item);
  // The handler gets text by reference; what it leaves there becomes the caption.
  CallEvent(OnEdited, this, item, text);
  if (TListItem* edited = target.Get(); edited != nullptr && !edited->deleting_) edited->SetCaption(std::move(text));
}

void TListView::DefaultMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  pendingSingle_ = nullptr;
  TListItem* item = GetItemAt(x, y);
  if (button == TMouseButton::mbRight) {
    // A right press on a selected item keeps the whole selection, and on empty space it changes
    // nothing. The anchor does not move.
    if (item != nullptr && !item->selected_) SelectOnly(item);
    return;
  }
  if (button != TMouseButton::mbLeft) return;
  const bool ctrl = shift.Contains(TShift::ssCtrl);
  if (item == nullptr) {
    if (!ctrl) ClearSelection();
    return;
  }
  // In a single-selection list Ctrl and Shift make no difference to a press on an item.
  if (!multiSelect_) {
    SelectOnly(item);
    anchor_ = item;
    return;
  }
  if (shift.Contains(TShift::ssShift)) {
    // Without an anchor the run starts at item 0. With the anchor at 5 and a press on 2, the ends
    // are swapped and items 2 to 5 are taken. The anchor stays, so the next Shift press measures
    // from the same item.
    int from = anchor_ ? anchor_->Index() : 0;
    int to = item->Index();
    if (from > to) std::swap(from, to);
    for (int i = 0; i < items_->Count(); ++i) {
      TListItem* each = items_->Item(i);
      // Ctrl with Shift adds the run to the selection; Shift alone also deselects what lies
      // outside it.
      if (ctrl) {
        if (i >= from && i <= to) each->selected_ = true;
      } else {
        each->selected_ = i >= from && i <= to;
      }
    }
    focused_ = item;
    return;
  }
  if (ctrl) {
    item->selected_ = !item->selected_;
  } else if (item->selected_) {
    pendingSingle_ = item;
  } else {
    SelectOnly(item);
  }
  focused_ = item;
  anchor_ = item;
}

void TListView::DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The weak reference is empty if the item was freed between press and release.
  if (TListItem* item = pendingSingle_.Get(); item != nullptr && button == TMouseButton::mbLeft) SelectOnly(item);
  pendingSingle_ = nullptr;
  TWinControl::DefaultMouseUp(button, shift, x, y);
}

}  // namespace tw::plat
