/*
 * Hands out the item editor and the source of new items, so that callers need not know who
 * provides them. Each accessor returns the installed object, or a built-in default while none is
 * installed. Installing returns the former pointer, which lets a caller put it back later, and
 * installing null brings the default back. Ownership stays with the caller.
 */
#include <utility>

#include "platform/sysutils/Exception.h"
#include "ui/DelphiEditorFm.h"
#include "ui/ItemEditorLink.h"
#include "ui/NewItemsLink.h"

namespace tw::ui {
namespace {

// The add-in's editor window while it exists.
class TEditorWindow : public TItemEditorLink {
 public:
  bool EditorVisible() const override { return theDelphiEditorFm != nullptr && theDelphiEditorFm->Visible(); }
  void EditItem(const rose::Item& item, const rose::Item& context) override {
    // The window can go away between calls, so the pointer is tested at each request and not kept.
    if (theDelphiEditorFm == nullptr) throw tw::Exception("The item editor is not available");
    theDelphiEditorFm->EditItem(item, context);
  }
};

class TNoNewItems : public TNewItemsLink {
 public:
  std::vector<std::string> GetNewItems(const rose::Item&) override { return {}; }
  void CreateNewItem(const rose::Item&, const std::string& caption, rose::Item&, rose::Item&) override {
    // Throws instead of returning, so a caller cannot go on with outs that were never set.
    throw tw::Exception("New items are not available: cannot create \"" + caption + "\"");
  }
};

TEditorWindow editorWindow;
TNoNewItems noNewItems;
TItemEditorLink* installedEditor = nullptr;
TNewItemsLink* installedNewItems = nullptr;

}  // namespace

TItemEditorLink* InstallItemEditor(TItemEditorLink* editor) { return std::exchange(installedEditor, editor); }

TItemEditorLink& ItemEditor() { return installedEditor != nullptr ? *installedEditor : editorWindow; }

TNewItemsLink* InstallNewItems(TNewItemsLink* items) { return std::exchange(installedNewItems, items); }

TNewItemsLink& NewItems() { return installedNewItems != nullptr ? *installedNewItems : noNewItems; }

}  // namespace tw::ui
