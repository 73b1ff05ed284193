// Record and enumerated types: parsed text written back byte for byte, fresh types read as the
// canonical layout, fields added beside their neighbours, values added and wrapped as deleted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delphi/Field.h"
#include "delphi/RecordTypeVariant.h"
#include "tests/delphi/ClassTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// Collects the text of each visited name in visiting order. Setting Done asks the walk to stop,
// which lets a test check that the walk honours it.
class TNameCollector : public TDelphiNameVisitor {
 public:
  void VisitName(TDelphiQualifiedName* name) override {
    Names.push_back(name->GetText());
    // The name is stored before the check, so the list has at least one entry here and a StopAfter
    // of 0 can't match: the default collects everything.
    if (Names.size() == StopAfter) Done = true;
  }
  std::vector<std::string> Names;
  std::size_t StopAfter = 0;
};

// Records the visited items as plain pointers without owning them, so they may be used only while
// the parsed source or type that holds them is alive.
class TItemCounter : public TDelphiSourceItemVisitor {
 public:
  void Visit(TDelphiSourceItem* item) override {
    Items.push_back(item);
    if (Items.size() == StopAfter) Done = true;
  }
  std::vector<TDelphiSourceItem*> Items;
  std::size_t StopAfter = 0;
};

using RecordTest = TClassTest;
using EnumTest = TClassTest;

// RecType(n) counts these records from 1, so several tests depend on their order: 2 is TShape with
// a variant part nested in a case, 3 is the empty record. The last two cover a final field without
// a semicolon and a case with no fields.
const char* const kRecords =
    "type\n"
    "  // a point\n"
    "  TPoint = packed record\n"
    "    X, Y: Integer; { coordinates }\n"
    "    Name: string[20];\n"
    "  end;\n"
    "  TShape = record\n"
    "    Kind: TKind;\n"
    "    case Tag: Byte of\n"
    "      0: (Radius: Double);\n"
    "      1, 2: (Width, Height: Double;\n"
    "             case Boolean of\n"
    "               True: (Area: TArea))\n"
    "  end;\n"
    "  TEmpty = record end;\n"
    "  TLast = record A: Integer end;\n"
    "  TVariantOnly = record case Integer of 0: (); 1: (P: Pointer); end;\n";

// The text is compared twice, before and after the documentation is read, because reading it
// rearranges how comments are held.
TEST_F(RecordTest, ParsedRecordsAreWrittenBackUnchanged) {
  Parse(kRecords);
  EXPECT_EQ(Written(), kRecords);
  EXPECT_EQ(RecType(1).GetHeadingText(), "packed record");
  // TShape counts as two items, the field Kind and the whole variant part; the fields inside the
  // cases belong to the cases' own sections.
  EXPECT_EQ(RecType(2).GetFields()->Count(), 2);
  // Reading the documentation takes comments out of the whitespace without changing the text.
  for (int32_t i = 1; i <= 2; ++i) {
    for (int32_t j = 1; j <= RecType(i).GetFields()->Count(); ++j) RecType(i).GetFields()->GetItem(j)->GetDocumentationText();
  }
  EXPECT_EQ(Decl(1).GetDocumentationText(), "a point");
  EXPECT_EQ(Written(), kRecords);
}

// The variant part is the last item of the record's field section and holds its cases, each with a
// field section of its own. Items are counted from 1 at every level, so GetItem(2) of the cases is
// the one labelled "1".
TEST_F(RecordTest, VariantPartHoldsItsTagAndCases) {
  Parse("type R = record A: Integer; case B: Byte of 0: (C: Char); 1: (D: Word); end;");
  TDelphiRecFieldSection& fields = *RecType(1).GetFields();
  ASSERT_EQ(fields.Count(), 2);
  // Casting to a reference throws when the item has another type, so a wrong item fails the test
  // here and no null pointer gets used.
  EXPECT_EQ(dynamic_cast<TDelphiField&>(*fields.GetItem(1)).NameAt(1)->GetName(), "A");
  auto& variant = dynamic_cast<TDelphiRecVariant&>(*fields.GetItem(2));
  EXPECT_EQ(variant.GetName(), "B");
  EXPECT_EQ(TDelphiSourceItem::TextOf(variant.GetTagType()), "Byte");
  ASSERT_EQ(variant.GetCases()->Count(), 2);
  auto& second = dynamic_cast<TDelphiRecVariantCase&>(*variant.GetCases()->GetItem(2));
  EXPECT_EQ(second.GetLabelsToken()->GetText(), "1");
  // The ";" before "end" is the last case's.
  ASSERT_NE(second.GetSemicolonToken(), nullptr);
  EXPECT_EQ(dynamic_cast<TDelphiField&>(*second.GetFields()->GetItem(1)).NameAt(1)->GetName(), "D");
}

