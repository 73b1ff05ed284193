// Projects: opening (and creating) project files, the closure of their units over uses clauses and
// the options file's search path, reuse of unchanged units, the root folder, and the project's own
// uses clause.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "delphi/Package.h"
#include "delphi/Program.h"
#include "delphi/ProjectPaths.h"
#include "delphi/Unit.h"
#include "platform/inifiles/IniFile.h"
#include "tests/delphi/UnitTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
namespace fs = std::filesystem;

// Builds the smallest unit with the given uses clauses, with CR LF line ends. An empty list leaves
// the whole clause out, because "uses ;" would not be valid Delphi.
std::string UnitText(const std::string& name, const std::string& interfaceUses = "",
                     const std::string& implementationUses = "") {
  std::string text = "unit " + name + ";\r\n\r\ninterface\r\n";
  if (!interfaceUses.empty()) text += "\r\nuses " + interfaceUses + ";\r\n";
  text += "\r\nimplementation\r\n";
  if (!implementationUses.empty()) text += "\r\nuses " + implementationUses + ";\r\n";
  return text + "\r\nend.\r\n";
}

// Open also computes the closure, so tests that look at the state between the two steps call
// OpenProject themselves. The parser counts its calls, which shows what was read again and what
// was reused.
class ProjectTest : public TUnitTest {
 protected:
  // The existing project is handed over for good; its unchanged units may turn up in the project
  // that comes back. A null result skips the closure and goes to the caller as it is.
  std::unique_ptr<TDelphiProject> Open(const std::string& relative, std::unique_ptr<TDelphiProject> existing = nullptr) {
    std::unique_ptr<TDelphiProject> project =
        TDelphiProject::OpenProject(std::move(existing), PathOf(relative), parser.Function());
    if (project) project->ComputeClosure(project.get());
    return project;
  }
  // Units are numbered from 1, and the names come in list order, so comparisons also check the
  // order in which the closure found them.
  static std::vector<std::string> UnitNames(const TDelphiProject& project) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= project.UnitCount(); ++i) names.push_back(project.UnitAt(i)->GetName());
    return names;
  }
  // Moves the file's time stamp so that it counts as changed on disk.
  static void Touch(const fs::path& file) {
    // Two writes in one test can be too close for their time stamps to differ; five seconds ahead
    // makes the change visible.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
  }
};

// Opening a missing file writes it to disk at once, with no Save, and makes the folder "sub" as
// well. The extension selects the kind regardless of case, so "Pack.DPK" becomes a package.
TEST_F(ProjectTest, MissingProjectFilesAreCreated) {
  std::unique_ptr<TDelphiProject> program = Open("New.dpr");
  ASSERT_NE(program, nullptr);
  EXPECT_NE(dynamic_cast<TDelphiProgram*>(program.get()), nullptr);
  EXPECT_EQ(OnDisk(PathOf("New.dpr")), "program New;\r\n\r\nbegin\r\nend.");
  EXPECT_EQ(program->GetName(), "New");
  std::unique_ptr<TDelphiProject> package = Open("sub/Pack.DPK");
  ASSERT_NE(package, nullptr);
  EXPECT_NE(dynamic_cast<TDelphiPackage*>(package.get()), nullptr);
  EXPECT_EQ(OnDisk(PathOf("sub/Pack.DPK")), "package Pack;\r\n\r\nrequires\r\n   vcl40;\r\n\r\nend.");
  EXPECT_EQ(Logged(), Entry("inform", "Creating delphi project file") + "\n" + Entry("inform", "Creating delphi package file"));
}

// The text is a valid unit, so reading it succeeds and it is the kind of the result that is
// refused.
TEST_F(ProjectTest, AFileOfAnotherKindIsNoProject) {
  folder.Write("U.dpr", UnitText("U"));
  EXPECT_EQ(Open("U.dpr"), nullptr);
  EXPECT_EQ(Logged(), Entry("error", "not a delphi project: " + PathOf("U.dpr")));
}

