// The main window's commands: opening projects, the engineering runs, refreshing one item, the
// editor, the popup menus, the File menu's projects and the View and Help menus.

#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "core/EventLogger.h"
#include "delphi/Names.h"
#include "platform/files/Paths.h"
#include "platform/widgets/Shell.h"
#include "rose/DelphiProjectChooser.h"
#include "rose/RoseUtilities.h"
#include "symbols/PackageSymbol.h"
#include "symbols/UnitSymbol.h"
#include "ui/AboutFm.h"
#include "ui/EventDisplay.h"
#include "ui/ItemEditorLink.h"
#include "ui/NewItemsLink.h"
#include "ui/UIMain.h"

namespace tw::ui {
namespace {

using symbols::TSourceSymbol;

// An empty text counts as blank too, since the search then finds nothing; only space, tab,
// carriage return and line feed are skipped.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The parsed name is needed just for the lookup and goes at the end of the call. A lookup that
// finds nothing hands nullptr on, which selects the whole project, so a misspelt name widens the
// run that follows.
void MakeCurrent(symbols::TSourceTree& tree, const std::string& nodeName) {
  const auto name = delphi::TDelphiQualifiedName::CreateFromText(nodeName);
  tree.SetCurrentSymbol(tree.FindByQualifiedName(name.get()));
}

}  // namespace

// ---- public operations

void TMainForm::OpenProjectFile(const std::string& fileName) {
  if (IsBlank(fileName)) return;
  // The frame's own finish is switched off by the last argument, because this work calls EndShow
  // and RefreshViews itself, with the update buttons enabled between the two.
  LongOperation(
      [this, &fileName](TFrame& frame) {
        std::string name = fileName;
        // Only a name without a folder is completed: "Demo" with the default folder "C:\Work"
        // becomes "C:\Work/Demo". An empty default folder adds no separator, so the name stays
        // relative.
        if (plat::FolderPart(name).empty()) {
          const std::string folder = rose::TDelphiProjectChooser::GetDefaultDirectory();
          name = folder + (folder.empty() || plat::IsPathSeparator(folder.back()) ? "" : "/") + name;
        }
        // Only the last part of the path is searched, so a dot in a folder does not count:
        // "C:\v1.2\Demo" gets ".dpr", while "Demo.old" keeps its extension.
        if (std::string(plat::FileNamePart(name)).find('.') == std::string::npos) name += ".dpr";
        // A missing file is no error here: it is logged as a warning and the opening goes on with
        // that name.
        if (!plat::PathExists(name)) core::theEventLog->Warning("Project file not found. Creating \"" + name + "\"");
        rose::TDelphiProjectChooser::RegisterProject(name);
        // No node may outlive the symbols it shows: the trees go before the old symbol tree.
        ClearTrees();
        SourceTree.reset();
        try {
          SourceTree = symbols::TSourceTree::CreateForProject(name);
        } catch (...) {
          // No project is open then: an empty tree, and nothing to work on enabled.
          SourceTree = symbols::TSourceTree::CreateRoot();
          EnableProject(false);
          // Raised again so that LongOperation treats it as failed work; by now SourceTree is an
          // empty root, so the trees can be rebuilt from it.
          throw;
        }
        // These may still be disabled from the window's creation or from an earlier opening that
        // failed.
        RoseTreeView->SetEnabled(true);
        DelphiTreeView->SetEnabled(true);
        RefreshItem->SetEnabled(true);
        RefreshButton->SetEnabled(true);
        EndShow(frame);
        UpdateRoseButton->SetEnabled(true);
        UpdateDelphiButton->SetEnabled(true);
        RefreshViews();
      },
      false);
}

void TMainForm::RefreshAll() {
  // Called on the root, so the refresh covers the project whatever symbol is current.
  LongOperation([this](TFrame&) { SourceTree->RefreshSymbol(); });
}

void TMainForm::UpdateRose() {
  LongOperation([this](TFrame&) { SourceTree->ReverseEngineerCurrent(); });
}

void TMainForm::UpdateDelphi() {
  LongOperation([this](TFrame&) { SourceTree->ForwardEngineerCurrent(); });
}

void TMainForm::ForwardEngineerNode(const std::string& nodeName) {
  // There is no symbol tree once the window has closed itself, and the call then does nothing.
  if (!SourceTree) return;
  MakeCurrent(*SourceTree, nodeName);
  UpdateDelphi();
}

void TMainForm::ReverseEngineerNode(const std::string& nodeName) {
  if (!SourceTree) return;
  MakeCurrent(*SourceTree, nodeName);
  UpdateRose();
}

// Refreshes one symbol, makes it or its child current, then redraws just its nodes when both trees
// have them. Control leaves in three ways: normally, through HandleObsolete when a symbol proved
// obsolete, or by raising again after a silent rebuild. An item without a symbol is ignored.
void TMainForm::RefreshRoseItem(const rose::Item& item, const rose::Item& child) {
  if (!SourceTree) return;
  TSourceSymbol* symbol = SourceTree->FindSymbolForRoseItem(item);
  if (symbol == nullptr) return;
  // Marks the operation as running for the rest of the call, so that user actions let in by
  // logging find it busy; it ends with the scope on each way out.
  const TRunningOperation running;
  const THourglass hourglass;
  try {
    // Must come before the search for the child: an item just created in the model has no symbol
    // until its parent has been read again.
    symbol->RefreshSymbol();
    SourceTree->SetCurrentSymbol(symbol);
    if (child) {
      TSourceSymbol* childSymbol = SourceTree->FindSymbolForRoseItem(child);
      // Second attempt, by name among the refreshed symbol's children. If this fails too, the
      // refreshed symbol itself stays current.
      if (childSymbol == nullptr) childSymbol = symbol->SearchChildren(child.Name(), TSourceSymbol::Class());
      if (childSymbol != nullptr) SourceTree->SetCurrentSymbol(childSymbol);
    }
    plat::TTreeNode* roseNode = FindNode(*RoseTreeView, symbol);
    plat::TTreeNode* delphiNode = FindNode(*DelphiTreeView, symbol);
    // FindNode may answer an ancestor's node or the first node, so finding one is not enough: each
    // node must hold this very symbol. Otherwise BuildNodes would fill an ancestor's node with the
    // symbol's subtree.
    const bool inPlace = roseNode != nullptr && delphiNode != nullptr && roseNode->Data() == symbol &&
                         delphiNode->Data() == symbol;
    BeginTreeUpdate();
    try {
      // A symbol without nodes of its own (none shown yet) is shown by rebuilding the whole trees.
      if (inPlace) {
        BuildNodes(symbol, roseNode, delphiNode);
      } else {
        BuildRoot();
      }
      ShowCurrentNodes(roseNode, delphiNode);
      RoseTreeView->SetSelected(roseNode);
      DelphiTreeView->SetSelected(delphiNode);
      RoseTreeView->SetTopItem(roseNode);
      DelphiTreeView->SetTopItem(delphiNode);
      StatusBar->SetSimpleText("");
    } catch (...) {
      // The update count must go down on this path as well, or the window would stay in the
      // updating state for good.
      EndTreeUpdate();
      throw;
    }
    EndTreeUpdate();
  } catch (const symbols::EObsoleteSymbol& e) {
    HandleObsolete(e);
  } catch (...) {
    // After a failure halfway, nodes may still point at symbols the refresh has freed, so the
    // trees are rebuilt before the error travels on.
    RebuildTreesSilently();
    throw;
  }
}

void TMainForm::EditRoseItem(const rose::Item& item, const rose::Item& context) {
  if (!item) return;
  if (SourceTree) {
    if (TSourceSymbol* symbol = SourceTree->FindSymbolForRoseItem(item)) {
      // On this way the caller's context is not used: EditSymbol works it out from the symbol. The
      // context passed in counts only for an item that has no symbol.
      EditSymbol(symbol);
      return;
    }
  }
  ItemEditor().EditItem(item, context);
}

void TMainForm::EditSymbol(TSourceSymbol* symbol) {
  // Only the root has no parent, and it is not edited. The test also makes the use of GetParent
  // further down valid.
  if (symbol == nullptr || symbol->GetParent() == nullptr) return;
  rose::Item context;
  // Units and packages are edited in the context of their category; other symbols in that of their
  // parent's item, so a symbol nested in a unit gets the unit's item.
  if (auto* unit = symbols::SymbolAs<symbols::TUnitSymbol>(symbol)) {
    context = unit->GetCategory();
  } else if (auto* package = symbols::SymbolAs<symbols::TPackageSymbol>(symbol)) {
    context = package->GetCategory();
  } else {
    context = symbol->GetParent()->GetRoseItem();
  }
  ItemEditor().EditItem(symbol->GetRoseItem(), context);
}

// ---- popup menus

void TMainForm::OnRoseMenuPopup(plat::TObject*) {
  plat::TMenuItem& items = RosePopupMenu->Items();
  // While an operation runs the menu reads no symbol: it opens with nothing to choose.
  const bool busy = TRunningOperation::Busy();
  plat::TTreeNode* selected = RoseTreeView->Selected();
  // Sets the whole menu on or off first; the lines further down only narrow this for single
  // entries.
  for (int i = 0; i < items.Count(); ++i) items.Items(i)->SetEnabled(!busy && selected != nullptr);
  if (busy || selected == nullptr) return;
  TSourceSymbol* symbol = SymbolOf(selected);
  const rose::Item item = symbol->GetRoseItem();
  const bool live = rose::theRoseUtilities->IsLiveItem(item);
  UpdateRoseItemMenuItem->SetCaption(live ? "Update from code" : "Create from code");
  // The root is left out because EditSymbol does nothing for it.
  EditPropertiesItem->SetEnabled(live && symbol != SourceTree.get());
  New->SetEnabled(live);
  const std::vector<std::string> captions = NewItems().GetNewItems(item);
  // Entries of an earlier opening are not offered again unless filled below.
  for (plat::TMenuItem* entry : NewEntries) {
    entry->SetEnabled(false);
    entry->SetVisible(false);
  }
  if (captions.empty()) {
    New->SetEnabled(false);
    return;
  }
  // Still off when the item is not live. The entries then stay hidden, although captions were
  // offered.
  if (!New->Enabled()) return;
  // The submenu has 11 fixed entries, so a twelfth caption fails the check instead of being
  // dropped unseen.
  core::InternalCheck(captions.size() <= NewEntries.size(),
                      "TMainForm.OnRoseMenuPopup: Delphi New: Too many new items for the submenu");
  for (size_t i = 0; i < NewEntries.size(); ++i) {
    plat::TMenuItem* entry = NewEntries[i];
    // With 3 captions, entries 0 to 2 are shown and 3 to 10 are emptied and hidden. The caption
    // matters beyond display: OnNewItem passes it on to say which item to create.
    const bool used = i < captions.size();
    entry->SetCaption(used ? captions[i] : std::string());
    entry->SetEnabled(used);
    entry->SetVisible(used);
  }
}

void TMainForm::OnDelphiMenuPopup(plat::TObject*) {
  plat::TMenuItem& items = DelphiPopupMenu->Items();
  const bool busy = TRunningOperation::Busy();
  plat::TTreeNode* selected = DelphiTreeView->Selected();
  for (int i = 0; i < items.Count(); ++i) items.Items(i)->SetEnabled(!busy && selected != nullptr);
  if (busy || selected == nullptr) return;
  TSourceSymbol* symbol = SymbolOf(selected);
  // Only the wording depends on whether the Delphi item exists; the same command runs in both
  // cases.
  UpdateDelphiItemMenuItem->SetCaption(symbol->GetDelphiItem() != nullptr ? "Update from design"
                                                                         : "Create from design");
}

// ---- commands (each does nothing while an operation runs)

void TMainForm::OnUpdateRoseItemClick(plat::TObject*) {
  // Works on the symbol that is current, whereas the button below the trees first resets it to
  // take the whole project.
  if (!TRunningOperation::Busy()) UpdateRose();
}

void TMainForm::OnUpdateDelphiItemClick(plat::TObject*) {
  if (!TRunningOperation::Busy()) UpdateDelphi();
}

void TMainForm::OnUpdateRoseButton(plat::TObject*) {
  if (TRunningOperation::Busy() || !SourceTree) return;
  // No current symbol stands for the whole project, so the selection in the trees does not limit
  // this run.
  SourceTree->SetCurrentSymbol(nullptr);
  UpdateRose();
}

void TMainForm::OnUpdateDelphiButton(plat::TObject*) {
  if (TRunningOperation::Busy() || !SourceTree) return;
  SourceTree->SetCurrentSymbol(nullptr);
  UpdateDelphi();
}

void TMainForm::OnRefreshButton(plat::TObject*) {
  if (!TRunningOperation::Busy()) RefreshAll();
}

void TMainForm::OnRefreshItem(plat::TObject*) {
  if (!TRunningOperation::Busy()) RefreshAll();
}

void TMainForm::OnSynchronizeToRoseItem(plat::TObject*) {
  if (!TRunningOperation::Busy()) SynchronizeViews();
}

void TMainForm::OnSynchronizeToDelphiItem(plat::TObject*) {
  if (!TRunningOperation::Busy()) SynchronizeViews();
}

void TMainForm::OnRefreshSingleRoseItem(plat::TObject*) {
  if (TRunningOperation::Busy()) return;
  // The empty child item leaves the refreshed symbol itself current.
  if (plat::TTreeNode* node = RoseTreeView->Selected()) RefreshRoseItem(SymbolOf(node)->GetRoseItem(), rose::Item());
}

void TMainForm::OnEditPropertiesItem(plat::TObject*) {
  if (TRunningOperation::Busy()) return;
  if (plat::TTreeNode* node = RoseTreeView->Selected()) EditSymbol(SymbolOf(node));
}

// Creates the item, refreshes the subtree it belongs to, and opens it in the editor. The operation
// started here spans all three steps, and RefreshRoseItem starts its own inside it.
void TMainForm::OnNewItem(plat::TObject* Sender) {
  if (TRunningOperation::Busy()) return;
  plat::TTreeNode* node = RoseTreeView->Selected();
  auto* entry = dynamic_cast<plat::TMenuItem*>(Sender);
  if (node == nullptr || entry == nullptr) return;
  const TRunningOperation running;
  try {
    rose::Item newItem;
    rose::Item context;
    NewItems().CreateNewItem(SymbolOf(node)->GetRoseItem(), entry->Caption(), newItem, context);
    RefreshRoseItem(context, newItem);
    // Relies on RefreshRoseItem having made the new item's symbol current, so the two calls cannot
    // be swapped.
    EditSymbol(SourceTree->CurrentSymbol());
  } catch (const symbols::EObsoleteSymbol& e) {
    HandleObsolete(e);
  }
}

void TMainForm::OnExpandItem(plat::TObject*) {
  RoseTreeView->FullExpand();
  DelphiTreeView->FullExpand();
}

void TMainForm::OnShowMessagesItem(plat::TObject*) {
  if (theEventDisplay != nullptr) theEventDisplay->ShowAndFront();
}

void TMainForm::OnHelpTopicsItem(plat::TObject*) {
  // The file is handed to the shell as a document to open, never as a program with arguments.
  plat::ShellExecute({"", core::TAppRegistry::ReadMachineString("HelpFilePath"), "", "",
                      plat::TShowCommand::swShowNormal});
}

void TMainForm::OnAbout(plat::TObject*) { ShowAbout("Tarnwick"); }

// ---- projects

void TMainForm::OnNewProject(plat::TObject*) {
  if (TRunningOperation::Busy()) return;
  const std::string name = rose::TDelphiProjectChooser::NewProjectDialog();
  if (!name.empty()) OpenProjectFile(name);
}

void TMainForm::OnOpenProject(plat::TObject*) {
  if (TRunningOperation::Busy()) return;
  const std::string name = rose::TDelphiProjectChooser::OpenProjectDialog();
  if (!name.empty()) OpenProjectFile(name);
}

std::string TMainForm::ComponentFile(const rose::Module& component) {
  std::string file = rose::theRoseUtilities->GetModuleSourceFile(component);
  if (IsBlank(file)) file = rose::theRoseUtilities->DefaultModuleFileName(component);
  return file;
}

// Rebuilds the project entries each time the menu is chosen, so they follow the model. The result
// reads New, Open, separator, one entry for each component, separator, Exit; OnExistingProject
// counts on this layout.
void TMainForm::OnChooseFileMenu(plat::TObject*) {
  const rose::Collection<rose::Module> components = rose::TDelphiProjectChooser::GetProjectComponents();
  // Runs backwards because a deletion moves the later entries down by one, and a forward loop
  // would skip some.
  for (int i = FileMenu->Count() - 1; i >= 0; --i) {
    plat::TMenuItem* item = FileMenu->Items(i);
    if (item != NewProjectItem && item != OpenProjectItem && item != ExitItem) FileMenu->Delete(i);
  }
  const int count = components.Count();
  if (count < 1) return;
  // Each insertion pushes Exit down by one, so entries added one after another keep their order
  // above it.
  auto insertBeforeExit = [this](const std::string& caption) {
    return FileMenu->Insert(FileMenu->IndexOf(ExitItem), std::make_unique<plat::TMenuItem>(caption));
  };
  insertBeforeExit("-");
  // The collection counts from 1, and so do the captions: the first entry reads like "&1
  // Demo.dpr".
  for (int i = 1; i <= count; ++i) {
    const std::string file = ComponentFile(components.GetAt(i));
    plat::TMenuItem* item = insertBeforeExit("&" + std::to_string(i) + " " + std::string(plat::FileNamePart(file)));
    item->OnClick = [this](plat::TObject* sender) { OnExistingProject(sender); };
  }
  insertBeforeExit("-");
}

void TMainForm::OnExistingProject(plat::TObject* Sender) {
  if (TRunningOperation::Busy()) return;
  auto* item = dynamic_cast<plat::TMenuItem*>(Sender);
  if (item == nullptr) return;
  // Turns the menu position into a component number. With Open at 1 and the separator at 2, the
  // first project stands at 3 and gives 3 - 1 - 1 = 1.
  const int index = FileMenu->IndexOf(item) - FileMenu->IndexOf(OpenProjectItem) - 1;
  const rose::Collection<rose::Module> components = rose::TDelphiProjectChooser::GetProjectComponents();
  // The components are read again at the click and may be fewer than when the menu was built, so a
  // number past the end opens nothing.
  if (index < 1 || index > components.Count()) return;
  OpenProjectFile(ComponentFile(components.GetAt(index)));
}

}  // namespace tw::ui
