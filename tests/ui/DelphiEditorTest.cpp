// The item editor: which items it opens and how, the pages it shows, the type list, Apply and OK
// around running operations, and the editor's safeguards against working on no item.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventLogger.h"
#include "platform/widgets/Application.h"
#include "rose/DelphiModelProperties.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/ui/EditorFixture.h"
#include "ui/UIMainOperation.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
using Lines = std::vector<std::string>;

// Drives the item editor through its methods and through simulated clicks, then compares the
// widgets, the model, the recorded links and the log with expected values. The fixture's SetUp has
// loaded the model and made the window before a test body runs; EditItem then loads an item, the
// user's actions change the widgets, and Apply or OK write them back. Tabs and General squeeze the
// window's state into one string, so that a table row can state a whole layout. A running
// operation is simulated by raising the links' count or by holding a TRunningOperation, and posted
// clicks are then handled inside it.
class DelphiEditorTest : public TEditorTest {
 protected:
  // The tabs a user can see, the active one marked with "*".
  std::string Tabs() const {
    // For a class the result is "*GeneralSheet,CodePreviewSheet": the Detail pages stay in the
    // page control for all kinds and are left out here by their TabVisible flag.
    std::string out;
    for (int i = 0; i < editor->PageControl->PageCount(); ++i) {
      plat::TTabSheet* page = editor->PageControl->Pages(i);
      if (!page->TabVisible()) continue;
      if (!out.empty()) out += ",";
      // The parentheses matter: without them the page's name would join the empty branch alone,
      // and the active page would appear as a bare "*".
      out += (page == editor->PageControl->ActivePage() ? "*" : "") + page->Name();
    }
    return out;
  }
  // What the General page shows: the type label, the type list's size, the visibility box and the
  // Kind list.
  std::string General() const {
    // An Integer attribute gives "Type: 32 | visibility": the caption "Type:", then the number of
    // list entries, then the visibility box. The Kind part is added for items that show that list,
    // so a class ends in " | kind class".
    std::string out = editor->generalTypeLabel->Showing() ? editor->generalTypeLabel->Caption() : "no type";
    if (editor->generalTypeValue->Showing()) out += " " + std::to_string(editor->generalTypeValue->ItemCount());
    out += editor->generalVisibilityBox->Showing() ? " | visibility" : " | no visibility";
    out += editor->generalClassKindValue->Showing() ? " | kind " + editor->generalClassKindValue->Text() : "";
    return out;
  }
};

// ----- which items open

TEST_F(DelphiEditorTest, DeadItemsAndItemsOfADeadContextOpenNothingAndLogNothing) {
  // Both handles are taken while their items still exist, because the lookup of a deleted category
  // would find nothing to wrap. Deleting A::B leaves the class in Draw alive, so the second
  // EditItem fails on its context alone.
  const rose::Class shape = Cls("Draw::TShape");
  const rose::Category gone = Cat("A::B");
  host::testing::DeleteFromModel(*HostModel().FindCategories("Logical View::A::B").at(0));
  editor->EditItem(gone, rose::Item());
  EXPECT_FALSE(editor->Visible());
  editor->EditItem(shape, gone);
  EXPECT_FALSE(editor->Visible());
  EXPECT_FALSE(editor->RoseItem);
  EXPECT_TRUE(display.lines.empty());
  EXPECT_TRUE(links.previews.empty());
}

// A class is opened first, so that the refusal has something to undo: the window must close and
// drop both the item and the context instead of going on showing the class.
TEST_F(DelphiEditorTest, APackageCannotBeEdited) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  ASSERT_TRUE(editor->Visible());
  editor->EditItem(Cat("Draw"), rose::Item());
  EXPECT_EQ(Errors(), Lines{"Cannot edit Category rose objects"});
  EXPECT_FALSE(editor->Visible());
  EXPECT_FALSE(editor->RoseItem);
  EXPECT_FALSE(editor->Context);
}

// One row of the table. The item is a function and not a wrapper because the rows are built before
// a fixture exists; the model can be searched only after SetUp has loaded it.
struct OpenCase {
  const char* what;
  std::function<rose::Item(const TEditorTest&)> item;
  const char* caption;
  const char* tabs;
  const char* general;
};

