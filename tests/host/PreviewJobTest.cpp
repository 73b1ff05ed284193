// The preview job on a model reverse-engineered from a copy of the bundled project: a class with
// its members and its one-line heading, a program module, a package without a preview (logged, or
// raised), usage errors, and previews that leave the project's files and the model as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Each test works on its own copy of the project and on a model freshly made from it, so no test
// sees another's changes. The settings have a folder of their own, which keeps them out of the
// project folder whose entries are compared.
class PreviewJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy has to be recursive because the project has units in subfolders, such as
    // Common/Styles.pas.
    fs::copy(fs::path(TARNWICK_EXAMPLES_DIR) / "project", folder.Path() / "project", fs::copy_options::recursive);
    const TChildResult reverse = Run("reverse", {"Painter.dpr", "model.json"});
    // A fatal failure here keeps the test body from running on a model that was never made.
    ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  }
  TChildResult Run(const std::string& job, std::vector<std::string> args) {
    // The job must come first, followed by its options. Model and project names are relative to
    // the project folder, which is the working folder.
    args.insert(args.begin(), {job, "--tables", TablesFolder()});
    TChildOptions options;
    options.WorkingFolder = (folder.Path() / "project").string();
    return Tarnwick(args, registry.Path(), options);
  }
  TChildResult Preview(std::vector<std::string> args) { return Run("preview", std::move(args)); }
  fs::path File(const std::string& name) const { return folder.Path() / "project" / name; }
  // The log lines without their times.
  static std::string Untimed(const std::string& log) {
    std::string out;
    std::size_t start = 0;
    // Each round takes one line and ends it with a line break, even when the last one had none; an
    // empty log stays empty.
    while (start < log.size()) {
      std::size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      // A time such as "12:34:56 " takes nine characters with colons at 2 and 5, so "12:34:56
      // inform: x" becomes "inform: x". Lines without that pattern, such as those starting with
      // "tarnwick preview:", stay whole. The length is tested first, so that short lines are not
      // indexed past their end.
      out += (line.size() > 9 && line[2] == ':' && line[5] == ':' ? line.substr(9) : line) + "\n";
      start = end + 1;
    }
    return out;
  }

  TempFolder folder;
  TempFolder registry;
};

TEST_F(PreviewJobTest, AClassPrintsItsDeclarationWithMembersAndWithTextItsHeading) {
  const TChildResult image = Preview({"model.json", "Logical View::Shapes::TShape"});
  ASSERT_EQ(image.ExitCode, 0) << image.Err;
  EXPECT_EQ(image.Out,
            "\n\n// The base of every figure.\ntype TShape = class (TInterfacedObject, IDrawable)\npublic\n"
            "   procedure Draw (Canvas : TCanvas); virtual;\nprivate\n   FWidth : Integer;\n\n"
            "   procedure SetWidth (const Value : Integer);\npublic\n"
            "   property Width : Integer read FWidth write SetWidth;\nend;\n");
  EXPECT_EQ(image.Out.find('\r'), std::string::npos);
  EXPECT_EQ(Untimed(image.Err), "inform: Generating code preview image...\ninform: Code preview complete\n");

  // The package names are in lower case here and still lead to the same class. With --text the job
  // also logs nothing, so stderr is compared without removing times.
  const TChildResult text = Preview({"--text", "model.json", "logical view::shapes::TShape"});
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_EQ(text.Out, "type TShape = class (TInterfacedObject, IDrawable)\n");
  EXPECT_EQ(text.Err, "");
}

// A program module is a success with nothing to show: exit code 0 and a log that ends without
// errors, unlike the package in the next test.
TEST_F(PreviewJobTest, AProgramModuleGivesTheEmptyText) {
  const TChildResult image = Preview({"model.json", "Component View::Painter.dpr"});
  ASSERT_EQ(image.ExitCode, 0) << image.Err;
  EXPECT_EQ(image.Out, "");
  EXPECT_EQ(Untimed(image.Err), "inform: Generating code preview image...\ninform: Code preview complete\n");
}

