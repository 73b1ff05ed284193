// Documentation comments set and cleared in parsed units: the unit is written and parsed again, and
// each comment reads back as the documentation of the item it was set on, and of no other.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/EnumType.h"
#include "delphi/Field.h"
#include "delphi/RoutineHeading.h"
#include "tests/delphi/ParsedUnitFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// Wraps interface declarations in a complete unit. The declarations bring their own final line
// break, and an empty line then separates them from "implementation" only if they end with two.
std::string Unit(std::string_view declarations) {
  return "unit Edited;\n\ninterface\n\n" + std::string(declarations) + "\nimplementation\n\nend.\n";
}

// The documentation of the n-th design item of that name, read with the unit current.
std::string DocumentationOf(TDelphiCompilationUnit& unit, std::string_view name, int n = 1) {
  TCurrentSourceFile current(unit);
  // The predicate accepts every kind of item, so the name and n alone decide which one is found.
  TDelphiDesignItem* item = FindDesignItem(&unit, name, [](TDelphiDesignItem*) { return true; }, n);
  // A missing item gives a text that no case expects, so the comparison fails with the name in its
  // message.
  if (item == nullptr) return "(no item " + std::string(name) + ")";
  return item->GetDocumentationText();
}

// One round trip: the text is parsed, edited, written and parsed again. With an empty set list it
// checks only how existing comments are assigned.
struct DocCase {
  const char* what;
  std::string text;
  // Applied in this order, and an empty documentation clears the comment. Each name must occur in
  // the text, and its first item is the one edited.
  std::vector<std::pair<const char*, const char*>> set;   // item name, documentation set
  // Also lists neighbours that should have no documentation, which catches a comment that moved to
  // the wrong item.
  std::vector<std::pair<const char*, const char*>> read;  // item name, documentation read back
};

class DocumentationEditCases : public TParsedUnitTest {
 protected:
  void Run(const DocCase& c) {
    SCOPED_TRACE(c.what);
    // The edits run inside the callback, on the parsed unit; the text returned is the unit written
    // after them.
    const std::string written = Edit(c.text, [&](TDelphiCompilationUnit& unit) {
      for (const auto& [name, text] : c.set) {
        FindDesignItem(&unit, name, [](TDelphiDesignItem*) { return true; }, 1)->SetDocumentationText(text);
      }
    });
    // Reading from a fresh parse proves that the comment's place in the text is right, which the
    // edited objects in memory could not show.
    std::unique_ptr<TDelphiCompilationUnit> again = Parse(written, "Again.pas");
    // A failure here leaves only this call, so the remaining cases of the test still run.
    ASSERT_NE(again, nullptr);
    for (const auto& [name, text] : c.read) EXPECT_EQ(DocumentationOf(*again, name), text) << name << " in\n" << written;
  }
};

TEST_F(DocumentationEditCases, ACommentBetweenAClassHeadingAndItsFirstMemberBelongsToOneOfThem) {
  // The line decides: a comment behind the heading belongs to the class, one on its own line to
  // the member below. The cases that set both check that the two comments stay apart, also when
  // one of them replaces an existing comment. Line breaks within a documentation read back as a
  // carriage return and a line feed.
  const DocCase cases[] = {
      {"a comment on a line of its own documents the member",
       Unit("type\n  TFoo = class(TObject)\n    // the count\n    FCount: Integer;\n  end;\n"), {},
       {{"TFoo", ""}, {"FCount", "the count"}}},
      {"a comment on the heading's line documents the class",
       Unit("type\n  TFoo = class(TObject) // the foo\n    FCount: Integer;\n  end;\n"), {},
       {{"TFoo", "the foo"}, {"FCount", ""}}},
      {"both set where neither had one",
       Unit("type\n  TFoo = class(TObject)\n    FCount: Integer;\n    procedure Run;\n  end;\n"),
       {{"TFoo", "The foo."}, {"FCount", "The count."}}, {{"TFoo", "The foo."}, {"FCount", "The count."}, {"Run", ""}}},
      {"both set over the member's comment",
       Unit("type\n  TFoo = class(TObject)\n    // the count\n    FCount: Integer;\n  end;\n"),
       {{"TFoo", "The foo."}, {"FCount", "The count.\r\nNever negative."}},
       {{"TFoo", "The foo."}, {"FCount", "The count.\r\nNever negative."}}},
      {"both set over the class's comment",
       Unit("type\n  TFoo = class(TObject) {the foo}\n    procedure Run;\n  end;\n"),
       {{"TFoo", "The foo."}, {"Run", "Runs."}}, {{"TFoo", "The foo."}, {"Run", "Runs."}}},
  };
  for (const DocCase& c : cases) Run(c);
}

