// The main window's layout, creation, placement, resizing and closing.

#include "ui/UIMain.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/widgets/Application.h"
#include "platform/widgets/Screen.h"
#include "ui/FormLayout.h"
#include "ui/FormPlacement.h"
#include "ui/StartedState.h"

namespace tw::ui {

TMainForm* theMainForm = nullptr;
bool MainFormClosed = true;

namespace {

// The node image list holds at least this many pictures; ImageIndexFor chooses among them.
constexpr int kNodeImageCount = 41;

// The form is handed to AddControl and the parent is changed afterwards, so left and top count
// from the container's corner: DelphiTreeView starts at 276, after 273 of model tree and 3 of
// splitter.
template <class T>
T* AddChildControl(plat::TForm& form, plat::TWinControl& parent, const char* name, int left, int top, int width,
                   int height) {
  T* control = AddControl<T>(form, name, left, top, width, height);
  control->SetParent(&parent);
  return control;
}

plat::TMenuItem* AddItem(plat::TMenuItem& parent, const char* name, const char* caption) {
  plat::TMenuItem* item = parent.Add(caption);
  item->SetName(name);
  return item;
}

}  // namespace

// Skipping the inherited handling keeps a press from moving the selection, and so from changing
// the current symbol in the middle of an operation.
void TSymbolTreeView::DefaultMouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  if (TRunningOperation::Busy()) return;
  TTreeView::DefaultMouseDown(button, shift, x, y);
}

