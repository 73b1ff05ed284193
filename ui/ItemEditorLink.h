#pragma once
// How the main window reaches the item editor: whether it is on the screen, and opening a model
// item in it with its context item. The editor installs itself once it exists; until then the
// stand-in answers "not visible" and refuses to open an item with a clear message.

#include "rose/RoseItems.h"

namespace tw::ui {

class TItemEditorLink {
 public:
  virtual ~TItemEditorLink() = default;
  virtual bool EditorVisible() const = 0;
  virtual void EditItem(const rose::Item& item, const rose::Item& context) = 0;
};

// Installs the editor (not owned; nullptr: the stand-in). Answers the one replaced.
TItemEditorLink* InstallItemEditor(TItemEditorLink* editor);
// The installed editor, or the stand-in; never nullptr.
TItemEditorLink& ItemEditor();

}  // namespace tw::ui
