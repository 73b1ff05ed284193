// Compilation units and units: fresh texts, round trips of parsed files, saving, kinds, and the edits
// of the symbol layer.
#include <gtest/gtest.h>

#include <filesystem>

#include "delphi/ClassDecl.h"
#include "delphi/DeclSection.h"
#include "delphi/Field.h"
#include "delphi/Library.h"
#include "delphi/Package.h"
#include "delphi/Program.h"
#include "delphi/RoutineBody.h"
#include "delphi/TypeDecl.h"
#include "delphi/Unit.h"
#include "tests/delphi/UnitTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiVisibility;

class UnitTest : public TUnitTest {};

// Fresh files of every kind, with their kind and default file name.
TEST_F(UnitTest, FreshFilesReadAsTheSystemWritesThem) {
  // The file is owned by the case, which makes the struct movable but not copyable; the loop below
  // therefore takes its cases by reference.
  struct Case {
    std::unique_ptr<TDelphiCompilationUnit> file;
    const char* text;
    core::TDelphiUnitKind kind;
    const char* defaultName;
  };
  // The layouts differ by class: a unit and a project start with a line break, a program and a
  // package don't. A program and a project share the kind Program and the extension "dpr".
  Case cases[] = {
      {std::make_unique<TDelphiUnit>("Foo"), "\nunit Foo;\n\ninterface\n\nimplementation\n\nend.",
       core::TDelphiUnitKind::Unit, "Foo.pas"},
      {std::make_unique<TDelphiProgram>("New"), "program New;\n\nbegin\nend.", core::TDelphiUnitKind::Program, "New.dpr"},
      {std::make_unique<TDelphiProject>("Proj"), "\nprogram Proj;\n\nbegin\nend.", core::TDelphiUnitKind::Program,
       "Proj.dpr"},
      {std::make_unique<TDelphiPackage>("Pack"), "package Pack;\n\nrequires\n   vcl40;\n\nend.",
       core::TDelphiUnitKind::Package, "Pack.dpk"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Written(*c.file), c.text);
    EXPECT_EQ(c.file->Kind(), c.kind);
    EXPECT_EQ(c.file->DefaultFileName(), c.defaultName);
  }
  // Only the static kind is checked for a library, as no fresh one is built in the table.
  EXPECT_EQ(TDelphiLibrary::ClassKind(), core::TDelphiUnitKind::Library);
  EXPECT_EQ(cases[0].file->GetHeadingText(), "unit Foo");
}

// Fresh texts saved get carriage returns and read back as the same tree text.
TEST_F(UnitTest, FreshUnitSavedReadsBack) {
  TDelphiUnit unit("Foo");
  const std::string file = PathOf("sub/Foo.pas");
  unit.SetFileName(file);
  unit.Save();
  // In memory the fresh text has bare line feeds; each becomes a carriage return and line feed on
  // disk, while the last line still ends without a break.
  EXPECT_EQ(OnDisk(file), "\r\nunit Foo;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.");
  std::unique_ptr<TDelphiCompilationUnit> read = parser.Parse(file);
  ASSERT_NE(read, nullptr);
  // Reading turns the line breaks back into line feeds, so the tree text equals that of the fresh
  // unit before it was saved.
  EXPECT_EQ(Written(*read), "\nunit Foo;\n\ninterface\n\nimplementation\n\nend.");
  EXPECT_TRUE(read->CheckKind<TDelphiUnit>());
  // An empty log shows that neither saving nor parsing reported a problem.
  EXPECT_EQ(Logged(), "");
}