// Both ways exit with 1 and print nothing to stdout; they differ in how the log ends. A logged
// error lets the preview run to its closing line, "complete, with errors". A raised one breaks off
// before that line, and the program reports the same message again under its own name.
TEST_F(PreviewJobTest, APackageIsLoggedAsAnErrorOrRaisedAsOne) {
  const TChildResult logged = Preview({"model.json", "Logical View::Shapes"});
  EXPECT_EQ(logged.ExitCode, 1);
  EXPECT_EQ(logged.Out, "");
  EXPECT_EQ(Untimed(logged.Err),
            "inform: Generating code preview image...\n"
            "error: Code preview not applicable for rose Category items\n"
            "inform: Code preview complete, with errors\n");

  const TChildResult raised = Preview({"--raise-errors", "model.json", "Logical View::Shapes"});
  EXPECT_EQ(raised.ExitCode, 1);
  EXPECT_EQ(raised.Out, "");
  EXPECT_EQ(Untimed(raised.Err),
            "inform: Generating code preview image...\n"
            "error: Code preview not applicable for rose Category items\n"
            "tarnwick preview: Code preview not applicable for rose Category items\n");
}

TEST_F(PreviewJobTest, PreviewsChangeNoFileAndRepeatTheirText) {
  // The model is in the list too, since a preview reads it and must not save it.
  const std::vector<std::string> files = {"Painter.dpr", "Shapes.pas", "Drawings.pas", "Common/Styles.pas", "model.json"};
  std::vector<std::string> bytes;
  std::vector<fs::file_time_type> stamps;
  for (const std::string& name : files) {
    bytes.push_back(TempFolder::Read(File(name)));
    // Equal bytes alone would not show a file that was rewritten with the same text; the time of
    // the last write does.
    stamps.push_back(fs::last_write_time(File(name)));
  }
  // This lists the top level of the project only, and would reveal a new file beside the sources.
  const std::vector<std::string> before = FolderEntries(folder.Path() / "project");
  for (const char* name : {"Component View::Shapes", "Logical View::Shapes::TCircle"}) {
    SCOPED_TRACE(name);
    const TChildResult first = Preview({"model.json", name});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_FALSE(first.Out.empty());
    // The second run must give the same text, so nothing from the first may affect it.
    EXPECT_EQ(Preview({"model.json", name}).Out, first.Out);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(TempFolder::Read(File(files[i])), bytes[i]) << files[i];
    EXPECT_EQ(fs::last_write_time(File(files[i])), stamps[i]) << files[i];
  }
  EXPECT_EQ(FolderEntries(folder.Path() / "project"), before);
}

TEST_F(PreviewJobTest, UsageErrorsAndUnknownNames) {
  struct TCase {
    std::vector<std::string> args;
    int exitCode;
    const char* err;
  };
  // A wrong command line gives 2: too few arguments or an unknown option. A well-formed one that
  // cannot be carried out gives 1: an item or a model file that does not exist. These errors come
  // before any log line, so stderr holds the message alone and needs no Untimed.
  const TCase cases[] = {
      {{"model.json"}, 2, "tarnwick preview: needs a model file (.json) and the qualified name of one of its items\n"},
      {{"--node", "model.json", "X"}, 2, "tarnwick preview: unknown option --node\n"},
      {{"model.json", "Logical View::Shapes::TNone"}, 1,
       "tarnwick preview: no item named Logical View::Shapes::TNone in the model\n"},
      {{"none.json", "Logical View::Shapes"}, 1, "tarnwick preview: none.json: no such file\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.err);
    const TChildResult result = Preview(c.args);
    EXPECT_EQ(result.ExitCode, c.exitCode);
    EXPECT_EQ(result.Err, c.err);
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace
}  // namespace tw::test