// Builds in a fixed order: image lists and popup menus first, because the trees are given them,
// then the controls, the main menu and the handlers. OnFormCreate comes last, since it measures
// and disables controls that must already exist.
TMainForm::TMainForm() {
  SetName("MainForm");
  SetBounds(0, 0, 607, 492);
  EditorLinks = MakeEditorLinks();

  ImageListDelphi = CreateComponent<plat::TImageList>();
  ImageListDelphi->SetName("ImageListDelphi");
  for (int i = 0; i < kNodeImageCount; ++i) ImageListDelphi->Add("node image " + std::to_string(i));
  StateImageList = CreateComponent<plat::TImageList>();
  StateImageList->SetName("StateImageList");
  // Pictures are addressed by their position, so the order of these two calls fixes the indexes: 0
  // for no mark, 1 for a symbol that differs.
  StateImageList->Add("no mark");
  StateImageList->Add("differs");

  RosePopupMenu = CreateComponent<plat::TPopupMenu>();
  RosePopupMenu->SetName("RosePopupMenu");
  plat::TMenuItem& rose = RosePopupMenu->Items();
  UpdateRoseItemMenuItem = AddItem(rose, "UpdateRoseItemMenuItem", "&Update Rose");
  SynchronizeToRoseItem = AddItem(rose, "SynchronizeToRoseItem", "&Synchronize View");
  RefreshSingleRoseItem = AddItem(rose, "RefreshSingleRoseItem", "&Refresh");
  RosePopupSepItem = AddItem(rose, "RosePopupSepItem", "-");
  EditPropertiesItem = AddItem(rose, "EditPropertiesItem", "&Edit Properties...");
  New = AddItem(rose, "New", "&New");
  for (int i = 0; i < kNewItemCount; ++i) {
    // The first ten entries get names, i = 0 giving NewItem1 and i = 9 giving NewItem10; the
    // eleventh, i = 10, gets an empty name.
    const std::string name = i < 10 ? "NewItem" + std::to_string(i + 1) : std::string();
    plat::TMenuItem* entry = New->Add("");
    entry->SetName(name);
    // Shown with their captions when the menu opens.
    entry->SetVisible(false);
    entry->SetEnabled(false);
    NewEntries[static_cast<size_t>(i)] = entry;
  }
  DelphiPopupMenu = CreateComponent<plat::TPopupMenu>();
  DelphiPopupMenu->SetName("DelphiPopupMenu");
  UpdateDelphiItemMenuItem = AddItem(DelphiPopupMenu->Items(), "UpdateDelphiItemMenuItem", "&Update Delphi");
  SynchronizeToDelphiItem = AddItem(DelphiPopupMenu->Items(), "SynchronizeToDelphiItem", "&Synchronize View");

  Panel = AddControl<plat::TPanel>(*this, "Panel", 0, 0, 597, 385);
  RoseTreeView = AddChildControl<TSymbolTreeView>(*this, *Panel, "RoseTreeView", 0, 0, 273, 385);
  Splitter2 = AddChildControl<plat::TSplitter>(*this, *Panel, "Splitter2", 273, 0, 3, 385);
  DelphiTreeView = AddChildControl<TSymbolTreeView>(*this, *Panel, "DelphiTreeView", 276, 0, 321, 385);
  Splitter1 = AddControl<plat::TSplitter>(*this, "Splitter1", 0, 0, 3, 385);
  UpdateRoseButton = AddControl<plat::TBitBtn>(*this, "UpdateRoseButton", 112, 396, 89, 25);
  UpdateRoseButton->SetCaption("Update All");
  RefreshButton = AddControl<plat::TBitBtn>(*this, "RefreshButton", 232, 396, 89, 25);
  RefreshButton->SetCaption("Refresh");
  UpdateDelphiButton = AddControl<plat::TBitBtn>(*this, "UpdateDelphiButton", 352, 396, 97, 25);
  UpdateDelphiButton->SetCaption("Update All");
  UpdateDelphiButton->SetLayout(plat::TButtonLayout::blGlyphRight);
  StatusBar = AddControl<plat::TStatusBar>(*this, "StatusBar", 0, 492 - 19, 607, 19);
  // RefreshRoseItem writes the bar through SetSimpleText, which shows only in simple panel mode.
  StatusBar->SetSimplePanel(true);
  for (TSymbolTreeView* tree : {RoseTreeView, DelphiTreeView}) {
    // A right click selects the node under it before the popup opens; the popup handlers and their
    // commands work on the selected node, not on a mouse position.
    tree->SetRightClickSelect(true);
    tree->SetStateImages(StateImageList);
  }
  RoseTreeView->SetPopupMenu(RosePopupMenu);
  DelphiTreeView->SetPopupMenu(DelphiPopupMenu);

  MainMenu = CreateComponent<plat::TMainMenu>();
  MainMenu->SetName("MainMenu");
  SetMenu(MainMenu);
  FileMenu = AddItem(MainMenu->Items(), "FileMenu", "&File");
  NewProjectItem = AddItem(*FileMenu, "NewProjectItem", "&New Project...");
  OpenProjectItem = AddItem(*FileMenu, "OpenProjectItem", "&Open Project...");
  ExitItem = AddItem(*FileMenu, "ExitItem", "E&xit");
  ViewMenu = AddItem(MainMenu->Items(), "ViewMenu", "&View");
  RefreshItem = AddItem(*ViewMenu, "RefreshItem", "&Refresh");
  ExpandItem = AddItem(*ViewMenu, "ExpandItem", "&Expand");
  ViewMenuSeperator = AddItem(*ViewMenu, "ViewMenuSeperator", "-");
  ShowMessagesItem = AddItem(*ViewMenu, "ShowMessagesItem", "&Messages");
  HelpMenu = AddItem(MainMenu->Items(), "HelpMenu", "&Help");
  HelpTopicsItem = AddItem(*HelpMenu, "HelpTopicsItem", "Help &Topics");
  HelpTopicsItem->SetShortCut(plat::VK_F1);
  AboutItem = AddItem(*HelpMenu, "AboutItem", "&About");

  // The form's own events and this window's handlers: bound through the base class.
  TCustomForm::OnHide = [this](plat::TObject* sender) { OnFormHide(sender); };
  TCustomForm::OnClose = [this](plat::TObject* sender, plat::TCloseAction& action) { OnFormClose(sender, action); };
  OnResize = [this](plat::TObject* sender) { FormResize(sender); };
  RoseTreeView->OnChange = [this](plat::TObject* sender, plat::TTreeNode* node) {
    OnRoseTreeViewSelectedChange(sender, node);
  };
  DelphiTreeView->OnChange = [this](plat::TObject* sender, plat::TTreeNode* node) {
    OnDelphiTreeViewSelectedChange(sender, node);
  };
  RoseTreeView->OnMouseDown = [this](plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x,
                                     int y) { OnRoseTreeViewMouseDown(sender, button, shift, x, y); };
  DelphiTreeView->OnMouseDown = [this](plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift,
                                       int x, int y) { OnDelphiTreeViewMouseDown(sender, button, shift, x, y); };
  // The inner lambda copies this and the handler pointer, so the binding stays valid after the
  // constructor's local bind is gone. The same holds for bindButton.
  auto bind = [this](plat::TMenuItem* item, void (TMainForm::*handler)(plat::TObject*)) {
    item->OnClick = [this, handler](plat::TObject* sender) { (this->*handler)(sender); };
  };
  auto bindButton = [this](plat::TControl* control, void (TMainForm::*handler)(plat::TObject*)) {
    control->OnClick = [this, handler](plat::TObject* sender) { (this->*handler)(sender); };
  };
  RosePopupMenu->OnPopup = [this](plat::TObject* sender) { OnRoseMenuPopup(sender); };
  DelphiPopupMenu->OnPopup = [this](plat::TObject* sender) { OnDelphiMenuPopup(sender); };
  bind(UpdateRoseItemMenuItem, &TMainForm::OnUpdateRoseItemClick);
  bind(SynchronizeToRoseItem, &TMainForm::OnSynchronizeToRoseItem);
  bind(RefreshSingleRoseItem, &TMainForm::OnRefreshSingleRoseItem);
  bind(EditPropertiesItem, &TMainForm::OnEditPropertiesItem);
  // The New entries share one handler, which tells them apart by the caption of the sender.
  for (plat::TMenuItem* item : NewEntries) bind(item, &TMainForm::OnNewItem);
  bind(UpdateDelphiItemMenuItem, &TMainForm::OnUpdateDelphiItemClick);
  bind(SynchronizeToDelphiItem, &TMainForm::OnSynchronizeToDelphiItem);
  bind(FileMenu, &TMainForm::OnChooseFileMenu);
  bind(NewProjectItem, &TMainForm::OnNewProject);
  bind(OpenProjectItem, &TMainForm::OnOpenProject);
  bind(ExitItem, &TMainForm::OnExitClick);
  bind(RefreshItem, &TMainForm::OnRefreshItem);
  bind(ExpandItem, &TMainForm::OnExpandItem);
  bind(ShowMessagesItem, &TMainForm::OnShowMessagesItem);
  bind(HelpTopicsItem, &TMainForm::OnHelpTopicsItem);
  bind(AboutItem, &TMainForm::OnAbout);
  bindButton(UpdateRoseButton, &TMainForm::OnUpdateRoseButton);
  bindButton(RefreshButton, &TMainForm::OnRefreshButton);
  bindButton(UpdateDelphiButton, &TMainForm::OnUpdateDelphiButton);

  OnFormCreate(this);
}

