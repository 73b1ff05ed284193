// Routines moved between the interface and the implementation of a parsed unit: the unit is parsed,
// the routine moved, the unit written and parsed again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "tests/delphi/ParsedUnitFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiVisibility;

using RoutineMoveTest = TParsedUnitTest;

// The parser hands out the general type, while sections belong to a unit. The cast to a reference
// throws if the parsed text was something else.
TDelphiUnit& AsUnit(TDelphiCompilationUnit& unit) { return dynamic_cast<TDelphiUnit&>(unit); }

// A unit whose interface declares what is given and whose implementation holds what is given.
std::string Unit(std::string_view interfacePart, std::string_view implementationPart) {
  // A part that begins with a line break has an empty line above it, and one that ends with a line
  // break has an empty line below it, as the frame adds breaks of its own. The expected texts
  // count on exactly these breaks.
  return "unit Edited;\n\ninterface\n" + std::string(interfacePart) + "\nimplementation\n" +
         std::string(implementationPart) + "\nend.\n";
}

// Full bodies of P and Q, which stay where they are. A heading moved to the implementation lands
// in front of them, so it declares P before the body does.
const char* const kBodies = "\nprocedure P;\nbegin\nend;\n\nprocedure Q;\nbegin\nend;\n";

struct MoveCase {
  const char* what;
  std::string before;
  // The name to search for. In the implementation a forward P stands before the full body of the
  // same name, and the forward one has to be found.
  const char* name;
  // Private stands for the implementation, Public for the interface.
  TDelphiVisibility to;
  // The whole unit as expected. Cases in which nothing may move leave this empty and are compared
  // with `before` instead.
  std::string after;
};

TEST_F(RoutineMoveTest, AMovedRoutineTakesTheCommentsAndDirectivesOfItsLineAlong) {
  // A heading that arrives in the implementation gets "forward", and one that goes back to the
  // interface loses it. The word is put behind the heading's last semicolon and before whatever
  // follows on the line: "procedure P; {$EXTERNALSYM P}" becomes "procedure P; forward;
  // {$EXTERNALSYM P}". A conditional block opened and closed on that line goes along whole.
  const MoveCase cases[] = {
      {"a directive and a comment after the heading",
       Unit("\nprocedure P; {$EXTERNALSYM P}  // Documents P.\nprocedure Q;\n", kBodies), "P",
       TDelphiVisibility::Private,
       Unit("\nprocedure Q;\n", "\nprocedure P; forward; {$EXTERNALSYM P}  // Documents P.\n" + std::string(kBodies))},
      {"a skipped conditional directive after the heading",
       Unit("\nprocedure P; {$IFDEF X}inline;{$ENDIF}\nprocedure Q;\n", kBodies), "P", TDelphiVisibility::Private,
       Unit("\nprocedure Q;\n", "\nprocedure P; forward; {$IFDEF X}inline;{$ENDIF}\n" + std::string(kBodies))},
      {"the last heading of the interface",
       Unit("\nprocedure Q;\nprocedure P; (* the last *) {$EXTERNALSYM P}\n", kBodies), "P", TDelphiVisibility::Private,
       Unit("\nprocedure Q;\n", "\nprocedure P; forward; (* the last *) {$EXTERNALSYM P}\n" + std::string(kBodies))},
      {"a forward body to the interface",
       Unit("\nprocedure Q;\n", "\nprocedure P; forward; {$EXTERNALSYM P}  // Documents P.\n" + std::string(kBodies)), "P",
       TDelphiVisibility::Public,
       Unit("\nprocedure Q;\n\nprocedure P; {$EXTERNALSYM P}  // Documents P.\n", "\n" + std::string(kBodies))},
      // The empty line in front of the comment stays behind, as moves leave the lines before an item.
      {"a directive in front of the heading's comment",
       Unit("\nprocedure Q;\n\n{$EXTERNALSYM P}  // Documents P.\nprocedure P;\n", kBodies), "P", TDelphiVisibility::Private,
       Unit("\nprocedure Q;\n\n", "\n{$EXTERNALSYM P}  // Documents P.\nprocedure P; forward;\n" + std::string(kBodies))},
      {"a directive in front of the comment of a forward body",
       Unit("\nprocedure Q;\n", "\n{$EXTERNALSYM P}  // Documents P.\nprocedure P; forward;\n" + std::string(kBodies)), "P",
       TDelphiVisibility::Public,
       Unit("\nprocedure Q;\n\n{$EXTERNALSYM P}  // Documents P.\nprocedure P;\n", "\n" + std::string(kBodies))},
      // An opening directive on the line belongs to the lines after it: it stays.
      {"a conditional block opened on the heading's line",
       Unit("\nprocedure P; {$IFDEF X}\nprocedure R;\n{$ENDIF}\nprocedure Q;\n", kBodies), "P", TDelphiVisibility::Private,
       Unit(" {$IFDEF X}\nprocedure R;\n{$ENDIF}\nprocedure Q;\n", "\nprocedure P; forward;\n" + std::string(kBodies))},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The move runs in the callback, between the parsing of `before` and the writing of the
    // result.
    const std::string written = Edit(c.before, [&](TDelphiCompilationUnit& unit) {
      AsUnit(unit).MoveToSection(Find<TDelphiRoutineHeading>(&unit, c.name), c.to);
    });
    EXPECT_EQ(written, c.after);
  }
  // The log is read once behind the loop, so an error from any of the cases fails here.
  EXPECT_EQ(Logged("error"), std::vector<std::string>{});
}

