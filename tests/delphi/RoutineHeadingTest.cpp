// Routine headings: the fresh texts, the kind and its tokens, the directive queries, the result type,
// matching an implementation against its declaration, signatures, and round trips of parsed headings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "delphi/Documentation.h"
#include "delphi/RoutineHeading.h"
#include "tests/delphi/RoutineTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiBinding;
using core::TDelphiCallingConvention;
using core::TDelphiRoutineKind;
using Mode = TRoutineReader::TMode;

// ---- Fresh headings

struct FreshCase {
  const char* name;
  TDelphiRoutineKind kind;
  const char* routine;
  // Empty for a routine without a result; the heading then writes neither a colon nor a type.
  const char* result;
  const char* expected;
};

// A fresh heading has no source layout to keep, so its colon gets a blank on either side: Make
// with the result TFoo gives "class function Make : TFoo;". Parsed headings, further down, keep
// the spacing they came with, as in "F: Integer".
const FreshCase kFreshCases[] = {
    {"Procedure", TDelphiRoutineKind::Procedure, "Name", "", "procedure Name;"},
    {"Function", TDelphiRoutineKind::Function, "Name", "Integer", "function Name : Integer;"},
    {"Constructor", TDelphiRoutineKind::Constructor, "Create", "", "constructor Create;"},
    {"Destructor", TDelphiRoutineKind::Destructor, "Destroy", "", "destructor Destroy;"},
    {"ClassProcedure", TDelphiRoutineKind::ClassProcedure, "Name", "", "class procedure Name;"},
    {"ClassFunction", TDelphiRoutineKind::ClassFunction, "Make", "TFoo", "class function Make : TFoo;"},
};

class FreshHeadingTest : public ::testing::TestWithParam<FreshCase> {};

TEST_P(FreshHeadingTest, WritesTheCanonicalText) {
  const FreshCase& c = GetParam();
  // The heading is built from its three parts with no file behind it. Both the written text and
  // the queries are held against these arguments, as a correct text alone would not show that the
  // kind, the name and the result can be read back.
  TDelphiRoutineHeading heading(c.kind, c.routine, c.result);
  EXPECT_EQ(heading.GetSourceText(), c.expected);
  EXPECT_EQ(heading.GetKind(), c.kind);
  EXPECT_EQ(heading.GetName(), c.routine);
  EXPECT_EQ(heading.GetResultTypeName(), c.result);
}

// The row's name becomes part of the test's name, so it has to be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FreshHeadingTest, ::testing::ValuesIn(kFreshCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreshHeading, AnEmptyParameterListWritesNothing) {
  TDelphiRoutineHeading heading(TDelphiRoutineKind::Procedure, "X", "");
  // GetParameters hands out a list even when the heading has no parameters. Asking for it must not
  // leave brackets behind, so the text stays "procedure X;" and does not become "procedure X();".
  EXPECT_EQ(heading.GetParameters().Count(), 0);
  EXPECT_EQ(heading.GetSourceText(), "procedure X;");
  EXPECT_EQ(heading.GetSignature(), "X");
}

TEST(FreshHeading, AnUnknownKindFailsTheItemCheck) {
  TDelphiRoutineHeading heading(TDelphiRoutineKind::Procedure, "X", "");
  // The cast forces in a value the heading does not accept as a kind. It is refused before a token
  // is replaced, which the unchanged text afterwards shows.
  EXPECT_EQ(MessageOf([&] { heading.SetKind(static_cast<TDelphiRoutineKind>(6)); }),
            "Internal Error: TDelphiRoutineHeading: unknown routine kind");
  EXPECT_EQ(heading.GetSourceText(), "procedure X;");
}

// ---- Round trips

struct TextCase {
  const char* name;
  const char* text;
};

