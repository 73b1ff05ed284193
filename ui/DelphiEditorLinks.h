#pragma once
// What the item editor needs from the rest of the add-in, behind one narrow interface: the main
// window's refresh of an item's symbol, the count of the long operations running now, the symbol
// tree of the open project and the code preview. The editor's own links reach the add-in's
// process-wide objects; tests put links of their own in their place.

#include <string>

#include "rose/RoseItems.h"

namespace tw::symbols {
class TSourceSymbol;
}

namespace tw::ui {

class TDelphiEditorLinks {
 public:
  virtual ~TDelphiEditorLinks() = default;

  // Refreshes the item's symbol and its subtree in both trees, selecting the child item when one
  // is given.
  virtual void RefreshRoseItem(const rose::Item& item, const rose::Item& child);
  // How many long operations are running now (nested operations count each).
  virtual int OperationCount() const;
  // Enter and leave one long operation (paired by the editor's scope guard).
  virtual void BeginOperation();
  virtual void EndOperation();
  // The symbol of the open project that stands for the model item, or nullptr.
  virtual symbols::TSourceSymbol* FindSymbolForRoseItem(const rose::Item& item);
  // The code preview text of the item; keepLog leaves the messages window's lines as they are (a
  // preview built while an operation runs must not clear that operation's log).
  virtual std::string PreviewImage(const rose::Item& item, bool keepLog);
};

}  // namespace tw::ui