// Parsed files written back without edits are byte for byte the files read, in either line break.
TEST_F(UnitTest, UneditedFilesRoundTripByteForByte) {
  // Covers the places where text could get lost: a comment before the heading, text after the
  // final "end.", directives between declarations, a program without heading, and files with and
  // without a last line break.
  const std::string sources[] = {
      "{ The unit's comment }\nunit Shapes;\n\ninterface\n\nuses\n  Classes, SysUtils;\n\ntype\n  TShape = class(TObject)\n"
      "  private\n    FName: string;\n  end;\n  TKind = (kA, kB);\n\nconst\n  Max = 10 * 2;\n  Min: Integer = 1;\n\n"
      "var\n  Count, Total: Integer; // counters\n\nprocedure Draw(S: TShape);\nfunction Area: Double; stdcall;\n\n"
      "implementation\n\nuses Math;\n\nprocedure Draw(S: TShape);\nvar I: Integer;\nbegin\n  for I := 1 to 2 do\n"
      "  begin\n  end;\nend;\n\nfunction Area: Double;\nbegin\n  Result := 0;\nend;\n\ninitialization\n  Count := 0;\n"
      "end.\n\ntext after the end\n",
      "program Demo(Input, Output);\n\nuses\n  Shapes in 'Shapes.pas' {a comment},\n  Other;\n\n{$R *.res}\n\n"
      "var X: Integer;\n\nbegin\n  X := 1;\nend.",
      "library Lib;\nuses A;\nbegin\nend.",
      "begin\nend.",
      "package Pack;\n\nrequires\n  vcl40, rtl;\n\ncontains\n  A in 'A.pas',\n  B;\n\nend.\n",
  };
  int n = 0;
  for (const std::string& source : sources) {
    // Each source is written with "\n" only and converted here, so both variants hold the same
    // tokens and differ just in their line breaks.
    for (const std::string& lineBreak : {std::string("\n"), std::string("\r\n")}) {
      SCOPED_TRACE(source.substr(0, 20) + (lineBreak.size() == 2 ? " CR LF" : " LF"));
      std::string bytes;
      for (char c : source) {
        if (c == '\n') {
          bytes += lineBreak;
        } else {
          bytes.push_back(c);
        }
      }
      // The counter gives each run a new file name, so the backup checked below can't be left from
      // an earlier round. The extension is the same for all kinds of file.
      const std::filesystem::path path = folder.Write("file" + std::to_string(++n) + ".pas", bytes);
      std::unique_ptr<TDelphiCompilationUnit> unit = parser.Parse(path.string());
      ASSERT_NE(unit, nullptr);
      // Saves although nothing was changed, so the file is written again from the tree and the
      // comparison below tests the writer.
      unit->Save();
      EXPECT_EQ(OnDisk(path), bytes);
      // Saving leaves the former content under the same name with "~" added; without edits it
      // equals the new content.
      EXPECT_EQ(OnDisk(path.string() + "~"), bytes);
    }
  }
  EXPECT_EQ(Logged(), "");
}

TEST_F(UnitTest, ParsedPartsOfTheFileKinds) {
  std::unique_ptr<TDelphiCompilationUnit> program = ParseText("program Demo(Input, Output);\nuses A;\nvar X: Integer;\nbegin\nend.");
  auto* demo = dynamic_cast<TDelphiProgram*>(program.get());
  ASSERT_NE(demo, nullptr);
  {
    // The file has to be current while texts are read from its tokens. The block ends this before
    // the second text is parsed and made current.
    TCurrentSourceFile current(*program);
    EXPECT_EQ(demo->GetName(), "Demo");
    // The parameter token holds the text between the parentheses, without them.
    EXPECT_EQ(demo->GetParameterToken()->GetText(), "Input, Output");
    EXPECT_EQ(demo->GetSection()->GetUsesClause()->GetUnit(1)->GetName(), "A");
    EXPECT_EQ(demo->GetSection()->Count(), 1);
    // The declarations of a program stand in no section with a keyword of its own, so there is no
    // header.
    EXPECT_EQ(demo->GetSection()->GetHeader(), nullptr);
    // The block ends with "end"; the final dot isn't part of it.
    EXPECT_EQ(demo->GetBlockToken()->GetText(), "begin\nend");
  }
  std::unique_ptr<TDelphiCompilationUnit> unit = ParseText("unit U;\ninterface\nimplementation\ninitialization\n  X := 1;\nend.");
  TCurrentSourceFile current(*unit);
  // With the leading whitespace included, the block of a unit starts at the line break before
  // "initialization".
  EXPECT_EQ(unit->GetBlockToken()->GetSourceText(), "\ninitialization\n  X := 1;\nend");
  auto* u = dynamic_cast<TDelphiUnit*>(unit.get());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->GetInterfaceSection()->GetOwner(), u);
  EXPECT_EQ(u->GetImplementationSection()->GetOwner(), u);
  // The sections and the block form a chain in the order of the text: interface, implementation,
  // block.
  EXPECT_EQ(u->GetInterfaceSection()->FollowingItem(), u->GetImplementationSection());
  EXPECT_EQ(u->GetImplementationSection()->FollowingItem(), u->GetBlockToken());
}

