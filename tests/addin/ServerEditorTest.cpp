// The item editor reached through the Server object: EditSelectedItem starts the add-in on demand
// and opens the one selected item in the editor, which the start made hidden with the main window.

#include <gtest/gtest.h>

#include <string>

#include "platform/rosehost/HostTesting.h"
#include "platform/rosehost/ModelFile.h"
#include "platform/widgets/TestDriver.h"
#include "tests/addin/ServerFixture.h"
#include "ui/DelphiEditorFm.h"

namespace tw::addin::test {
namespace {

namespace host = plat::rosehost;

constexpr char kModel[] = R"({
  "logical": {"name": "Logical View", "categories": [
    {"name": "Draw", "classes": [{"name": "TShape"}, {"name": "TCircle"}]}]}
})";

class ServerEditorTest : public TServerTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because it makes the host application that gets the model on the
    // last line.
    TServerTest::SetUp();
    model = host::ReadModel(kModel, "editor.json");
    app->SetCurrentModel(model.Get());
  }
  // The base tear-down stops the add-in and lets go of the application while the model still
  // lives; the fixture's own reference to the model goes last.
  void TearDown() override {
    TServerTest::TearDown();
    model.Reset();
  }
  // The name is put behind the category path of the model text: "TShape" is looked up as "Logical
  // View::Draw::TShape".
  host::HostClass& Cls(const std::string& name) const {
    return *model->FindClasses("Logical View::Draw::" + name).at(0);
  }

  plat::ComPtr<host::HostModel> model;
  plat::TTestDriver user;
};

TEST_F(ServerEditorTest, EditSelectedItemOpensTheOneSelectedClassAndApplyRenamesItInTheHost) {
  host::testing::SetSelection(*model, {&Cls("TShape")});
  ASSERT_EQ(Invoke("EditSelectedItem", {Rose()}), kSuccess);
  ui::TDelphiEditorFm* editor = ui::theDelphiEditorFm;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Windows(), "MainForm hidden\n  EventDisplay hidden\n  DelphiEditorFm shown\n")
      << "the main window stays hidden";
  EXPECT_EQ(editor->Caption(), "Tarnwick: Class Editor");
  EXPECT_EQ(editor->generalNameValue->Text(), "TShape");

  user.EnterText(*editor->generalNameValue, "TFigure");
  user.Click(*editor->ApplyButton);
  // The new name is looked up in the host's model, not in the editor, so the click must have
  // carried the typed text through.
  EXPECT_EQ(model->FindClasses("Logical View::Draw::TFigure").size(), 1u);
  EXPECT_TRUE(editor->Visible());

  ASSERT_EQ(Invoke("Stop"), kSuccess);
  // The stop has destroyed the editor, so the local pointer is stale from here on; only the global
  // may be looked at.
  EXPECT_EQ(ui::theDelphiEditorFm, nullptr);
  EXPECT_EQ(Windows(), "");
}

// The first call has nothing selected and also starts the add-in; the second meets a running
// add-in with two items selected.
TEST_F(ServerEditorTest, EditSelectedItemOpensNothingUnlessExactlyOneItemIsSelected) {
  ASSERT_EQ(Invoke("EditSelectedItem", {Rose()}), kSuccess);
  host::testing::SetSelection(*model, {&Cls("TShape"), &Cls("TCircle")});
  ASSERT_EQ(Invoke("EditSelectedItem", {Rose()}), kSuccess);
  EXPECT_EQ(Windows(), "MainForm hidden\n  EventDisplay hidden\n  DelphiEditorFm hidden\n");
}

}  // namespace
}  // namespace tw::addin::test
