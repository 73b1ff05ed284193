#pragma once
// The main window: the add-in's view of one Delphi project. Two trees built from the same symbol
// tree, the left showing every symbol by its model name and the right by its Delphi name, each node
// marked by an image that tells the kind of item and whether that side has its item. From here the
// user opens or creates a project, runs reverse engineering (model tree) and forward engineering
// (Delphi tree) on the selected symbol or the whole project, refreshes, creates "New" items in the
// model and opens the item editor. Every long command runs in one frame that shows the messages
// window, and every change ends by rebuilding the trees.
//
// Each tree node holds its symbol (not owned); both trees hold a node for exactly the same symbols
// in the same shape. The trees are never left on symbols that a refresh freed: a command that fails
// rebuilds them silently, or clears them when that fails too.
//
// While an operation runs (TRunningOperation), logging lets user actions run inside it: the
// commands then do nothing, the popups open with every entry disabled, the user's clicks on the
// trees are ignored, and a close waits until the operation is over.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Splitter.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/TreeView.h"
#include "rose/RoseItems.h"
#include "symbols/ObsoleteSymbol.h"
#include "symbols/SourceTree.h"
#include "ui/DelphiEditorLinks.h"
#include "ui/UIMainOperation.h"

namespace tw::ui {

// Which tree a node image is for.
enum class TTreeSide { Rose, Delphi };

// A tree of the main window: a user's press does nothing while an operation runs (the window's own
// selections still reach the handlers).
class TSymbolTreeView : public plat::TTreeView {
 protected:
  void DefaultMouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
};

class TMainForm : public plat::TForm {
 public:
  // Lays the window out and runs OnFormCreate; the window is made hidden.
  TMainForm();
  ~TMainForm() override;

  // ---- controls, as laid out

  plat::TPanel* Panel;
  TSymbolTreeView* RoseTreeView;
  plat::TSplitter* Splitter2;
  TSymbolTreeView* DelphiTreeView;
  plat::TSplitter* Splitter1;
  plat::TBitBtn* UpdateRoseButton;
  plat::TBitBtn* RefreshButton;
  plat::TBitBtn* UpdateDelphiButton;
  plat::TStatusBar* StatusBar;
  plat::TMainMenu* MainMenu;
  plat::TImageList* ImageListDelphi;
  plat::TImageList* StateImageList;

  plat::TMenuItem* FileMenu;
  plat::TMenuItem* NewProjectItem;
  plat::TMenuItem* OpenProjectItem;
  plat::TMenuItem* ExitItem;
  plat::TMenuItem* ViewMenu;
  plat::TMenuItem* RefreshItem;
  plat::TMenuItem* ExpandItem;
  plat::TMenuItem* ViewMenuSeperator;
  plat::TMenuItem* ShowMessagesItem;
  plat::TMenuItem* HelpMenu;
  plat::TMenuItem* HelpTopicsItem;
  plat::TMenuItem* AboutItem;

  plat::TPopupMenu* RosePopupMenu;
  plat::TMenuItem* UpdateRoseItemMenuItem;
  plat::TMenuItem* SynchronizeToRoseItem;
  plat::TMenuItem* RefreshSingleRoseItem;
  plat::TMenuItem* RosePopupSepItem;
  plat::TMenuItem* EditPropertiesItem;
  plat::TMenuItem* New;
  // The entries of "&New": NewItem1 to NewItem10 and one unnamed item.
  static constexpr int kNewItemCount = 11;
  std::array<plat::TMenuItem*, kNewItemCount> NewEntries{};

  plat::TPopupMenu* DelphiPopupMenu;
  plat::TMenuItem* UpdateDelphiItemMenuItem;
  plat::TMenuItem* SynchronizeToDelphiItem;

  // ---- fields

  // The root symbol of the open project; an empty tree until a project is opened.
  std::unique_ptr<symbols::TSourceTree> SourceTree;
  // The number of tree updates in progress.
  int32_t UpdateDepth = 0;
  // Which tree last chose the current symbol: 0 none, 1 the model tree, 2 the Delphi tree.
  uint8_t LastTree = 0;
  // The form's height minus the top of RefreshButton, and minus the height of Panel.
  int32_t ButtonsOffset = 0;
  int32_t PanelOffset = 0;
  // What the item editor asks of this window; the editor made with the window is given it
  // (TDelphiEditorFm::Links).
  std::unique_ptr<TDelphiEditorLinks> EditorLinks;

  // ---- public operations

  // Opens or creates a Delphi project: a bare name is taken in the default project folder, a name
  // without extension gets ".dpr"; a blank name does nothing.
  void OpenProjectFile(const std::string& fileName);
  // Long operations: a whole refresh, reverse or forward engineering of the current symbol.
  void RefreshAll();
  void UpdateRose();
  void UpdateDelphi();
  // The symbol named by the dotted name becomes current (the whole project for an empty name or
  // one that names nothing), then forward or reverse engineering runs on it.
  void ForwardEngineerNode(const std::string& nodeName);
  void ReverseEngineerNode(const std::string& nodeName);
  // Refreshes the symbol of the model item and its subtree in place; with a child item, the
  // child's symbol becomes current.
  void RefreshRoseItem(const rose::Item& item, const rose::Item& child);
  // Opens the model item in the editor: through its symbol when the tree has one.
  void EditRoseItem(const rose::Item& item, const rose::Item& context);
  // Opens the symbol's model item in the editor with its context item (none or the root: nothing).
  void EditSymbol(symbols::TSourceSymbol* symbol);
  // Rebuilds both trees from the symbol tree, selects the current symbol and shows the window.
  void RefreshViews();

