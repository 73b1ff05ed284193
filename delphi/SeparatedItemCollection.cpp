#include "delphi/SeparatedItemCollection.h"

namespace tw::delphi {

void TDelphiSeparatedItemCollection::CheckItemIndex(int32_t index) const {
  if (index < 1 || index > ItemCount()) ItemCheck(false, "collection index out of range: " + std::to_string(index));
}

TDelphiSourceItem* TDelphiSeparatedItemCollection::ItemAt(int32_t index) const {
  CheckItemIndex(index);
  return GetItem(2 * index - 1);
}

void TDelphiSeparatedItemCollection::AddItem(std::unique_ptr<TDelphiSourceItem> item) {
  if (Count() > 0) Add(std::make_unique<TDelphiRawToken>(Separator_));
  Add(std::move(item));
}

void TDelphiSeparatedItemCollection::AddWithSeparator(std::unique_ptr<TDelphiRawToken> separator,
                                                      std::unique_ptr<TDelphiSourceItem> item) {
  ItemCheck(Count() > 0, "AddWithSeparator requires Count > 0");
  Add(std::move(separator));
  Add(std::move(item));
}

TDelphiSourceToken* TDelphiSeparatedItemCollection::SeparatorBefore(int32_t index) const {
  CheckItemIndex(index);
  if (index == 1) return nullptr;
  return dynamic_cast<TDelphiSourceToken*>(GetItem(2 * index - 2));
}

std::unique_ptr<TDelphiSourceItem> TDelphiSeparatedItemCollection::RemoveItemAt(int32_t index) {
  CheckItemIndex(index);
  const int32_t raw = 2 * index - 1;
  if (raw == 1) {
    if (ItemCount() > 1) DeleteAndFree(2);
    return Extract(1);
  }
  std::unique_ptr<TDelphiSourceItem> item = Extract(raw);
  DeleteAndFree(raw - 1);
  return item;
}

void TDelphiSeparatedItemCollection::DeleteItemAndFree(int32_t index) { RemoveItemAt(index); }

void TDelphiSeparatedItemCollection::TakeAllItems(TDelphiSeparatedItemCollection& other) {
  if (&other == this || other.Count() == 0) return;
  if (Count() > 0) Add(std::make_unique<TDelphiRawToken>(Separator_));
  TakeAll(other);
}

std::string TDelphiSeparatedItemCollection::GetText() const {
  std::string text;
  for (int32_t i = 1; i <= ItemCount(); ++i) {
    if (i > 1) text += Separator_;
    text += TextOf(ItemAt(i));
  }
  return text;
}

}  // namespace tw::delphi