// Layouts that would be lost if the text were rebuilt from the parsed parts: empty brackets,
// doubled and missing blanks, tabs, and comments between parameters, directives and headings. Some
// rows hold two headings, so the test walks over the members and does not stop at the first.
const TextCase kHeadingTexts[] = {
    {"Plain", "procedure X;"},
    {"EmptyBrackets", "procedure X();"},
    {"Function", "function  Foo ( A , B : Integer ; var C ; const D: string = 'x' ) : Boolean ;"},
    {"Directives", "  procedure Paint; override;\n  procedure Run; virtual; abstract;"},
    {"ClassMethod", "  class function Create(AOwner: TComponent): TFoo; reintroduce; overload;"},
    {"Message", "procedure WMPaint(var Msg: TWMPaint); message WM_PAINT;"},
    {"Comments", "{ first }\nprocedure A(X: Integer {the x}); { between } stdcall; // behind\n// about B\nfunction B: Char;"},
    {"OpenArrays", "procedure Fmt(const Args: array of const; Names: array of string);"},
    {"Qualified", "function Now: System.TDateTime;"},
    {"Tabs", "\tdestructor\tDestroy;\toverride;"},
};

class HeadingRoundTripTest : public TRoutineTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(HeadingRoundTripTest, WritesTheTextBack) {
  // The added line puts more text behind the last heading, which has to be written back as well.
  const std::string text = std::string(GetParam().text) + "\nend.\n";
  ParseMembers(text);
  EXPECT_EQ(Written(), text);
  // Finding the documentation moves comments into their own tokens but changes no character.
  const TDelphiDeclSection& part = dynamic_cast<const TDelphiDeclSection&>(*parsed);
  // Members are numbered from 1 up to and including Count. Documentation is called for its effect
  // on the tokens, so its result is dropped.
  for (int32_t i = 1; i <= part.Count(); ++i) Member(i).Documentation();
  EXPECT_EQ(Written(), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, HeadingRoundTripTest, ::testing::ValuesIn(kHeadingTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- SetKind

struct KindCase {
  const char* name;
  const char* text;
  TDelphiRoutineKind kind;
  const char* expected;
};

// The blanks in front of a replaced word stay: "  class  function F;" becomes "  class  procedure
// F;" with both gaps intact. Where "class" is added, it takes over the indentation and the kind
// word follows after one blank; where it is dropped, the remaining word gets that indentation.
// Setting the kind a heading already has leaves even the capitals of PROCEDURE alone.
const KindCase kKindCases[] = {
    {"ToClassProcedure", "procedure X;", TDelphiRoutineKind::ClassProcedure, "class procedure X;"},
    {"BackToProcedureKeepsTheIndentation", "\n   class procedure X;", TDelphiRoutineKind::Procedure, "\n   procedure X;"},
    {"FunctionToClassFunction", "  function F: Integer;", TDelphiRoutineKind::ClassFunction,
     "  class function F: Integer;"},
    {"ClassFunctionToClassProcedure", "  class  function F;", TDelphiRoutineKind::ClassProcedure,
     "  class  procedure F;"},
    {"ProcedureToConstructor", "\n  procedure Create;", TDelphiRoutineKind::Constructor, "\n  constructor Create;"},
    {"SameKindChangesNothing", "  PROCEDURE X;", TDelphiRoutineKind::Procedure, "  PROCEDURE X;"},
    // The comment above the heading keeps its place; "class" takes the heading's own indentation.
    {"UnderAComment", "\n  // doc\n  procedure X;", TDelphiRoutineKind::ClassProcedure, "\n  // doc\n  class procedure X;"},
};

class SetKindTest : public TRoutineTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SetKindTest, ReplacesTheKindTokens) {
  ParseMembers(std::string(GetParam().text) + "\nend.");
  // Asking for the documentation first moves a comment above the heading into a token of its own.
  // In the UnderAComment row "class" then has to land behind "// doc" and its line break, not in
  // front of the comment.
  Heading().Documentation();
  Heading().SetKind(GetParam().kind);
  EXPECT_EQ(Written(), std::string(GetParam().expected) + "\nend.");
  EXPECT_EQ(Heading().GetKind(), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, AKeywordThatIsNoRoutineKindReadsAsProcedure) {
  ParseHeading("class operator Add(A, B: TFoo): TFoo;");
  // The heading still parses and falls back to plain Procedure, not to ClassProcedure, although
  // "class" is written. A caller can therefore not conclude from Procedure that the heading really
  // begins with that word.
  EXPECT_EQ(Heading().GetKind(), TDelphiRoutineKind::Procedure);
}

// ---- Directive queries

struct DirectiveCase {
  const char* name;
  const char* text;
  // A single value, though a heading may carry several binding directives. Which one wins depends
  // on the order in which they are tried, not on their order in the text.
  TDelphiBinding binding;
  TDelphiCallingConvention convention;
  bool isAbstract;
  bool isOverload;
  // The text behind the directive's word, such as WM_SIZE in "message WM_SIZE", or empty without
  // that directive.
  const char* message;
  // Kept as text, not as a number: "dispid 12" gives "12".
  const char* dispId;
};

// Calling conventions have an order of their own as well: "safecall; register;" reads as Register
// although safecall is written first. Directive words are found whatever their case, as DYNAMIC
// and CDECL show.
const DirectiveCase kDirectiveCases[] = {
    {"None", "procedure X;", TDelphiBinding::None, TDelphiCallingConvention::None, false, false, "", ""},
    {"VirtualAbstract", "procedure X; virtual; abstract;", TDelphiBinding::Virtual, TDelphiCallingConvention::None, true,
     false, "", ""},
    {"Override", "procedure X; override;", TDelphiBinding::Override, TDelphiCallingConvention::None, false, false, "",
     ""},
    // Bindings are tried in the order virtual, dynamic, override, reintroduce.
    {"ReintroduceAndVirtual", "procedure X; reintroduce; overload; virtual;", TDelphiBinding::Virtual,
     TDelphiCallingConvention::None, false, true, "", ""},
    {"DynamicCdeclInCapitals", "procedure X; DYNAMIC; CDECL;", TDelphiBinding::Dynamic,
     TDelphiCallingConvention::Cdecl, false, false, "", ""},
    {"Stdcall", "function F: Integer; stdcall;", TDelphiBinding::None, TDelphiCallingConvention::Stdcall, false, false,
     "", ""},
    {"SafecallBeforeRegister", "procedure X; safecall; register;", TDelphiBinding::None,
     TDelphiCallingConvention::Register, false, false, "", ""},
    {"Message", "procedure WMSize(var M: TWMSize); message WM_SIZE;", TDelphiBinding::None,
     TDelphiCallingConvention::None, false, false, "WM_SIZE", ""},
    {"DispId", "function Get: Integer; dispid 12;", TDelphiBinding::None, TDelphiCallingConvention::None, false, false,
     "", "12"},
};

class DirectiveQueryTest : public TRoutineTest, public ::testing::WithParamInterface<DirectiveCase> {};

TEST_P(DirectiveQueryTest, ReadsTheDirectives) {
  const DirectiveCase& c = GetParam();
  const TDelphiRoutineHeading& heading = ParseHeading(c.text);
  EXPECT_EQ(heading.GetBinding(), c.binding);
  EXPECT_EQ(heading.GetCallingConvention(), c.convention);
  EXPECT_EQ(heading.IsAbstract(), c.isAbstract);
  EXPECT_EQ(heading.IsOverload(), c.isOverload);
  EXPECT_EQ(heading.GetMessage(), c.message);
  EXPECT_EQ(heading.GetDispId(), c.dispId);
  // These two hold for the whole table, since no row has an external directive. A heading without
  // a block counts as forward even where the word "forward" is not written.
  EXPECT_TRUE(heading.IsForward());
  EXPECT_FALSE(heading.IsExternal());
}

INSTANTIATE_TEST_SUITE_P(Directives, DirectiveQueryTest, ::testing::ValuesIn(kDirectiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, DirectivesHoldTheSemicolonsInFrontOfThem) {
  const TDelphiRoutineHeading& heading = ParseHeading("procedure X; virtual; abstract;");
  ASSERT_NE(heading.DirectivesField(), nullptr);
  const TDelphiDirectives& directives = *heading.DirectivesField();
  // The semicolon behind the name opens the directives, so ";", " virtual", ";" and " abstract"
  // make four tokens, numbered from 1. The semicolon behind "abstract" is not among them: the
  // heading holds it apart as its own. A directive's word is thus paired with the semicolon before
  // it, not with the one after it.
  ASSERT_EQ(directives.Count(), 4);
  EXPECT_EQ(directives.TokenAt(1)->GetSourceText(), ";");
  // The source text of a token includes the blank in front of it.
  EXPECT_EQ(directives.TokenAt(2)->GetSourceText(), " virtual");
  EXPECT_EQ(directives.TokenAt(4)->GetSourceText(), " abstract");
  EXPECT_EQ(heading.GetSemicolonToken()->GetSourceText(), ";");
}

// ---- Result type

struct ResultCase {
  const char* name;
  const char* text;
  const char* typeName;
  const char* expected;
};

// The new name is trimmed and compared without regard to case, so INTEGER leaves "Integer" as it
// was. A real change swaps the type's text alone: the two blanks behind the colon and the one
// before the semicolon survive. Where there is no colon yet, one is added in the fresh style, and
// the kind word is not touched, so "procedure P;" becomes "procedure P : Integer;".
const ResultCase kResultCases[] = {
    {"CaseOnlyChangesNothing", "function F: Integer;", "INTEGER", "function F: Integer;"},
    {"NewTypeKeepsTheLayout", "function F:  Integer ;", "Int64", "function F:  Int64 ;"},
    {"EmptyRemovesColonAndType", "function F: Integer;", "", "function F;"},
    {"NewColonAndType", "procedure P;", "Integer", "procedure P : Integer;"},
    {"TrimmedText", "function F: Integer;", "  Cardinal ", "function F: Cardinal;"},
};

class ResultTypeTest : public TRoutineTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTypeTest, SetsTheResultType) {
  ParseHeading(GetParam().text);
  Heading().SetResultTypeName(GetParam().typeName);
  EXPECT_EQ(Written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultTypeTest, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- MatchesDeclaration

struct MatchCase {
  const char* name;
  const char* declaration;  // read as a heading
  const char* body;         // read as an implementation
  bool matches;
};

// A unit prefix is ignored when just one side has it: integer matches System.Integer, but
// Unit1.TFoo does not match Unit2.TFoo. Parameters are compared name by name and not declaration
// by declaration, so "A, B: Integer" equals "A: Integer; B: Integer". Their names count as much as
// their types: renaming A to B breaks the match. The class prefix of a body, as in TFoo.P, does
// not.
const MatchCase kMatchCases[] = {
    {"IgnoringCaseAndUnitPrefix", "function f(a: integer): INTEGER;", "function F(A: System.Integer): Integer; begin end;",
     true},
    {"Qualified", "procedure P(X: Integer);", "procedure TFoo.P(X: Integer); begin end;", true},
    {"GroupedAndSeparateParameters", "procedure P(A, B: Integer);", "procedure P(A: Integer; B: Integer); begin end;",
     true},
    {"OtherName", "procedure P;", "procedure Q; begin end;", false},
    {"OtherResult", "function F: Integer;", "function F: Cardinal; begin end;", false},
    {"MissingResult", "function F: Integer;", "function F; begin end;", false},
    {"OtherParameterCount", "procedure P(A: Integer);", "procedure P(A, B: Integer); begin end;", false},
    {"OtherParameterName", "procedure P(A: Integer);", "procedure P(B: Integer); begin end;", false},
    {"OtherParameterType", "procedure P(A: Integer);", "procedure P(A: Cardinal); begin end;", false},
    {"OtherUnitPrefix", "procedure P(A: Unit1.TFoo);", "procedure P(A: Unit2.TFoo); begin end;", false},
    {"OtherTypeClass", "procedure P(A: array of Integer);", "procedure P(A: Integer); begin end;", false},
    {"SameArrayTextIgnoringCase", "procedure P(A: array of integer);", "procedure P(A: ARRAY OF Integer); begin end;",
     true},
    {"UntypedParameters", "procedure P(var A);", "procedure P(var a); begin end;", true},
};

class MatchesDeclarationTest : public TRoutineTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchesDeclarationTest, ComparesNamesAndTypes) {
  ParseMembers(GetParam().declaration);
  // The declaration keeps its text when the file holds the body's text.
  parsed->DetachFromFile();
  // The fixture keeps its latest parse in `parsed`. Moving the first result out hands its
  // ownership to this test, so that parsing the body below cannot destroy it while it is still
  // needed.
  std::unique_ptr<TDelphiSourceItem> declarationPart = std::move(parsed);
  const auto& declaration =
      dynamic_cast<const TDelphiRoutineHeading&>(*dynamic_cast<TDelphiDeclSection&>(*declarationPart).GetItem(1));
  const TDelphiRoutineBody& body = ParseBody(GetParam().body);
  EXPECT_EQ(body.MatchesDeclaration(&declaration), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MatchesDeclarationTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, OnlyAForwardBodyDeclaresARoutine) {
  // Read in this mode, the routine with "forward" becomes a body too, so all three can be fetched
  // with Body.
  ParseMembers("procedure P; forward;\nprocedure P; begin end;\nprocedure P; begin end;", Mode::Bodies);
  // The first P declares the second. The third has the same name and parameters as the second and
  // still does not match, because the second has a block of its own and so declares nothing. A
  // null declaration is answered with false, so a caller need not test for it.
  EXPECT_TRUE(Body(2).MatchesDeclaration(&Body(1)));
  EXPECT_FALSE(Body(3).MatchesDeclaration(&Body(2)));
  EXPECT_FALSE(Body(2).MatchesDeclaration(nullptr));
}

// ---- Signatures

struct SignatureCase {
  const char* name;
  const char* text;
  const char* signature;
};

// A type is repeated for each name that shares it: "A, B: Integer; C: string" gives three entries.
// Names, modifiers and the result type are left out, so "function F(const V: array of const):
// Integer" gives "F (array of const)". Empty brackets read like none at all, and a property keeps
// its square ones.
const SignatureCase kSignatureCases[] = {
    {"NoParameters", "procedure P;", "P"},
    {"EmptyBrackets", "procedure P();", "P"},
    {"OneTypePerName", "procedure P(A, B: Integer; C: string);", "P (Integer; Integer; string)"},
    {"OpenArray", "function F(const V: array of const): Integer;", "F (array of const)"},
    {"Property", "property Items[I, J: Integer]: TItem read GetItem;", "Items [Integer; Integer]"},
};

class SignatureTest : public TRoutineTest, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureTest, JoinsTheParameterTypes) {
  ParseMembers(GetParam().text);
  // Headings and properties share this base for their parameters, so the cast lets the Property
  // row run through the same test.
  EXPECT_EQ(dynamic_cast<TDelphiParameterizedItem&>(Member(1)).GetSignature(), GetParam().signature);
}

INSTANTIATE_TEST_SUITE_P(Signatures, SignatureTest, ::testing::ValuesIn(kSignatureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, ADetachedSignatureSurvivesItsFile) {
  TDelphiRoutineHeading& heading = ParseHeading("function Find(const Key: TKey; Index: System.Integer): Boolean;");
  // After this call the signature must no longer depend on the file. The file's text is then
  // replaced by 80 '#' characters, so a name still read from it would come out wrong.
  heading.DetachSignature();
  file.LoadFromText(std::string(80, '#'));
  EXPECT_EQ(heading.GetSignature(), "Find (TKey; System.Integer)");
}

TEST_F(TRoutineTest, TypeNamesOfResultAndParametersAreVisited) {
  struct TCollect : TDelphiNameVisitor {
    std::string names;
    void VisitName(TDelphiQualifiedName* name) override { names += name->GetText() + ";"; }
  } visitor;
  // The result type is visited first, then the parameter types in the order of their declarations,
  // and a qualified name arrives in full with its unit. F, A and B are not visited, as they name
  // no types.
  ParseHeading("function F(A: TFoo; B: Unit1.TBar): TBaz;").VisitTypeNames(visitor);
  EXPECT_EQ(visitor.names, "TBaz;TFoo;Unit1.TBar;");
}

}  // namespace
}  // namespace tw::test
