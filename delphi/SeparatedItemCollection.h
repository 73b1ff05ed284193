#pragma once
// A list whose items are separated by tokens (", " between names, "." between the parts of a dotted
// name). The raw list alternates item, separator, item, ...: item i is raw entry 2i - 1 and the
// separator before it raw entry 2i - 2. Indexes of the operations below count items.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiSeparatedItemCollection : public TDelphiSourceItemCollection {
 public:
  // The separator is a text that lives as long as the program (a literal): lists are made by the
  // hundred thousand, and each keeps only a pointer to it.
  explicit TDelphiSeparatedItemCollection(const char* separator) : Separator_(separator) {}

  const char* ClassName() const override { return "TDelphiSeparatedItemCollection"; }

  std::string_view Separator() const { return Separator_; }
  int32_t ItemCount() const { return (Count() + 1) / 2; }
  TDelphiSourceItem* ItemAt(int32_t index) const;
  // A new raw token holding the separator text first when the list has items, then the item.
  void AddItem(std::unique_ptr<TDelphiSourceItem> item);
  // Appends a separator token made by the parser and the item; the list must not be empty.
  void AddWithSeparator(std::unique_ptr<TDelphiRawToken> separator, std::unique_ptr<TDelphiSourceItem> item);
  // The separator token before an item (none for item 1, or for a separator that is not a source token).
  TDelphiSourceToken* SeparatorBefore(int32_t index) const;
  // Takes the item out and frees one separator: the one after it for the first of several items,
  // else the one before it.
  std::unique_ptr<TDelphiSourceItem> RemoveItemAt(int32_t index);
  void DeleteItemAndFree(int32_t index);
  // A separator token first when this list has items, then all of other's items and separators.
  void TakeAllItems(TDelphiSeparatedItemCollection& other);

  // The items' texts joined by the separator text, whatever the separator tokens hold.
  std::string GetText() const override;

 protected:
  void CheckItemIndex(int32_t index) const;

 private:
  const char* Separator_;
};

}  // namespace tw::delphi