TMainForm::~TMainForm() {
  // Only this window's own registration is cleared, so freeing a window that was already replaced
  // leaves its successor registered.
  if (theMainForm == this) theMainForm = nullptr;
  MainFormClosed = true;
  // The windows this one owns go while the symbol tree is still whole; the trees' nodes go with
  // them, without reading their symbols.
  DestroyComponents();
}

// Sets the starting state of a window without a project. The measuring and the placement at the
// end depend on the layout the constructor has just made.
void TMainForm::OnFormCreate(plat::TObject*) {
  MainFormClosed = false;
  UpdateDepth = 0;
  LastTree = 0;
  // An empty root stands in until a project is opened, so that commands find a tree rather than a
  // null pointer.
  SourceTree = symbols::TSourceTree::CreateRoot();
  SetCaption("Tarnwick");
  for (TSymbolTreeView* tree : {RoseTreeView, DelphiTreeView}) {
    // Node texts mirror the names of symbols, so they cannot be edited in place.
    tree->SetReadOnly(true);
    tree->SetImages(ImageListDelphi);
  }
  RefreshItem->SetEnabled(false);
  EnableProject(false);
  // Measured once from the designed layout, 492 high: the buttons' top at 396 gives 96 and the
  // panel's height of 385 gives 107. FormResize subtracts these from the new height, so at 600 the
  // buttons stand at 504 and the panel is 493 high.
  ButtonsOffset = Height() - RefreshButton->Top();
  PanelOffset = Height() - Panel->Height();
  // Must follow the two offsets: loading a saved size can fire OnResize, and FormResize with zero
  // offsets would stretch the panel over the buttons and push them below the window's edge.
  LoadFormPlacement(*this, kPositionValue);
}

// The File menu is left alone, so that a project can still be opened or created while none is
// open.
void TMainForm::EnableProject(bool enabled) {
  for (plat::TControl* control : std::initializer_list<plat::TControl*>{
           RoseTreeView, DelphiTreeView, UpdateRoseButton, RefreshButton, UpdateDelphiButton}) {
    control->SetEnabled(enabled);
  }
  RefreshItem->SetEnabled(enabled);
}

