// The file-open dialog: what it records, how an answer or a cancel comes back, the default
// extension and the existing-file requirement.

#include <optional>
#include <string>

#include "platform/widgets/OpenDialog.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using plat::FileDialogs;
using plat::TOpenDialog;
using plat::TOpenOption;
using plat::TShownFileDialog;

// Builds a dialog with every recorded property set, and scripts the answer the next dialogs
// receive. A test may change a property after NewDialog and before Execute.
class OpenDialogTest : public WidgetTest {
 protected:
  // The application owns the dialog, so the tests never delete it, and one test can create
  // several.
  TOpenDialog* NewDialog() {
    auto* dialog = plat::Application().CreateComponent<TOpenDialog>();
    dialog->SetTitle("Open");
    dialog->SetOptions({TOpenOption::ofHideReadOnly, TOpenOption::ofOverwritePrompt});
    dialog->SetInitialDir("/work/projects/");
    dialog->SetFileName("NewProject.dpr");
    dialog->SetDefaultExt("dpr");
    dialog->SetFilter("Projects (*.dpr)|*.dpr");
    return dialog;
  }

  // Gives the same answer to every dialog until it is replaced, whatever the dialog asks. No value
  // means a cancel.
  static void Answer(std::optional<std::string> answer) {
    FileDialogs().SetAnswerer([answer](const TShownFileDialog&) { return answer; });
  }
};

TEST_F(OpenDialogTest, WithoutAnAnswererTheDialogIsCancelledAndRecordedAsShown) {
  TOpenDialog* dialog = NewDialog();
  EXPECT_FALSE(dialog->Execute());
  // A cancelled dialog keeps the name it was given beforehand.
  EXPECT_EQ(dialog->FileName(), "NewProject.dpr");
  // Stops here if nothing was recorded, since the next line takes a reference to the first record.
  ASSERT_EQ(FileDialogs().Shown().size(), 1u);
  const TShownFileDialog& shown = FileDialogs().Shown()[0];
  EXPECT_EQ(shown.title, "Open");
  // The options are listed in the opposite order from NewDialog; only membership counts in the
  // comparison.
  EXPECT_EQ(shown.options, (plat::TOpenOptions{TOpenOption::ofOverwritePrompt, TOpenOption::ofHideReadOnly}));
  EXPECT_EQ(shown.initialDir, "/work/projects/");
  EXPECT_EQ(shown.fileName, "NewProject.dpr");
  EXPECT_EQ(shown.defaultExt, "dpr");
  EXPECT_EQ(shown.filter, "Projects (*.dpr)|*.dpr");
  EXPECT_FALSE(shown.accepted);
  EXPECT_EQ(shown.chosen, "");
}

// The answerer gets the record of the dialog before the answer is known, so it can choose by title
// or filter. What it returns replaces the preset file name.
TEST_F(OpenDialogTest, TheAnswererSeesTheDialogAndItsChoiceBecomesTheFileName) {
  TOpenDialog* dialog = NewDialog();
  std::string seenTitle;
  FileDialogs().SetAnswerer([&](const TShownFileDialog& shown) -> std::optional<std::string> {
    seenTitle = shown.title;
    return "/work/projects/Other.dpr";
  });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(seenTitle, "Open");
  EXPECT_EQ(dialog->FileName(), "/work/projects/Other.dpr");
  EXPECT_TRUE(FileDialogs().Shown().back().accepted);
}

TEST_F(OpenDialogTest, ACancelOrAnEmptyNameLeavesTheFileNameAsItWas) {
  // Two different answers with one outcome: no value at all, and a value that is an empty name.
  // Both make Execute return false.
  for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    TOpenDialog* dialog = NewDialog();
    Answer(answer);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), "NewProject.dpr");
  }
}

// The extension is looked for in the last part of the path only, behind either kind of slash. An
// extension already there is kept even when it differs from the default.
TEST_F(OpenDialogTest, TheDefaultExtensionIsAddedOnlyToANameWithoutOne) {
  struct Case {
    const char* defaultExt;
    const char* answer;
    const char* fileName;
  };
  // In the third row the dot belongs to the folder "p.d", so "MyApp" still gets ".dpr". In the
  // last row the default is empty and nothing is added, not even a dot.
  const Case cases[] = {
      {"dpr", "/p/MyApp", "/p/MyApp.dpr"},
      {"dpr", "/p/MyApp.dpk", "/p/MyApp.dpk"},
      {"dpr", "/p.d/MyApp", "/p.d/MyApp.dpr"},   // a dot in a folder name is no extension
      {"dpr", "C:\\p.d\\MyApp", "C:\\p.d\\MyApp.dpr"},
      {"", "/p/MyApp", "/p/MyApp"},
  };
  for (const Case& c : cases) {
    TOpenDialog* dialog = NewDialog();
    dialog->SetDefaultExt(c.defaultExt);
    Answer(std::string(c.answer));
    EXPECT_TRUE(dialog->Execute()) << c.answer;
    EXPECT_EQ(dialog->FileName(), c.fileName) << c.answer;
  }
}

TEST_F(OpenDialogTest, AnExistingFileIsRequiredOnlyWhenTheOptionSaysSo) {
  TempFolder folder;
  // This file is really written to disk, while the next path is only composed and never created.
  const std::string existing = folder.Write("Here.dpr", "program Here; end.").string();
  const std::string missing = (folder.Path() / "Gone.dpr").string();

  TOpenDialog* dialog = NewDialog();
  dialog->SetOptions({TOpenOption::ofHideReadOnly, TOpenOption::ofFileMustExist});
  Answer(missing);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), "NewProject.dpr");
  // The refused name is kept in the record, which tells a rejected answer from a plain cancel. The
  // dialog's own file name stays as it was.
  EXPECT_EQ(FileDialogs().Shown().back().rejected, missing);

  Answer(existing);
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), existing);

  // Without ofFileMustExist, the very name refused above is accepted.
  dialog->SetOptions({TOpenOption::ofHideReadOnly});
  Answer(missing);
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), missing);
}

// The option concerns the folder and not the file, so a new file in an existing folder passes, and
// the same option turns down a name in a folder that is not there.
TEST_F(OpenDialogTest, ASaveDialogIsRecordedAsOneAndRequiresAnExistingFolderWhenAsked) {
  TempFolder folder;
  const std::string inFolder = (folder.Path() / "error.log").string();
  // The folder "none" is never created, so this path fails at its folder part.
  const std::string inMissingFolder = (folder.Path() / "none" / "error.log").string();

  auto* dialog = plat::Application().CreateComponent<plat::TSaveDialog>();
  dialog->SetOptions({TOpenOption::ofPathMustExist});
  Answer(inMissingFolder);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(FileDialogs().Shown().back().rejected, inMissingFolder);
  EXPECT_TRUE(FileDialogs().Shown().back().save);

  Answer(inFolder);
  EXPECT_TRUE(dialog->Execute()) << "the file itself need not exist";
  EXPECT_EQ(dialog->FileName(), inFolder);

  Answer("error.log");
  EXPECT_TRUE(dialog->Execute()) << "a name without a folder lies in the current folder";

  // With no options set, the name rejected at the start of the test goes through.
  dialog->SetOptions({});
  Answer(inMissingFolder);
  EXPECT_TRUE(dialog->Execute());

  // The answer set last is still in force, but only the kind of dialog matters here. The newest
  // record must not be marked as a save.
  NewDialog()->Execute();
  EXPECT_FALSE(FileDialogs().Shown().back().save) << "an open dialog";
}

}  // namespace
}  // namespace tw::test
