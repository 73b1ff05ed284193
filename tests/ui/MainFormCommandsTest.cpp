// The main window's commands: the popup menus, the File menu's projects, opening a project file,
// the long-operation frame around failing and succeeding work, the messages window from the View
// menu, the help key, resizing and saved bounds, closing, the editor and "New" items.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/EventLogger.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/rosehost/HostModel.h"
#include "platform/rosehost/HostTesting.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"
#include "tests/symbols/ShapesFixture.h"
#include "tests/ui/MainFormFixture.h"
#include "ui/EventDisplay.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using ui::TMainForm;

// The text ends after "New" so that a test can append the submenu's entries, which the dump
// indents by two spaces.
const char* const kRosePopupOfALiveClass =
    "Update from code\n"
    "Synchronize View\n"
    "Refresh\n"
    "-\n"
    "Edit Properties...\n"
    "New\n";

// The helpers work on the fixture's current window, so a test has to make the windows before it
// calls them.
class MainFormCommandsTest : public TMainFormTest {
 protected:
  // Right-clicks the node of the path in the model tree and answers the popup's entries.
  std::string RosePopup(const std::string& path) {
    // The path has to exist: NodeAt answers null for a missing node, and the node is used at once
    // to find the place to click.
    plat::TTreeNode* node = NodeAt(*form->RoseTreeView, path);
    plat::TPopupMenu& menu = user.OpenPopup(*form->RoseTreeView, form->RoseTreeView->NodeRect(node).Center());
    // The entries are copied while the menu is open; only then is it closed, so that the next
    // action finds no open popup.
    std::string entries = plat::DumpMenu(menu);
    menu.CloseUp();
    return entries;
  }
  std::string DelphiPopup(const std::string& path) {
    plat::TTreeNode* node = NodeAt(*form->DelphiTreeView, path);
    plat::TPopupMenu& menu = user.OpenPopup(*form->DelphiTreeView, form->DelphiTreeView->NodeRect(node).Center());
    std::string entries = plat::DumpMenu(menu);
    menu.CloseUp();
    return entries;
  }
  // Answers the cursors set since the last ClearCursorHistory, so a test clears the history just
  // before the step it measures.
  static std::vector<plat::TCursor> Cursors() { return plat::Screen().CursorHistory(); }
  // Rewrites a file with new bytes and a later time stamp, as an editor outside would.
  void EditOnDisk(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder->Path() / name;
    // The old time is read before the write replaces it. Adding ten seconds to it makes the stamp
    // differ even where the file system's clock is too coarse to tell two quick writes apart.
    const fs::file_time_type before = fs::last_write_time(path);
    folder->Write(name, bytes);
    fs::last_write_time(path, before + std::chrono::seconds(10));
  }
};