class EditItemTableTest : public DelphiEditorTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(EditItemTableTest, EachEditableKindOpensWithItsCaptionPagesAndControls) {
  const OpenCase& c = GetParam();
  // The row's function gets this test as its argument and looks its item up in the model just
  // loaded.
  editor->EditItem(c.item(*this), rose::Item());
  ASSERT_TRUE(editor->Visible()) << c.what;
  EXPECT_EQ(editor->Caption(), std::string("Tarnwick: ") + c.caption);
  EXPECT_EQ(Tabs(), c.tabs);
  EXPECT_EQ(General(), c.general);
  EXPECT_TRUE(display.lines.empty());
}

// The predefined types make 32 entries, and an item whose type is not among them adds one. Integer
// is predefined, and so is the record field's "integer", which matches in spite of its lower case.
// Paint and clRed have no type in the model, which still takes their lists to 33.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditItemTableTest,
    ::testing::Values(
        OpenCase{"class", [](const TEditorTest& t) { return t.Cls("Draw::TShape"); }, "Class Editor",
                 "*GeneralSheet,CodePreviewSheet", "no type | visibility | kind class"},
        OpenCase{"attribute", [](const TEditorTest& t) { return t.Attr("Draw::TShape", "FCount"); }, "Attribute Editor",
                 "*GeneralSheet,CodePreviewSheet", "Type: 32 | visibility"},
        OpenCase{"record field", [](const TEditorTest& t) { return t.Attr("Draw::TPoint", "X"); }, "Attribute Editor",
                 "*GeneralSheet,CodePreviewSheet", "Type: 32 | no visibility"},
        OpenCase{"enumeration value", [](const TEditorTest& t) { return t.Attr("Draw::TColors", "clRed"); },
                 "Attribute Editor", "*GeneralSheet,CodePreviewSheet", "Type: 33 | no visibility"},
        OpenCase{"operation", [](const TEditorTest& t) { return t.Op("Draw::TShape", "Paint"); }, "Operation Editor",
                 "*GeneralSheet,DetailOperationSheet,CodePreviewSheet", "Return Type: 33 | visibility"},
        OpenCase{"property", [](const TEditorTest& t) { return t.Op("Draw::TShape", "Count"); }, "Property Editor",
                 "*GeneralSheet,DetailPropertySheet,CodePreviewSheet", "Type: 32 | visibility"},
        OpenCase{"parameter",
                 [](const TEditorTest& t) { return t.Op("Draw::TShape", "SetCount").Parameters().GetAt(1); },
                 "Parameter Editor", "*GeneralSheet,DetailParameterSheet,CodePreviewSheet", "Type: 32 | no visibility"},
        OpenCase{"module", [](const TEditorTest& t) { return t.Mod("Units", "U1"); }, "Component Editor",
                 "*GeneralSheet,DetailModuleSheet,CodePreviewSheet", "no type | no visibility"},
        OpenCase{"role", [](const TEditorTest& t) { return t.RoleNamed("FItems : TList"); }, "Role Editor",
                 "*GeneralSheet,DetailRoleSheet,CodePreviewSheet", "no type | visibility"},
        OpenCase{"subsystem", [](const TEditorTest& t) { return t.Sub("Draw"); }, "Subsystem Editor",
                 "*GeneralSheet", "no type | no visibility"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) {
      // Test names may hold letters, digits and underscores, so "record field" becomes
      // "record_field". The names must also stay unique within the suite.
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// ----- the pages

TEST_F(DelphiEditorTest, TheOpenEditorKeepsItsPageForTheNextItemAndAHiddenOneOpensOnGeneral) {
  // Paint is an operation and Count a property, which have different Detail pages. Staying on the
  // page therefore means moving from one kind's Detail page to the other's, not keeping the same
  // sheet active.
  editor->EditItem(Op("Draw::TShape", "Paint"), rose::Item());
  user.SwitchTab(*editor->PageControl, *editor->DetailOperationSheet);
  editor->EditItem(Op("Draw::TShape", "Count"), rose::Item());
  EXPECT_EQ(Tabs(), "GeneralSheet,*DetailPropertySheet,CodePreviewSheet");
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  EXPECT_EQ(Tabs(), "*GeneralSheet,CodePreviewSheet") << "a kind without a Detail page opens on General";

  // The class was loaded with General in front, so its preview is built by this switch. With the
  // preview page already in front, loading FCount builds the next one by itself.
  user.SwitchTab(*editor->PageControl, *editor->CodePreviewSheet);
  EXPECT_EQ(editor->CodePreviewField->Text(), "preview of TShape");
  editor->EditItem(Attr("Draw::TShape", "FCount"), rose::Item());
  EXPECT_EQ(Tabs(), "GeneralSheet,*CodePreviewSheet");
  EXPECT_EQ(editor->CodePreviewField->Text(), "preview of FCount") << "the next item shows its own preview";

  editor->EditItem(Sub("Draw"), rose::Item());
  EXPECT_EQ(Tabs(), "*GeneralSheet") << "a subsystem has no preview and opens on General";
  EXPECT_TRUE(editor->CodePreviewField->Text().empty());
  EXPECT_EQ(links.previews, (Lines{"TShape", "FCount"})) << "no preview is built for the subsystem";
  EXPECT_TRUE(display.lines.empty());

  user.SwitchTab(*editor->PageControl, *editor->GeneralSheet);
  editor->EditItem(Attr("Draw::TShape", "FCount"), rose::Item());
  // The editor is hidden with the preview page in front, which is the page that a visible editor
  // would have kept for the next item.
  user.SwitchTab(*editor->PageControl, *editor->CodePreviewSheet);
  user.Click(*editor->CancelButton);
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  EXPECT_EQ(Tabs(), "*GeneralSheet,CodePreviewSheet") << "hidden, the editor opens on General";
}

// Calls FillTypeCombo directly, without an item. "TFoo" is unknown and is appended as entry 33,
// which has index 32; "integer" selects the existing "Integer" entry while the edit keeps the
// lower case. A selected value of -1 means that the row does not state an index.
TEST_F(DelphiEditorTest, TheTypeListHoldsThePredefinedTypesAndTheItemsOwnType) {
  struct Case {
    const char* type;
    int count;
    int selected;
    const char* selectedText;
  };
  for (const Case& c : {Case{"Integer", 32, -1, "Integer"}, Case{"TFoo", 33, 32, "TFoo"},
                        Case{"integer", 32, -1, "Integer"}}) {
    editor->FillTypeCombo(c.type);
    const plat::TComboBox& combo = *editor->generalTypeValue;
    EXPECT_EQ(combo.ItemCount(), c.count) << c.type;
    EXPECT_EQ(combo.Items().front(), "AnsiString");
    // Stops the test when nothing is selected: an index of -1 cast to size_t would read far
    // outside the list on the next line.
    ASSERT_GE(combo.ItemIndex(), 0) << c.type;
    EXPECT_EQ(combo.Items()[static_cast<size_t>(combo.ItemIndex())], c.selectedText) << c.type;
    if (c.selected >= 0) {
      EXPECT_EQ(combo.ItemIndex(), c.selected);
    }
    EXPECT_EQ(combo.Text(), c.type) << "the edit keeps the item's own spelling";
  }
}

TEST_F(DelphiEditorTest, TheWindowCannotBeResized) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  EXPECT_FALSE(user.ResizeForm(*editor, 600, 500));
  EXPECT_EQ(editor->Width(), 482);
  EXPECT_EQ(editor->Height(), 350);
}

// SetUp marks the add-in as started, so the first close hides the window and the same pointer can
// open the item again. After the stop the close destroys the window.
TEST_F(DelphiEditorTest, ClosingReleasesTheItemAndHidesWhileTheAddinRunsElseFreesTheWindow) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.CloseForm(*editor);
  EXPECT_FALSE(editor->Visible());
  EXPECT_FALSE(editor->RoseItem);
  addin.started = false;
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.CloseForm(*editor);
  EXPECT_EQ(ui::theDelphiEditorFm, nullptr) << "freed";
  // The fixture's pointer now refers to a freed window, so it is cleared to keep it from being
  // used.
  editor = nullptr;
}