// The order shows that the project's own entries, Foo and Bar, come before the units they use, Baz
// and Qux. Foo uses Qux, Qux uses Bar and Bar uses Foo; this circle ends because a unit already in
// the list is not read again.
TEST_F(ProjectTest, ClosureFollowsUsesClausesIntoFoldersAndTheSearchPath) {
  folder.Write("proj/P.dpr", "program P;\r\nuses\r\n  Foo in 'sub\\Foo.pas', Bar, SysUtils;\r\nbegin\r\nend.\r\n");
  // The path mixes a folder that does not exist, an empty entry between two semicolons, a full
  // path and a relative one. The empty entry is dropped, and "..\\other" is taken from the
  // project's folder but stays unexpanded in GetSearchPath.
  folder.Write("proj/P.dof", "[Compiler]\r\nA=1\r\n[Directories]\r\nOutputDir=\r\nSearchPath=" + PathOf("empty") + ";;" +
                                 PathOf("lib") + ";..\\other\r\n");
  // Baz gets no file name and its folder is not on the search path; it is found in the folder of
  // Foo, which uses it.
  folder.Write("proj/sub/Foo.pas", UnitText("Foo", "Classes, Baz", "Qux"));
  folder.Write("lib/Bar.pas", UnitText("Bar", "Foo"));
  folder.Write("proj/sub/Baz.pas", UnitText("Baz"));
  folder.Write("other/Qux.pas", UnitText("Qux", "Bar"));
  std::unique_ptr<TDelphiProject> project = Open("proj/P.dpr");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"Foo", "Bar", "Baz", "Qux"}));
  EXPECT_EQ(project->GetSearchPath(), (std::vector<std::string>{PathOf("empty"), PathOf("lib"), "..\\other"}));
  // Each unit was parsed once, the project file once; SysUtils and Classes are simply absent.
  EXPECT_EQ(parser.Calls, 5);
  EXPECT_EQ(Logged(), "");
  EXPECT_EQ(project->FindUnit("BAZ")->GetFileName(), PathOf("proj/sub/Baz.pas"));
  EXPECT_TRUE(project->GetFailedUnits().empty());
  // The root is the common folder; the units are placed below it.
  EXPECT_EQ(project->GetRootFolder(), folder.Path().string() + "/");
  EXPECT_EQ(project->GetUnitFolder(project->FindUnit("Foo")), "proj\\sub\\");
  EXPECT_EQ(project->GetUnitFolder(project->FindUnit("Bar")), "lib\\");
}

TEST_F(ProjectTest, UnitsInsideTheProjectFolderKeepItAsRoot) {
  folder.Write("proj/P.dpr", "program P;\nuses A in 'A.pas', B in 'x/y/B.pas';\nbegin\nend.");
  folder.Write("proj/A.pas", UnitText("A"));
  folder.Write("proj/x/y/B.pas", UnitText("B"));
  std::unique_ptr<TDelphiProject> project = Open("proj/P.dpr");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetRootFolder(), PathOf("proj/"));
  // A unit directly in the root has an empty folder, not "." or a separator.
  EXPECT_EQ(project->GetUnitFolder(project->FindUnit("A")), "");
  // The folder comes back with backslashes although the uses clause was written with slashes.
  EXPECT_EQ(project->GetUnitFolder(project->FindUnit("B")), "x\\y\\");
  // A unit on another drive than the project stays out of the root.
  auto elsewhere = std::make_unique<TDelphiUnit>("Far");
  elsewhere->SetFileName("D:\\Units\\Far.pas");
  TDelphiUnit* far = elsewhere.get();
  project->AddUnit(std::move(elsewhere));
  EXPECT_EQ(project->GetUnitFolder(far), "Other Units\\");
}

TEST_F(ProjectTest, FileNamesMatchWithoutCase) {
  // Foo is matched through a written path and Bar through its plain name, where even the extension
  // differs in case.
  folder.Write("proj/P.dpr", "program P;\nuses Foo in 'SUB\\FOO.PAS', Bar;\nbegin\nend.");
  folder.Write("proj/sub/Foo.pas", UnitText("Foo"));
  folder.Write("proj/bar.PAS", UnitText("Bar"));
  std::unique_ptr<TDelphiProject> project = Open("proj/P.dpr");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"Foo", "Bar"}));
  // The units carry the names the files have on disk.
  EXPECT_EQ(project->FindUnit("Foo")->GetFileName(), PathOf("proj/sub/Foo.pas"));
  EXPECT_EQ(project->FindUnit("Bar")->GetFileName(), PathOf("proj/bar.PAS"));
  EXPECT_EQ(Logged(), "");
}

