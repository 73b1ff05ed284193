// The parse job: projects and units, several at once, every failure reported and counted in the
// summary line, --quiet, and projects opened through symbolic links.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// SysUtils has no source in the test folders, so a project using this unit reports SYSUTILS as not
// found.
const char* const kGood = "unit Good;\n\ninterface\n\nuses\n  SysUtils;\n\nconst\n  A = 1;\n\nimplementation\n\nend.\n";
// The parenthesis after class is never closed, so the parser meets implementation inside the
// ancestor list.
const char* const kBroken = "unit Broken;\n\ninterface\n\ntype\n  T = class(\nimplementation\n\nend.\n";

// A project using a unit that parses, one that does not, one named with a file that is missing and
// one of the compiler's library.
void WriteProject(const TempFolder& folder) {
  folder.Write("app/App.dpr",
               "program App;\n\nuses\n  Classes,\n  Good in 'Good.pas',\n  Broken in 'Broken.pas',\n"
               "  Gone in 'Gone.pas';\n\nbegin\nend.\n");
  folder.Write("app/Good.pas", kGood);
  folder.Write("app/Broken.pas", kBroken);
}

// The test folder is both the working folder and the settings folder. Files are given relative to
// it, and the report repeats them in that form.
TChildResult Parse(const TempFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {"parse", "--tables", TablesFolder()});
  TChildOptions options;
  options.WorkingFolder = folder.Path().string();
  return Tarnwick(args, folder.Path(), options);
}

// A unit named with a file counts as failed when it is missing or does not parse, while a unit
// named without one is only listed as not found. Here App and Good make 2 parsed, Broken and Gone
// make 2 failed, and CLASSES and SYSUTILS are in neither count. SYSUTILS comes from the uses
// clause of Good, not from the project.
TEST(ParseJobTest, EveryUnitThatIsNotFoundOrDoesNotParseIsReportedAndFailsTheJob) {
  TempFolder folder;
  WriteProject(folder);
  const TChildResult r = Parse(folder, {"app/App.dpr"});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out,
            "project App (app/App.dpr): written back byte-identical\n"
            "  unit Good (app/Good.pas): written back byte-identical\n"
            "  not parsed: app/Broken.pas\n"
            "  not parsed: app/Gone.pas\n"
            "  not found: CLASSES\n"
            "  not found: SYSUTILS\n"
            "2 parsed, 2 failed, 0 differ\n");
  // Errors carry the full path, unlike the report on stdout, which keeps the relative one.
  EXPECT_NE(r.Err.find("Parse error in " + (folder.Path() / "app/Broken.pas").string()), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("file not found: " + (folder.Path() / "app/Gone.pas").string()), std::string::npos) << r.Err;
}

TEST(ParseJobTest, AProjectFileThatDoesNotExistIsAnErrorAndIsNeverCreated) {
  TempFolder folder;
  for (const char* project : {"New.dpr", "New.dpk"}) {
    SCOPED_TRACE(project);
    const TChildResult r = Parse(folder, {project});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Out, std::string("not parsed: ") + project + "\n0 parsed, 1 failed, 0 differ\n");
    EXPECT_EQ(r.Err, std::string("tarnwick parse: ") + project + ": no such file\n");
    // A job that opened the project for writing, or made a new one for an unknown name, would
    // leave a file here.
    EXPECT_FALSE(fs::exists(folder.Path() / project));
  }
}

