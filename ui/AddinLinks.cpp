#include <utility>

#include "platform/sysutils/Exception.h"
#include "ui/ItemEditorLink.h"
#include "ui/NewItemsLink.h"

namespace tw::ui {
namespace {

class TNoItemEditor : public TItemEditorLink {
 public:
  bool EditorVisible() const override { return false; }
  void EditItem(const rose::Item&, const rose::Item&) override {
    throw tw::Exception("The item editor is not available");
  }
};

class TNoNewItems : public TNewItemsLink {
 public:
  std::vector<std::string> GetNewItems(const rose::Item&) override { return {}; }
  void CreateNewItem(const rose::Item&, const std::string& caption, rose::Item&, rose::Item&) override {
    throw tw::Exception("New items are not available: cannot create \"" + caption + "\"");
  }
};

TNoItemEditor noEditor;
TNoNewItems noNewItems;
TItemEditorLink* installedEditor = nullptr;
TNewItemsLink* installedNewItems = nullptr;

}  // namespace

TItemEditorLink* InstallItemEditor(TItemEditorLink* editor) { return std::exchange(installedEditor, editor); }

TItemEditorLink& ItemEditor() { return installedEditor != nullptr ? *installedEditor : noEditor; }

TNewItemsLink* InstallNewItems(TNewItemsLink* items) { return std::exchange(installedNewItems, items); }

TNewItemsLink& NewItems() { return installedNewItems != nullptr ? *installedNewItems : noNewItems; }

}  // namespace tw::ui