// Four entries end in four ways. Foo leads to a file holding the unit Bar, which is logged but
// kept under its real name. Gone has a file name without a file, an error. Prog is a program and
// is left out with a warning. Other gives no file name, so its absence is silent.
TEST_F(ProjectTest, MismatchesMissingFilesAndWrongKindsAreLogged) {
  folder.Write("P.dpr", "program P;\nuses Foo in 'Bar.pas', Gone in 'Gone.pas', Prog in 'Prog.pas', Other;\nbegin\nend.");
  folder.Write("Bar.pas", UnitText("Bar"));
  folder.Write("Prog.pas", "program Prog;\nbegin\nend.");
  std::unique_ptr<TDelphiProject> project = Open("P.dpr");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"Bar"}));
  EXPECT_EQ(Logged(), Entry("error", "Unit name/file mismatch: \"Foo\" vs \"" + PathOf("Bar.pas") + "\"") + "\n" +
                          Entry("error", "file not found: " + PathOf("Gone.pas")) + "\n" +
                          Entry("warning", "not a unit: \r" + PathOf("Prog.pas")));
}

TEST_F(ProjectTest, ReopeningReusesWhatDidNotChange) {
  folder.Write("P.dpr", "program P;\nuses A, B;\nbegin\nend.");
  const fs::path a = folder.Write("A.pas", UnitText("A"));
  const fs::path b = folder.Write("B.pas", UnitText("B"));
  std::unique_ptr<TDelphiProject> project = Open("P.dpr");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(parser.Calls, 3);
  // Kept to compare identity later, since the project itself is moved into OpenProject.
  TDelphiProject* first = project.get();
  TDelphiUnit* unitA = project->FindUnit("A");

  // The same file, unchanged: the same object, nothing read.
  project = TDelphiProject::OpenProject(std::move(project), PathOf("p.DPR"), parser.Function());
  EXPECT_EQ(project.get(), first);
  EXPECT_EQ(parser.Calls, 3);

  // The project file touched, B changed: a new project that keeps A and reads B again.
  Touch(PathOf("P.dpr"));
  folder.Write("B.pas", UnitText("B", "C"));
  Touch(b);
  folder.Write("C.pas", UnitText("C"));
  project = TDelphiProject::OpenProject(std::move(project), PathOf("P.dpr"), parser.Function());
  ASSERT_NE(project, nullptr);
  // The new project has taken over A and B, but they wait apart from its own list until the
  // closure asks for them.
  EXPECT_EQ(project->PreviousUnitCount(), 2);
  // One call more than before, for the project file alone; units are not read while opening.
  EXPECT_EQ(parser.Calls, 4);
  project->ComputeClosure(project.get());
  // The closure leaves no waiting units behind, whether it reused them or read them again.
  EXPECT_EQ(project->PreviousUnitCount(), 0);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(project->FindUnit("a"), unitA);
  // B changed and C is new, which takes the count from 4 to 6. A is the same object as before and
  // costs no call.
  EXPECT_EQ(parser.Calls, 6);
  EXPECT_EQ(Logged(), "");
}

TEST_F(ProjectTest, AChangedUnitIsReadAgainDuringTheClosure) {
  folder.Write("P.dpr", "program P;\nuses A, B;\nbegin\nend.");
  const fs::path a = folder.Write("A.pas", UnitText("A"));
  folder.Write("B.pas", UnitText("B"));
  std::unique_ptr<TDelphiProject> project = Open("P.dpr");
  ASSERT_NE(project, nullptr);
  // A now fails to parse: it leaves the list and the walk goes on with B.
  fs::remove(a);
  // The closure can run again on an open project and checks its files anew, so the missing A drops
  // out while B stays.
  project->ComputeClosure(project.get());
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Logged(), Entry("error", "file not found: " + PathOf("A.pas")));
  // The argument must be the project itself; another one is refused with an exception, whose text
  // is compared here.
  EXPECT_EQ(MessageOf([&] {
              TDelphiProgram other("X");
              project->ComputeClosure(&other);
            }),
            "Internal Error: TDelphiProgram: ComputeClosure: self <> inProject!");
}

