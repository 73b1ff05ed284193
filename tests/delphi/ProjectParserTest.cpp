// Units and projects read by the parser itself: the closure of a project, edits of parsed units and
// byte-for-byte round trips.
#include <gtest/gtest.h>

#include "delphi/DeclSection.h"
#include "delphi/Program.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "delphi/ValueBinding.h"
#include "parser/DelphiParser.h"
#include "tests/delphi/UnitTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiVisibility;

class ProjectParserTest : public TUnitTest {
 protected:
  // The tables are loaded after the source-file stack is set up, and TearDown releases both in the
  // opposite order before the base class ends.
  void SetUp() override {
    TCoreLibraryTest::SetUp();
    TDelphiSourceFile::Initialize();
    parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  }
  void TearDown() override {
    parser::TDelphiParser::FreeTables();
    TDelphiSourceFile::Finalize();
    TCoreLibraryTest::TearDown();
  }
  static TDelphiFileParser Parser() { return &parser::TDelphiParser::ParseFile; }
};

// C is reached twice, from the implementation of A and the interface of B, and B only through A.
// The project itself names just A and Forms.
TEST_F(ProjectParserTest, ClosureOfParsedFiles) {
  // The files differ in their line ends: A and the project use CR LF, B and C a plain LF, and C
  // has no line end after its last "end.". The comparison after saving would show any of these
  // being made uniform.
  const std::string unitA =
      "unit A;\r\n\r\n{ Shapes }\r\ninterface\r\n\r\nuses\r\n  Classes, B in 'sub\\B.pas';\r\n\r\ntype\r\n"
      "  TShape = class(TObject)\r\n  private\r\n    FName: string;\r\n  public\r\n    procedure Draw; virtual;\r\n"
      "  end;\r\n\r\nvar\r\n  Count: Integer;\r\n\r\nimplementation\r\n\r\nuses C;\r\n\r\nprocedure TShape.Draw;\r\n"
      "begin\r\n  Inc(Count);\r\nend;\r\n\r\ninitialization\r\n  Count := 0;\r\nend.\r\n";
  const std::string unitB = "unit B;\ninterface\nuses C;\nimplementation\nend.\n";
  const std::string unitC = "unit C;\ninterface\nconst Max = 3 * 4;\nimplementation\nend.";
  const std::string project = "program P;\r\n\r\nuses\r\n  Forms,\r\n  A in 'A.pas' {Form1};\r\n\r\n{$R *.res}\r\n\r\n"
                              "begin\r\n  Application.Run;\r\nend.\r\n";
  folder.Write("proj/P.dpr", project);
  // C.pas lies outside the project folder and no uses clause gives a file name for it, so this
  // search path is what leads to it.
  folder.Write("proj/P.dof", "[Directories]\r\nSearchPath=" + PathOf("lib") + "\r\n");
  folder.Write("proj/A.pas", unitA);
  folder.Write("proj/sub/B.pas", unitB);
  folder.Write("lib/C.pas", unitC);
  std::unique_ptr<TDelphiProject> opened = TDelphiProject::OpenProject(nullptr, PathOf("proj/P.dpr"), Parser());
  ASSERT_NE(opened, nullptr) << Logged();
  EXPECT_NE(dynamic_cast<TDelphiProgram*>(opened.get()), nullptr);
  // The project passes itself, since ComputeClosure raises an internal error for any other
  // project.
  opened->ComputeClosure(opened.get());
  // An assertion, because the lookups below need all three units to be there.
  ASSERT_EQ(opened->UnitCount(), 3) << Logged();
  EXPECT_EQ(opened->UnitAt(1)->GetName(), "A");
  EXPECT_EQ(opened->UnitAt(2)->GetName(), "B");
  EXPECT_EQ(opened->UnitAt(3)->GetName(), "C");
  // With lib beside proj, the root is their common parent, so "proj\\" is part of the folder of B.
  EXPECT_EQ(opened->GetUnitFolder(opened->FindUnit("B")), "proj\\sub\\");
  EXPECT_EQ(opened->GetUnitFolder(opened->FindUnit("C")), "lib\\");
  // Written back unedited, every file is what was read.
  opened->Save();
  for (int32_t i = 1; i <= opened->UnitCount(); ++i) opened->UnitAt(i)->Save();
  EXPECT_EQ(OnDisk(PathOf("proj/P.dpr")), project);
  EXPECT_EQ(OnDisk(PathOf("proj/A.pas")), unitA);
  EXPECT_EQ(OnDisk(PathOf("proj/sub/B.pas")), unitB);
  EXPECT_EQ(OnDisk(PathOf("lib/C.pas")), unitC);
  // One line for each file shows that C was parsed once despite its two users. Forms and Classes
  // have no file here and leave no message.
  EXPECT_EQ(Logged(), Entry("inform", "Parsing P.dpr") + "\n" + Entry("inform", "Parsing A.pas") + "\n" +
                          Entry("inform", "Parsing B.pas") + "\n" + Entry("inform", "Parsing C.pas"));
}