// The file's leading comment is its documentation; nothing behind it is taken.
TEST_F(UnitTest, DocumentationIsTheLeadingCommentOnly) {
  std::unique_ptr<TDelphiCompilationUnit> unit = ParseText("{ Shapes to draw }\nunit Shapes; { not this }\ninterface\nimplementation\nend.");
  TCurrentSourceFile current(*unit);
  EXPECT_EQ(unit->GetDocumentationText(), "Shapes to draw");
  std::unique_ptr<TDelphiCompilationUnit> bare = ParseText("unit Shapes; { not this }\ninterface\nimplementation\nend.");
  // Made current on top of the first file. The two objects are destroyed in reverse order, so the
  // first file is current again before it is released.
  TCurrentSourceFile currentBare(*bare);
  EXPECT_EQ(bare->GetDocumentationText(), "");
}

// After the parse every definition holds its documentation, found while the file was current.
TEST_F(UnitTest, ParsingBindsCommentsToDeclarations) {
  std::unique_ptr<TDelphiCompilationUnit> unit =
      ParseText("unit U;\ninterface\nvar\n  { the counter }\n  Count: Integer;\n  Other: Byte;\nimplementation\nend.");
  auto& section = dynamic_cast<TDelphiDeclSection&>(*unit->GetSection()->GetItem(1));
  auto& count = dynamic_cast<TDelphiValueBinding&>(*section.GetItem(1));
  auto& other = dynamic_cast<TDelphiValueBinding&>(*section.GetItem(2));
  // The field exists even where no comment was found: Other has one too, and its text is empty. A
  // null field would mean that the parse never looked for a comment.
  ASSERT_NE(count.GetDocumentationField(), nullptr);
  ASSERT_NE(other.GetDocumentationField(), nullptr);
  ASSERT_NE(unit->GetDocumentationField(), nullptr);
  // Needed from here on because texts are read; the checks above only look at pointers.
  TCurrentSourceFile current(*unit);
  EXPECT_EQ(count.NameAt(1)->GetDocumentationText(), "the counter");
  EXPECT_EQ(other.NameAt(1)->GetDocumentationText(), "");
  // Binding a comment to a declaration must not take it out of the source text, or saving would
  // lose it.
  EXPECT_EQ(unit->GetSourceText(), "unit U;\ninterface\nvar\n  { the counter }\n  Count: Integer;\n  Other: Byte;\nimplementation\nend.");
}

TEST_F(UnitTest, SaveFailureIsLoggedAndTheFileKept) {
  // A plain file stands where the path needs a folder, so "blocker/Foo.pas" can't be created.
  const std::filesystem::path blocker = folder.Write("blocker", "x");
  TDelphiUnit unit("Foo");
  unit.SetFileName((blocker / "Foo.pas").string());
  // The failure ends in the log and not in an exception, so the test goes on to read it.
  unit.Save();
  const std::string logged = Logged();
  // The prefix is 16 characters long: 8 for the time, a blank, "error:" and another blank. Only
  // the start and the end of the entry are compared, since the text between them depends on the
  // system's message.
  EXPECT_EQ(logged.substr(0, 16), "09:05:07 error: ") << logged;
  // Further lines of an entry are indented by the same 16 characters, so they line up behind the
  // prefix.
  const std::string tail = "\n" + std::string(16, ' ') + "while saving " + (blocker / "Foo.pas").string();
  // Guards the substr below: with a shorter log the subtraction would wrap around to a huge
  // position.
  ASSERT_GE(logged.size(), tail.size());
  EXPECT_EQ(logged.substr(logged.size() - tail.size()), tail) << logged;
  EXPECT_EQ(OnDisk(blocker), "x");
}

