// Members added to parsed classes and interfaces: the unit is parsed, edited, written and parsed
// again, and the added members stand where Delphi accepts them, laid out like their neighbours.

#include <gtest/gtest.h>

#include <string>

#include "delphi/ClassDecl.h"
#include "delphi/Property.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "tests/delphi/ParsedUnitFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiRoutineKind;
using core::TDelphiVisibility;

using ClassEditTest = TParsedUnitTest;

// Throws when the class is missing, so that a wrong name ends the test with a message. The
// reference points into the tree of the unit and is good only as long as the unit lives.
TDelphiClassType& ClassNamed(TDelphiCompilationUnit& unit, std::string_view name) {
  auto* decl = Find<TDelphiClassDecl>(&unit, name);
  if (decl == nullptr) throw std::runtime_error("no class " + std::string(name));
  return *decl->GetClassType();
}

// The types must end with a line break of their own; the "\n" put after them then makes the blank
// line before "implementation". Spacing matters because the tests compare the whole written text.
std::string Unit(std::string_view types) {
  return "unit Edited;\n\ninterface\n\ntype\n" + std::string(types) + "\nimplementation\n\nend.\n";
}

// One edit of one class: before and after hold just the type declarations, which Unit wraps into a
// whole unit, and edit runs on the parsed class in between.
struct MemberCase {
  const char* what;
  const char* before;
  const char* after;
  std::function<void(TDelphiClassType&)> edit;
};

