// Definitions, definition sections and design items: layout of inserted code, positions in the
// section, names, the section's documentation and the design-item walk.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "delphi/DefinitionVisitor.h"
#include "delphi/Documentation.h"
#include "delphi/UnknownDef.h"
#include "tests/delphi/DefinitionTestSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// ---- Layout of inserted definitions

struct LayoutCase {
  // Becomes the suffix of the generated test name, so each case needs its own name made of
  // letters, digits or underscores.
  const char* name;
  const char* text;
  // Nesting depth given to the section. It sets the indentation when no neighbour offers one:
  // level 1 gives three spaces, level 2 gives six, as IntoAnEmptySectionAtLevelTwo expects.
  int32_t level;
  int32_t index;  // where the new definition goes; 0: appended
  bool field;     // a field (the class of the parsed items) or an unknown definition
  const char* expected;
};

// The gap before the new item depends on what precedes it. An item of the same class gives a plain
// line break and that item's indentation, while an item of another class gives an empty line. With
// no item before it, the section's default of an empty line plus the level's indentation applies,
// even when the next item is indented otherwise.
const LayoutCase kLayoutCases[] = {
    {"AfterTheSameClass", "var\n   A: Integer;\nend", 1, 0, true, "var\n   A: Integer;\n   X: Boolean;\nend"},
    {"AfterAnotherClass", "var\n   A: Integer;\nend", 1, 0, false, "var\n   A: Integer;\n\n   procedure P;\nend"},
    {"IntoAnEmptySectionAtLevelTwo", "var\nend", 2, 0, true, "var\n\n      X: Boolean;\nend"},
    {"AtTheStartOfASection", "var\n   A: Integer;\nend", 1, 1, true, "var\n\n   X: Boolean;\n   A: Integer;\nend"},
    {"BetweenTwoItems", "var\n   A: Integer;\n   B: Integer;\nend", 1, 2, true,
     "var\n   A: Integer;\n   X: Boolean;\n   B: Integer;\nend"},
    {"UnderATabIndentedItem", "var\n\tA: Integer;\nend", 1, 0, true, "var\n\tA: Integer;\n\tX: Boolean;\nend"},
    // The indentation is that of the line where the previous item begins, its comment included.
    {"AfterADocumentedItem", "var\n  A: Integer;\n\n    // the b\n    B: Integer;\nend", 1, 0, true,
     "var\n  A: Integer;\n\n    // the b\n    B: Integer;\n    X: Boolean;\nend"},
    // What followed the previous item on its line now follows the new one.
    {"BeforeWhatFollowedThePreviousItem", "var\n   A: Integer;\n\n\nend", 1, 0, true,
     "var\n   A: Integer;\n   X: Boolean;\n\n\nend"},
};