// ----- Apply, OK and Cancel

TEST_F(DelphiEditorTest, ApplyWritesNameAndDocumentationAndRefreshesTheItemOKAlsoHides) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.EnterText(*editor->generalNameValue, "TFigure");
  user.EnterText(*editor->generalDocumentationValue, "A figure.");
  user.Click(*editor->ApplyButton);
  // The lookup goes by the new name, so it finds the class only if the rename reached the model.
  EXPECT_EQ(Cls("Draw::TFigure").Documentation(), "A figure.");
  EXPECT_TRUE(editor->Visible());
  // The recorded path already holds the new name, which shows that the refresh comes after the
  // write. The "-" stands for the empty child.
  EXPECT_EQ(links.refreshes, Lines{"Logical View::Draw::TFigure / -"});
  // The old name is restored through OK, so one click checks the write and the hiding, and the
  // Cancel part below can look up TShape again.
  user.EnterText(*editor->generalNameValue, "TShape");
  user.Click(*editor->OKButton);
  EXPECT_FALSE(editor->Visible());
  EXPECT_TRUE(Cls("Draw::TShape"));
  EXPECT_EQ(links.count, 0) << "Apply left the operation count as it found it";

  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.EnterText(*editor->generalNameValue, "TIgnored");
  user.Click(*editor->CancelButton);
  EXPECT_FALSE(editor->Visible());
  EXPECT_TRUE(Cls("Draw::TShape")) << "Cancel writes nothing";
}