  // ---- trees

  // The node image of a symbol on one side, by the first of its classes that the table names.
  static int ImageIndexFor(const symbols::TSourceSymbol& symbol, TTreeSide side, bool hasItem);
  // The node of the symbol in the tree, or of its deepest ancestor that has one; the first node
  // when the tree shows another root or no symbol is given; nullptr in an empty tree.
  static plat::TTreeNode* FindNode(plat::TCustomTreeView& tree, symbols::TSourceSymbol* symbol);
  // Expands every ancestor of the node, outermost first, and the node itself.
  static void ExpandParents(plat::TTreeNode* node);
  // The symbol of a node; the internal error "TMainForm.SymbolOf: no symbol found for node" for a
  // node without one.
  static symbols::TSourceSymbol* SymbolOf(const plat::TTreeNode* node);
  // Fills the two nodes from the symbol and its shown subtree; answers whether the subtree holds a
  // symbol that differs.
  bool BuildNodes(symbols::TSourceSymbol* symbol, plat::TTreeNode* roseNode, plat::TTreeNode* delphiNode);
  void ClearTrees();
  void BeginTreeUpdate();
  void EndTreeUpdate();
  bool IsUpdating() const { return UpdateDepth > 0; }
  // Collapses both trees and shows the current symbol in each.
  void SynchronizeViews();
  // The warning box and a refresh of the symbol tree, or a re-read of the project, in the frame.
  void HandleObsolete(const symbols::EObsoleteSymbol& e);
  void RefreshAfterError(const symbols::EObsoleteSymbol& e);

  // ---- handlers

  void OnFormCreate(plat::TObject* Sender);
  void OnFormHide(plat::TObject* Sender);
  void OnFormClose(plat::TObject* Sender, plat::TCloseAction& Action);
  void OnExitClick(plat::TObject* Sender);
  void FormResize(plat::TObject* Sender);
  void OnRoseTreeViewSelectedChange(plat::TObject* Sender, plat::TTreeNode* Node);
  void OnDelphiTreeViewSelectedChange(plat::TObject* Sender, plat::TTreeNode* Node);
  void OnRoseTreeViewMouseDown(plat::TObject* Sender, plat::TMouseButton Button, plat::TShiftState Shift, int X, int Y);
  void OnDelphiTreeViewMouseDown(plat::TObject* Sender, plat::TMouseButton Button, plat::TShiftState Shift, int X,
                                 int Y);
  void OnRoseMenuPopup(plat::TObject* Sender);
  void OnDelphiMenuPopup(plat::TObject* Sender);
  void OnChooseFileMenu(plat::TObject* Sender);
  void OnExistingProject(plat::TObject* Sender);
  void OnNewProject(plat::TObject* Sender);
  void OnOpenProject(plat::TObject* Sender);
  void OnUpdateRoseItemClick(plat::TObject* Sender);
  void OnUpdateDelphiItemClick(plat::TObject* Sender);
  void OnUpdateRoseButton(plat::TObject* Sender);
  void OnUpdateDelphiButton(plat::TObject* Sender);
  void OnRefreshButton(plat::TObject* Sender);
  void OnRefreshItem(plat::TObject* Sender);
  void OnSynchronizeToRoseItem(plat::TObject* Sender);
  void OnSynchronizeToDelphiItem(plat::TObject* Sender);
  void OnRefreshSingleRoseItem(plat::TObject* Sender);
  void OnEditPropertiesItem(plat::TObject* Sender);
  void OnNewItem(plat::TObject* Sender);
  void OnExpandItem(plat::TObject* Sender);
  void OnShowMessagesItem(plat::TObject* Sender);
  void OnHelpTopicsItem(plat::TObject* Sender);
  void OnAbout(plat::TObject* Sender);

  static constexpr const char* kPositionValue = "MainForm";

 private:
  // What a long operation remembers between its start and its end.
  struct TFrame {
    bool wasVisible = false;
  };
  // The long-operation frame: hourglass cursor, cleared log, messages window shown; the work, then
  // (when finish is set) RefreshViews and EndShow; the normal cursor in every case. Work that raises
  // leaves the trees rebuilt silently and the messages window shown.
  void LongOperation(const std::function<void(TFrame&)>& work, bool finish = true);
  void EndShow(const TFrame& frame);
  // Rebuilds both trees inside a tree update (no log line, no showing, no selection handler);
  // clears them when that fails. Never raises.
  void RebuildTreesSilently() noexcept;
  // ClearTrees, then one top node in each tree built from the root symbol.
  void BuildRoot();
  // The current symbol's node in each tree, its path expanded.
  void ShowCurrentNodes(plat::TTreeNode*& roseNode, plat::TTreeNode*& delphiNode);
  // Enables or disables what works on an open project: both trees, Refresh and the three buttons.
  void EnableProject(bool enabled);
  // The project file of a component: its source file, or its default file name when that is blank.
  static std::string ComponentFile(const rose::Module& component);
  // Remembers a close (or Exit) asked for while an operation runs, to run once it is over.
  void DeferClose(bool exit);
  // Sets the hourglass cursor and restores the normal one when it goes.
  struct THourglass {
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
  };

  std::unique_ptr<TDelphiEditorLinks> MakeEditorLinks();

  enum class TPendingClose : uint8_t { None, Close, Exit };
  TPendingClose pendingClose_ = TPendingClose::None;
};

// The main window from the add-in's first start to its stop, or nullptr; cleared when it is freed.
extern TMainForm* theMainForm;
// Whether the main window has closed itself: true at load, false once a main window is made, true
// again when it closes.
extern bool MainFormClosed;

}  // namespace tw::ui
