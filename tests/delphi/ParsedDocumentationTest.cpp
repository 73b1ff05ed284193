// Documentation comments of parsed units, through the real parser: conditional code that the
// scanner skipped is never read as a comment.
#include <gtest/gtest.h>

#include <string>

#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/ValueName.h"
#include "tests/delphi/ParsedEditFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

class ParsedDocumentationTest : public TParsedEditTest {};

std::string UnitWith(const std::string& interfacePart, const std::string& implementationPart) {
  return "unit U;\n\ninterface\n" + interfacePart + "\nimplementation\n" + implementationPart + "\nend.\n";
}

TEST_F(ParsedDocumentationTest, SkippedConditionalCodeIsNoComment) {
  struct Case {
    const char* block;  // stands before the routine
  } const cases[] = {
      {"{$IFDEF X}\nconst\n  Filter = 'Text files (*.txt)|*.txt';\n{$ENDIF}\n"},
      {"{$IFDEF X}\nconst\n  Open = '{';\n{$ENDIF}\n"},
      {"{$IFNDEF X}\n  {$IFDEF Y} S = '(*'; {$ENDIF}\n  T = '{';\n{$ELSE}\n{$ENDIF}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    const std::string body = "procedure P;\nbegin\nend;\n";
    Parse(UnitWith("", "\n" + std::string(c.block) + body));
    TDelphiRoutineBody& routine = Named<TDelphiRoutineBody>("P");
    EXPECT_EQ(routine.GetDocumentationText(), "");
    routine.SetDocumentationText("Does P.");
    EXPECT_EQ(WrittenAndParsed(), UnitWith("", "\n" + std::string(c.block) + "// Does P.\n" + body));
  }
}

// A comment after the skipped block still documents what follows it, in the interface as well.
TEST_F(ParsedDocumentationTest, ACommentAfterASkippedBlockDocumentsTheDeclaration) {
  Parse(UnitWith("\n{$IFDEF X}\nconst C = '(*';\n{$ENDIF}\n// Does P.\nprocedure P;\n\nvar\n{$IFDEF X} S: string = '{'; {$ENDIF}\n  V: Integer;\n",
                 "\nprocedure P;\nbegin\nend;\n"));
  EXPECT_EQ(Nth<TDelphiRoutineHeading>().GetDocumentationText(), "Does P.");
  EXPECT_EQ(Named<TDelphiValueName>("V").GetDocumentationText(), "");
}

}  // namespace
}  // namespace tw::test
