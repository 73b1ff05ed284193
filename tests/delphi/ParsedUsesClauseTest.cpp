// Uses clauses of parsed units and projects edited through the real parser: removing an entry takes
// its name and one separator and nothing else, and file names keep their quotes doubled.
#include <gtest/gtest.h>

#include <string>

#include "delphi/Project.h"
#include "delphi/Unit.h"
#include "tests/delphi/ParsedEditFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

class ParsedUsesClauseTest : public TParsedEditTest {
 protected:
  TDelphiUsesClause& InterfaceUses() { return *Unit().GetSection()->GetUsesClause(); }
};

// The interface part of a unit around the text of a uses clause.
std::string UnitWith(const std::string& uses) {
  return "unit U;\n\ninterface\n\n" + uses + "\n\ntype\n  T = Integer;\n\nimplementation\n\nend.\n";
}

TEST_F(ParsedUsesClauseTest, RemovingAnEntryKeepsTheTextAroundIt) {
  struct Case {
    const char* uses;
    const char* removed;
    const char* expected;
  } const cases[] = {
      // The text in front of the keyword stays when the last entry goes with the keyword.
      {"{$I Defs.inc}\nuses Classes;", "Classes", "{$I Defs.inc}"},
      {"// The units.\nuses\n  Classes; // base", "Classes", "// The units.\n // base"},
      {"uses {$IFDEF X} XUnit, {$ENDIF} A;", "A", "{$IFDEF X} XUnit, {$ENDIF}"},
      // Skipped conditional entries in front of the removed one stay.
      {"uses {$IFDEF X} XUnit, {$ENDIF} A, B;", "A", "uses {$IFDEF X} XUnit, {$ENDIF} B;"},
      {"uses A, {$IFDEF X} XUnit, {$ELSE} YUnit, {$ENDIF} B;", "B", "uses A, {$IFDEF X} XUnit, {$ELSE} YUnit {$ENDIF};"},
      {"uses A, {$IFDEF X} XUnit, {$ELSE} YUnit, {$ENDIF} B;", "YUnit",
       "uses A, {$IFDEF X} XUnit, {$ELSE} {$ENDIF} B;"},
      // The layout of the line stays.
      {"uses\n  A,B;", "A", "uses\n  B;"},
      {"uses A, B, C;", "B", "uses A, C;"},
      {"uses A, B, C;", "C", "uses A, B;"},
      {"uses\n  vcl ,rtl,\n  dbrtl;", "rtl", "uses\n  vcl,\n  dbrtl;"},
      // A comment on the previous entry's line stays there; an entry's own comment goes with it.
      {"uses\n  Classes, // base classes\n  Unit1 in 'Unit1.pas' {Form1},\n  Unit2 in 'Unit2.pas' {Form2};", "Unit1",
       "uses\n  Classes, // base classes\n  Unit2 in 'Unit2.pas' {Form2};"},
      {"uses\n  Classes, // base classes\n  Unit1 in 'Unit1.pas' {Form1},\n  Unit2 in 'Unit2.pas' {Form2};", "Unit2",
       "uses\n  Classes, // base classes\n  Unit1 in 'Unit1.pas' {Form1};"},
      {"uses\n  A, // on A\n  B;", "A", "uses\n  // on A\n  B;"},
      {"uses\n  A, // on A\n  B;", "B", "uses\n  A // on A\n;"},
      {"uses\n  {$I First.inc}\n  A,\n  B;", "A", "uses\n  {$I First.inc}\n  B;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uses) + " minus " + c.removed);
    const std::string text = UnitWith(c.uses);
    Parse(text);
    const int directives = DirectiveCount(text);
    InterfaceUses().RemoveUnit(c.removed);
    const std::string written = WrittenAndParsed();
    EXPECT_EQ(written, UnitWith(c.expected));
    EXPECT_EQ(DirectiveCount(written), directives);
  }
}

TEST_F(ParsedUsesClauseTest, AUnitAddedAfterTheLastWasRemovedMakesANewClauseAfterTheKeptText) {
  Parse(UnitWith("{$I Defs.inc}\nuses Classes;"));
  InterfaceUses().RemoveUnit("Classes");
  InterfaceUses().AddUnit("SysUtils");
  EXPECT_EQ(WrittenAndParsed(), UnitWith("{$I Defs.inc}\n\nuses\n   SysUtils;"));
}

TEST_F(ParsedUsesClauseTest, FileNamesKeepTheirQuotesDoubled) {
  Parse(UnitWith("uses A in 'John''s Units\\A.pas', B in 'Plain\\B.pas', C in 'It''s'#39's.pas';"));
  EXPECT_EQ(InterfaceUses().GetUnit(1)->GetFileName(), "John's Units\\A.pas");
  EXPECT_EQ(InterfaceUses().GetUnit(2)->GetFileName(), "Plain\\B.pas");
  EXPECT_EQ(InterfaceUses().GetUnit(3)->GetFileName(), "It's's.pas");
  InterfaceUses().AddUnitWithFile("D", "Mary's\\D.pas");
  const std::string written = WrittenAndParsed();
  EXPECT_EQ(written, UnitWith("uses A in 'John''s Units\\A.pas', B in 'Plain\\B.pas', C in 'It''s'#39's.pas',\n"
                              "   D in 'Mary''s\\D.pas';"));
  Parse(written);
  EXPECT_EQ(InterfaceUses().GetUnit(4)->GetFileName(), "Mary's\\D.pas");
}

}  // namespace
}  // namespace tw::test