// A comment separated from a declaration by an empty line does not document it; clearing the
// declaration's own comment leaves that one to nobody.
TEST_F(DocumentationEditCases, ClearingACommentHandsNoEarlierCommentToTheItem) {
  const char* const body = "procedure B;\nbegin\nend;\n";
  // Each text has a comment about the group, an empty line, and then the item's own comment. Once
  // that is cleared, the group's comment is the nearest one above B, and B must still read back as
  // empty. The case without edits shows that the empty line alone keeps the two apart; where an
  // item A comes first, it must not pick the comment up either.
  const DocCase cases[] = {
      {"a routine body cleared",
       "unit Edited;\n\ninterface\n\nimplementation\n\n// about the group\n\n// the b\n" + std::string(body) + "\nend.\n",
       {{"B", ""}}, {{"B", ""}}},
      {"a routine body not edited",
       "unit Edited;\n\ninterface\n\nimplementation\n\n// about the group\n\n" + std::string(body) + "\nend.\n", {},
       {{"B", ""}}},
      {"a body after another one",
       "unit Edited;\n\ninterface\n\nimplementation\n\nprocedure A;\nbegin\nend;\n\n{ about the group }\n\n{ the b }\n" +
           std::string(body) + "\nend.\n",
       {{"B", ""}}, {{"B", ""}, {"A", ""}}},
      {"a type declaration", Unit("type\n  TA = Integer;\n\n  // about the group\n\n  // the b\n  TB = Integer;\n"),
       {{"TB", ""}}, {{"TB", ""}, {"TA", ""}}},
      {"a routine heading", Unit("procedure A;\n\n// about the group\n\n// the b\nprocedure B;\n"), {{"B", ""}},
       {{"B", ""}, {"A", ""}}},
      {"a class member", Unit("type\n  TFoo = class\n    A: Integer;\n\n    // about the group\n\n    // the b\n    procedure B;\n  end;\n"),
       {{"B", ""}}, {{"B", ""}, {"A", ""}}},
  };
  for (const DocCase& c : cases) Run(c);
}

TEST_F(DocumentationEditCases, ACommentSetOnAnEnumerationValueReadsBackAsThatValues) {
  // Values may share a line, so a comment set on Green stands close to Red and Blue, and both must
  // stay empty. The last value has no comma behind it, and its two-line comment must still read
  // back as its own. In the last case the existing comment stands behind Green's comma, and the
  // new text has to replace it without passing to Blue.
  const DocCase cases[] = {
      {"values on one line", Unit("type\n  TColor = (Red, Green, Blue);\n"), {{"Green", "the green"}},
       {{"Red", ""}, {"Green", "the green"}, {"Blue", ""}}},
      {"the first and the last value", Unit("type\n  TColor = (Red, Green, Blue);\n"),
       {{"Red", "the red"}, {"Blue", "the blue\r\nthe last"}},
       {{"Red", "the red"}, {"Green", ""}, {"Blue", "the blue\r\nthe last"}}},
      {"values one per line", Unit("type\n  TColor = (\n    Red,\n    Green,\n    Blue);\n"),
       {{"Green", "the green"}, {"Blue", "the blue"}}, {{"Red", ""}, {"Green", "the green"}, {"Blue", "the blue"}}},
      {"a value with a comment keeps its place", Unit("type\n  TColor = (\n    Red,\n    Green, {the green}\n    Blue);\n"),
       {{"Green", "Green."}}, {{"Red", ""}, {"Green", "Green."}, {"Blue", ""}}},
  };
  for (const DocCase& c : cases) Run(c);
}

}  // namespace
}  // namespace tw::test