// Serves both the table-driven test and the single tests below. The single ones run without a
// parameter, so they must not call GetParam.
class LayoutInsertedTest : public TSourceSectionTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutInsertedTest, GivesNewCodeTheLayoutOfItsNeighbours) {
  const LayoutCase& c = GetParam();
  Load(c.text, c.level);
  std::unique_ptr<TDelphiDefinition> definition;
  if (c.field) {
    definition = std::make_unique<TTestField>("X", ": Boolean;");
  } else {
    definition = std::make_unique<TDelphiUnknownDef>("procedure P;");
  }
  // Taken before the move, because the unique_ptr is null afterwards. The section owns the object
  // from then on and keeps it alive for the check of its section pointer.
  TDelphiDefinition* inserted = definition.get();
  // Item indexes start at 1, which leaves 0 free to mean appending.
  if (c.index == 0) {
    section->AddWithLayout(std::move(definition));
  } else {
    section->InsertWithLayout(c.index, std::move(definition));
  }
  // Comparing the whole text also catches unwanted changes to the white space of the neighbouring
  // items and of the closing token.
  EXPECT_EQ(section->GetSourceText(), c.expected);
  EXPECT_EQ(inserted->GetSection(), section.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutInsertedTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The single space set on the name is enough to suppress the computed layout, so X ends up on A's
// line instead of on a new one.
TEST_F(LayoutInsertedTest, AnItemBringingItsOwnLeadingWhiteSpaceKeepsIt) {
  Load("var\n   A: Integer;\nend");
  auto field = std::make_unique<TTestField>("X", ": Boolean;");
  field->GetNameToken()->SetLeadingText(" ");
  section->AddWithLayout(std::move(field));
  EXPECT_EQ(section->GetSourceText(), "var\n   A: Integer; X: Boolean;\nend");
}

// BuildSection relies on this: parsed tokens already carry the gap in front of them, and a
// computed layout would change the text. A fresh field has no gap, so it lands directly behind the
// semicolon.
TEST_F(LayoutInsertedTest, AddTakesParsedItemsWithoutLayout) {
  Load("var\n   A: Integer;\nend");
  section->Add(std::make_unique<TTestField>("X", ": Boolean;"));
  EXPECT_EQ(section->GetSourceText(), "var\n   A: Integer;X: Boolean;\nend");
}

// A small file: inserting definitions with layout and writing the file back changes only the
// inserted lines.
TEST_F(LayoutInsertedTest, WritingTheFileBackChangesOnlyTheInsertedLines) {
  TempFolder folder;
  const std::string original =
      "var\r\n"
      "  A: Integer; // the a\r\n"
      "  B: string;\r\n"
      "\r\n"
      "  { the c }\r\n"
      "  C: Real;\r\n"
      "end.\r\n";
  // The text goes through a real file here, so BuildSection is called directly; the fixture's Load
  // would replace the content with a text from memory.
  const auto path = folder.Write("Sample.pas", original);
  file.SetFileName(path.string());
  file.Load();
  section = BuildSection(file);
  // Documentation is read before anything is inserted, as the engineering walks do.
  EXPECT_EQ(Item(1).GetDocumentationText(), "the a");
  // The comment behind A's semicolon stands between A and B, yet it counts for A because it shares
  // A's line.
  EXPECT_EQ(Item(2).GetDocumentationText(), "");
  EXPECT_EQ(Item(3).GetDocumentationText(), "the c");

  // Index 3 puts X in front of C but directly under B. The empty line and the comment that
  // preceded C stay with C, so X takes only a line break and B's two spaces.
  section->InsertWithLayout(3, std::make_unique<TTestField>("X", ": Boolean;"));
  section->AddWithLayout(std::make_unique<TDelphiUnknownDef>("procedure P;"));
  // The output must be open before the section writes itself, and closed before the result is read
  // back from disk.
  file.OpenOutput();
  section->WriteSource();
  file.CloseOutput();

  EXPECT_EQ(TempFolder::Read(path),
            "var\r\n"
            "  A: Integer; // the a\r\n"
            "  B: string;\r\n"
            "  X: Boolean;\r\n"
            "\r\n"
            "  { the c }\r\n"
            "  C: Real;\r\n"
            "\r\n"
            "  procedure P;\r\n"
            "end.\r\n");
  // Saving keeps the previous content next to the file, under the same name with a tilde added.
  EXPECT_EQ(TempFolder::Read(path.string() + "~"), original);
}

// ---- Positions in the section

TEST_F(TSourceSectionTest, FirstAndLastInSection) {
  // An item without a section counts as both first and last, and nothing follows it.
  TTestField alone("X", ": Integer;");
  EXPECT_TRUE(alone.IsFirstInSection());
  EXPECT_TRUE(alone.IsLastInSection());
  EXPECT_EQ(alone.FollowingItem(), nullptr);

  // SetSection changes only the item's pointer and does not put the item into the collection. The
  // section stays empty, so the item is neither its first nor its last.
  TTestSection empty(1);
  alone.SetSection(&empty);
  EXPECT_FALSE(alone.IsFirstInSection());
  EXPECT_FALSE(alone.IsLastInSection());
  // The section was declared later and is therefore destroyed before the field, which must not be
  // left pointing to it.
  alone.SetSection(nullptr);

  Load("var\n  A: Integer;\n  B: Integer;\n  C: Integer;\nend");
  // Pairs of first and last for items 1 to 3. The vector counts from 0, hence the i - 1 below.
  const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, false}, {false, true}};
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(Item(i).IsFirstInSection(), expected[static_cast<std::size_t>(i - 1)].first) << i;
    EXPECT_EQ(Item(i).IsLastInSection(), expected[static_cast<std::size_t>(i - 1)].second) << i;
  }
  EXPECT_EQ(Item(1).FollowingItem(), &Item(2));
  // Behind the last item comes whatever follows the section's items, here its closing token.
  EXPECT_EQ(Item(3).FollowingItem(), section->FollowingItem());
  EXPECT_EQ(section->FollowingItem()->GetText(), "end");
}

