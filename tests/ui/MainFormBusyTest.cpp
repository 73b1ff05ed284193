// What a user does while an operation of the main window runs: posted into a long operation (they
// run whenever a line is logged), commands do nothing, the trees ignore clicks, the popups open
// with nothing to choose, and a close waits until the operation is over.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/widgets/Application.h"
#include "platform/widgets/Dumps.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "tests/ui/MainFormFixture.h"
#include "ui/EventDisplay.h"

namespace tw::test {
namespace {

using ui::TMainForm;

// The actions are only queued at first; the click further down starts the update that runs them.
// They capture locals by reference, so they have to run before this body ends.
TEST_F(TMainFormTest, ActionsPostedIntoAnUpdateAllDoNothingAndACloseWaitsForItsEnd) {
  OpenFixture();
  addin.started = true;
  // The window is expected to free itself, which would leave a plain pointer dangling. The weak
  // reference turns null instead and can still be tested.
  plat::TWeakRef<TMainForm> window(form);
  symbols::TSourceSymbol* before = form->SourceTree->CurrentSymbol();
  int operationsSeen = 0;
  std::string popup;
  bool clickChangedSomething = false;

  user.Post([&](plat::TTestDriver& u) {
    operationsSeen = ui::TRunningOperation::Count();
    u.Click(*form->UpdateRoseButton);
  });
  user.Post([&](plat::TTestDriver& u) {
    plat::TTreeNode* shapes = NodeAt(*form->RoseTreeView, "Shapes");
    u.ClickNode(*form->RoseTreeView, *shapes);
    // Either sign counts as a reaction: the clicked node became selected, or the source tree's
    // current symbol moved.
    clickChangedSomething = form->RoseTreeView->Selected() == shapes || form->SourceTree->CurrentSymbol() != before;
  });
  user.Post([&](plat::TTestDriver& u) {
    plat::TTreeNode* shapes = NodeAt(*form->RoseTreeView, "Shapes");
    plat::TPopupMenu& menu = u.OpenPopup(*form->RoseTreeView, form->RoseTreeView->NodeRect(shapes).Center());
    popup = plat::DumpMenu(menu);
    menu.CloseUp();
  });
  // Two requests to close are queued, from the window and from the menu. The single stop of the
  // add-in checked below shows that they end in one close.
  user.Post([&](plat::TTestDriver& u) { u.CloseForm(*form); });
  user.Post([&](plat::TTestDriver& u) { u.ChooseMenuItem(*form, "File|Exit"); });

  user.Click(*form->UpdateRoseButton);

  EXPECT_EQ(operationsSeen, 1) << "the actions ran inside the walk";
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
  EXPECT_FALSE(clickChangedSomething);
  EXPECT_EQ(popup,
            "Update Rose [disabled]\n"
            "Synchronize View [disabled]\n"
            "Refresh [disabled]\n"
            "- [disabled]\n"
            "Edit Properties... [disabled]\n"
            "New [disabled]\n");
  // The walk ran once and completed: the project's units are in the model.
  EXPECT_TRUE(Model().RootCategory().Categories().GetFirst("Shapes"));
  // Then the window closed, once, after the click's handler had returned.
  EXPECT_FALSE(window) << "the window freed itself";
  EXPECT_EQ(ui::theMainForm, nullptr);
  EXPECT_TRUE(ui::MainFormClosed);
  EXPECT_EQ(addin.stops, 1);
  EXPECT_EQ(ui::TRunningOperation::Count(), 0);
  // The freed window leaves the fixture's pointer dangling, and OpenFixture decides by this
  // pointer whether windows exist.
  form = nullptr;
}

// The handlers are called directly through member pointers, so each one has to refuse by itself,
// without help from a disabled button or menu entry.
TEST_F(TMainFormTest, CommandsDoNothingWhileAnOperationRuns) {
  OpenFixture();
  newItems.captions = {"Attribute"};
  struct Command {
    const char* name;
    void (TMainForm::*handler)(plat::TObject*);
  };
  const Command commands[] = {
      {"Update All (model)", &TMainForm::OnUpdateRoseButton},
      {"Update All (code)", &TMainForm::OnUpdateDelphiButton},
      {"Refresh button", &TMainForm::OnRefreshButton},
      {"View|Refresh", &TMainForm::OnRefreshItem},
      {"File|New Project", &TMainForm::OnNewProject},
      {"File|Open Project", &TMainForm::OnOpenProject},
      {"Update from code", &TMainForm::OnUpdateRoseItemClick},
      {"Update from design", &TMainForm::OnUpdateDelphiItemClick},
      {"Synchronize View (model)", &TMainForm::OnSynchronizeToRoseItem},
      {"Synchronize View (code)", &TMainForm::OnSynchronizeToDelphiItem},
      {"Refresh (one item)", &TMainForm::OnRefreshSingleRoseItem},
      {"Edit Properties", &TMainForm::OnEditPropertiesItem},
      {"New|Attribute", &TMainForm::OnNewItem},
  };
  // A node is selected first, so that the commands working on the chosen item have one and do not
  // stay idle merely for want of a selection.
  user.ClickNode(*form->RoseTreeView, *NodeAt(*form->RoseTreeView, "Shapes"));
  // The address reveals a replaced source tree, while the text dump reveals changed nodes, images
  // or selection.
  const symbols::TSourceTree* tree = form->SourceTree.get();
  const std::string roseTree = RoseTree();
  TMainForm* window = form;
  for (const Command& command : commands) {
    const char* name = command.name;
    plat::Screen().ClearCursorHistory();
    {
      // The operation counts as running only inside this block, so it is over again before the
      // results are compared.
      const ui::TRunningOperation running;
      (window->*command.handler)(window->NewEntries[0]);
    }
    // A long operation sets the hourglass cursor first, so an empty history means that none was
    // begun.
    EXPECT_TRUE(plat::Screen().CursorHistory().empty()) << name;
    EXPECT_EQ(form->SourceTree.get(), tree) << name;
    EXPECT_EQ(RoseTree(), roseTree) << name;
  }
  // These lists are not cleared between the commands, so one check after the loop covers the whole
  // table.
  EXPECT_TRUE(plat::FileDialogs().Shown().empty());
  EXPECT_TRUE(newItems.created.empty());
  EXPECT_TRUE(editor.opened.empty());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace tw::test