TEST_F(MainFormCommandsTest, TheModelPopupFollowsWhetherTheItemIsInTheModel) {
  OpenFixture();
  // Not in the model yet: it can only be created, neither edited nor given new items.
  EXPECT_EQ(RosePopup("Shapes"),
            "Create from code\n"
            "Synchronize View\n"
            "Refresh\n"
            "-\n"
            "Edit Properties... [disabled]\n"
            "New [disabled]\n");
  EXPECT_EQ(DelphiPopup("Shapes"), "Update from design\nSynchronize View\n");

  // Writing the units into the model is what turns "Create from code" into "Update from code" and
  // enables editing.
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  newItems.captions = {"Attribute", "Role", "Property"};
  EXPECT_EQ(RosePopup("Shapes|TShape"), std::string(kRosePopupOfALiveClass) + "  Attribute\n  Role\n  Property\n");
  // With no captions to offer, "New" itself is disabled. The shared constant has it enabled, so
  // the expected text is spelled out.
  newItems.captions.clear();
  EXPECT_EQ(RosePopup("Shapes|TShape"),
            "Update from code\nSynchronize View\nRefresh\n-\nEdit Properties...\nNew [disabled]\n");
  // The root is never edited.
  newItems.captions = {"Unit", "Directory"};
  // An empty path makes NodeAt answer the tree's first node, the root.
  EXPECT_EQ(RosePopup(""),
            "Update from code\nSynchronize View\nRefresh\n-\nEdit Properties... [disabled]\nNew\n  Unit\n"
            "  Directory\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainFormCommandsTest, APopupThatCannotBeFilledDoesNotOpen) {
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  plat::TTreeNode* node = NodeAt(*form->RoseTreeView, "Shapes|TShape");
  user.ClickNode(*form->RoseTreeView, *node);

  // Twelve captions are more than the submenu takes, so filling the popup fails with an internal
  // error.
  newItems.captions = std::vector<std::string>(12, "Attribute");
  // Two things are seen of one failure: the user gets a message box, and the driver throws because
  // no menu opened.
  EXPECT_THROW(RosePopup("Shapes|TShape"), plat::EUserActionRefused);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Internal Error: TMainForm.OnRoseMenuPopup: Delphi New: Too many new items for the submenu");

  // The selected class deleted in the model: reading it fails, and the menu stays closed.
  newItems.captions = {"Attribute"};
  // The item is deleted directly in the model, so the tree still has its node and symbol, which
  // now refer to a deleted object.
  plat::rosehost::testing::DeleteFromModel(
      *dynamic_cast<plat::rosehost::HostItem*>(TMainForm::SymbolOf(node)->PeekRoseItem().Dispatch()));
  EXPECT_THROW(RosePopup("Shapes|TShape"), plat::EUserActionRefused);
  // The boxes add up over the test, so the second failure is found at index 1.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1], "A Rose object has been deleted for Shapes.TShape");
}

TEST_F(MainFormCommandsTest, TheFileMenuListsTheModelsProjectsOnceEachTimeItOpens) {
  // This loads a second model over the one from SetUp. Of its three modules two are projects: one
  // by its .dpr file, the other by its package kind, listed as "Tools.dpk" although it names no
  // file. The plain unit "Shapes" must not appear.
  LoadFixtureModel(R"("component": {"name": "Component View", "modules": [
      {"name": "Fixture.dpr", "language": "Delphi", "files": [{"path": ")" + FolderText() + R"(/Fixture.dpr"}]},
      {"name": "Shapes", "files": [{"path": "Shapes.pas"}]},
      {"name": "Tools", "props": {"Delphi": {"ComponentKind": "package"}}}]})");
  MakeWindows().Show();
  const std::string expected =
      "New Project...\nOpen Project...\n-\n1 Fixture.dpr\n2 Tools.dpk\n-\nExit\n";
  EXPECT_EQ(plat::DumpMenu(user.OpenMenu(*form, "File")), expected);
  // The second opening has to give the same text; entries added again without removing the old
  // ones would show up here as duplicates.
  EXPECT_EQ(plat::DumpMenu(user.OpenMenu(*form, "File")), expected);
  // Index 3 follows the two project commands and the separator. The caption holds the accelerator
  // mark "&", which the dump leaves out.
  EXPECT_EQ(form->FileMenu->Items(3)->Caption(), "&1 Fixture.dpr");

  user.ChooseMenuItem(*form, "File|1 Fixture.dpr");
  EXPECT_EQ(form->SourceTree->ProjectFileName, ProjectFile());
  EXPECT_TRUE(form->RoseTreeView->Enabled());
  EXPECT_EQ(NodeAt(*form->DelphiTreeView, "Shapes")->Text(), "Shapes");
}