// Moved to the implementation and back, a heading reads as it did: its directives, the comments on
// its parameters and its line, and its documentation (rewritten at each place it comes to, so its
// text stays while a block comment loses the blanks inside its braces).
TEST_F(RoutineMoveTest, AHeadingMovedToTheImplementationAndBackKeepsItsText) {
  const std::string text = Unit(
      "\nprocedure Q;\n"
      "\n"
      "{ Draws the shape. }\n"
      "function Draw(Canvas: TObject; // where\n"
      "  Scale: Integer {percent}): Boolean; stdcall; overload; {$EXTERNALSYM Draw}\n",
      "\nfunction Draw(Canvas: TObject; Scale: Integer): Boolean;\nbegin\n  Result := True;\nend;\n\n"
      "procedure Q;\nbegin\nend;\n");
  std::unique_ptr<TDelphiCompilationUnit> unit = Parse(text);
  ASSERT_NE(unit, nullptr);
  std::string there;
  {
    // The guard covers the move and the writing, and is gone before the result is parsed again
    // below.
    TCurrentSourceFile current(*unit);
    AsUnit(*unit).MoveToSection(Find<TDelphiRoutineHeading>(unit.get(), "Draw"), TDelphiVisibility::Private);
    there = unit->GetSourceText();
  }
  EXPECT_TRUE(Parses(there)) << there;
  // "forward" joins at the end of the directives, behind "overload", but stays in front of the
  // trailing {$EXTERNALSYM Draw}. The line break in the parameters, the indentation of Scale and
  // both parameter comments have to come through unchanged.
  EXPECT_NE(there.find("implementation\n\n{Draws the shape.}\nfunction Draw(Canvas: TObject; // where\n"
                       "  Scale: Integer {percent}): Boolean; stdcall; overload; forward; {$EXTERNALSYM Draw}\n"),
            std::string::npos)
      << there;
  {
    TCurrentSourceFile current(*unit);
    // The search now has to reach the forward Draw, which stands ahead of the full body with the
    // same name. The documentation is read from the heading at its new place, so the heading is
    // looked up again.
    AsUnit(*unit).MoveToSection(Find<TDelphiRoutineHeading>(unit.get(), "Draw"), TDelphiVisibility::Public);
    EXPECT_EQ(Find<TDelphiRoutineHeading>(unit.get(), "Draw")->GetDocumentationText(), "Draws the shape.");
  }
  const std::string back = Written(*unit);
  EXPECT_TRUE(Parses(back)) << back;
  // The same heading as in the implementation, except that "forward" is gone again while the other
  // directives keep their order.
  EXPECT_NE(back.find("\n{Draws the shape.}\nfunction Draw(Canvas: TObject; // where\n"
                      "  Scale: Integer {percent}): Boolean; stdcall; overload; {$EXTERNALSYM Draw}\n"),
            std::string::npos)
      << back;
}

TEST_F(RoutineMoveTest, ADeclarationInAConditionalBlockIsNotMoved) {
  // What counts is a block still open at the declaration, not the directive nearest to it. In the
  // second case {$IFDEF Y} is closed before B, but the outer (*$IFNDEF X*) ends behind it, so B is
  // still inside. Both bracket styles have to be counted in one nesting, or the outer block would
  // be missed.
  const MoveCase cases[] = {
      {"a heading in the {$ELSE} branch",
       Unit("\n{$IFDEF X}\nprocedure A;\n{$ELSE}\nprocedure B;\n{$ENDIF}\nprocedure Q;\n",
            "\nprocedure B;\nbegin\nend;\n\nprocedure Q;\nbegin\nend;\n"),
       "B", TDelphiVisibility::Private, ""},
      {"a body in a nested {$ELSE} branch, in the other bracket style",
       Unit("\nprocedure Q;\n", "\n(*$IFNDEF X*) {$ELSE}\n{$IFDEF Y}\nprocedure C;\n{$ENDIF}\nprocedure B;\nbegin\nend;\n"
            "(*$ENDIF*)\n\nprocedure Q;\nbegin\nend;\n"),
       "B", TDelphiVisibility::Public, ""},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = Edit(c.before, [&](TDelphiCompilationUnit& unit) {
      AsUnit(unit).MoveToSection(Find<TDelphiRoutineHeading>(&unit, c.name), c.to);
    });
    EXPECT_EQ(written, c.before);
  }
  std::vector<std::string> refusals;
  // Other warnings may be logged along the way, so the refusals are picked out by their first
  // words. Two are expected, one from each case, and both quote the heading of B without its
  // block.
  for (const std::string& warning : Logged("warning")) {
    if (warning.starts_with("not moved")) refusals.push_back(warning);
  }
  EXPECT_EQ(refusals, std::vector<std::string>(2, "not moved: the declaration stands in a conditional block: procedure B;"));
}

