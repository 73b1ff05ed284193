// Type expressions and type declarations: the fresh texts, the type slot of declarations, element
// types and name walks, and declarations read from text that are written back unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "delphi/CompoundTypes.h"
#include "delphi/Field.h"
#include "delphi/ProcedureType.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeExpressions.h"
#include "tests/delphi/DeclTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// ---- Fresh texts

struct FreshTypeCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and may hold only
  // letters, digits and underscores.
  const char* name;
  // A factory instead of a ready node, because the table entries are copied into the test
  // parameters and a unique_ptr can't be copied.
  std::function<std::unique_ptr<TDelphiSourceItem>()> make;
  const char* sourceText;  // a leading blank belongs to the first token's leading whitespace
  // The same text without the first token's leading whitespace. Both texts are equal for the
  // declarations, which start without a blank.
  const char* text;
};

std::unique_ptr<TDelphiQualifiedName> NameOf(const char* text) { return TDelphiQualifiedName::CreateFromText(text); }

// The nodes are built from code with no source text behind them, so the expected layout is the one
// the Create functions choose. An empty string selects the short form: no bounds gives "array of
// Byte" and no element type gives "file".
const FreshTypeCase kFreshTypes[] = {
    {"TypeId", [] { return TDelphiTypeId::Create(NameOf("TList")); }, " TList", "TList"},
    {"QualifiedTypeId", [] { return TDelphiTypeId::Create(NameOf("Classes.TList")); }, " Classes.TList", "Classes.TList"},
    {"DistinctType", [] { return TDelphiDistinctType::Create(NameOf("TColor")); }, " type TColor", "type TColor"},
    {"PointerType", [] { return TDelphiPointerType::Create("TNode"); }, " ^ TNode", "^ TNode"},
    {"SubrangeType", [] { return TDelphiSubrangeType::Create("1", "MaxCount"); }, " 1..MaxCount", "1..MaxCount"},
    {"CompoundType", [] { return TDelphiCompoundType::Create("record"); }, " record", "record"},
    {"SetType", [] { return TDelphiSetType::Create("TColor"); }, " set of TColor", "set of TColor"},
    {"FileOfType", [] { return TDelphiFileType::Create("Byte"); }, " file of Byte", "file of Byte"},
    {"UntypedFile", [] { return TDelphiFileType::Create(""); }, " file", "file"},
    {"ArrayWithBounds", [] { return TDelphiArrayType::Create("0..9", "Byte"); }, " array [0..9] of Byte",
     "array [0..9] of Byte"},
    {"ArrayWithoutBounds", [] { return TDelphiArrayType::Create("", "Byte"); }, " array of Byte", "array of Byte"},
    {"ClassReference", [] { return TDelphiClassRefType::Create(NameOf("TComponent")); }, " class of TComponent",
     "class of TComponent"},
    {"ProcedureType", [] { return TDelphiProcedureType::Create(); }, " procedure", "procedure"},
    {"MethodType",
     [] {
       // Built in steps because "of object" is set by a separate call; the returned pointer then
       // converts to the base type that make yields.
       std::unique_ptr<TDelphiProcedureType> type = TDelphiProcedureType::Create();
       type->SetOfObject(true);
       return type;
     },
     " procedure of object", "procedure of object"},
    {"UnknownType", [] { return TDelphiUnknownType::FromText("Int64"); }, " Int64", "Int64"},
    {"TypeDeclaration", [] { return TDelphiTypeDecl::Create("TFoo", TDelphiTypeId::Create(NameOf("Integer"))); },
     "TFoo = Integer;", "TFoo = Integer;"},
    {"SetTypeDeclaration", [] { return TDelphiTypeDecl::Create("TFoo", TDelphiSetType::Create("TBar")); },
     "TFoo = set of TBar;", "TFoo = set of TBar;"},
};

class FreshTypeTextTest : public ::testing::TestWithParam<FreshTypeCase> {};

// The two getters differ only in the leading whitespace, so checking both shows that the blank is
// stored as whitespace and not as part of the token's text.
TEST_P(FreshTypeTextTest, ReadsBackInTheCanonicalLayout) {
  std::unique_ptr<TDelphiSourceItem> item = GetParam().make();
  EXPECT_EQ(item->GetSourceText(), GetParam().sourceText);
  EXPECT_EQ(item->GetText(), GetParam().text);
}