TEST_F(TSourceSectionTest, MovingADefinitionToAnotherSection) {
  Load("var\n  A: Integer;\n  B: Integer;\nend");
  TTestSection other(1);
  TDelphiDefinition* b = &Item(2);
  // Extract hands over ownership without destroying the item, so b stays valid and now belongs to
  // the other section.
  other.Add(section->Extract(2));
  EXPECT_EQ(b->GetSection(), &other);
  EXPECT_EQ(section->Count(), 1);
  EXPECT_EQ(other.IndexOf(b), 1);
  // An item that is not in the section has the index -1.
  EXPECT_EQ(section->IndexOf(b), -1);
  // Remove finds its item by pointer where Extract takes an index; both give the item back to the
  // caller.
  other.Add(section->Remove(&Item(1)));
  EXPECT_EQ(section->Count(), 0);
  EXPECT_EQ(other.Count(), 2);
}

// ---- Names and headers

TEST_F(TSourceSectionTest, SetNameToEmptyAndBack) {
  Load("var\n  A: Integer;\nend");
  auto& a = static_cast<TDelphiDesignItem&>(Item(1));
  // Renaming replaces the name but keeps the line break and the two spaces in front of it.
  a.SetName("Renamed");
  EXPECT_EQ(section->GetSourceText(), "var\n  Renamed: Integer;\nend");

  // An empty name drops the token altogether, along with its white space. The token made for the
  // next name therefore starts without a leading space.
  a.SetName("");
  EXPECT_EQ(a.GetName(), "");
  EXPECT_EQ(a.GetNameToken(), nullptr);
  a.SetName("Again");
  EXPECT_EQ(a.GetName(), "Again");
  ASSERT_NE(a.GetNameToken(), nullptr);
  EXPECT_FALSE(a.GetNameToken()->HasLeadingSpace());

  TDelphiDesignItem fresh(" ", "X");
  EXPECT_EQ(fresh.GetSourceText(), " X");
  // Without a name there is no token to carry the space, so the leading text alone creates none.
  TDelphiDesignItem nameless(" ", "");
  EXPECT_EQ(nameless.GetNameToken(), nullptr);
}

TEST_F(TSourceSectionTest, SetHeaderText) {
  Load("var\n  A: Integer;\nend");
  section->SetHeaderText("const");
  EXPECT_EQ(section->GetSourceText(), "const\n  A: Integer;\nend");
  // An empty text removes the header token, and setting a text afterwards creates a new one.
  section->SetHeaderText("");
  EXPECT_EQ(section->GetHeader(), nullptr);
  section->SetHeaderText("type");
  EXPECT_EQ(section->GetSourceText(), "type\n  A: Integer;\nend");
  // The default follows from level 1, an empty line and three spaces, and not from the two spaces
  // that the loaded item uses.
  EXPECT_EQ(section->DefaultIndentation(), "\n\n   ");
}

// ---- The section's documentation

