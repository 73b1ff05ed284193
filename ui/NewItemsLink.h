#pragma once
// How the main window offers and creates "New" items for a model item: the captions offered for
// the item, and the creation of the item of one caption, which answers the new item and the item
// whose subtree is to be refreshed (both none when nothing was made). The implementation is
// installed by whoever provides it (tests install their own); until then the stand-in offers no
// captions and refuses to create anything with a clear message.

#include <string>
#include <vector>

#include "rose/RoseItems.h"

namespace tw::ui {

class TNewItemsLink {
 public:
  virtual ~TNewItemsLink() = default;
  virtual std::vector<std::string> GetNewItems(const rose::Item& item) = 0;
  virtual void CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                             rose::Item& context) = 0;
};

// Installs the implementation (not owned; nullptr: the stand-in). Answers the one replaced.
TNewItemsLink* InstallNewItems(TNewItemsLink* items);
// The installed implementation, or the stand-in; never nullptr.
TNewItemsLink& NewItems();

}  // namespace tw::ui