// A unit in a folder whose name holds a quote is written into the project's uses clause as a Delphi
// string, so the project still parses and finds the unit when it is opened again.
TEST_F(ProjectParserTest, AUnitInAFolderWithAQuoteInItsNameIsFoundAgain) {
  folder.Write("proj/P.dpr", "program P;\r\n\r\nuses\r\n  Forms;\r\n\r\nbegin\r\nend.\r\n");
  folder.Write("proj/John's Units/J.pas", "unit J;\ninterface\nimplementation\nend.\n");
  {
    // The block destroys the first project before the file is opened again, so the second one can
    // learn about J only from the disk.
    std::unique_ptr<TDelphiProject> project = TDelphiProject::OpenProject(nullptr, PathOf("proj/P.dpr"), Parser());
    ASSERT_NE(project, nullptr) << Logged();
    // This unit is made by hand and not parsed; its name and file name are enough for the uses
    // entry.
    auto fresh = std::make_unique<TDelphiUnit>("J");
    fresh->SetFileName(PathOf("proj/John's Units/J.pas"));
    // AddUnit takes the ownership, so the plain pointer is kept for the call that follows.
    TDelphiUnit* unit = fresh.get();
    project->AddUnit(std::move(fresh));
    project->AddUnitToUses(unit);
    project->Save();
  }
  // The entry holds the path relative to the project's folder, with the quote doubled. The new
  // line is indented by three spaces, while the existing entry keeps its two.
  EXPECT_EQ(OnDisk(PathOf("proj/P.dpr")),
            "program P;\r\n\r\nuses\r\n  Forms,\r\n   J in 'John''s Units\\J.pas';\r\n\r\nbegin\r\nend.\r\n");
  std::unique_ptr<TDelphiProject> reopened = TDelphiProject::OpenProject(nullptr, PathOf("proj/P.dpr"), Parser());
  ASSERT_NE(reopened, nullptr) << Logged();
  // Opening reads only the project file; the closure is what follows the uses entry to J.pas.
  reopened->ComputeClosure(reopened.get());
  ASSERT_NE(reopened->FindUnit("J"), nullptr) << Logged();
  EXPECT_EQ(reopened->FindUnit("J")->GetFileName(), PathOf("proj/John's Units/J.pas"));
}

TEST_F(ProjectParserTest, ParsedDeclarationsMoveToTheImplementation) {
  folder.Write("U.pas",
               "unit U;\n\ninterface\n\nprocedure A;\n\nvar X, Y: Integer;\n\nimplementation\n\nprocedure A;\nbegin\nend;\n\nend.\n");
  std::unique_ptr<TDelphiCompilationUnit> parsed = parser::TDelphiParser::ParseFile(PathOf("U.pas"));
  ASSERT_NE(parsed, nullptr) << Logged();
  auto& unit = dynamic_cast<TDelphiUnit&>(*parsed);
  // The unit has to stay current through the moves and the writing below.
  TCurrentSourceFile current(unit);
  TDelphiUnitSection* interfaceSection = unit.GetInterfaceSection();
  ASSERT_EQ(interfaceSection->Count(), 2);
  // The heading, the section and X are all fetched before the first move, since taking the heading
  // out shifts the var section from position 2 to 1.
  auto* heading = dynamic_cast<TDelphiRoutineHeading*>(interfaceSection->GetItem(1));
  ASSERT_NE(heading, nullptr);
  auto& vars = dynamic_cast<TDelphiDeclSection&>(*interfaceSection->GetItem(2));
  TDelphiValueName* x = dynamic_cast<TDelphiValueBinding&>(*vars.GetItem(1)).NameAt(1);
  // The body of A is already in the implementation, so the moved heading is written there with
  // "forward" in front of it.
  unit.MoveToSection(heading, TDelphiVisibility::Private);
  // Only X leaves the shared declaration: "X, Y: Integer" becomes "Y : Integer" in the interface
  // and a var section of its own in the implementation. Moved second, it ends up above the
  // heading.
  unit.MoveToSection(x, TDelphiVisibility::Protected);
  // Each lands first in the implementation; the blank line before the heading stays behind.
  EXPECT_EQ(unit.GetSourceText(),
            "unit U;\n\ninterface\n\n\nvar\n Y : Integer;\n\nimplementation\n\nvar X: Integer;\n\nprocedure A; forward;\n\n"
            "procedure A;\nbegin\nend;\n\nend.\n");
  EXPECT_EQ(unit.ItemSection(heading), TDelphiVisibility::Private);
}

}  // namespace
}  // namespace tw::test
