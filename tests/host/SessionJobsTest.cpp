// The jobs that load a library as the modelling host does and run a session on it: Pellmark's
// converter turning an attribute into an association, the add-in started and stopped through its
// Server object, the parser tables' folder given to the libraries, and sessions that fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Model, session and output files lie in one temporary folder, which is also the working folder of
// the program, so the tests can name them by bare file names. The registry folder is kept apart,
// and the settings written by a run are looked up there.
class SessionJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(TARNWICK_EXAMPLES_DIR) / "sessions" / "pellmark-model.json", File("model.json"));
  }
  fs::path File(const std::string& name) const { return folder.Path() / name; }
  // The stream is a temporary that is closed at the end of the statement, so the text is on disk
  // before a program is started to read it. An existing file is replaced, which lets one test
  // write several sessions in turn.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
  // Binary mode keeps line ends as they are, so comparing two results compares bytes. A file that
  // cannot be opened reads as an empty string.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TChildResult Run(std::vector<std::string> args) {
    TChildOptions options;
    options.WorkingFolder = folder.Path().string();
    return Tarnwick(args, registry.Path(), options);
  }
  // The example project copied to build/example-project of the folder (where the example sessions
  // open it), with its model.json made by reverse engineering it; its folder.
  fs::path ReversedExampleProject() {
    const fs::path project = folder.Path() / "build" / "example-project";
    // The recursive copy creates the project folder itself but not the folders above it, so build
    // has to exist first.
    fs::create_directories(project.parent_path());
    fs::copy(fs::path(TARNWICK_EXAMPLES_DIR) / "project", project, fs::copy_options::recursive);
    // The model goes into the project folder and so does not replace the model.json that SetUp put
    // one level higher up.
    const TChildResult reverse = Run({"reverse", "--tables", TablesFolder(), (project / "Painter.dpr").string(),
                                      (project / "model.json").string()});
    // A function that returns a value cannot use ASSERT, so a failed reverse run is only recorded
    // here. Callers have to test HasFailure() before they use the folder.
    EXPECT_EQ(reverse.ExitCode, 0) << reverse.Err;
    return project;
  }

  TempFolder folder;
  TempFolder registry;
};

