#pragma once
// List views: items with captions, images and state images, single or multiple selection, label
// editing and caption search. Items lie one under the other, ItemHeight pixels each (the list style
// is kept as a setting; it does not change the hit testing of this layer).
//
// A press on an item selects it alone; with Ctrl it toggles the item, with Shift it selects the run
// from the anchor (the item last pressed without Shift) to it. A plain press on an item that is
// already selected keeps the selection until the release, so that a multi-selection can be dragged.
// A press on empty space clears the selection unless Ctrl is held.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/ImageList.h"

namespace tw::plat {

class TListView;

class TListItem : public TObject {
 public:
  explicit TListItem(TListView* owner) : owner_(owner) {}

  TListView* ListView() const { return owner_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  // An object the item owns and frees with itself.
  TObject* Object() const { return object_.get(); }
  void SetObject(std::unique_ptr<TObject> object) { object_ = std::move(object); }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int index) { stateIndex_ = index; }

  bool Selected() const { return selected_; }
  // Selects or deselects the item; in a single-selection list selecting it deselects the others.
  void SetSelected(bool selected);
  bool Focused() const;
  int Index() const;
  bool Deleting() const { return deleting_; }

  void Delete();
  bool EditCaption();

 private:
  friend class TListView;
  friend class TListItems;
  TListView* owner_;
  std::string caption_;
  void* data_ = nullptr;
  std::unique_ptr<TObject> object_;
  int imageIndex_ = -1;
  int stateIndex_ = -1;
  bool selected_ = false;
  bool deleting_ = false;
};

class TListItems {
 public:
  explicit TListItems(TListView* owner) : owner_(owner) {}

  int Count() const { return static_cast<int>(items_.size()); }
  TListItem* Item(int index) const;
  TListItem* Add();
  TListItem* Insert(int index);
  int IndexOf(const TListItem* item) const;
  void Delete(int index);
  void Clear();
  std::vector<TListItem*> All() const;

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
  }

 private:
  friend class TListView;
  TListView* owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
  int updateCount_ = 0;
};

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

using TLVDeletedEvent = std::function<void(TObject* Sender, TListItem* Item)>;
using TLVEditingEvent = std::function<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, std::string& S)>;

class TListView : public TWinControl {
 public:
  TListView();
  ~TListView() override;

  TListItems& Items() { return *items_; }
  const TListItems& Items() const { return *items_; }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle style) { viewStyle_ = style; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
  // Read-only lists allow no label editing.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  int ItemHeight() const { return itemHeight_; }
  TImageList* SmallImages() const { return smallImages_.Get(); }
  void SetSmallImages(TImageList* images) { smallImages_ = images; }
  TImageList* StateImages() const { return stateImages_.Get(); }
  void SetStateImages(TImageList* images) { stateImages_ = images; }

  // The first selected item, or nullptr; setting it selects that item alone (nullptr: none).
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  int SelCount() const;
  std::vector<TListItem*> SelectedItems() const;
  void ClearSelection();
  TListItem* ItemFocused() const { return focused_.Get(); }
  void SetItemFocused(TListItem* item) { focused_ = item; }

  // The first item from startIndex on whose caption equals value without regard to ASCII case
  // (partial: begins with value); inclusive: startIndex itself is looked at; wrap: goes on from
  // the top. Answers nullptr when none matches.
  TListItem* FindCaption(int startIndex, const std::string& value, bool partial, bool inclusive, bool wrap) const;

  TListItem* GetItemAt(int x, int y) const;
  TRect ItemRect(const TListItem* item) const;

  bool BeginLabelEdit(TListItem* item);
  void EndLabelEdit(std::string text);
  void CancelLabelEdit() { editing_ = nullptr; }
  TListItem* EditingItem() const { return editing_.Get(); }

  TLVDeletedEvent OnDeletion;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;

 protected:
  // Told of each item about to be freed; raises OnDeletion.
  virtual void Delete(TListItem* item);
  void DefaultMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  friend class TListItems;
  friend class TListItem;
  void DeleteItem(TListItem* item);
  void ClearItems();
  void SelectOnly(TListItem* item);

  std::unique_ptr<TListItems> items_;
  TViewStyle viewStyle_ = TViewStyle::vsIcon;
  bool multiSelect_ = false;
  bool readOnly_ = false;
  int itemHeight_ = 16;
  TWeakRef<TImageList> smallImages_;
  TWeakRef<TImageList> stateImages_;
  TWeakRef<TListItem> focused_;
  TWeakRef<TListItem> anchor_;
  TWeakRef<TListItem> pendingSingle_;  // a plain press on a selected item: select it alone on release
  TWeakRef<TListItem> editing_;
};

}  // namespace tw::plat