// ----- the editor never works on no item

TEST_F(DelphiEditorTest, ApplyOnAnItemDeletedMeanwhileWritesNothingHidesAndLogs) {
  // FName is the class's second attribute, hence index 1 in the deletion below. The host deletes
  // it behind the editor's back, and the editor notices when its window is activated.
  editor->EditItem(Attr("Draw::TShape", "FName"), rose::Item());
  host::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::Draw::TShape").at(0)->attributes[1].Get());
  user.ActivateForm(*editor);  // back in the window: the item is dropped
  EXPECT_FALSE(editor->RoseItem);
  // Empties the journal, so that the changes checked below can come from the Apply click alone.
  ClearJournal();
  user.Click(*editor->ApplyButton);
  EXPECT_FALSE(editor->Visible());
  EXPECT_EQ(Errors(), Lines{"The rose item has been deleted"});
  EXPECT_TRUE(Changes().empty());
  EXPECT_TRUE(links.refreshes.empty());
}

// With error logging off, the log raises the message instead of listing it. The window must be
// hidden before that, since the exception skips whatever follows the log call.
TEST_F(DelphiEditorTest, ApplyWithoutAnItemHidesBeforeTheLogRaises) {
  editor->EditItem(Attr("Draw::TShape", "FName"), rose::Item());
  host::testing::DeleteFromModel(*HostModel().FindClasses("Logical View::Draw::TShape").at(0)->attributes[1].Get());
  user.ActivateForm(*editor);
  core::theEventLog->SetLogErrors(false);
  EXPECT_EQ(MessageOf([&] { editor->ApplyChanges(); }), "The rose item has been deleted");
  EXPECT_FALSE(editor->Visible());
}

TEST_F(DelphiEditorTest, AnOperationThatBecameAPropertyMeanwhileIsLoadedAgain) {
  rose::Operation paint = Op("Draw::TShape", "Paint");
  editor->EditItem(paint, rose::Item());
  user.SwitchTab(*editor->PageControl, *editor->DetailOperationSheet);
  // The stereotype decides between operation and property, so this changes the kind of an item
  // that is already loaded. Activation compares the kinds and reloads, moving the open Detail page
  // to the property's.
  paint.SetStereotype("Property");
  user.ActivateForm(*editor);
  EXPECT_EQ(editor->Kind, rose::TRoseItemKind::Property);
  EXPECT_EQ(editor->Caption(), "Tarnwick: Property Editor");
  EXPECT_EQ(Tabs(), "GeneralSheet,*DetailPropertySheet,CodePreviewSheet");
  // Drops the journal lines of the stereotype change and of the loading, so that the loop below
  // sees what Apply does.
  ClearJournal();
  user.Click(*editor->ApplyButton);
  for (const std::string& line : Journal()) {
    EXPECT_EQ(line.find("Operation_"), std::string::npos) << "no operation page is saved: " << line;
  }
}