TEST_F(SessionJobsTest, PellmarkTurnsAnAttributeIntoAnAssociationThroughItsWindow) {
  const std::string before = Read(File("model.json"));
  const TChildResult run = Run({"pellmark", "model.json",
                                (fs::path(TARNWICK_EXAMPLES_DIR) / "sessions" / "pellmark.txt").string(), "-o",
                                "out.json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The output is compared whole, so any further line would fail the test.
  EXPECT_EQ(run.Out, "\"Pellmark\" shown\nTShape [state 2]\nTShape [state 2]\n");
  // The result was sent to out.json with -o, so the input model must keep its bytes.
  EXPECT_EQ(Read(File("model.json")), before);
  const TChildResult dump = Run({"dump", "out.json"});
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  EXPECT_NE(dump.Out.find("    Role1 \"FMain\" -> \"Logical View::Drawings::TShape\" PrivateAccess navigable\n"),
            std::string::npos)
      << dump.Out;
  // Finding the role above is not enough: the attribute must be gone too, or FMain would be in the
  // model twice.
  EXPECT_EQ(dump.Out.find("Attribute \"FMain\""), std::string::npos) << dump.Out;
}

TEST_F(SessionJobsTest, TheAddInStartsThroughItsServerAndReadsTheTablesItWasGiven) {
  // The windows are listed once while the add-in runs and once after Stop, so the output holds two
  // lists.
  Write("session.txt",
        "# started, its windows listed, stopped\n"
        "call Start @app\n"
        "dump windows\n"
        "select \"Logical View::Drawings::TDrawing\"\n"
        "call Stop\n"
        "dump windows\n");
  const TChildResult run = Run({"addin", "model.json", "session.txt", "--tables", TablesFolder()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Only the first line is compared, its line end included. If the output had no line end, find
  // would give npos, adding 1 would wrap to 0, and the empty string compared would fail the check.
  EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), "\"Tarnwick\" shown\n");
  // The folder given with --tables must have reached the settings as well, where it is looked for
  // in machine.reg after the run.
  EXPECT_NE(Read(registry.Path() / "machine.reg").find("\"ParserTablesPath\"=\"" + TablesFolder() + "\""),
            std::string::npos);
}

TEST_F(SessionJobsTest, TheExampleSessionMakesNewItemsAndRenamesOneInTheEditor) {
  const fs::path project = ReversedExampleProject();
  // Without a reversed project the session has nothing to open, so the test stops at the failure
  // already recorded.
  if (HasFailure()) return;
  // The model is read from the project folder, but out.json is a relative name and lands in the
  // working folder, outside the project whose files are compared at the end.
  const TChildResult run = Run({"addin", (project / "model.json").string(),
                                (fs::path(TARNWICK_EXAMPLES_DIR) / "sessions" / "addin.txt").string(), "--tables",
                                TablesFolder(), "-o", "out.json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("\"Tarnwick: Attribute Editor\" shown\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("      FDepth [state 1] [selected]\n"), std::string::npos) << run.Out;
  const TChildResult dump = Run({"dump", "out.json"});
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  // The tree showed the name during the session; this dump shows that it was saved in the model
  // too.
  EXPECT_NE(dump.Out.find("        Attribute \"FDepth\" : \"Integer\" PrivateAccess\n"), std::string::npos) << dump.Out;
  EXPECT_NE(dump.Out.find("      Class \"TNewClass\" PublicAccess\n"), std::string::npos) << dump.Out;
  // The project's files are not touched: new items are made in the model only.
  for (const char* unit : {"Shapes.pas", "Drawings.pas", "Painter.dpr"})
    EXPECT_EQ(Read(project / unit), Read(fs::path(TARNWICK_EXAMPLES_DIR) / "project" / unit)) << unit;
}

TEST_F(SessionJobsTest, TheClassEditorOpensOnTheSelectedClassAndApplyRenamesItInTheTree) {
  const fs::path project = ReversedExampleProject();
  if (HasFailure()) return;
  // The order of steps matters: Start comes before the other calls, the class is selected before
  // the editor is opened on it, and the tree is expanded and dumped after Apply so that it shows
  // the new name.
  Write("session.txt",
        "call Start @app\n"
        "call OpenDelphiProject build/example-project/Painter.dpr\n"
        "select \"Logical View::Shapes::TCircle\"\n"
        "call EditSelectedItem @app\n"
        "dump windows\n"
        "enter \"Tarnwick: Class Editor\" generalNameValue TRound\n"
        "click \"Tarnwick: Class Editor\" ApplyButton\n"
        "expand Tarnwick RoseTreeView \"model.json|Shapes\"\n"
        "dump Tarnwick RoseTreeView\n"
        "call Stop\n");
  const TChildResult run = Run({"addin", (project / "model.json").string(), "session.txt", "--tables", TablesFolder(),
                                "-o", "out.json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("\"Tarnwick: Class Editor\" shown\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("    TRound [state 1] [selected]\n"), std::string::npos) << run.Out;
  const TChildResult dump = Run({"dump", "out.json"});
  EXPECT_NE(dump.Out.find("      Class \"TRound\" PublicAccess\n"), std::string::npos) << dump.Out;
  // The search includes both quotes, so it finds TCircle as a whole name. A path ending in
  // ::TCircle would not match.
  EXPECT_EQ(dump.Out.find("\"TCircle\""), std::string::npos) << dump.Out;
}

// The context entry "Tarnwick..." starts the add-in on demand, whose main window stays hidden until
// the entry shows it; once a project is open, the entry also brings the selected item into view
// and selects it in the Rose tree.
TEST_F(SessionJobsTest, TheMainWindowEntryShowsTheMainWindowWithTheSelectedItem) {
  const fs::path project = ReversedExampleProject();
  if (HasFailure()) return;
  // No Start call stands here, because the first entry step has to start the add-in itself. That
  // step runs before a project is open and the second one after, so the two can be told apart by
  // the window list and the tree.
  Write("session.txt",
        "select \"Logical View::Shapes::TCircle\"\n"
        "entry Tarnwick...\n"
        "dump windows\n"
        "call OpenDelphiProject build/example-project/Painter.dpr\n"
        "select \"Logical View::Drawings::TDrawing\"\n"
        "entry Tarnwick...\n"
        "dump Tarnwick RoseTreeView\n");
  const TChildResult run = Run({"addin", (project / "model.json").string(), "session.txt", "--tables", TablesFolder(),
                                "-o", "out.json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string windows = "\"Tarnwick\" shown\n\"Tarnwick Messages\" hidden\n\"\" hidden\n";
  // This has to be an ASSERT: substr below throws if the output is shorter than the window list.
  ASSERT_TRUE(run.Out.starts_with(windows)) << run.Out;
  const std::string tree = run.Out.substr(windows.size());
  // Shapes is still collapsed although its TCircle was selected at the first entry, when no
  // project was open. Drawings, the package of the second selection, is open in the next check.
  EXPECT_TRUE(tree.starts_with("model.json\n  Shapes [collapsed]\n")) << tree;
  EXPECT_NE(tree.find("\n  Drawings\n    TDrawing [selected]\n      FShapes\n"), std::string::npos) << tree;
  // The first and the last match are at the same place, so there is no second selected line; the
  // check above has shown that there is one.
  EXPECT_EQ(tree.find("[selected]"), tree.rfind("[selected]")) << tree;
}

// The cases run one after another in the same folder, so each relies on the earlier ones having
// left the model unchanged and no out.json behind.
TEST_F(SessionJobsTest, AFailedStepEndsTheSessionWithItsLineAndSavesNothing) {
  struct Case {
    const char* what;
    const char* session;
    const char* message;
  };
  const Case cases[] = {
      {"a method the add-in needs started for", "call ReverseEngineer\n", "session.txt:1: "},
      {"a window that is not there", "\n# nothing open\nclick Nowhere Button\n", "session.txt:3: "},
      {"an unknown step", "dance\n", "session.txt:1: unknown step: dance"},
      {"an unclosed quote", "select \"Logical View\n", "session.txt:1: a quoted word is not closed"},
      {"a missing item", "select Nothing\n", "session.txt:1: no model item Nothing"},
      // With no project open the main window's buttons are disabled, and the user cannot click them.
      {"a click on a disabled button", "call Start @app\nclick Tarnwick UpdateRoseButton\n",
       "session.txt:2: Cannot click \"UpdateRoseButton\": it is disabled\n"},
      // A plain package offers a unit or a directory, never a class: that entry is disabled.
      {"a disabled context-menu entry", "select \"Logical View::Drawings\"\nentry Subsystem_Class\n",
       "session.txt:2: Cannot choose the entry Subsystem_Class: it is disabled\n"},
      {"an entry the add-in did not register", "select \"Logical View::Drawings::TDrawing\"\nentry Class_Dance\n",
       "session.txt:2: Cannot choose the entry Class_Dance: the menu shown holds no such entry\n"},
      {"an entry of another kind's menu", "select \"Logical View::Drawings::TDrawing\"\nentry Subsystem_Unit\n",
       "session.txt:2: Cannot choose the entry Subsystem_Unit: the menu shown holds no such entry\n"},
      {"a number too large for its 16 bits", "call OnEnableContextMenuItems @app @int 70000 @out\n",
       "session.txt:1: @int needs a 16-bit number, not 70000\n"},
      {"a number that is not one", "call OnEnableContextMenuItems @app @int 1x @out\n",
       "session.txt:1: @int needs a 16-bit number, not 1x\n"},
  };
  const std::string before = Read(File("model.json"));
  for (const Case& c : cases) {
    Write("session.txt", c.session);
    const TChildResult run = Run({"addin", "model.json", "session.txt", "--tables", TablesFolder(), "-o", "out.json"});
    // EXPECT lets the remaining cases run after a failure, and the text in what tells which case
    // it was.
    EXPECT_EQ(run.ExitCode, 1) << c.what;
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << c.what << ": " << run.Err;
    EXPECT_EQ(Read(File("model.json")), before) << c.what;
    EXPECT_FALSE(fs::exists(File("out.json"))) << c.what;
  }
  // The session file is left out here. Wrong usage ends with exit code 2, unlike the 1 of a
  // session that fails while running.
  const TChildResult usage = Run({"pellmark", "model.json"});
  EXPECT_EQ(usage.ExitCode, 2);
  EXPECT_EQ(usage.Err, "tarnwick pellmark: needs a model file (.json) and a session file\n");
}

}  // namespace
}  // namespace tw::test