TEST_F(ClassEditTest, MembersAddedToInterfacesGetNoVisibilityKeyword) {
  // An interface has no visibility sections, so Public, Published and Private alike add no keyword
  // line. The second case gets a blank line between the method and the first property, whereas a
  // method after a method, or a property after a property, gets none. In the empty interface there
  // is no neighbour to copy, so the new line has five blanks, the interface's own two plus three.
  // New members are written with a blank before the colon, while parsed ones keep their spacing,
  // as "Count: Integer" does.
  const MemberCase cases[] = {
      {"a method after the members of an interface",
       "  IFoo = interface(IUnknown)\n"
       "    ['{6E4A2C10-0000-0000-C000-000000000046}']\n"
       "    procedure Run;\n"
       "  end;\n",
       "  IFoo = interface(IUnknown)\n"
       "    ['{6E4A2C10-0000-0000-C000-000000000046}']\n"
       "    procedure Run;\n"
       "    function Count : Integer;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddRoutine(TDelphiRoutineKind::Function, "Count", "Integer", TDelphiVisibility::Public); }},
      {"a published property after a method of an interface",
       "  IFoo = interface\n"
       "    procedure Run;\n"
       "  end;\n",
       "  IFoo = interface\n"
       "    procedure Run;\n"
       "\n"
       "    property Size : Integer;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddProperty("Size", "Integer", TDelphiVisibility::Published); }},
      {"a method into an empty interface",
       "  IFoo = interface\n"
       "  end;\n",
       "  IFoo = interface\n"
       "     procedure Run;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddRoutine(TDelphiRoutineKind::Procedure, "Run", "", TDelphiVisibility::Private); }},
      {"a property into a dispinterface",
       "  DFoo = dispinterface\n"
       "    ['{6E4A2C10-0000-0000-C000-000000000047}']\n"
       "    property Count: Integer dispid 1;\n"
       "  end;\n",
       "  DFoo = dispinterface\n"
       "    ['{6E4A2C10-0000-0000-C000-000000000047}']\n"
       "    property Count: Integer dispid 1;\n"
       "    property Size : Integer;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddProperty("Size", "Integer", TDelphiVisibility::Public); }},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = Edit(Unit(c.before), [&](TDelphiCompilationUnit& unit) {
      // Takes the name out of the text itself: characters 2 to 5 of "  IFoo = ..." are "IFoo".
      // Each case of this table therefore has to start with two blanks and a name of four letters.
      TDelphiClassType& type = *Find<TDelphiClassDecl>(&unit, std::string(c.before).substr(2, 4))->GetClassType();
      c.edit(type);
    });
    EXPECT_EQ(written, Unit(c.after));
  }
}

TEST_F(ClassEditTest, AMemberInANewVisibilitySectionIsIndentedLikeItsSiblings) {
  // When no section fits, a new one is opened at the end of the class, its keyword in line with
  // the other keywords. In the second case a private section exists, but Delphi takes no field
  // after a method in the same section, so a second private section follows, and the field copies
  // the six blanks of the method. In the third case the white space is copied as it stands, two
  // blanks and a tab, from the public section just before and not from Button1 with its four
  // blanks.
  const MemberCase cases[] = {
      {"a method in a new public section",
       "  TFoo = class(TObject)\n"
       "  private\n"
       "    FCount: Integer;\n"
       "  end;\n",
       "  TFoo = class(TObject)\n"
       "  private\n"
       "    FCount: Integer;\n"
       "  public\n"
       "    procedure Run;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddRoutine(TDelphiRoutineKind::Procedure, "Run", "", TDelphiVisibility::Public); }},
      {"a field in a new private section after methods",
       "  TFoo = class\n"
       "  private\n"
       "      procedure Run;\n"
       "  end;\n",
       "  TFoo = class\n"
       "  private\n"
       "      procedure Run;\n"
       "  private\n"
       "      FSize : Integer;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddField("FSize", "Integer", TDelphiVisibility::Private); }},
      {"a property in a new published section after a public one indented by a tab",
       "  TFoo = class(TComponent)\n"
       "    Button1: TButton;\n"
       "  public\n"
       "  \tconstructor Create;\n"
       "  end;\n",
       "  TFoo = class(TComponent)\n"
       "    Button1: TButton;\n"
       "  public\n"
       "  \tconstructor Create;\n"
       "  published\n"
       "  \tproperty Size : Integer;\n"
       "  end;\n",
       [](TDelphiClassType& type) { type.AddProperty("Size", "Integer", TDelphiVisibility::Published); }},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = Edit(Unit(c.before), [&](TDelphiCompilationUnit& unit) {
      // The texts of this table all declare TFoo, so the name can be fixed.
      c.edit(ClassNamed(unit, "TFoo"));
    });
    EXPECT_EQ(written, Unit(c.after));
  }
}

// New code put after a declaration leaves the comments and directives on that declaration's line
// where they were, with it.
TEST_F(ClassEditTest, CodeAddedAfterADeclarationLeavesWhatStandsOnItsLine) {
  // The directive and the comment after the ";" belong to Run. Putting the new routine straight
  // after that ";" would hand "inline;" to Stop, so it has to start on the next line.
  const std::string added = Edit(Unit("  TFoo = class\n"
                                      "  public\n"
                                      "    procedure Run; {$IFDEF FAST}inline;{$ENDIF} // runs\n"
                                      "  end;\n"),
                                 [](TDelphiCompilationUnit& unit) {
                                   ClassNamed(unit, "TFoo").AddRoutine(TDelphiRoutineKind::Procedure, "Stop", "",
                                                                       TDelphiVisibility::Public);
                                 });
  EXPECT_EQ(added, Unit("  TFoo = class\n"
                        "  public\n"
                        "    procedure Run; {$IFDEF FAST}inline;{$ENDIF} // runs\n"
                        "    procedure Stop;\n"
                        "  end;\n"));
  // The same rule at unit level: {$EXTERNALSYM Beep} stays on the line of Beep, the new heading
  // takes the next line, and the blank line before "implementation" is kept.
  const std::string text =
      "unit Edited;\n\ninterface\n\nprocedure Beep; external 'user32.dll'; {$EXTERNALSYM Beep}\n\nimplementation\n\nend.\n";
  const std::string routine = Edit(text, [](TDelphiCompilationUnit& unit) {
    // This AddRoutine belongs to TDelphiUnit, hence the cast; a cast to a reference throws
    // std::bad_cast if the parser made another kind of unit. With Public the heading lands in the
    // interface part.
    dynamic_cast<TDelphiUnit&>(unit).AddRoutine(TDelphiRoutineKind::Procedure, "Reset", "", TDelphiVisibility::Public);
  });
  EXPECT_EQ(routine,
            "unit Edited;\n\ninterface\n\nprocedure Beep; external 'user32.dll'; {$EXTERNALSYM Beep}\n"
            "procedure Reset;\n\nimplementation\n\nend.\n");
}

// Documentation set on members: a blank line made to separate the comment from the member before it
// holds no blanks.
TEST_F(ClassEditTest, ABlankLineMadeBeforeADocumentedMemberHoldsNoBlanks) {
  const std::string written = Edit(Unit("  TFoo = class\n"
                                        "  public\n"
                                        "    procedure Run;\n"
                                        "    procedure Stop;\n"
                                        "  end;\n"),
                                   [](TDelphiCompilationUnit& unit) {
                                     TDelphiClassType& type = ClassNamed(unit, "TFoo");
                                     // Stop already stands directly under Run, so setting its
                                     // documentation has to make the blank line as well as the
                                     // comment.
                                     Find<TDelphiRoutineHeading>(&unit, "Stop")->SetDocumentationText("Stops.");
                                     // AddRoutine returns the new heading, so the text can be set
                                     // on it at once. The CR LF in the text starts a second
                                     // comment line with its own "//" and the indentation of the
                                     // member.
                                     type.AddRoutine(TDelphiRoutineKind::Procedure, "Pause", "", TDelphiVisibility::Public)
                                         ->SetDocumentationText("Pauses.\r\nResumes with Run.");
                                   });
  // The blank lines are bare line breaks, without the four blanks of the members around them. Run
  // has no documentation and gets no blank line before it.
  EXPECT_EQ(written, Unit("  TFoo = class\n"
                          "  public\n"
                          "    procedure Run;\n"
                          "\n"
                          "    // Stops.\n"
                          "    procedure Stop;\n"
                          "\n"
                          "    // Pauses.\n"
                          "    // Resumes with Run.\n"
                          "    procedure Pause;\n"
                          "  end;\n"));
}

}  // namespace
}  // namespace tw::test
