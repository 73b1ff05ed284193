#pragma once
// How the main window reaches the item editor: whether it is on the screen, and opening a model
// item in it with its context item. By default this is the add-in's editor window; while there is
// none, the editor is "not visible" and opening an item fails with a clear message. Tests install
// their own.

#include "rose/RoseItems.h"

namespace tw::ui {

class TItemEditorLink {
 public:
  virtual ~TItemEditorLink() = default;
  virtual bool EditorVisible() const = 0;
  virtual void EditItem(const rose::Item& item, const rose::Item& context) = 0;
};

// Installs the editor (not owned; nullptr: the editor window). Answers the one replaced.
TItemEditorLink* InstallItemEditor(TItemEditorLink* editor);
// The installed editor, or the editor window.
TItemEditorLink& ItemEditor();

}  // namespace tw::ui