// A package names its units under "contains", and the closure follows that clause as it follows
// the uses clause of a program.
TEST_F(ProjectTest, ThePackageContainsClauseGivesItsUnits) {
  folder.Write("Pack.dpk", "package Pack;\n\ncontains\n  A in 'A.pas';\n\nend.");
  folder.Write("A.pas", UnitText("A"));
  std::unique_ptr<TDelphiProject> project = Open("Pack.dpk");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"A"}));
  // Without a requires clause in the file, the package writes none: it is written as it was read.
  project->Save();
  EXPECT_EQ(OnDisk(PathOf("Pack.dpk")), "package Pack;\n\ncontains\n  A in 'A.pas';\n\nend.");
}

TEST_F(ProjectTest, EditingTheProjectUsesClause) {
  folder.Write("P.dpr", "program P;\r\n\r\nuses\r\n  A in 'A.pas';\r\n\r\nbegin\r\nend.\r\n");
  folder.Write("A.pas", UnitText("A"));
  std::unique_ptr<TDelphiProject> project = Open("P.dpr");
  ASSERT_NE(project, nullptr);
  auto fresh = std::make_unique<TDelphiUnit>("New");
  fresh->SetFileName(PathOf("sub/New.pas"));
  TDelphiUnit* added = fresh.get();
  project->AddUnit(std::move(fresh));
  // Adding to the unit list changes nothing in the project's text; only an edit of the uses clause
  // marks it modified.
  EXPECT_FALSE(project->IsModified());
  project->AddUnitToUses(added);
  // The second call adds nothing: New stands once in the file written below.
  project->AddUnitToUses(added);
  EXPECT_TRUE(project->IsModified());
  project->Save();
  EXPECT_FALSE(project->IsModified());
  EXPECT_EQ(OnDisk(PathOf("P.dpr")),
            "program P;\r\n\r\nuses\r\n  A in 'A.pas',\r\n   New in 'sub\\New.pas';\r\n\r\nbegin\r\nend.\r\n");
  // The first entry goes together with its comma, and New moves up into its place, taking the
  // two-space indent that A had.
  project->RemoveUnitFromUses(project->FindUnit("A"));
  EXPECT_TRUE(project->IsModified());
  project->Save();
  EXPECT_EQ(OnDisk(PathOf("P.dpr")), "program P;\r\n\r\nuses\r\n  New in 'sub\\New.pas';\r\n\r\nbegin\r\nend.\r\n");
  // RemoveUnit gives the ownership back, and the temporary pointer destroys the unit at the end of
  // this statement, so "added" must not be used afterwards.
  EXPECT_EQ(project->RemoveUnit(added).get(), added);
  // The unit left is A: removing its uses entry did not take it out of the list.
  EXPECT_EQ(project->UnitCount(), 1);
  // Only units enter the list.
  auto program = std::make_unique<TDelphiProgram>("X");
  program->SetFileName(PathOf("X.dpr"));
  project->AddUnit(std::move(program));
  project->AddUnit(nullptr);
  EXPECT_EQ(project->UnitCount(), 1);
  // There is one warning, for the program; the null unit was ignored without a message.
  EXPECT_EQ(Logged(), Entry("warning", "not a unit: \r" + PathOf("X.dpr")));
}