struct SectionDocumentationCase {
  const char* name;
  const char* text;
  bool canHaveDocumentation;
  // Whether the item's own documentation is read before the question is asked. The answer can
  // depend on it, because a comment found by that reading rules out the section's.
  bool readOwnDocumentationFirst;
  bool expected;
};

// The item must be alone, must start on the keyword's line, and the section must allow
// documentation. The last two cases differ only in the comment: reading finds one in the first and
// nothing in the second, so the second still uses the section's.
const SectionDocumentationCase kSectionDocumentationCases[] = {
    {"OnTheKeywordsLine", "const X: Integer;", true, false, true},
    {"OnTheLineAfterTheKeyword", "const\n  X: Integer;", true, false, false},
    {"SectionWithoutDocumentation", "const X: Integer;", false, false, false},
    {"NotTheOnlyItem", "const X: Integer; Y: Integer;", true, false, false},
    {"ItsOwnCommentRead", "const { x } X: Integer;", true, true, false},
    {"NoCommentOfItsOwnRead", "const X: Integer;", true, true, true},
};

class UsesSectionDocumentationTest : public TSourceSectionTest,
                                     public ::testing::WithParamInterface<SectionDocumentationCase> {};

TEST_P(UsesSectionDocumentationTest, OnlyTheLoneUndocumentedItemOnTheKeywordsLine) {
  const SectionDocumentationCase& c = GetParam();
  Load(c.text, 1, c.canHaveDocumentation);
  // Called for its effect on the item; the result is not needed.
  if (c.readOwnDocumentationFirst) Item(1).Documentation();
  EXPECT_EQ(section->UsesSectionDocumentation(&Item(1)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsesSectionDocumentationTest, ::testing::ValuesIn(kSectionDocumentationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Allowing documentation does not make the section hold any: it returns null and an empty text. A
// null comment is accepted when asking for the style and gives None.
TEST(DefinitionSectionTest, ASectionHasNoDocumentationOfItsOwn) {
  TTestSection section(1, true);
  EXPECT_EQ(section.Documentation(), nullptr);
  EXPECT_EQ(section.GetDocumentationText(), "");
  EXPECT_EQ(TDelphiDefinition::DocumentationStyleOf(nullptr), TDelphiDocumentationStyle::None);
}

// ---- The design-item walk

class NameCollector : public TDelphiDesignItemVisitor {
 public:
  void VisitDesignItem(TDelphiDesignItem* item) override {
    names.push_back(item->GetName());
    // The name is recorded before the flag is set, so the item that stops the walk is still in the
    // list. An empty stopAt stops nothing here, since every field in the test has a name.
    if (item->GetName() == stopAt) Done = true;
  }
  std::vector<std::string> names;
  std::string stopAt;
};

// The tree is A, then a section with B, an unknown definition and a deeper section with C, then D.
// Sections and the unknown definition add no names, and the fields come in text order.
TEST(DesignItemVisitorTest, ReachesTheDesignItemsOfNestedSections) {
  TTestSection outer(1);
  outer.Add(std::make_unique<TTestField>("A", ";"));
  auto inner = std::make_unique<TTestSection>(2);
  inner->Add(std::make_unique<TTestField>("B", ";"));
  inner->Add(std::make_unique<TDelphiUnknownDef>("begin end;"));
  auto innermost = std::make_unique<TTestSection>(3);
  innermost->Add(std::make_unique<TTestField>("C", ";"));
  inner->Add(std::move(innermost));
  outer.Add(std::move(inner));
  outer.Add(std::make_unique<TTestField>("D", ";"));

  NameCollector all;
  outer.ForEach(all);
  EXPECT_EQ(all.names, (std::vector<std::string>{"A", "B", "C", "D"}));

  // Stopping at B inside the nested section must end the outer walk too: neither C, one level
  // deeper, nor D, one level up, may appear.
  NameCollector stopped;
  stopped.stopAt = "B";
  outer.ForEach(stopped);
  EXPECT_EQ(stopped.names, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace tw::test