// A routine after a conditional block, or after one closed on its own line, stands outside of it.
TEST_F(RoutineMoveTest, ADeclarationAfterAClosedConditionalBlockMoves) {
  // Three things must not upset the nesting before P is reached: the apostrophe in "it's A" opens
  // no string, and the {$ENDIF} in the string constant and the one inside (* *) close no block.
  // The {$ENDIF} on its own line is the one that counts, and P stands behind it.
  const std::string written =
      Edit(Unit("\n{$IFDEF X}\nprocedure A; // it's A\nconst S = '{$ENDIF}';\n{$ELSE}\nprocedure B; (* {$ENDIF} *)\n{$ENDIF}\n"
                "procedure P;\n",
                "\nprocedure P;\nbegin\nend;\n"),
           [](TDelphiCompilationUnit& unit) {
             AsUnit(unit).MoveToSection(Find<TDelphiRoutineHeading>(&unit, "P"), TDelphiVisibility::Private);
           });
  // Arriving with "forward" shows that P was moved and not refused.
  EXPECT_NE(written.find("implementation\n\nprocedure P; forward;\n"), std::string::npos) << written;
}

TEST_F(RoutineMoveTest, ExternalHeadingsMoveWithoutForward) {
  // An external routine gets its code from elsewhere and has no block to follow, so "forward" has
  // no place on it. The rows put the directive first, behind a calling convention and together
  // with a name or an index, as it has to be recognised in each of these forms.
  const char* const headings[] = {
      "procedure P; external 'p.dll';",
      "procedure P; stdcall; external 'p.dll' name 'PP';",
      "function P(A: Integer): Integer; cdecl; external Lib index 3;",
  };
  for (const char* heading : headings) {
    SCOPED_TRACE(heading);
    const std::string written = Edit(Unit("\n" + std::string(heading) + "\nprocedure Q;\n", "\nprocedure Q;\nbegin\nend;\n"),
                                     [](TDelphiCompilationUnit& unit) {
                                       auto* routine = Find<TDelphiRoutineHeading>(&unit, "P");
                                       EXPECT_TRUE(routine->IsExternal());
                                       AsUnit(unit).MoveToSection(routine, TDelphiVisibility::Private);
                                     });
    EXPECT_EQ(written, Unit("\nprocedure Q;\n", "\n" + std::string(heading) + "\n\nprocedure Q;\nbegin\nend;\n"));
  }
  // The counterpart: a calling convention alone does not make a heading external.
  std::unique_ptr<TDelphiCompilationUnit> unit = Parse(Unit("\nprocedure P; stdcall;\n", kBodies));
  TCurrentSourceFile current(*unit);
  EXPECT_FALSE(Find<TDelphiRoutineHeading>(unit.get(), "P")->IsExternal());
}

// A full body stays; its heading, as written and with its comment, declares it in the interface.
TEST_F(RoutineMoveTest, AFullBodyMovedToTheInterfaceLeavesItsBlockAndDeclaresItsHeading) {
  // The parameter comment and "overload" belong to the heading and have to be found in both
  // sections afterwards.
  const std::string body =
      "procedure P(A: Integer {the count}); overload;\nvar\n  I: Integer;\nbegin\n  I := A;\nend;\n";
  const std::string written = Edit(Unit("\nprocedure Q;\n", "\n// Documents P.\n// Two lines.\n" + body + "\nprocedure Q;\nbegin\nend;\n"),
                                   [](TDelphiCompilationUnit& unit) {
                                     // Searched for as a body, since P has no declaration in the
                                     // interface yet.
                                     AsUnit(unit).MoveToSection(Find<TDelphiRoutineBody>(&unit, "P"),
                                                                TDelphiVisibility::Public);
                                   });
  // The two comment lines go to the interface and are gone from the implementation, while the
  // block keeps its own heading, "overload" included. The new declaration ends after its
  // directives, without the variables or the block.
  EXPECT_EQ(written, Unit("\nprocedure Q;\n\n// Documents P.\n// Two lines.\nprocedure P(A: Integer {the count}); overload;\n",
                          "\n" + body + "\nprocedure Q;\nbegin\nend;\n"));
}

TEST_F(RoutineMoveTest, AMethodBodyIsNotMovedToTheInterface) {
  const std::string text = Unit("\ntype\n  TFoo = class\n    procedure Run;\n  end;\n",
                                "\nprocedure TFoo.Run;\nbegin\nend;\n");
  const std::string written = Edit(text, [](TDelphiCompilationUnit& unit) {
    // The body is found by "Run" alone, without its class, while the warning below quotes the
    // heading with the TFoo prefix.
    AsUnit(unit).MoveToSection(Find<TDelphiRoutineBody>(&unit, "Run"), TDelphiVisibility::Public);
  });
  // A refused move has to leave the unit exactly as it was. The warnings are compared as a whole
  // list, so a second one would fail the test too.
  EXPECT_EQ(written, text);
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"not moved: a method body belongs to its class: procedure TFoo.Run;"});
}

}  // namespace
}  // namespace tw::test