TEST(ParseJobTest, UnitFilesAndSeveralFilesAtOnceEndWithOneSummary) {
  TempFolder folder;
  WriteProject(folder);
  struct Case {
    std::vector<std::string> files;
    int exitCode;
    std::string out;
  };
  // Files named on the command line are reported without the indent that units of a project get,
  // and their uses clauses add no "not found" lines. A file given twice is parsed and counted
  // twice, so the second case has 2 parsed from one good unit. One failure does not stop the files
  // after it.
  const Case cases[] = {
      {{"app/Good.pas"}, 0, "unit Good (app/Good.pas): written back byte-identical\n1 parsed, 0 failed, 0 differ\n"},
      {{"app/Good.pas", "app/Broken.pas", "app/Good.pas"},
       1,
       "unit Good (app/Good.pas): written back byte-identical\n"
       "not parsed: app/Broken.pas\n"
       "unit Good (app/Good.pas): written back byte-identical\n"
       "2 parsed, 1 failed, 0 differ\n"},
      {{"app/Broken.pas", "app/Gone.pas"},
       1,
       "not parsed: app/Broken.pas\nnot parsed: app/Gone.pas\n0 parsed, 2 failed, 0 differ\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.back());
    const TChildResult r = Parse(folder, c.files);
    EXPECT_EQ(r.ExitCode, c.exitCode);
    EXPECT_EQ(r.Out, c.out);
  }
}

TEST(ParseJobTest, QuietShowsOnlyFailuresAndTheSummary) {
  TempFolder folder;
  WriteProject(folder);
  // A skipped conditional block logs a warning for every unit that holds one.
  folder.Write("app/Cond.pas", "unit Cond;\n\ninterface\n{$IFDEF NEVER}\nconst X = 1;\n{$ENDIF}\nimplementation\n\nend.\n");
  const TChildResult r = Parse(folder, {"--quiet", "app/App.dpr", "app/Cond.pas"});
  EXPECT_EQ(r.ExitCode, 1);
  // The 3 parsed are App, Good and Cond, which are counted although they have no line of their
  // own. The "not found" lines for library units are left out as well, since they are no failures.
  EXPECT_EQ(r.Out, "  not parsed: app/Broken.pas\n  not parsed: app/Gone.pas\n3 parsed, 2 failed, 0 differ\n");
  EXPECT_EQ(r.Err.find("inform:"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("warning:"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("error: Parse error in "), std::string::npos) << r.Err;
  // With no failure in the run, only the summary may remain; Cond is included so that its warning
  // would show up in stderr if it were let through.
  const TChildResult good = Parse(folder, {"--quiet", "app/Good.pas", "app/Cond.pas"});
  EXPECT_EQ(good.ExitCode, 0);
  EXPECT_EQ(good.Out, "2 parsed, 0 failed, 0 differ\n");
  EXPECT_EQ(good.Err, "");
}

TEST(ParseJobTest, AProjectOpenedThroughASymbolicLinkIsReportedBesideTheLink) {
  TempFolder folder;
  folder.Write("real/App.dpr", "program App;\n\nuses\n  Good in 'Good.pas';\n\nbegin\nend.\n");
  folder.Write("real/Good.pas", kGood);
  // A linked folder, and a linked project file beside its own copy of the unit.
  fs::create_directory_symlink("real", folder.Path() / "linked");
  // This copy has the same text as the one in real, so only the reported path tells which of the
  // two was taken.
  folder.Write("other/Good.pas", kGood);
  // The target is resolved from the folder other, hence the step up.
  fs::create_symlink("../real/App.dpr", folder.Path() / "other/App.dpr");
  struct Case {
    const char* project;
    const char* out;
  };
  // In both cases the unit is looked for beside the path as given, not beside the file the link
  // leads to: other/App.dpr yields other/Good.pas, not real/Good.pas.
  const Case cases[] = {
      {"linked/App.dpr",
       "project App (linked/App.dpr): written back byte-identical\n"
       "  unit Good (linked/Good.pas): written back byte-identical\n  not found: SYSUTILS\n2 parsed"},
      {"other/App.dpr",
       "project App (other/App.dpr): written back byte-identical\n"
       "  unit Good (other/Good.pas): written back byte-identical\n  not found: SYSUTILS\n2 parsed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    const TChildResult r = Parse(folder, {c.project});
    // A library unit that is not found does not fail the job by itself.
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // Only the beginning is compared, up to "2 parsed"; the rest of the summary line is left open.
    EXPECT_EQ(r.Out.substr(0, std::string(c.out).size()), c.out);
  }
}

}  // namespace
}  // namespace tw::test
