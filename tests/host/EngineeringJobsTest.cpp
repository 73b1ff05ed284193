// The engineering jobs on a copy of the bundled project: reverse into a new model, a second reverse
// and refresh without effect, forward without changes writing nothing, forward of a node, and the
// jobs' usage errors and failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Runs the engineering jobs of the tarnwick program on a private copy of the example project and
// checks the exit code, both output streams and the files left behind. SetUp makes the copy, Run
// starts a job inside it, and Bytes and Original read the same file from the copy and from the
// examples, so comparing them shows what a job changed. The runs of one test share the project and
// registry folders, so their order matters: a reverse writes the model that later jobs read. The
// jobs end with 0 on success, 1 on a failure and 2 on wrong usage.
class EngineeringJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(TARNWICK_EXAMPLES_DIR) / "project", folder.Path() / "project", fs::copy_options::recursive);
  }
  TChildResult Run(const std::string& job, std::vector<std::string> args) {
    // The tables option goes before the test's own arguments, so a test can give --tables again
    // and have its own folder used.
    args.insert(args.begin(), {job, "--tables", TablesFolder()});
    TChildOptions options;
    // The jobs run inside the project, so file names in the arguments are relative to it and are
    // printed that way.
    options.WorkingFolder = (folder.Path() / "project").string();
    return Tarnwick(args, registry.Path(), options);
  }
  std::string Bytes(const std::string& name) const { return TempFolder::Read(folder.Path() / "project" / name); }
  std::string Original(const std::string& name) const {
    return TempFolder::Read(fs::path(TARNWICK_EXAMPLES_DIR) / "project" / name);
  }

  // The model file with the identities of the operations' parameters blanked.
  static std::string WithoutParameterIds(const std::string& json) {
    // A parameter's id is told from others by the keys behind it: name, type and default, in this
    // order. For example "id": "1A2B", "name": "Value", "type": "Integer", "default" becomes the
    // same text with "id": "".
    static const std::regex parameterId(R"re("id": "[0-9A-F]+",(\s*"name": "[^"]*",\s*"type": "[^"]*",\s*"default"))re");
    return std::regex_replace(json, parameterId, "\"id\": \"\",$1");
  }

  TempFolder folder;
  // Kept apart from the project, so that settings written by a job do not show up in the listings
  // of the project folder.
  TempFolder registry;
};