void TMainForm::OnFormHide(plat::TObject*) { SaveFormPlacement(*this, kPositionValue); }

// Closing runs from the dependents inwards: the nodes go first because they point at symbols they
// don't own, then the symbol tree, then the add-in is stopped. After the reset SourceTree is null
// until the form is freed, which is why several commands test it.
void TMainForm::OnFormClose(plat::TObject*, plat::TCloseAction& Action) {
  if (TRunningOperation::Busy()) {
    // The operation under way works on the trees and the symbols: close once it is over.
    Action = plat::TCloseAction::caNone;
    // The refused close is repeated through Close once the operation is over, which brings control
    // back to this handler.
    DeferClose(false);
    return;
  }
  MainFormClosed = true;
  ClearTrees();
  SourceTree.reset();
  StopAddin();
  Action = plat::TCloseAction::caFree;
}

void TMainForm::OnExitClick(plat::TObject*) {
  if (TRunningOperation::Busy()) {
    DeferClose(true);
    return;
  }
  // Hiding first fires OnFormHide, which saves the window's position before Close tears the window
  // down.
  Hide();
  Close();
}

// Merges the requests made during one operation. Exit outranks Close: Close then Exit ends as
// Exit, and Exit then Close stays Exit. Only the first request queues a callback; later ones just
// change what it will do.
void TMainForm::DeferClose(bool exit) {
  const bool first = pendingClose_ == TPendingClose::None;
  if (exit) {
    pendingClose_ = TPendingClose::Exit;
  } else if (first) {
    pendingClose_ = TPendingClose::Close;
  }
  if (!first) return;
  // The window may be freed before the operation ends, so the callback holds a weak reference and
  // does nothing when the window is gone.
  plat::TWeakRef<TMainForm> self(this);
  TRunningOperation::WhenIdle([self] {
    TMainForm* form = self.Get();
    if (form == nullptr) return;
    // The request is cleared before it is carried out. If another operation is running by then,
    // OnExitClick or OnFormClose defers again, and that counts as a first request and queues a new
    // callback.
    const TPendingClose pending = std::exchange(form->pendingClose_, TPendingClose::None);
    if (pending == TPendingClose::Exit) {
      form->OnExitClick(form);
    } else if (pending == TPendingClose::Close) {
      form->Close();
    }
  });
}

// Shares the width evenly again at each resize, wherever the splitter was dragged. For a width of
// 607 with the left tree at 0, the panel is 590 wide, the left tree (590 - 3) / 2 = 293, the
// splitter starts at 293 and the right tree at 296 with a width of 294, taking the odd pixel.
void TMainForm::FormResize(plat::TObject*) {
  const int w = Width();
  const int h = Height();
  Panel->SetBounds(5, 0, w - 17, h - PanelOffset);
  const int roseWidth = (Panel->Width() - 3) / 2;
  RoseTreeView->SetBounds(RoseTreeView->Left(), 0, roseWidth, Panel->Height());
  Splitter2->SetBounds(RoseTreeView->Left() + roseWidth, 0, 3, Panel->Height());
  const int delphiLeft = RoseTreeView->Left() + roseWidth + 3;
  DelphiTreeView->SetBounds(delphiLeft, 0, Panel->Width() - delphiLeft, Panel->Height());
  const int top = h - ButtonsOffset;
  // The other two buttons are placed from this one, so it moves first. With a left tree 293 wide
  // it starts at 258, the left button at 138, and the right one at 258 + 89 + 35 = 382.
  RefreshButton->SetBounds(RoseTreeView->Left() + RoseTreeView->Width() - 35, top, RefreshButton->Width(),
                           RefreshButton->Height());
  UpdateRoseButton->SetBounds(RefreshButton->Left() - 120, top, UpdateRoseButton->Width(), UpdateRoseButton->Height());
  UpdateDelphiButton->SetBounds(RefreshButton->Left() + RefreshButton->Width() + 35, top, UpdateDelphiButton->Width(),
                                UpdateDelphiButton->Height());
}

// Tied to a scope, so the cursor comes back also when the work in between throws.
TMainForm::THourglass::THourglass() { plat::Screen().SetCursor(plat::TCursor::crHourGlass); }

TMainForm::THourglass::~THourglass() { plat::Screen().SetCursor(plat::TCursor::crDefault); }

}  // namespace tw::ui