// Names each instance after its table entry, so a failure shows the construct instead of an index.
INSTANTIATE_TEST_SUITE_P(Types, FreshTypeTextTest, ::testing::ValuesIn(kFreshTypes),
                         [](const auto& info) { return std::string(info.param.name); });

// The type id reports a leading space while its name and the name's part both read "TList", so
// names can be compared without trimming.
TEST(FreshTypeTest, TypeIdKeepsTheBlankOutOfItsName) {
  std::unique_ptr<TDelphiTypeId> type = TDelphiTypeId::Create(NameOf("TList"));
  EXPECT_TRUE(type->HasLeadingSpace());
  EXPECT_EQ(type->GetName()->GetText(), "TList");
  // Parts count from 1.
  EXPECT_EQ(type->GetName()->PartAt(1)->GetImage(), "TList");

  // A later name takes over the whitespace of the old one.
  type->SetName(NameOf("TStrings"));
  EXPECT_EQ(type->GetSourceText(), " TStrings");
  // A type id made without name gets the blank with its first name.
  std::unique_ptr<TDelphiTypeId> empty = TDelphiTypeId::Create(nullptr);
  // Without a name there is no token that could hold the blank, so the text is empty and not a
  // single space.
  EXPECT_EQ(empty->GetSourceText(), "");
  empty->SetName(NameOf("TObject"));
  EXPECT_EQ(empty->GetSourceText(), " TObject");
}

// The dot doesn't split the text here: "Units.TNode" is stored as one item and is written back as
// given.
TEST(FreshTypeTest, PointerNameIsOnePartHoldingTheWholeText) {
  std::unique_ptr<TDelphiPointerType> type = TDelphiPointerType::Create("Units.TNode");
  EXPECT_EQ(type->GetName()->ItemCount(), 1);
  EXPECT_EQ(type->GetSourceText(), " ^ Units.TNode");
}

TEST(FreshTypeTest, UntypedFileHasNoElementAndVisitsNothing) {
  struct Collect : TDelphiNameVisitor {
    std::vector<std::string> names;
    void VisitName(TDelphiQualifiedName* name) override { names.push_back(name->GetText()); }
  } visitor;
  std::unique_ptr<TDelphiFileType> file = TDelphiFileType::Create("");
  EXPECT_EQ(file->GetOfType(), nullptr);
  // A file without element is its own element type, so a caller gets a node here, where GetOfType
  // gives null.
  EXPECT_EQ(file->ElementType(), file.get());
  file->VisitNames(visitor);
  EXPECT_TRUE(visitor.names.empty());
  // An element type given later brings its " of".
  file->SetOfType(TDelphiUnknownType::FromText("Byte"));
  EXPECT_EQ(file->GetSourceText(), " file of Byte");
}

// Setting the flag a second time must not write " of object" twice, and clearing it has to take
// both words away, back to the text of a fresh type.
TEST(FreshTypeTest, OfObjectIsAddedOnceAndRemoved) {
  std::unique_ptr<TDelphiProcedureType> type = TDelphiProcedureType::Create();
  type->SetOfObject(true);
  type->SetOfObject(true);
  EXPECT_TRUE(type->IsOfObject());
  EXPECT_EQ(type->GetSourceText(), " procedure of object");
  type->SetOfObject(false);
  EXPECT_FALSE(type->IsOfObject());
  EXPECT_EQ(type->GetSourceText(), " procedure");
}

TEST(FreshTypeTest, SubrangeBoundsIgnoreACaseOnlyChange) {
  std::unique_ptr<TDelphiSubrangeType> type = TDelphiSubrangeType::Create("1", "MaxCount");
  // Differs from "MaxCount" only in case, so the old spelling stays. "Limit" below is a real
  // change and replaces it.
  type->SetHigh("maxcount");
  EXPECT_EQ(type->GetHigh(), "MaxCount");
  type->SetHigh("Limit");
  type->SetLow("0");
  EXPECT_EQ(type->GetSourceText(), " 0..Limit");
}

// The two texts complement each other: the heading has the keyword "type" but no semicolon, the
// declaration text has the semicolon but no keyword.
TEST(FreshTypeTest, TypeDeclarationHeadingText) {
  std::unique_ptr<TDelphiTypeDecl> decl = TDelphiTypeDecl::Create("TFoo", TDelphiSetType::Create("TBar"));
  EXPECT_EQ(decl->GetHeadingText(), "type TFoo = set of TBar");
  EXPECT_EQ(decl->GetDeclarationText(), "TFoo = set of TBar;");
}