// The first field opens the record with an empty line after "record"; the second follows the first
// directly, without another empty line. AddField returns the name that was added, and both fields
// are written in the fresh layout with a blank before the colon.
TEST_F(RecordTest, FreshRecordAndItsFirstField) {
  std::unique_ptr<TDelphiRecType> record = TDelphiRecType::Create();
  EXPECT_EQ(record->GetSourceText(), " record\n      end");
  TDelphiValueName* name = record->AddField("X", "Integer");
  EXPECT_EQ(name->GetName(), "X");
  EXPECT_EQ(record->GetSourceText(), " record\n\n      X : Integer;\n      end");
  record->AddField("Y", "Double");
  EXPECT_EQ(record->GetSourceText(), " record\n\n      X : Integer;\n      Y : Double;\n      end");
}

// Delphi requires the variant part to come last in a record, so a new field can't simply be
// appended. It goes after the last plain field and takes over that field's indentation, and the
// variant part moves from item 2 to item 3.
TEST_F(RecordTest, AddFieldGoesBeforeTheVariantPart) {
  Parse(
      "type\n"
      "  R = record\n"
      "    A: Integer;\n"
      "    case B: Byte of\n"
      "      0: (C: Char);\n"
      "  end;\n");
  RecType(1).AddField("N", "string");
  EXPECT_EQ(Written(),
            "type\n"
            "  R = record\n"
            "    A: Integer;\n"
            "    N : string;\n"
            "    case B: Byte of\n"
            "      0: (C: Char);\n"
            "  end;\n");
  EXPECT_EQ(RecType(1).GetFields()->Count(), 3);
  EXPECT_NE(dynamic_cast<TDelphiRecVariant*>(RecType(1).GetFields()->GetItem(3)), nullptr);
}

// The new field is inserted directly after the semicolon of A, before the whitespace and comment
// that followed it. The line comment therefore ends up behind B, and the line break before "end"
// is kept.
TEST_F(RecordTest, AddFieldAfterTheLastFieldKeepsWhatFollowedIt) {
  Parse(
      "type\n"
      "  R = record\n"
      "    A: Integer; // the a\n"
      "  end;\n");
  RecType(1).AddField("B", "Char");
  EXPECT_EQ(Written(),
            "type\n"
            "  R = record\n"
            "    A: Integer;\n"
            "    B : Char; // the a\n"
            "  end;\n");
}

// Delphi lets the last field of a record go without a semicolon, but not a field that has another
// after it, so A must be given one before B is written. B starts a new line even though the record
// stood on one.
TEST_F(RecordTest, AFieldWithoutSemicolonGetsOneWhenAFieldFollowsIt) {
  Parse("type R = record A: Integer end;");
  RecType(1).AddField("B", "Char");
  EXPECT_EQ(Written(), "type R = record A: Integer;\n B : Char; end;");
}

// The names visited are those of types, in source order, with the tag type before the cases.
// "Width, Height: Double" gives one Double because both fields share one type, and the nested
// "case Boolean" adds its type although it has no tag name.
TEST_F(RecordTest, VisitNamesWalksFieldsTagTypesAndCases) {
  Parse(kRecords);
  TNameCollector names;
  RecType(2).VisitNames(names);
  EXPECT_EQ(names.Names, (std::vector<std::string>{"TKind", "Byte", "Double", "Double", "Boolean", "TArea"}));
  TNameCollector first;
  // The walk must stop at the tag type, after the plain field and before the cases. Without a
  // check of Done between these parts, "Double" would follow.
  first.StopAfter = 2;
  RecType(2).VisitNames(first);
  EXPECT_EQ(first.Names, (std::vector<std::string>{"TKind", "Byte"}));
  TNameCollector none;
  RecType(3).VisitNames(none);
  EXPECT_TRUE(none.Names.empty());
}

// Unlike VisitNames, this walk does not go down into the cases: TShape yields Kind and the variant
// part as a single item.
TEST_F(RecordTest, ForEachMemberVisitsFieldsAndTheVariantPart) {
  Parse(kRecords);
  TItemCounter members;
  RecType(2).ForEachMember(members);
  ASSERT_EQ(members.Items.size(), 2u);
  EXPECT_NE(dynamic_cast<TDelphiRecVariant*>(members.Items[1]), nullptr);
}

