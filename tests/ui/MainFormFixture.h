#pragma once
// Tests of the main window derive from TMainFormTest: the symbol layer's library objects, the
// source-file stack and the parser tables as a start sets them up, the fixture project (Fixture.dpr
// with the units Shapes and Lib\Util\Utils) in the test's folder, and a model whose file lies in
// that folder, so the default project folder is the test's. MakeWindows makes the main window and
// the messages window as the server's start does.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/SourceFileStackFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiFixture.h"
#include "ui/ItemEditorLink.h"
#include "ui/NewItemsLink.h"
#include "ui/UIMain.h"

namespace tw::test {

// The item editor as a test sees it: whether it is "on the screen", and what it was asked to open.
class RecordingEditor : public ui::TItemEditorLink {
 public:
  bool EditorVisible() const override { return visible; }
  void EditItem(const rose::Item& item, const rose::Item& context) override;

  bool visible = false;
  // "item name (context name)" for each request.
  std::vector<std::string> opened;
};

// New items as a test stages them: the captions offered for every item, and what each creation did.
class StagedNewItems : public ui::TNewItemsLink {
 public:
  std::vector<std::string> GetNewItems(const rose::Item& item) override;
  void CreateNewItem(const rose::Item& item, const std::string& caption, rose::Item& newItem,
                     rose::Item& context) override;

  std::vector<std::string> captions;
  // Run by CreateNewItem: sets the outs as the real creation would.
  std::function<void(const rose::Item& item, const std::string& caption, rose::Item& newItem, rose::Item& context)>
      create;
  std::vector<std::string> created;  // "item name: caption"
};

class TMainFormTest : public TUiTest {
 protected:
  std::unique_ptr<rose::TRoseLibrary> NewLibrary() override;
  void SetUp() override;
  void TearDown() override;

  // A model whose file lies in the test's folder, with the JSON members given (without braces).
  void LoadFixtureModel(const std::string& members = "");
  // The main window and the messages window, as the server's start makes them.
  ui::TMainForm& MakeWindows();
  // Makes the windows when there are none, shows the main window and opens the fixture project.
  ui::TMainForm& OpenFixture();
  std::string ProjectFile() const { return (folder->Path() / "Fixture.dpr").string(); }
  std::string FolderText() const;
  // The messages window's lines at a level ("warning", "error", "inform"), without the time.
  std::vector<std::string> Logged(const std::string& level) const;
  // The texts of the message boxes shown.
  static std::vector<std::string> Boxes();
  // Both trees as text: per node its indented text, "#" and its image, its state image and whether
  // it is selected.
  std::string RoseTree() const;
  std::string DelphiTree() const;
  // The node showing the text as a path of node texts below the top node ("Shapes|TShape"); fails
  // the test when there is none.
  static plat::TTreeNode* NodeAt(plat::TCustomTreeView& tree, const std::string& path);

  ui::TMainForm* form = nullptr;
  std::unique_ptr<TSourceFileStack> stack;
  std::unique_ptr<TempFolder> folder;
  RecordingEditor editor;
  StagedNewItems newItems;
};

}  // namespace tw::test