// A new project gets new units through its uses clause; read again, it finds them.
TEST_F(ProjectTest, NewUnitsOfANewProjectAreFoundWhenItIsReadAgain) {
  std::unique_ptr<TDelphiProject> project = Open("proj/New.dpr");
  ASSERT_NE(project, nullptr);
  // Drops the message about creating the project file, so the check at the end can expect an empty
  // log.
  display.lines.clear();
  auto inside = std::make_unique<TDelphiUnit>("Inner");
  inside->SetFileName(PathOf("proj/sub/Inner.pas"));
  auto outside = std::make_unique<TDelphiUnit>("Outer");
  outside->SetFileName(PathOf("lib/Outer.pas"));
  // The list holds addresses because a unique_ptr cannot be copied into it. Each unit is saved
  // first, so that its file exists when the project is read again.
  for (std::unique_ptr<TDelphiUnit>* unit : {&inside, &outside}) {
    (*unit)->Save();
    // This has to come before the move in the next line, which leaves the pointer empty.
    project->AddUnitToUses(unit->get());
    project->AddUnit(std::move(*unit));
  }
  project->Save();
  EXPECT_EQ(OnDisk(PathOf("proj/New.dpr")),
            "program New;\r\n\r\nuses\r\n   Inner in 'sub\\Inner.pas',\r\n   Outer in '..\\lib\\Outer.pas';\r\n\r\n"
            "begin\r\nend.");
  // The closure run by Open finds both units again from the relative names just written.
  project = Open("proj/New.dpr", std::move(project));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(UnitNames(*project), (std::vector<std::string>{"Inner", "Outer"}));
  // Outer lies beside the project's folder, so the root moves up to the parent of both.
  EXPECT_EQ(project->GetRootFolder(), folder.Path().string() + "/");
  EXPECT_EQ(project->GetUnitFolder(project->FindUnit("Inner")), "proj\\sub\\");
  EXPECT_EQ(Logged(), "");
}

// None of the folders has to exist, since the names are worked out as text. For example,
// "..\\lib\\.\\Foo.pas" in "/p/q/" goes up to "/p/", enters "lib" and drops the single dot. A
// folder without a last separator gets one, and a full name ignores the folder.
TEST(ProjectPathsTest, ExpandingAndRelatingFileNames) {
  struct Case {
    const char* name;
    const char* folder;
    const char* expanded;
  } const cases[] = {
      {"Foo.pas", "/p/", "/p/Foo.pas"},
      {"sub\\Foo.pas", "/p/", "/p/sub/Foo.pas"},
      {"..\\lib\\.\\Foo.pas", "/p/q/", "/p/lib/Foo.pas"},
      {"/abs/Foo.pas", "/p/", "/abs/Foo.pas"},
      {"Foo.pas", "\\p\\x", "/p/x/Foo.pas"},
      {"Foo.pas", "/missing/folder/", "/missing/folder/Foo.pas"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandFileNameIn(c.name, c.folder), c.expanded) << c.name << " in " << c.folder;
  }
  // An empty folder stands for the current directory.
  EXPECT_EQ(ExpandFileNameIn("Foo.pas", ""), (fs::current_path() / "Foo.pas").string());
  EXPECT_EQ(RelativeFileName("/p/sub/Foo.pas", "/p/"), "sub\\Foo.pas");
  // From "/p/" the way leads one level up and then into "q". Relative names use backslashes, the
  // form that uses clauses hold.
  EXPECT_EQ(RelativeFileName("/q/Foo.pas", "/p/"), "..\\q\\Foo.pas");
  // Without a base folder the name comes back unchanged, slashes included.
  EXPECT_EQ(RelativeFileName("/q/Foo.pas", ""), "/q/Foo.pas");
}

TEST(IniFileTest, ValuesBySectionAndKeyWithoutCase) {
  // The text starts with a UTF-8 byte order mark, which must be skipped for the first section to
  // be recognised. It also mixes line ends, puts spaces inside the brackets and around "=", and
  // repeats a key in two spellings.
  const plat::TIniFile ini = plat::TIniFile::FromText(
      "\xEF\xBB\xBF[Compiler]\r\nSearchPath=wrong\r\n; a comment\r\n[ Directories ]\nsearchpath = a; b ;c\r\nEmpty=\r\n"
      "SearchPath=second\n[Other]\nKey=1");
  // The first of the two equal keys wins, and the value loses its outer spaces but keeps those
  // around the semicolons.
  EXPECT_EQ(ini.ReadString("directories", "SEARCHPATH", "none"), "a; b ;c");
  // A key that is present without a value gives an empty string; the default is for missing keys.
  EXPECT_EQ(ini.ReadString("Directories", "Empty", "none"), "");
  EXPECT_EQ(ini.ReadString("Directories", "Missing", "none"), "none");
  EXPECT_EQ(ini.ReadString("Compiler", "SearchPath", "none"), "wrong");
  // A file that does not exist reads like an empty one, so a project without an options file needs
  // no special case.
  EXPECT_EQ(plat::TIniFile("/no/such/file.dof").ReadString("Directories", "SearchPath", "x"), "x");
}

}  // namespace
}  // namespace tw::test