TEST_F(UnitTest, CheckKindWarnsWithTheExpectedKind) {
  TDelphiProgram program("P");
  program.SetFileName("/x/P.dpr");
  EXPECT_FALSE(program.CheckKind<TDelphiUnit>());
  // A program passes as a project because both classes have the kind Program: the check compares
  // kinds and not classes.
  EXPECT_TRUE(program.CheckKind<TDelphiProject>());
  TDelphiUnit unit("U");
  unit.SetFileName("/x/U.pas");
  EXPECT_FALSE(unit.CheckKind<TDelphiPackage>());
  // Two failed checks give two entries, in the order of the calls; the check that passes adds
  // none. Each entry names the kind asked for, not the kind the file has.
  EXPECT_EQ(Logged(), Entry("warning", "not a unit: \r/x/P.dpr") + "\n" + Entry("warning", "not a package: \r/x/U.pas"));
}

TEST_F(UnitTest, ClosureOutsideAProjectIsAnInternalError) {
  TDelphiUnit unit("U");
  TDelphiUnit other("V");
  // Another unit and a null pointer are refused with the same message, so a caller can't tell them
  // apart.
  EXPECT_EQ(MessageOf([&] { unit.ComputeClosure(&other); }),
            "Internal Error: TDelphiUnit: ComputeClosure: inProject is not a TDelphiProject");
  EXPECT_EQ(MessageOf([&] { unit.ComputeClosure(nullptr); }),
            "Internal Error: TDelphiUnit: ComputeClosure: inProject is not a TDelphiProject");
}

// ---- the edits

// The text between the section keyword and the line break before the next keyword.
std::string InterfacePart(const std::string& text) {
  // 9 is the length of "interface". In a fresh unit only two line breaks follow before
  // "implementation"; the loop steps back over both and the result is empty. Line breaks at the
  // front are kept, since the tests check them.
  const std::size_t from = text.find("interface") + 9;
  std::size_t to = text.find("implementation");
  while (to > from && text[to - 1] == '\n') --to;
  return text.substr(from, to - from);
}

std::string ImplementationPart(const std::string& text) {
  // 14 is the length of "implementation". The end is searched from the back, so the last "end." in
  // the text bounds the part; routine and class bodies end in "end;" and don't match.
  const std::size_t from = text.find("implementation") + 14;
  std::size_t to = text.rfind("end.");
  while (to > from && text[to - 1] == '\n') --to;
  return text.substr(from, to - from);
}

TEST_F(UnitTest, NewVariablesTypesAndTheirLayout) {
  TDelphiUnit unit("Foo");
  TDelphiValueName* x = unit.AddVariable("X", "Integer", TDelphiVisibility::Public, "");
  // The blank line before the new section belongs to the part, and the declaration stands on the
  // line of its keyword.
  EXPECT_EQ(InterfacePart(Written(unit)), "\n\nvar X : Integer;");
  EXPECT_EQ(x->GetName(), "X");
  EXPECT_EQ(unit.ItemSection(x), TDelphiVisibility::Public);
  unit.AddVariable("Y", "string", TDelphiVisibility::Published, "'a'");
  unit.AddTypeDecl(TDelphiTypeDecl::Create("TCount", TDelphiTypeId::Create(TDelphiQualifiedName::CreateFromText("Integer"))),
                   TDelphiVisibility::Public);
  unit.AddVariable("Z", "Byte", TDelphiVisibility::Public, "");
  // Two variables in a row are separated by a line break only, while a change between var and type
  // adds a blank line. Z comes last although other variables stand further up: new items are
  // appended, not sorted in with their kind.
  EXPECT_EQ(InterfacePart(Written(unit)),
            "\n\nvar X : Integer;\nvar Y : string = 'a';\n\ntype TCount = Integer;\n\nvar Z : Byte;");
  TDelphiValueName* hidden = unit.AddVariable("H", "Integer", TDelphiVisibility::Protected, "");
  EXPECT_EQ(ImplementationPart(Written(unit)), "\n\nvar H : Integer;");
  // A unit has just two places, so a protected variable goes to the implementation and reads back
  // as private.
  EXPECT_EQ(unit.ItemSection(hidden), TDelphiVisibility::Private);
  // The last 6 characters are two line breaks and "end.", so the blank line before the end
  // survives the insertion.
  EXPECT_EQ(Written(unit).substr(Written(unit).size() - 6), "\n\nend.");
}