// ---- Parsed declarations

// Declarations of every kind the reader knows, with comments and uneven layout, written back unchanged.
const char* const kRoundTripTexts[] = {
    "const\n  Max = 10; // the limit\n  Names: array[0..2] of string = ('a', 'b', 'c');\n  Pi2 = 2 * 3.14 ;\n",
    "type\n  TIndex = 0..Max;\n  PNode = ^TNode;\n  TNames = set of TIndex;\n  TLog = file of Byte;\n  TRaw = file;\n"
    "  TMatrix = packed array[1..3, 1..3] of Double;\n  TList2 = array of Integer;\n  TName = string[20];\n"
    "  TCount = type Integer;\n  TProc = procedure of object;\n  TFunc = function: Integer; stdcall;\n"
    "  TRef = Classes . TList;\n  TMeta = class of TObject;\n  TBytes = array of file of Byte;\n",
    "var\n  A, B {the b}, C: Integer;\n  X: Word absolute A;\n\t(* tab *) Y : Double = 1.5;\n",
    "resourcestring\n  SHello = 'Hello';\nthreadvar\n  Counter: Integer;\n",
    "{ leading }\ntype TOne = Integer; { on the keyword's line }\n\n\nvar V: TOne;   \n  // trailing\n",
};

// Joins the parsing fixture with a string parameter, so each text is parsed and checked in a test
// of its own.
class RoundTripTest : public TDeclTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTripTest, WritesEveryCharacterBack) {
  Parse(GetParam());
  // Compares the whole text, so a lost blank, comment or line break fails the test as much as a
  // lost token does.
  EXPECT_EQ(Written(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Declarations, RoundTripTest, ::testing::ValuesIn(kRoundTripTexts));

class ParsedTypeTest : public TDeclTest {
 protected:
  // Items count from 1. The parsed text has to start with a type section and the item has to be a
  // type declaration, since the result of the cast is used directly.
  TDelphiType& TypeOf(int32_t item) {
    return *dynamic_cast<TDelphiTypeDecl*>(Section(1).GetItem(item))->GetTypeDef();
  }
};

TEST_F(ParsedTypeTest, BuildsTheNodeOfEachConstruct) {
  // This is the text with the type section. The list below follows its declarations in order, so
  // adding or moving one there needs the same change here.
  Parse(kRoundTripTexts[1]);
  // Pairs the class name of the node with its text. The texts keep the spacing as written, such as
  // "^TNode" where a fresh pointer type has "^ TNode", but the name "Classes . TList" reads
  // without its inner blanks.
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"TDelphiSubrangeType", "0..Max"},
      {"TDelphiPointerType", "^TNode"},
      {"TDelphiSetType", "set of TIndex"},
      {"TDelphiFileType", "file of Byte"},
      {"TDelphiFileType", "file"},
      {"TDelphiArrayType", "packed array[1..3, 1..3] of Double"},
      {"TDelphiArrayType", "array of Integer"},
      {"TDelphiIndexedType", "string[20]"},
      {"TDelphiDistinctType", "type Integer"},
      {"TDelphiProcedureType", "procedure of object"},
      {"TDelphiProcedureType", "function: Integer; stdcall"},
      {"TDelphiTypeId", "Classes.TList"},
      {"TDelphiClassRefType", "class of TObject"},
      {"TDelphiArrayType", "array of file of Byte"},
  };
  // Has to end the test on a mismatch, because the loop uses the item number to index the list:
  // item 1 is compared with expected[0].
  ASSERT_EQ(Section(1).Count(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 1; i <= Section(1).Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(TypeOf(i).ClassName(), expected[static_cast<std::size_t>(i - 1)].first);
    EXPECT_EQ(TypeOf(i).GetText(), expected[static_cast<std::size_t>(i - 1)].second);
  }
  // The index text is what stands between the brackets, with the comma of a second dimension and
  // without the brackets; an open array gives an empty text.
  EXPECT_EQ(dynamic_cast<TDelphiArrayType&>(TypeOf(6)).GetIndexText(), "1..3, 1..3");
  EXPECT_EQ(dynamic_cast<TDelphiArrayType&>(TypeOf(7)).GetIndexText(), "");
  EXPECT_TRUE(dynamic_cast<TDelphiProcedureType&>(TypeOf(10)).IsOfObject());
  // The heading of a parsed declaration has the same form as that of a fresh one: the keyword
  // comes first, though in the text it stands once for the whole section.
  EXPECT_EQ(Section(1).GetItem(3)->GetHeadingText(), "type TNames = set of TIndex");
}

// Records the names in the order of the walk and can end it early through Done.
struct NameCollector : TDelphiNameVisitor {
  std::vector<std::string> names;
  // Larger than the number of names in these tests, so by default the walk runs to its end.
  std::size_t stopAfter = 99;
  void VisitName(TDelphiQualifiedName* name) override {
    names.push_back(name->GetText());
    // Set anew on each visit: with stopAfter at 1, the first name already ends the walk.
    Done = names.size() >= stopAfter;
  }
};

TEST_F(ParsedTypeTest, ElementTypesAndNameWalks) {
  Parse("type\n  A = array[TIndex] of set of TColor;\n  B = string[20];\n  C = function: Graphics.TColor;\n"
        "  D = file;\n  E = array of ^TNode;\n");
  // The element type is found through all levels: the array leads to the set and the set to
  // TColor, so the result is the type id and not the set.
  TDelphiType& element = *TypeOf(1).ElementType();
  EXPECT_STREQ(element.ClassName(), "TDelphiTypeId");
  EXPECT_EQ(element.GetText(), "TColor");
  EXPECT_EQ(TypeOf(2).ElementType()->GetText(), "string");

  // The index type TIndex of the first array isn't among the names, only its element type is. A
  // function type gives its result type, a pointer the type it points to, and an untyped file
  // gives nothing.
  const std::vector<std::pair<int32_t, std::vector<std::string>>> visited = {
      {1, {"TColor"}}, {2, {"string"}}, {3, {"Graphics.TColor"}}, {4, {}}, {5, {"TNode"}}};
  for (const auto& [item, names] : visited) {
    NameCollector collector;
    TypeOf(item).VisitNames(collector);
    EXPECT_EQ(collector.names, names) << item;
  }
  // A visitor that is done is not called again.
  NameCollector done;
  // Set before the walk starts, so even the first name must be skipped.
  done.Done = true;
  TypeOf(1).VisitNames(done);
  EXPECT_TRUE(done.names.empty());
}

// ---- The type slot

class TypeSlotTest : public TDeclTest {
 protected:
  // The first item of the first section, which is the declaration of X in these tests.
  TDelphiValueBinding& Field() { return Binding(1, 1); }
};

TEST_F(TypeSlotTest, CaseOnlyChangeDoesNothing) {
  Parse("var\n  X:  Integer  ;\n");
  TDelphiType* before = Field().GetType();
  // Surrounding blanks and case are both ignored in the comparison, so "  integer " counts as the
  // type already there.
  Name(1, 1, 1).SetTypeText("  integer ");
  // Comparing pointers shows that the node itself was kept, not replaced by an equal one.
  EXPECT_EQ(Field().GetType(), before);
  EXPECT_EQ(Written(), "var\n  X:  Integer  ;\n");
}

TEST_F(TypeSlotTest, NewTypeKeepsTheOldTypesWhitespace) {
  Parse("var\n  X:  Integer  ;\n");
  Name(1, 1, 1).SetTypeText("Int64");
  // A type given as text becomes an unknown type holding that text; it isn't parsed into a type
  // id. The two blanks before and after the old type stay around the new one.
  EXPECT_STREQ(Field().GetType()->ClassName(), "TDelphiUnknownType");
  EXPECT_EQ(Written(), "var\n  X:  Int64  ;\n");
}

TEST_F(TypeSlotTest, EmptyTextRemovesColonAndType) {
  Parse("var\n  X: Integer;\n");
  Name(1, 1, 1).SetTypeText("");
  EXPECT_EQ(Field().GetType(), nullptr);
  // The colon has to go with the type, or "X:;" would be left.
  EXPECT_EQ(Field().GetColon(), nullptr);
  EXPECT_EQ(Written(), "var\n  X;\n");
  // A type given again brings a fresh colon.
  Name(1, 1, 1).SetTypeText("Byte");
  // The spacing of the removed colon is gone as well: the text had "X: Integer", and the fresh
  // colon has a blank on either side.
  EXPECT_EQ(Written(), "var\n  X : Byte;\n");
}

}  // namespace
}  // namespace tw::test