// The cases run in order on one window, so each starts from the project that the one before left
// open.
TEST_F(MainFormCommandsTest, OpeningAProjectFileCompletesTheNameAndCreatesAMissingProject) {
  MakeWindows();
  const std::string base = FolderText() + "/";
  struct Case {
    std::string given;
    std::string opened;  // empty: nothing happens
    bool missing;
  };
  // A bare name gets the test folder and ".dpr", so "Demo" becomes Demo.dpr there, while
  // "Tools.dpk" keeps its own extension. Only Fixture.dpr is on disk beforehand. Blank and empty
  // names come last, when Tools.dpk is open and has to stay open.
  const Case cases[] = {
      {"Fixture", base + "Fixture.dpr", false},
      {"Demo", base + "Demo.dpr", true},
      {base + "Tools.dpk", base + "Tools.dpk", true},
      {"   ", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    const std::string before = form->SourceTree->ProjectFileName;
    plat::Screen().ClearCursorHistory();
    form->OpenProjectFile(c.given);
    if (c.opened.empty()) {
      EXPECT_EQ(form->SourceTree->ProjectFileName, before) << "'" << c.given << "'";
      // No cursor change means that the blank name was turned away before any long operation
      // began.
      EXPECT_TRUE(plat::Screen().CursorHistory().empty()) << "'" << c.given << "'";
      continue;
    }
    EXPECT_EQ(form->SourceTree->ProjectFileName, c.opened);
    const std::vector<std::string> warnings = Logged("warning");
    if (c.missing) {
      // The list is compared as a whole. "Tools.dpk" expects its own warning alone although "Demo"
      // logged one just before, so each opening has to start with an empty messages window.
      EXPECT_EQ(warnings, (std::vector<std::string>{"Project file not found. Creating \"" + c.opened + "\""}));
      EXPECT_TRUE(fs::exists(c.opened)) << "a new project was made";
    } else {
      EXPECT_TRUE(warnings.empty()) << c.given;
    }
    EXPECT_TRUE(form->UpdateRoseButton->Enabled() && form->UpdateDelphiButton->Enabled() &&
                form->RefreshButton->Enabled() && form->RefreshItem->Enabled());
    // The test never calls Show itself; opening the project has to bring up the window.
    EXPECT_TRUE(form->Visible());
    // Registered in the model as its project component.
    EXPECT_TRUE(Model().RootSubsystem().Modules().GetFirst(std::string(fs::path(c.opened).filename())));
  }
}

TEST_F(MainFormCommandsTest, TheFrameHidesTheMessagesWindowAgainOnlyWhenItWasHiddenAndNothingWentWrong) {
  OpenFixture();
  ui::TEventDisplay& messages = *ui::theEventDisplay;
  EXPECT_FALSE(messages.Visible()) << "opening logs inform lines only";

  plat::Screen().ClearCursorHistory();
  user.Click(*form->RefreshButton);
  EXPECT_FALSE(messages.Visible());
  // Exactly one pair is expected: the hourglass at the start and the default cursor at the end,
  // with nothing in between.
  EXPECT_EQ(Cursors(), (std::vector<plat::TCursor>{plat::TCursor::crHourGlass, plat::TCursor::crDefault}));

  // A warning: the file changed on disk before the walk.
  EditOnDisk("Shapes.pas", std::string(kShapesUnit) + "{ edited }\n");
  // The added text is only a comment, so the unit still parses and the changed file leads to a
  // warning, not to a failure.
  user.Click(*form->UpdateDelphiButton);
  EXPECT_TRUE(messages.Visible());
  EXPECT_EQ(Logged("warning").front(), "File has changed: " + FolderText() + "/Shapes.pas");

  // Shown before: stays shown.
  user.Click(*form->RefreshButton);
  EXPECT_TRUE(messages.Visible());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainFormCommandsTest, WorkThatRaisesRestoresTheCursorAndLeavesTreesThatCanBeClicked) {
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  // The refresh frees every symbol, then fails reading the unit that no longer parses.
  EditOnDisk("Shapes.pas", "unit Shapes;\n\ninterface\n\ntype\n  TShape = class(\n\nimplementation\n\nend.\n");
  // Switched off for the expected failure. The error line still has to reach the messages window,
  // as checked below.
  core::theEventLog->SetLogErrors(false);
  plat::Screen().ClearCursorHistory();
  user.Click(*form->RefreshButton);
  // The default cursor has to come back although the work ended in an exception.
  EXPECT_EQ(Cursors(), (std::vector<plat::TCursor>{plat::TCursor::crHourGlass, plat::TCursor::crDefault}));
  ASSERT_EQ(Boxes().size(), 1u) << "the failure reaches the user";
  EXPECT_TRUE(ui::theEventDisplay->Visible());
  EXPECT_FALSE(Logged("error").empty());
  // The trees show only symbols that exist: every node can be clicked and read.
  core::theEventLog->SetLogErrors(true);
  // The casts give both trees their common base type, so that one list can hold them.
  for (plat::TCustomTreeView* tree : {static_cast<plat::TCustomTreeView*>(form->RoseTreeView),
                                      static_cast<plat::TCustomTreeView*>(form->DelphiTreeView)}) {
    tree->FullExpand();
    for (plat::TTreeNode* node : tree->Items().All()) {
      // A click may rebuild the trees and free this node along with the others in the list. Once
      // the weak reference is null, the remaining pointers must not be touched, so the loop stops.
      plat::TWeakRef<plat::TTreeNode> each(node);
      user.ClickNode(*tree, *node);
      if (!each) break;  // a click that rebuilt the trees
    }
  }
  // Still the one box from the refresh: clicking through the trees raised nothing new.
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(MainFormCommandsTest, AProjectThatCannotBeReadLeavesAnEmptyDisabledWindow) {
  OpenFixture();
  // The uses clause has no file name after "in", which makes the project unreadable.
  folder->Write("Broken.dpr", "program Broken;\n\nuses\n  Shapes in ;\n\nbegin\nend.\n");
  core::theEventLog->SetLogErrors(false);
  // The method is called directly and not through a click, so the exception arrives here instead
  // of in a message box.
  EXPECT_THROW(form->OpenProjectFile(FolderText() + "/Broken.dpr"), std::exception);
  // The failed opening has to leave an empty source tree, not a null one; the next lines read
  // through the pointer.
  ASSERT_NE(form->SourceTree, nullptr);
  EXPECT_EQ(form->SourceTree->ProjectFileName, "");
  EXPECT_EQ(form->SourceTree->ChildCount(), 0);
  EXPECT_EQ(RoseTree(), "");
  EXPECT_EQ(DelphiTree(), "");
  for (const plat::TControl* control : std::initializer_list<const plat::TControl*>{
           form->RoseTreeView, form->DelphiTreeView, form->UpdateRoseButton, form->RefreshButton,
           form->UpdateDelphiButton}) {
    EXPECT_FALSE(control->Enabled()) << control->Name();
  }
  // Checked apart from the loop because it is a menu item and not a control.
  EXPECT_FALSE(form->RefreshItem->Enabled());
  EXPECT_EQ(plat::Screen().Cursor(), plat::TCursor::crDefault);
}

TEST_F(MainFormCommandsTest, TheMessagesWindowClosedWhileStartedShowsTheLinesLoggedMeanwhile) {
  addin.started = true;
  OpenFixture();
  ui::TEventDisplay* messages = ui::theEventDisplay;
  messages->ShowAndFront();
  user.CloseForm(*messages);
  // Closing only hides this window while the add-in is started: the global still points to the
  // same object, which goes on collecting lines.
  EXPECT_EQ(ui::theEventDisplay, messages);
  EXPECT_FALSE(messages->Visible());
  core::theEventLog->Inform("while hidden");
  user.ChooseMenuItem(*form, "View|Messages");
  EXPECT_TRUE(messages->Visible());
  EXPECT_EQ(plat::Screen().FrontForm(), messages);
  EXPECT_EQ(Logged("inform").back(), "while hidden");
}

// The panel is 17 narrower than the form (807 to 790) and 107 lower (592 to 485). The right tree
// starts at 396 and has to end at the panel's edge, so it is 394 wide, one more than the left
// tree.
TEST_F(MainFormCommandsTest, ResizingSharesThePanelBetweenTheTreesAndMovesTheButtons) {
  OpenFixture();
  user.ResizeForm(*form, 807, 592);
  EXPECT_EQ(form->Panel->Width(), 790);
  EXPECT_EQ(form->Panel->Height(), 592 - 107);
  EXPECT_EQ(form->RoseTreeView->Width(), 393);
  EXPECT_EQ(form->DelphiTreeView->Left() + form->DelphiTreeView->Width(), 790);
  EXPECT_EQ(form->DelphiTreeView->Left(), 396);
  EXPECT_EQ((std::vector<int>{form->UpdateRoseButton->Left(), form->RefreshButton->Left(),
                              form->UpdateDelphiButton->Left(), form->RefreshButton->Top()}),
            (std::vector<int>{238, 358, 482, 496}));
}

TEST_F(MainFormCommandsTest, SavedBoundsAreAppliedAtCreationAndWrittenOnHiding) {
  // Both settings have to be written before MakeWindows, because the bounds are applied while the
  // form is created.
  WriteUser("SaveWindowPositions", "TRUE");
  WriteUser("MainForm", "10,20,300,400");
  MakeWindows();
  EXPECT_EQ((std::vector<int>{form->Top(), form->Left(), form->Height(), form->Width()}),
            (std::vector<int>{10, 20, 300, 400}));
  form->Show();
  // The stored order is top, left, height, width, but ResizeForm takes the width first. So 500 by
  // 350 is saved as "350,500" behind the unchanged "10,20".
  user.ResizeForm(*form, 500, 350);
  form->Hide();
  EXPECT_EQ(ReadUser("MainForm"), "10,20,350,500");
}

TEST_F(MainFormCommandsTest, HelpTopicsAndF1AskTheShellToOpenTheHelpFile) {
  WriteMachine("HelpFilePath", "/opt/tarnwick/help.html");
  MakeWindows().Show();
  user.ChooseMenuItem(*form, "Help|Help Topics");
  user.PressVirtualKey(*form, plat::VK_F1);
  // One request comes from the menu and one from the key, and both have to be alike.
  ASSERT_EQ(plat::Shell().Requests().size(), 2u);
  for (const plat::TShellRequest& request : plat::Shell().Requests()) {
    EXPECT_EQ(request.file, "/opt/tarnwick/help.html");
    EXPECT_EQ(request.operation, "");
    EXPECT_EQ(request.parameters, "");
  }
}

TEST_F(MainFormCommandsTest, ClosingTheWindowClearsTheTreesStopsTheAddinAndFreesIt) {
  addin.started = true;
  OpenFixture();
  plat::TWeakRef<TMainForm> window(form);
  user.CloseForm(*form);
  EXPECT_FALSE(window);
  EXPECT_EQ(ui::theMainForm, nullptr);
  EXPECT_EQ(ui::theEventDisplay, nullptr) << "owned by the main window";
  EXPECT_TRUE(ui::MainFormClosed);
  EXPECT_EQ(addin.stops, 1);
  form = nullptr;
  // Logging has to work without any window, so the log must not reach the freed messages window.
  core::theEventLog->Inform("logged after the windows are gone");
}

TEST_F(MainFormCommandsTest, TheEditorOpensTheItemWithItsContext) {
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  symbols::TSourceSymbol* shape = TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Shapes|TShape"));
  symbols::TSourceSymbol* shapes = TMainForm::SymbolOf(NodeAt(*form->RoseTreeView, "Shapes"));
  form->EditSymbol(shape);
  form->EditSymbol(shapes);
  // The root opens nothing, so the four calls leave only three records.
  form->EditSymbol(form->SourceTree.get());
  // The context is passed empty, yet "Shapes" is recorded: it has to be found from the item
  // itself.
  form->EditRoseItem(shape->GetRoseItem(), rose::Item());
  EXPECT_EQ(editor.opened,
            (std::vector<std::string>{"TShape (Shapes)", "Shapes (Shapes)", "TShape (Shapes)"}));

  // While the editor is on the screen, choosing in the model tree opens the item there too.
  editor.visible = true;
  editor.opened.clear();
  user.ClickNode(*form->RoseTreeView, *NodeAt(*form->RoseTreeView, "Shapes|TCircle"));
  EXPECT_EQ(editor.opened, (std::vector<std::string>{"TCircle (Shapes)"}));
  // Following the selection must not take the front place from the main window in which the user
  // is clicking.
  EXPECT_EQ(plat::Screen().FrontForm(), form);
}

TEST_F(MainFormCommandsTest, ANewItemIsCreatedRefreshedAndOpenedInTheEditor) {
  OpenFixture();
  form->UpdateRose();
  user.ChooseMenuItem(*form, "View|Expand");
  newItems.captions = {"Attribute"};
  // The creation adds the attribute to the class in the model, as reverse engineering would.
  newItems.create = [](const rose::Item& item, const std::string&, rose::Item& newItem, rose::Item& context) {
    rose::Class cls = item.As<rose::Class>();
    newItem = cls.AddAttribute("Radius", "Integer", "");
    context = item;
  };
  plat::TTreeNode* node = NodeAt(*form->RoseTreeView, "Shapes|TCircle");
  user.ChoosePopupItem(*form->RoseTreeView, form->RoseTreeView->NodeRect(node).Center(), "New|Attribute");
  EXPECT_EQ(newItems.created, (std::vector<std::string>{"TCircle: Attribute"}));
  EXPECT_EQ(form->SourceTree->CurrentSymbol()->GetName(), "Radius");
  // The node is looked up afresh, because the refresh may have replaced the nodes found before the
  // creation.
  EXPECT_EQ(NodeAt(*form->RoseTreeView, "Shapes|TCircle|Radius")->Selected(), true);
  EXPECT_EQ(editor.opened, (std::vector<std::string>{"Radius (TCircle)"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainFormCommandsTest, NewAndOpenProjectAskForTheFileAndOpenTheChosenOne) {
  MakeWindows().Show();
  // The answers are used up in order: the first dialog is cancelled, the second gets an existing
  // project, and the third a name without extension, which is completed to Fresh.dpr.
  user.AnswerFileDialogs({std::nullopt, ProjectFile(), FolderText() + "/Fresh"});
  user.ChooseMenuItem(*form, "File|Open Project...");
  EXPECT_EQ(form->SourceTree->ProjectFileName, "") << "cancelled: nothing opened";
  user.ChooseMenuItem(*form, "File|Open Project...");
  EXPECT_EQ(form->SourceTree->ProjectFileName, ProjectFile());
  user.ChooseMenuItem(*form, "File|New Project...");
  EXPECT_EQ(form->SourceTree->ProjectFileName, FolderText() + "/Fresh.dpr");
  // The cancelled dialog is counted too, so the titles of the other two are at indexes 1 and 2.
  ASSERT_EQ(plat::FileDialogs().Shown().size(), 3u);
  EXPECT_EQ(plat::FileDialogs().Shown()[1].title, "Tarnwick: Open Project");
  EXPECT_EQ(plat::FileDialogs().Shown()[2].title, "Tarnwick: New Project");
}

TEST_F(MainFormCommandsTest, AboutShowsTheAboutBoxTitledTarnwick) {
  WriteMachine("Version", "3.0");
  MakeWindows().Show();
  // The responder has to be in place before the menu choice, since the box is modal; it closes the
  // box as soon as it is shown.
  plat::ModalForms().SetResponder([](plat::TCustomForm& box) { box.Close(); });
  user.ChooseMenuItem(*form, "Help|About");
  EXPECT_EQ(plat::ModalForms().Shown(), (std::vector<std::string>{"About Tarnwick"}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