TEST_F(UnitTest, NewRoutinesGoToTheSectionOfTheirVisibility) {
  TDelphiUnit unit("Foo");
  TDelphiDefinition* a = unit.AddRoutine(core::TDelphiRoutineKind::Procedure, "A", "", TDelphiVisibility::Public);
  unit.AddRoutine(core::TDelphiRoutineKind::Procedure, "B", "", TDelphiVisibility::Published);
  unit.AddVariable("X", "Integer", TDelphiVisibility::Public, "");
  // Public and published both lead to the interface. Routines follow each other without a blank
  // line, and the variable after them gets one.
  EXPECT_EQ(InterfacePart(Written(unit)), "\n\nprocedure A;\nprocedure B;\n\nvar X : Integer;");
  // In the interface a routine is only a heading. The private one below has to be a full body,
  // because no other declaration of it exists.
  EXPECT_NE(dynamic_cast<TDelphiRoutineHeading*>(a), nullptr);
  EXPECT_EQ(dynamic_cast<TDelphiRoutineBody*>(a), nullptr);
  TDelphiDefinition* hidden = unit.AddRoutine(core::TDelphiRoutineKind::Function, "C", "Integer", TDelphiVisibility::Private);
  EXPECT_NE(dynamic_cast<TDelphiRoutineBody*>(hidden), nullptr);
  // The class name is put before the routine's name with a dot. The class itself need not exist in
  // the unit.
  unit.AddRoutineBody(core::TDelphiRoutineKind::Procedure, "TFoo", "Bar", "");
  EXPECT_EQ(ImplementationPart(Written(unit)),
            "\n\nfunction C : Integer;\nbegin\nend;\n\nprocedure TFoo.Bar;\nbegin\nend;");
}

TEST_F(UnitTest, NewClassesStandOnTheKeywordLine) {
  TDelphiUnit unit("Foo");
  TDelphiClassDecl* foo = unit.AddClass("TFoo", TDelphiVisibility::Public);
  // A new class starts with an empty public part, so members have a place to go from the start.
  EXPECT_EQ(InterfacePart(Written(unit)), "\n\ntype TFoo = class\npublic\nend;");
  EXPECT_EQ(foo->GetName(), "TFoo");
  unit.AddClass("TBar", TDelphiVisibility::Private);
  EXPECT_EQ(ImplementationPart(Written(unit)), "\n\ntype TBar = class\npublic\nend;");
  // Checked after the second class was added, which must not change the place of the first.
  EXPECT_EQ(unit.ItemSection(foo), TDelphiVisibility::Public);
}