// The comment above "case" and the one above the first label must not be mixed up: each goes to
// the item that follows it.
TEST_F(RecordTest, VariantDocumentationIsTheCommentBeforeIt) {
  Parse(
      "type\n"
      "  R = record\n"
      "    A: Integer;\n"
      "    // the variants\n"
      "    case Byte of\n"
      "      // first case\n"
      "      0: (C: Char);\n"
      "  end;\n");
  // The text is taken before any documentation is read, so the last comparison shows that reading
  // it changed nothing.
  const std::string text = Written();
  auto& variant = dynamic_cast<TDelphiRecVariant&>(*RecType(1).GetFields()->GetItem(2));
  EXPECT_EQ(variant.GetDocumentationText(), "the variants");
  EXPECT_EQ(variant.GetCases()->GetItem(1)->GetDocumentationText(), "first case");
  EXPECT_EQ(Written(), text);
}

// ---- enumerated types

const char* const kEnums =
    "type\n"
    "  TColor = (Red, Green, { the green }\n"
    "    Blue);\n"
    "  TOne = (Only);\n";

// GetText builds the list anew without the comment and the line break, while the written source
// keeps both. The comment after "Green," still documents Green although the comma stands between
// them. The last value has no separator, which is reported as null.
TEST_F(EnumTest, ParsedValuesAndRoundTrip) {
  Parse(kEnums);
  EXPECT_EQ(Written(), kEnums);
  TDelphiEnumType& colors = EnumType(1);
  ASSERT_EQ(colors.ValueCount(), 3);
  EXPECT_EQ(colors.ValueAt(3)->GetName(), "Blue");
  EXPECT_EQ(colors.IndexOfValue(colors.ValueAt(2)), 2);
  EXPECT_EQ(colors.ValueAt(2)->GetEnumType(), &colors);
  EXPECT_EQ(colors.GetText(), "(Red, Green, Blue)");
  EXPECT_EQ(colors.ValueAt(1)->GetSeparator()->GetText(), ",");
  EXPECT_EQ(colors.ValueAt(3)->GetSeparator(), nullptr);
  EXPECT_EQ(colors.ValueAt(2)->GetDocumentationText(), "the green");
  EXPECT_EQ(Written(), kEnums);
}

// The item after the last value has to be the bracket, not null, because the comment on B stands
// in the whitespace before that bracket.
TEST_F(EnumTest, FollowingItemOfTheLastValueIsTheClosingBracket) {
  Parse("type E = (A, B // the b\n  );");
  TDelphiEnumType& values = EnumType(1);
  EXPECT_EQ(values.ValueAt(1)->FollowingItem(), values.ValueAt(2));
  EXPECT_EQ(values.ValueAt(2)->FollowingItem(), values.GetCloseBracket());
  EXPECT_EQ(values.ValueAt(2)->GetDocumentationText(), "the b");
  EXPECT_EQ(Written(), "type E = (A, B // the b\n  );");
}

// An empty type is still written with both brackets. Added values are joined by a bare comma, and
// the pointer from the first AddValue stays usable after the second.
TEST_F(EnumTest, FreshTypeAndAddedValuesHaveNoBlanks) {
  std::unique_ptr<TDelphiEnumType> type = TDelphiEnumType::Create();
  EXPECT_EQ(type->GetSourceText(), " ()");
  EXPECT_EQ(type->GetText(), "()");
  TDelphiEnumValue* a = type->AddValue("A");
  type->AddValue("B");
  EXPECT_EQ(type->GetSourceText(), " (A,B)");
  EXPECT_EQ(a->GetEnumType(), type.get());
  EXPECT_EQ(type->ValueCount(), 2);
}

// B was last and had no comma, so it receives one before C is appended. The blank between A and B
// is not copied to the new value.
TEST_F(EnumTest, AddValueToParsedTypeGivesTheLastValueAComma) {
  Parse("type E = (A, B);");
  EnumType(1).AddValue("C");
  EXPECT_EQ(Written(), "type E = (A, B,C);");
}

// The comma goes directly behind B, in front of its comment. A line comment runs to the end of its
// line and would swallow C, so C needs a new line; a comment in braces closes itself, so C can
// follow at once.
TEST_F(EnumTest, AddValueAfterALineCommentOfTheLastValueStartsANewLine) {
  Parse("type E = (A, B // the b\n  );");
  EXPECT_EQ(EnumType(1).ValueAt(2)->GetDocumentationText(), "the b");
  EnumType(1).AddValue("C");
  EXPECT_EQ(Written(), "type E = (A, B, // the b\n C\n  );");
  // Parsing again replaces the earlier source, so the type and its values are fetched anew.
  Parse("type E = (A, B { the b }\n  );");
  EXPECT_EQ(EnumType(1).ValueAt(2)->GetDocumentationText(), "the b");
  EnumType(1).AddValue("C");
  EXPECT_EQ(Written(), "type E = (A, B, { the b }C\n  );");
}