TEST_F(EngineeringJobsTest, ReverseThenRefreshAndForwardWithoutChangesLeaveEverythingAsItWas) {
  const TChildResult reverse = Run("reverse", {"Painter.dpr", "model.json"});
  ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  EXPECT_EQ(reverse.Out, "saved model.json\n");
  // Progress goes to the error stream even when the job succeeds, which leaves the standard output
  // for the result alone.
  EXPECT_NE(reverse.Err.find("inform: Reverse engineering entire system..."), std::string::npos) << reverse.Err;
  const std::string model = Bytes("model.json");
  for (const char* part : {"\"name\": \"Painter.dpr\"", "\"ComponentKind\": \"program\"", "\"name\": \"TCircle\"",
                           "\"name\": \"TDrawing\"", "\"name\": \"FWidth\"",
                           "\"name\": \"Common\"", "\"name\": \"TLineStyle\""}) {
    EXPECT_NE(model.find(part), std::string::npos) << part;
  }

  // With -o the result goes to another file, so model.json stays as the first run wrote it and
  // serves for the comparisons below.
  const TChildResult again = Run("reverse", {"Painter.dpr", "model.json", "-o", "again.json"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  // A second reverse rebuilds every operation's parameters: only their identities are new.
  EXPECT_EQ(WithoutParameterIds(Bytes("again.json")), WithoutParameterIds(model));

  const TChildResult refresh = Run("refresh", {"Painter.dpr", "model.json"});
  ASSERT_EQ(refresh.ExitCode, 0) << refresh.Err;
  // The model tree and the code tree are printed one after the other. Below their first two lines
  // they must be the same, since the model has just been made from this code.
  EXPECT_EQ(refresh.Out,
            "model:\nmodel.json\n"
            "  Shapes\n    IDrawable\n      Draw (TCanvas)\n        Canvas\n"
            "    TShape\n      FWidth\n      SetWidth (Integer)\n        Value\n      Draw (TCanvas)\n        Canvas\n      Width\n"
            "    TCircle\n      FRadius\n      Draw (TCanvas)\n        Canvas\n"
            "  Drawings\n    TDrawing\n      FShapes\n      Create\n      Destroy\n      Add (TShape)\n        Shape\n"
            "      Paint\n"
            "  Common\n    Styles\n      TLineStyle\n        lsSolid\n        lsDashed\n        lsDotted\n      TLineStyles\n"
            "      TPenStyle\n        Width\n        Color\n        Style\n      DefaultPen\n"
            "code:\nPainter.dpr\n"
            "  Shapes\n    IDrawable\n      Draw (TCanvas)\n        Canvas\n"
            "    TShape\n      FWidth\n      SetWidth (Integer)\n        Value\n      Draw (TCanvas)\n        Canvas\n      Width\n"
            "    TCircle\n      FRadius\n      Draw (TCanvas)\n        Canvas\n"
            "  Drawings\n    TDrawing\n      FShapes\n      Create\n      Destroy\n      Add (TShape)\n        Shape\n"
            "      Paint\n"
            "  Common\n    Styles\n      TLineStyle\n        lsSolid\n        lsDashed\n        lsDotted\n      TLineStyles\n"
            "      TPenStyle\n        Width\n        Color\n        Style\n      DefaultPen\n");

  // The first pass is limited to one class, the second runs without --node and covers the whole
  // project.
  for (const char* node : {"Shapes.TCircle", ""}) {
    SCOPED_TRACE(node);
    std::vector<std::string> args = {"Painter.dpr", "model.json"};
    if (*node != '\0') args.insert(args.begin(), {"--node", node});
    const TChildResult forward = Run("forward", args);
    ASSERT_EQ(forward.ExitCode, 0) << forward.Err;
    EXPECT_EQ(forward.Out, "");
  }
  for (const char* file : {"Painter.dpr", "Shapes.pas", "Drawings.pas", "Common/Styles.pas"}) EXPECT_EQ(Bytes(file), Original(file)) << file;
  EXPECT_EQ(Bytes("model.json"), model);
  // The complete listing also catches files that a job might leave beside the sources.
  EXPECT_EQ(FolderEntries(folder.Path() / "project"),
            (std::vector<std::string>{"Common", "Drawings.pas", "Painter.dof", "Painter.dpr", "Shapes.pas", "again.json",
                                      "model.json"}));
}

TEST_F(EngineeringJobsTest, AProjectThatDoesNotParseIsShownAsAWarningBox) {
  // The uses clause lacks its semicolon and the program its final period, so the file cannot be
  // parsed although the unit it names exists.
  folder.Write("project/Broken.dpr", "program Broken;\nuses\n  Shapes in 'Shapes.pas'\nbegin\nend\n");
  const TChildResult r = Run("refresh", {"Broken.dpr", "model.json"});
  EXPECT_EQ(r.ExitCode, 1) << r.Err;
  EXPECT_NE(r.Err.find("Tarnwick: Warning: Delphi project could not be processed.\n"
                       "  No code/model updating can be done.\n"),
            std::string::npos)
      << r.Err;
  // Both trees are still printed, but with their file names only. No reverse has run here, so
  // model.json does not exist yet.
  EXPECT_EQ(r.Out, "model:\nmodel.json\ncode:\nBroken.dpr\n");

  // The box the loaded library shows reaches the error stream too.
  const TChildResult reverse = Run("reverse", {"Broken.dpr", "model.json"});
  EXPECT_EQ(reverse.ExitCode, 1) << reverse.Err;
  EXPECT_NE(reverse.Err.find("error: not a delphi project: "), std::string::npos) << reverse.Err;
  // The line break at the start of the text makes sure that the box begins on a line of its own,
  // behind the error.
  EXPECT_NE(reverse.Err.find("\nTarnwick: Warning: Delphi project could not be processed.\n"
                             "  No code/model updating can be done.\n"),
            std::string::npos)
      << reverse.Err;
}

TEST_F(EngineeringJobsTest, ALoggedErrorFailsTheJobAndRaiseErrorsStopsItAtTheError) {
  // Two subsystems whose names differ only in case: the second is a duplicate of the first.
  const std::string model =
      R"({"component": {"name": "Component View", "subsystems": [{"name": "Common"}, {"name": "COMMON"}]}})";
  folder.Write("project/model.json", model);
  // Without --raise-errors the job goes on after the error and saves its result, but still ends
  // with 1.
  const TChildResult logged = Run("reverse", {"Painter.dpr", "model.json", "-o", "logged.json"});
  EXPECT_EQ(logged.ExitCode, 1) << logged.Err;
  EXPECT_NE(logged.Err.find("error: Duplicate symbol: Subsystem Common"), std::string::npos) << logged.Err;
  EXPECT_EQ(logged.Out, "saved logged.json\n");

  // Here the same error ends the job before it saves: nothing is printed as saved and raised.json
  // is not made.
  const TChildResult raised = Run("reverse", {"--raise-errors", "Painter.dpr", "model.json", "-o", "raised.json"});
  EXPECT_EQ(raised.ExitCode, 1) << raised.Err;
  EXPECT_NE(raised.Err.find("tarnwick reverse: Duplicate symbol: Subsystem Common"), std::string::npos) << raised.Err;
  EXPECT_EQ(raised.Out, "");
  EXPECT_FALSE(fs::exists(folder.Path() / "project" / "raised.json"));
  EXPECT_EQ(Bytes("model.json"), model);
}

TEST_F(EngineeringJobsTest, ReverseOfANodeMakesOnlyThatUnitsModelItems) {
  const TChildResult r = Run("reverse", {"--node", "Drawings", "Painter.dpr", "model.json"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(r.Err.find("inform: Reverse engineering unit Drawings..."), std::string::npos) << r.Err;
  const std::string model = Bytes("model.json");
  EXPECT_NE(model.find("\"name\": \"TDrawing\""), std::string::npos);
  // TCircle is declared in Shapes, which the project also uses, so its absence shows that the run
  // kept to Drawings.
  EXPECT_EQ(model.find("\"name\": \"TCircle\""), std::string::npos);
}

struct UsageCase {
  const char* job;
  std::vector<std::string> args;
  int exitCode;
};

TEST_F(EngineeringJobsTest, UsageErrorsExitWithTwoAndMissingFilesWithOne) {
  // Code 2 stands for arguments the job does not accept: too few or too many files, an option
  // without its value, an unknown one, or one that belongs to another job, such as -o for forward.
  // The last two cases are well formed, but the project is missing or the model is a folder, which
  // gives 1.
  const UsageCase cases[] = {
      {"reverse", {"Painter.dpr"}, 2},
      {"reverse", {"Painter.dpr", "model.json", "extra.json"}, 2},
      {"reverse", {"--node"}, 2},
      {"forward", {"--bogus", "Painter.dpr", "model.json"}, 2},
      {"forward", {"Painter.dpr", "model.json", "-o", "out.json"}, 2},
      {"refresh", {"--node", "Shapes", "Painter.dpr", "model.json"}, 2},
      {"reverse", {"Missing.dpr", "model.json"}, 1},
      {"refresh", {"Painter.dpr", "."}, 1},
  };
  // The cases share one project folder, which works because none of them may write anything; the
  // checks below the loop confirm it.
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(std::string(c.job) + " " + testing::PrintToString(c.args));
    const TChildResult r = Run(c.job, c.args);
    EXPECT_EQ(r.ExitCode, c.exitCode) << r.Err;
    EXPECT_NE(r.Err.find(std::string("tarnwick ") + c.job + ": "), std::string::npos) << r.Err;
  }
  EXPECT_FALSE(fs::exists(folder.Path() / "project" / "model.json"));
  EXPECT_FALSE(fs::exists(folder.Path() / "project" / "Missing.dpr"));
}

// The texts in the log in this order, each once.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = log.find(text, at);
    // A failed ASSERT leaves only this function; the calling test goes on with its next check.
    ASSERT_NE(found, std::string::npos) << text << "\nafter " << at << " in\n" << log;
    EXPECT_EQ(log.find(text, found + 1), std::string::npos) << text << " twice in\n" << log;
    // The next search starts behind this text, which is what enforces the order.
    at = found + text.size();
  }
}

TEST_F(EngineeringJobsTest, TheJobsRunThroughTheLoadedLibraryWithTheTablesTheyAreGiven) {
  // The blank in the folder's name checks that the path survives the command line and the setting
  // in one piece.
  const fs::path tables = folder.Path() / "parser tables";
  fs::copy(TablesFolder(), tables, fs::copy_options::recursive);
  // This --tables comes after the one that Run adds, and the later one counts.
  const TChildResult reverse = Run("reverse", {"--tables", tables.string(), "Painter.dpr", "model.json"});
  ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  // The folder reaches the library as the per-machine setting; the log of opening the project and
  // the log of the run are both printed, each after the main window's rebuild of its trees.
  EXPECT_NE(TempFolder::Read(registry.Path() / "machine.reg").find("\"ParserTablesPath\"=\"" + tables.string() + "\""),
            std::string::npos);
  ExpectInOrder(reverse.Err, {"inform: Parsing Painter.dpr\n", "inform: Mapping unit Styles.pas\n",
                              "inform: Reverse engineering entire system...\n",
                              "inform: Reverse engineering complete\n"});
  // Checked for presence only, apart from the ordered list, which demands that a text occurs once.
  EXPECT_NE(reverse.Err.find("inform: Refresh complete\n"), std::string::npos) << reverse.Err;
  const std::string model = Bytes("model.json");

  // Without its scanner table the library cannot start: each job fails with the start's message
  // and leaves the model and the project as they were.
  fs::remove(tables / "delphi.dfa");
  const std::string message = "Internal Error: lex table not found: " + (tables / "delphi.dfa").string() + "\n";
  const UsageCase cases[] = {
      {"reverse", {"Painter.dpr", "model.json", "-o", "out.json"}, 1},
      {"forward", {"Painter.dpr", "model.json"}, 1},
      {"preview", {"model.json", "Logical View::Shapes::TShape"}, 1},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.job);
    std::vector<std::string> args = {"--tables", tables.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TChildResult r = Run(c.job, args);
    EXPECT_EQ(r.ExitCode, c.exitCode);
    // The whole stream is compared, so the message must come once and with no progress lines
    // around it.
    EXPECT_EQ(r.Err, std::string("tarnwick ") + c.job + ": " + message);
    EXPECT_EQ(r.Out, "");
  }
  // The model still equals the one from the successful reverse, and the listing below shows that
  // no out.json was made either.
  EXPECT_EQ(Bytes("model.json"), model);
  for (const char* file : {"Painter.dpr", "Shapes.pas", "Drawings.pas", "Common/Styles.pas"}) EXPECT_EQ(Bytes(file), Original(file)) << file;
  EXPECT_EQ(FolderEntries(folder.Path() / "project"),
            (std::vector<std::string>{"Common", "Drawings.pas", "Painter.dof", "Painter.dpr", "Shapes.pas", "model.json"}));
}

TEST_F(EngineeringJobsTest, AProjectFileWithoutExtensionIsRefusedRatherThanTakenForAnother) {
  // The add-in gives such a name ".dpr": the job would read Painter.dpr, not the file named.
  folder.Write("project/Painter", Original("Painter.dpr"));
  for (const char* job : {"reverse", "forward"}) {
    SCOPED_TRACE(job);
    const TChildResult r = Run(job, {"Painter", "model.json"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, std::string("tarnwick ") + job +
                         ": Painter: a project file is named with its extension (.dpr or .dpk)\n");
  }
  // The refusal comes before any model is written.
  EXPECT_FALSE(fs::exists(folder.Path() / "project" / "model.json"));
}

}  // namespace
}  // namespace tw::test