TEST_F(UnitTest, RoutinesMovedBetweenTheSections) {
  TDelphiUnit unit("Foo");
  TDelphiDefinition* a = unit.AddRoutine(core::TDelphiRoutineKind::Procedure, "A", "", TDelphiVisibility::Public);
  // X is there before the move, so the test can show that the moved heading goes in front of it
  // and not to the end.
  unit.AddVariable("X", "Integer", TDelphiVisibility::Private, "");
  // A declaration in the implementation is forward, and comes before all other declarations.
  unit.MoveToSection(a, TDelphiVisibility::Private);
  EXPECT_EQ(InterfacePart(Written(unit)), "");
  EXPECT_EQ(ImplementationPart(Written(unit)), "\n\nprocedure A; forward;\n\nvar X : Integer;");
  // Back in the interface it is a plain declaration again; the line break left behind at its first
  // place stays there, as moves leave the blank lines before an item.
  unit.MoveToSection(a, TDelphiVisibility::Public);
  EXPECT_EQ(InterfacePart(Written(unit)), "\n\n\nprocedure A;");

  // A forward body loses its "forward"; a full body stays, and a copy of its heading goes to the
  // interface.
  TDelphiRoutineBody* forward = unit.AddRoutineBody(core::TDelphiRoutineKind::Procedure, "", "F", "");
  // Replaces the begin and end of the new body by "forward;", which turns it into a mere
  // announcement of F.
  forward->SetBodyToken(std::make_unique<TDelphiSourceToken>(" ", "forward;"));
  unit.MoveToSection(forward, TDelphiVisibility::Public);
  TDelphiRoutineBody* full = unit.AddRoutineBody(core::TDelphiRoutineKind::Procedure, "", "B", "");
  unit.MoveToSection(full, TDelphiVisibility::Published);
  // F was moved as a whole, while B appears as a copy of its heading. Both stand behind A in the
  // order of the calls.
  EXPECT_EQ(InterfacePart(Written(unit)), "\n\n\nprocedure A;\n\nprocedure F;\n\nprocedure B;");
  // F is gone from the implementation, and B keeps its begin and end here, as a body can't stand
  // in the interface.
  EXPECT_EQ(ImplementationPart(Written(unit)), "\n\n\nvar X : Integer;\n\n\nprocedure B;\nbegin\nend;");
  // The node passed to MoveToSection is still the body in the implementation, so its section stays
  // private although the routine is now declared in the interface.
  EXPECT_EQ(unit.ItemSection(full), TDelphiVisibility::Private);
}

TEST_F(UnitTest, ItemOutsideTheUnitFailsTheItemCheck) {
  TDelphiUnit unit("Foo");
  TDelphiUnit other("Bar");
  TDelphiValueName* name = other.AddVariable("X", "Integer", TDelphiVisibility::Public, "");
  // The name belongs to a section of the other unit, so neither section of this one contains it.
  // The message ends with the item's name, which helps to find the wrong call.
  EXPECT_EQ(MessageOf([&] { unit.ItemSection(name); }), "Internal Error: TDelphiUnit: item not in unit section: X");
}

// Edits on parsed units. The parsed file stays current for the rest of the test, so texts can be
// read at any point between the edits.
class UnitEditTest : public UnitTest {
 protected:
  TDelphiUnit& Parse(const std::string& interfacePart, const std::string& implementationPart = "") {
    // The guard has to go before the file it refers to is replaced. A second call in the same test
    // also makes all references from the first one invalid.
    current.reset();
    // Each part follows its keyword directly, so it has to start with its own line break or blank.
    parsed = ParseText("unit U;\ninterface" + interfacePart + "\nimplementation" + implementationPart + "\nend.");
    current = std::make_unique<TCurrentSourceFile>(*parsed);
    return dynamic_cast<TDelphiUnit&>(*parsed);
  }
  void TearDown() override {
    // Released in this order, guard before file, and both before the base class takes down what
    // they were built with.
    current.reset();
    parsed.reset();
    UnitTest::TearDown();
  }
  // Sections count from 1, as items do. The item has to be a declaration section, or the cast to a
  // reference throws.
  TDelphiDeclSection& Section(TDelphiUnitSection* section, int32_t n) {
    return dynamic_cast<TDelphiDeclSection&>(*section->GetItem(n));
  }
  std::string Text() { return parsed->GetSourceText(); }

  std::unique_ptr<TDelphiCompilationUnit> parsed;
  std::unique_ptr<TCurrentSourceFile> current;
};