// Value counts from 1. An Expected equal to Text means that the value must stay unmarked.
struct TDeleteCase {
  const char* Text;
  int Value;
  const char* Expected;
};

class EnumDeleteTest : public TClassTest, public ::testing::WithParamInterface<TDeleteCase> {};

// A value that has another after it is wrapped with its own comma. The last one has none and takes
// the comma before it, so "(A, B, C)" without C reads "(A, B)". A sole value is left alone,
// because Delphi has no empty enumeration.
TEST_P(EnumDeleteTest, MarkDeletedWrapsTheValueWithOneComma) {
  Parse(GetParam().Text);
  EnumType(1).ValueAt(GetParam().Value)->MarkDeleted();
  EXPECT_EQ(Written(), GetParam().Expected);
  // Checks that the mark sits on the requested value and on no other, and on none at all where the
  // text was to stay the same.
  for (int32_t index = 1; index <= EnumType(1).ValueCount(); ++index)
    EXPECT_EQ(EnumType(1).ValueAt(index)->HasDeletedMark(),
              index == GetParam().Value && std::string(GetParam().Expected) != GetParam().Text)
        << index;
}

INSTANTIATE_TEST_SUITE_P(
    Values, EnumDeleteTest,
    ::testing::Values(TDeleteCase{"type E = (A, B, C);", 1, "type E = ({$IFDEF DELETED}A,{$ENDIF} B, C);"},
                      TDeleteCase{"type E = (A, B, C);", 2, "type E = (A, {$IFDEF DELETED}B,{$ENDIF} C);"},
                      TDeleteCase{"type E = (A, B, C);", 3, "type E = (A, B{$IFDEF DELETED}, C{$ENDIF});"},
                      TDeleteCase{"type\n  E = (A);\n", 1, "type\n  E = (A);\n"}));

// Values deleted one after the other: each takes a comma of the values still unmarked, so the
// values left read as a list again; the one value left stays.
TEST_F(EnumTest, ValuesDeletedInOneRunLeaveAListOfTheRest) {
  Parse("type E = (A, B, C);");
  EnumType(1).ValueAt(2)->MarkDeleted();
  // B has already taken the comma behind it, so C has to take the one after A. Its region
  // therefore opens before B's and encloses it, and with DELETED undefined the list reads "(A)".
  EnumType(1).ValueAt(3)->MarkDeleted();
  EXPECT_EQ(Written(), "type E = (A{$IFDEF DELETED}, {$IFDEF DELETED}B,{$ENDIF} C{$ENDIF});");
  EnumType(1).ValueAt(1)->MarkDeleted();
  EXPECT_FALSE(EnumType(1).ValueAt(1)->HasDeletedMark());
  EXPECT_EQ(Written(), "type E = (A{$IFDEF DELETED}, {$IFDEF DELETED}B,{$ENDIF} C{$ENDIF});");
}

// With no type there are no neighbours whose comma could be taken, and the rule that the last
// value stays does not apply.
TEST_F(EnumTest, ValueWithoutTypeIsWrappedAlone) {
  TDelphiEnumValue value("A", nullptr);
  value.MarkDeleted();
  EXPECT_EQ(value.GetSourceText(), "{$IFDEF DELETED}A{$ENDIF}");
}

// A value among several declares itself with its comma, while the sole value stands for the whole
// bracketed list, including the blank before it. The heading text is the full list for a value
// too, without the comment in the source.
TEST_F(EnumTest, DeclarationAndHeadingTextsComeFromTheType) {
  Parse(kEnums);
  EXPECT_EQ(EnumType(1).ValueAt(1)->GetDeclarationText(), "Red,");
  EXPECT_EQ(EnumType(2).ValueAt(1)->GetDeclarationText(), " (Only)");
  EXPECT_EQ(EnumType(1).ValueAt(3)->GetHeadingText(), "(Red, Green, Blue)");
}

// Three values are available, so a count of 2 shows that the walk checked Done after the second.
TEST_F(EnumTest, ForEachValueStopsWhenDone) {
  Parse(kEnums);
  TItemCounter counter;
  counter.StopAfter = 2;
  EnumType(1).ForEachValue(counter);
  EXPECT_EQ(counter.Items.size(), 2u);
}

}  // namespace
}  // namespace tw::test