// The model gives Bogus an unknown routine kind, so loading it raises halfway. The first pass
// starts from a hidden editor, the second from one showing GetCount, whose values could otherwise
// be mixed with those of Bogus.
TEST_F(DelphiEditorTest, AFailingLoaderLeavesNoHalfLoadedItem) {
  for (const bool visible : {false, true}) {
    if (visible) editor->EditItem(Op("Draw::TShape", "GetCount"), rose::Item());
    EXPECT_EQ(MessageOf([&] { editor->EditItem(Op("Draw::TBroken", "Bogus"), rose::Item()); }),
              "Internal Error: unknown routine kind: bogus");
    EXPECT_FALSE(editor->Visible()) << (visible ? "from visible" : "from hidden");
    EXPECT_FALSE(editor->RoseItem);
  }
  ClearJournal();
  // With no item loaded this logs an error and returns, since error logging is on here; the test
  // needs just the absence of model changes.
  editor->ApplyChanges();
  EXPECT_TRUE(Changes().empty()) << "nothing of the mixed values is written";
}

TEST_F(DelphiEditorTest, ApplyAndOKDoNothingWhileAnOperationRuns) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.EnterText(*editor->generalNameValue, "TFigure");
  // An Update All is running: the click waits in the queue and is handled inside its walk.
  links.count = 1;
  // The posted handlers run in ProcessMessages while the count is still 1, so both must return
  // without renaming or hiding. The typed name stays in its box and is applied by the later click.
  plat::Application().Post([&] { editor->ApplyButtonClick(editor->ApplyButton); });
  plat::Application().Post([&] { editor->OKButtonClick(editor->OKButton); });
  plat::Application().ProcessMessages();
  links.count = 0;
  EXPECT_TRUE(Cls("Draw::TShape")) << "not renamed";
  EXPECT_TRUE(editor->Visible());
  EXPECT_TRUE(links.refreshes.empty());

  // A click handled in the refresh after Apply starts no second Apply.
  int nested = 0;
  // Apply has raised the count to 1 by the time it refreshes, and that makes the nested click
  // return. If it did not, the click would refresh again and run this hook once more, without end.
  links.duringRefresh = [&] {
    ++nested;
    EXPECT_EQ(links.count, 1);
    user.Click(*editor->ApplyButton);
  };
  user.Click(*editor->ApplyButton);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(links.refreshes.size(), 1u);
}

// The editor's own links count with the add-in's running operations.
TEST_F(DelphiEditorTest, AnApplyClickPostedIntoAnUpdateAllDoesNothing) {
  // This second editor gets no recording links, so it uses its own, whose count is shared with
  // TRunningOperation.
  auto* own = plat::Application().CreateForm<ui::TDelphiEditorFm>();
  own->EditItem(Cls("Draw::TShape"), rose::Item());
  user.EnterText(*own->generalNameValue, "TFigure");
  {
    // The operation lasts as long as this object, so the messages have to be processed inside the
    // braces. The same click after the closing brace does rename the class.
    const ui::TRunningOperation updateAll;
    plat::Application().Post([&] { user.Click(*own->ApplyButton); });
    plat::Application().Post([&] { user.Click(*own->OKButton); });
    plat::Application().ProcessMessages();
    EXPECT_TRUE(Cls("Draw::TShape")) << "not renamed inside the operation";
    EXPECT_TRUE(own->Visible());
  }
  user.Click(*own->ApplyButton);
  EXPECT_TRUE(Cls("Draw::TFigure"));
  EXPECT_EQ(ui::TRunningOperation::Count(), 0);
}

// TShape's preview is asked for with no operation running and carries no mark. The count is then 1
// while FCount loads with the preview page in front, and that request asks to keep the log.
TEST_F(DelphiEditorTest, APreviewBuiltWhileAnOperationRunsKeepsItsLog) {
  editor->EditItem(Cls("Draw::TShape"), rose::Item());
  user.SwitchTab(*editor->PageControl, *editor->CodePreviewSheet);
  links.count = 1;
  editor->EditItem(Attr("Draw::TShape", "FCount"), rose::Item());
  links.count = 0;
  EXPECT_EQ(links.previews, (Lines{"TShape", "FCount (log kept)"}));
}

}  // namespace
}  // namespace tw::test