TEST_F(UnitEditTest, MovingOneNameOfADeclarationToTheImplementation) {
  TDelphiUnit& unit = Parse("\nvar X, Y: Integer;", "\nvar Z: Byte;");
  auto& binding = dynamic_cast<TDelphiValueBinding&>(*Section(unit.GetInterfaceSection(), 1).GetItem(1));
  // The pointer stays valid through all three moves below: the name is moved and never made anew.
  TDelphiValueName* x = binding.NameAt(1);
  unit.MoveToSection(x, TDelphiVisibility::Private);
  EXPECT_EQ(unit.ItemSection(x), TDelphiVisibility::Private);
  // X keeps its declaration, in a var section of its own, first in the implementation; Y is declared
  // alone where both stood.
  EXPECT_EQ(Text(), "unit U;\ninterface\nvar\n Y : Integer;\nimplementation\n\nvar X: Integer;\nvar Z: Byte;\nend.");
  // Already there: nothing happens.
  unit.MoveToSection(x, TDelphiVisibility::Protected);
  EXPECT_EQ(ImplementationPart(Text()), "\n\nvar X: Integer;\nvar Z: Byte;");
  // Back to the interface, alone in its section: the section moves; the blank line before it stays.
  unit.MoveToSection(x, TDelphiVisibility::Public);
  EXPECT_EQ(Text(), "unit U;\ninterface\nvar\n Y : Integer;\nvar X: Integer;\nimplementation\n\nvar Z: Byte;\nend.");
}

TEST_F(UnitEditTest, MovingATypeDeclarationThatSharesItsSection) {
  TDelphiUnit& unit = Parse("\ntype\n  TA = Integer;\n  TB = Byte;");
  // The second of two declarations, so the first one has to keep the keyword of the section.
  TDelphiDefinition* tb = Section(unit.GetInterfaceSection(), 1).GetItem(2);
  unit.MoveToSection(tb, TDelphiVisibility::Private);
  // TB gets a type section of its own in the implementation, behind a blank line, and brings its
  // line break and indentation along. TA stays as it was written.
  EXPECT_EQ(Text(), "unit U;\ninterface\ntype\n  TA = Integer;\nimplementation\n\ntype\n  TB = Byte;\nend.");
  EXPECT_EQ(unit.ItemSection(tb), TDelphiVisibility::Private);
}

TEST_F(UnitEditTest, ReplacingATypeDeclarationWrapsTheOldOne) {
  {
    // Here the section holds a second declaration, so only TA is wrapped; the keyword has to stay
    // outside the directives for the new TA and for TB.
    TDelphiUnit& unit = Parse("\ntype\n  TA = Integer;\n  TB = Byte;");
    TDelphiDefinition* ta = Section(unit.GetInterfaceSection(), 1).GetItem(1);
    unit.ReplaceTypeDecl(ta, TDelphiTypeDecl::Create("TA", TDelphiTypeId::Create(TDelphiQualifiedName::CreateFromText("Word"))));
    EXPECT_EQ(InterfacePart(Text()),
              "\ntype\n{$IFDEF DELETED}\n  TA = Integer;\n{$ENDIF}\n  TA = Word;\n  TB = Byte;");
  }
  {
    // Here TA is the only item. The keyword is wrapped with it, as an empty type section would be
    // left otherwise, and the new declaration gets a section with its own keyword in the same
    // place, before V.
    TDelphiUnit& unit = Parse("\ntype\n  TA = Integer;\nvar V: TA;");
    TDelphiDefinition* ta = Section(unit.GetInterfaceSection(), 1).GetItem(1);
    unit.ReplaceTypeDecl(ta, TDelphiTypeDecl::Create("TA", TDelphiTypeId::Create(TDelphiQualifiedName::CreateFromText("Word"))));
    EXPECT_EQ(InterfacePart(Text()), "\n{$IFDEF DELETED}\ntype\n  TA = Integer;\n{$ENDIF}\n\ntype TA = Word;\nvar V: TA;");
  }
}

}  // namespace
}  // namespace tw::test
