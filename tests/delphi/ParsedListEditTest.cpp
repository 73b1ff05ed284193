// Edits of separated lists in parsed units (names of a declaration, parameters, property index
// parameters), through the real parser: an item whose text ends in a "//" comment is never followed
// by code on the comment's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "delphi/ParameterList.h"
#include "delphi/Property.h"
#include "delphi/RoutineHeading.h"
#include "delphi/ValueName.h"
#include "tests/delphi/ParsedEditFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// The test body is a class derived from this one, and C++ denies it protected access through a
// ParsedListEditTest reference. The lambdas take such a reference, so they compile because the
// using declarations are public here.
class ParsedListEditTest : public TParsedEditTest {
 public:
  // For the edits of the table of cases.
  using TParsedEditTest::Named;
  using TParsedEditTest::Nth;
};

// The part follows the keyword's line break directly, so each case begins with its own "\n" to get
// a blank line. Input and expected text share this frame, so a change outside the list fails the
// comparison too.
std::string UnitWith(const std::string& interfacePart) {
  return "unit U;\n\ninterface\n" + interfacePart + "\nimplementation\n\nend.\n";
}

// In the expected texts the separator moves to the code side of the comment or disappears. In the
// first case A gets a type of its own: its comma goes, "// first" stays, and ": TTwType;" starts a
// new line because on the comment's line it would be part of the comment. B is left as a separate
// declaration. Added parameters, and a closing bracket after a deletion, line up with the first
// parameter: 12 spaces for "procedure P(".
TEST_F(ParsedListEditTest, CodeAfterALineCommentStartsANewLine) {
  struct Case {
    const char* name;
    const char* text;
    std::function<void(ParsedListEditTest&)> edit;
    const char* expected;
  } const cases[] = {
      {"type of the first of two names",
       "\nvar\n  A, // first\n  B: Integer; // second\n",
       [](ParsedListEditTest& t) { t.Named<TDelphiValueName>("A").SetTypeText("TTwType"); },
       "\nvar\n  A // first\n  : TTwType;\n  B : Integer; // second\n"},
      {"type of the second of two names",
       "\nvar\n  A, // first\n  B // second\n  : Integer;\n",
       [](ParsedListEditTest& t) { t.Named<TDelphiValueName>("B").SetTypeText("TTwType"); },
       "\nvar\n  A // first\n  : Integer;\n  B : TTwType; // second\n"},
      {"parameter added after a last one with a comment",
       "\nprocedure P(A: Integer // the a\n  );\n",
       [](ParsedListEditTest& t) { t.Nth<TDelphiRoutineHeading>().GetParameters().AddParameter("", "C", "Integer", ""); },
       "\nprocedure P(A: Integer; // the a\n            C : Integer\n  );\n"},
      {"last parameter deleted after one with a comment",
       "\nprocedure P(A: Integer; // the a\n  B: Integer);\n",
       [](ParsedListEditTest& t) { t.Nth<TDelphiRoutineHeading>().GetParameters().DeleteParameter(2); },
       "\nprocedure P(A: Integer // the a\n            );\n"},
      {"index parameter added after a last one with a comment",
       "\ntype\n  T = class\n    property Items[I: Integer // the index\n      ]: Integer read F;\n  end;\n",
       [](ParsedListEditTest& t) { t.Named<TDelphiProperty>("Items").GetParameters().AddParameter("", "J", "Integer", ""); },
       "\ntype\n  T = class\n    property Items[I: Integer; // the index\n                   J : Integer\n      ]: Integer read F;\n  end;\n"},
      {"last index parameter deleted after one with a comment",
       "\ntype\n  T = class\n    property Items[I: Integer; // the index\n      J: Integer]: Integer read F;\n  end;\n",
       [](ParsedListEditTest& t) { t.Named<TDelphiProperty>("Items").GetParameters().DeleteParameter(2); },
       "\ntype\n  T = class\n    property Items[I: Integer // the index\n                   ]: Integer read F;\n  end;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row parses its own text, so no edit sees the tree left by the row before.
    Parse(UnitWith(c.text));
    c.edit(*this);
    EXPECT_EQ(WrittenAndParsed(), UnitWith(c.expected));
  }
}

}  // namespace
}  // namespace tw::test
