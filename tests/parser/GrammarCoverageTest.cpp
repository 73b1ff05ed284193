// The Delphi 7 syntax the grammar reads, the texts it refuses, and the type texts and constant
// expressions it answers for, each through the real parser.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/ClassSection.h"
#include "delphi/ClassType.h"
#include "delphi/Field.h"
#include "delphi/Property.h"
#include "delphi/RecordType.h"
#include "delphi/SourceFile.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeExpressions.h"
#include "delphi/UnknownDef.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "tests/parser/ParsedUnit.h"
#include "tests/parser/ParserDriverSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using parser::TDelphiParser;

// Has no members of its own; it keeps the syntax tests in a suite apart from the tests of the
// tree.
class TGrammarCoverageTest : public TParserDriverTest {};

// The members of the first class declared in the interface, section by section.
std::vector<TDelphiDefinition*> ClassMembers(TDelphiUnit* unit) {
  // The list is flat and in source order, so it no longer shows which section a member came from.
  // It stays empty when no class is found, which is why the callers assert its size before they
  // index it.
  std::vector<TDelphiDefinition*> members;
  // Only the first item of the interface is looked at. A const or var section in front of the
  // types would leave the list empty, so the sources given to this helper have to begin with type.
  auto* types = dynamic_cast<TDelphiTypeSection*>(unit->GetInterfaceSection()->GetItem(1));
  if (types == nullptr) return members;
  for (int32_t i = 1; i <= types->Count(); ++i) {
    auto* decl = dynamic_cast<TDelphiClassDecl*>(types->GetItem(i));
    // Aliases, records and other types are not class declarations and are passed over, so the
    // class may stand behind them.
    if (decl == nullptr) continue;
    TDelphiClassContent* content = decl->GetClassType()->GetContent();
    for (int32_t s = 1; s <= content->Count(); ++s) {
      auto* section = dynamic_cast<TDelphiClassSection*>(content->GetItem(s));
      // The null test sits in the loop condition, so a content item that is not a class section
      // adds no members and is not dereferenced.
      for (int32_t m = 1; section != nullptr && m <= section->Count(); ++m) members.push_back(section->GetItem(m));
    }
    // Ends the search at the first class, so members of a later one are never mixed in.
    break;
  }
  return members;
}

// Delphi 7 constructs, each in a unit that must parse and come back byte for byte.
TEST_F(TGrammarCoverageTest, DelphiSevenDeclarationsAreWrittenBackUnchanged) {
  // The first string goes to the interface and the second to the implementation, so each construct
  // is put where it may stand: label sections, exports clauses and assembler bodies are in the
  // second. These cases check only that the text parses and is written back. How the tree holds
  // some of the constructs is checked by the tests further down.
  const std::vector<std::pair<std::string, std::string>> cases = {
      // Method resolution clauses.
      {"type\n  TFoo = class(TInterfacedObject, IFoo, IBar)\n    procedure IFoo.Bar = DoBar;\n"
       "    function IBar.Get = GetIt;\n    procedure DoBar;\n    function GetIt: Integer;\n  end;\n",
       ""},
      // Label sections in a routine and at unit level.
      {"", "label 99;\n\nprocedure P;\nlabel 10, Done;\nvar I: Integer;\nbegin\n  goto Done;\n10:\nDone:\nend;\n"},
      // Value typecasts in constants and typed constants.
      {"const\n  X = string(#13#10);\n  C = Char(#13);\n  N = Integer(High(Byte)) + 1;\n  T: Char = Char(13);\n"
       "  S: string = string('a') + 'b';\n  P: Pointer = Pointer(-1);\n",
       ""},
      // Directive words as names: properties, record fields, parameters, enumeration values.
      {"type\n  TR = record\n    protected, name: Boolean;\n    message: Integer;\n    index, read, write: Byte;\n"
       "    default, stored, register: Word;\n    Public: string\n  end;\n  TV = (Private, Published);\n"
       "  TC = class\n  public\n    property Protected: Boolean read GetProtected;\n"
       "    property Published: Boolean read FPublished stored False;\n  end;\n"
       "procedure Q(Name, Index: Integer; Public: Boolean);\nconst\n  Private = 1;\n  Public: Byte = 2;\n"
       "type\n  Protected = Integer;\n  TI = 0..Index;\n  TA = array[Default..Message - 1] of Byte;\n",
       ""},
      // Accessors that name record fields, of any word.
      {"type\n  TC = class\n  private\n    FData: TData;\n  public\n"
       "    property Name: TName read FData.Name write FData.Name;\n"
       "    property Index: Integer read FData.Index write FData.Default.Read;\n  end;\n",
       ""},
      // Accessors that are fields named like directives.
      {"type\n  TC = class\n  private\n    Name, Message: string;\n    At: Integer;\n  public\n"
       "    property Text: string read Message write Name stored Name;\n"
       "    property Size: Integer index 1 read At write At default 0;\n  end;\n",
       ""},
      // Exports clauses.
      {"", "exports A, B;\nexports A name 'a' index 1, B;\nexports A resident;\nexports\n  C.D index 2 name 'cd',\n  E(X: Integer);\n"},
      // Hint directives.
      {"type\n  T = Integer platform;\n  R = record A: Byte; end deprecated;\n  C = class\n    F: Integer;\n  end deprecated;\n"
       "  U = Byte platform deprecated;\n  E = class(Exception) end platform;\nvar\n  V: Integer deprecated;\n  W: Integer = 1 library;\nconst\n  K = 1 platform;\n"
       "procedure L; library;\nprocedure M; deprecated 'use N';\nfunction F(A: PChar): Integer; cdecl; varargs;\n",
       ""},
      // A property that delegates to several interfaces.
      {"type\n  TC = class(TInterfacedObject, IFoo, IBar)\n    property Impl: TImpl read FImpl implements IFoo, IBar;\n  end;\n", ""},
      // Initialisers of typed constants: arrays, records, nested ones and sets.
      {"const\n  A: array[0..2] of Integer = (1, 2, 3);\n  B: array[0..1, 0..1] of Byte = ((1, 2), (3, 4));\n"
       "  P: TPoint = (X: 1; Y: -2);\n  Q: array[0..1] of TPoint = ((X: 0; Y: 0), (X: 1; Y: (2 + 3) * 4));\n"
       "  S: TCharSet = ['a'..'z', '_'];\n  E: TCharSet = [];\n  M: TMethod = (Code: nil; Data: nil);\n"
       "  F = ^M;\n  G = @P;\n  H = not (1 in [2, 3]) and (SizeOf(TPoint) > 4);\n  I = Low(Integer) div 2 shl 1;\n"
       "  O: array[0..0] of string = ('one');\n  W: array[0..0] of TPoint = ((X: 1; Y: 2));\n",
       ""},
      // Object types of the older kind, built and freed through New and Dispose.
      {"type\n  TOld = object(TBase)\n  private\n    F: Integer;\n  public\n    constructor Init(A: Integer);\n"
       "    function Get: Integer; virtual;\n  end;\n",
       "procedure Z;\nbegin\n  New(P, Init(1));\n  Dispose(P, Done);\nend;\n"},
      // Dispatch interfaces with dispids, a read-only default property and a bracketed GUID.
      {"type\n  IFoo = dispinterface ['{00000000-0000-0000-0000-000000000000}']\n"
       "    property Name: WideString dispid 1;\n    procedure Go; dispid 2;\n"
       "    property Items[I: Integer]: OleVariant readonly dispid 0; default;\n  end;\n",
       ""},
      // Assembler bodies: local labels, TYPE and PTR operands, data, quotes and conditional directives.
      {"",
       "function F(Clear: Boolean): Word; assembler;\nasm\n        TEST    AX, AX    // test\n        JE      @@Skip\n"
       "        {$IFDEF FPC}\n        SUB     ESP, $2\n        {$ELSE}\n        SUB     ESP, TYPE WORD\n        {$ENDIF FPC}\n"
       "        AND     WORD PTR [ESP], NOT 3\n        MOV     EAX, DWORD PTR [EDX].TFoo.Field\n"
       "        LEA     EAX, [EAX + ECX * 4 + 8]\n        MOV     AL, '{'\n        DB      'abc', 0\n@@Skip:\n"
       "@1:     POP     AX\nend;\n"},
      // Subrange bounds that name constants through their unit, also as the argument of a call.
      {"type\n  TPath = array[0..Windows.MAX_PATH] of Char;\n  TLow = Consts.Low..Consts.High;\n"
       "  TSized = array[1..System.SizeOf(Integer) * 2] of Byte;\n",
       ""},
      // Initialised variables, casts on the left of an assignment, procedure variables and raise at.
      {"var\n  A: array[0..1] of Integer = (1, 2);\n  P: PChar = 'abc';\n  F: function(X: Integer): Integer stdcall = nil;\n",
       "procedure X;\nbegin\n  TObject(Obj) := nil;\n  string(S) := '';\n  Integer(P^) := 5;\n  @@F := @X;\n"
       "  raise Exception.Create('x') at ReturnAddress;\n  Y := F();\nend;\n"},
  };
  for (const auto& [interfacePart, implementationPart] : cases) {
    // Each case gets a unit of its own, so names used again, such as TC and IFoo, do not meet, and
    // a failure points to one group of constructs.
    const std::string text = UnitText(interfacePart, implementationPart);
    TParsedUnit parsed(text);
    // ASSERT leaves the test at once, so the cases behind a refused one are not tried. A case that
    // parses but is written differently is only reported below, and the loop goes on.
    ASSERT_NE(parsed.Unit(), nullptr) << text << ::testing::PrintToString(Errors());
    EXPECT_EQ(parsed.Written(), text);
  }
}

TEST_F(TGrammarCoverageTest, AUnitHeadingWithAHintIsWrittenBackUnchanged) {
  // The source is spelled out in full because the heading itself is under test: the hint stands
  // between the unit name and the semicolon.
  const std::string text = "unit S platform;\n\ninterface\n\nimplementation\n\nend.\n";
  TParsedUnit parsed(text);
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  EXPECT_EQ(parsed.Written(), text);
}

TEST_F(TGrammarCoverageTest, AByteOrderMarkStaysInFrontOfTheFirstWord) {
  // A hex escape takes in every hex digit that follows it. The literal works because the "u" of
  // unit is not one; a first word starting with a letter from a to f would be drawn into the last
  // escape.
  const std::string text = "\xEF\xBB\xBFunit Sample;\ninterface\nimplementation\nend.\n";
  TParsedUnit parsed(text);
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  TDelphiSourceToken* first = parsed.Unit()->FirstTokenOf();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Leading(), nullptr);
  // The three bytes are held as leading text of the first token, beside its own text. That is how
  // the kind token can still read exactly "unit" while the mark is not lost on writing.
  EXPECT_EQ(first->Leading()->GetText(), "\xEF\xBB\xBF");
  EXPECT_EQ(parsed.Unit()->GetKindToken()->GetText(), "unit");
  EXPECT_EQ(parsed.Unit()->GetName(), "Sample");
  EXPECT_EQ(parsed.Written(), text);
}

// A method resolution clause is kept as one member of its section; the members after it are structured.
TEST_F(TGrammarCoverageTest, AMethodResolutionClauseIsOneMemberOfItsSection) {
  // The two members both begin with the word procedure. The parser can tell them apart only by
  // what follows: a dotted name and "=" for the clause, a plain heading for DoBar.
  TParsedUnit parsed(UnitText("type\n  TFoo = class(TObject, IFoo)\n    procedure IFoo.Bar = DoBar;\n    procedure DoBar;\n  end;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  const std::vector<TDelphiDefinition*> members = ClassMembers(parsed.Unit());
  ASSERT_EQ(members.size(), 2u);
  auto* clause = dynamic_cast<TDelphiUnknownDef*>(members[0]);
  ASSERT_NE(clause, nullptr);
  // The token runs from procedure to the semicolon, so the whole clause is kept as one piece of
  // text and is written back from it.
  EXPECT_EQ(clause->GetToken()->GetText(), "procedure IFoo.Bar = DoBar;");
  // ClassName gives a C string, so the check has to compare characters; EXPECT_EQ would compare
  // addresses.
  EXPECT_STREQ(members[1]->ClassName(), "TDelphiRoutineHeading");
}

TEST_F(TGrammarCoverageTest, PropertiesNamedByDirectiveWordsKeepTheirSpecifiers) {
  // Protected, Name and Message have a meaning of their own elsewhere in a class. Here they are a
  // property name, part of a field path and an accessor, and have to be read as plain names. In
  // particular, Protected behind the word property must not open a new visibility section.
  TParsedUnit parsed(UnitText(
      "type\n  TC = class(TInterfacedObject, IFoo, IBar)\n  public\n    property Protected: Boolean read GetProtected;\n"
      "    property Name: TName read FData.Name write FData.Name;\n"
      "    property Impl: TImpl read FImpl implements IFoo, IBar;\n"
      "    property Text: string read Message write Name;\n  end;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  const std::vector<TDelphiDefinition*> members = ClassMembers(parsed.Unit());
  ASSERT_EQ(members.size(), 4u);
  std::vector<std::string> seen;
  for (TDelphiDefinition* member : members) {
    auto* property = dynamic_cast<TDelphiProperty*>(member);
    ASSERT_NE(property, nullptr);
    // Name, read, write and implements are joined by colons, and a missing specifier leaves its
    // place empty. Protected has only a reader and gives "Protected:GetProtected::". Impl has no
    // writer, so two colons stand between FImpl and its interfaces.
    seen.push_back(property->GetName() + ":" + property->GetReadSpecifier() + ":" + property->GetWriteSpecifier() + ":" +
                   property->GetImplements());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Protected:GetProtected::", "Name:FData.Name:FData.Name:",
                                            "Impl:FImpl::IFoo, IBar", "Text:Message:Name:"}));
}

// A hint stays with the ";" that ends its declaration, so the type itself is the plain type.
TEST_F(TGrammarCoverageTest, AHintJoinsTheSemicolonOfItsDeclaration) {
  TParsedUnit parsed(UnitText("type\n  T = Integer platform;\nvar\n  V: Integer deprecated;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  auto* types = dynamic_cast<TDelphiTypeSection*>(parsed.Unit()->GetInterfaceSection()->GetItem(1));
  ASSERT_NE(types, nullptr);
  auto* t = dynamic_cast<TDelphiTypeDecl*>(types->GetItem(1));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTypeDef()->GetText(), "Integer");
  // For "T = Integer platform;" the semicolon token covers the hint as well. Code that expects
  // exactly ";" there would miss declarations with a hint.
  EXPECT_EQ(t->GetSemicolonToken()->GetText(), "platform;");
  auto* variables = dynamic_cast<TDelphiVarSection*>(parsed.Unit()->GetInterfaceSection()->GetItem(2));
  ASSERT_NE(variables, nullptr);
  auto* v = dynamic_cast<TDelphiField*>(variables->GetItem(1));
  ASSERT_NE(v, nullptr);
  // A variable follows the same rule: deprecated does not become part of the type text, so V still
  // compares equal to a plain Integer.
  EXPECT_EQ(v->GetTypeText(), "Integer");
}

// Texts that are not Delphi: each fails to parse, so that nothing of them is lost on writing.
TEST_F(TGrammarCoverageTest, TextsThatAreNotDelphiAreRefused) {
  // Each text has one fault in an otherwise plain declaration: a value on a type, a second "=",
  // "of object" twice, a record field with a value, an unknown word in the place of a hint or a
  // directive, two values without an operator, a range as a constant, and a class type written
  // directly in a var section.
  for (const std::string& interfacePart : {
           std::string("type\n  TB = Integer = 5;\n"),
           std::string("type\n  TSmall = PNode = ^TNode;\n"),
           std::string("type\n  TP = procedure of object of object;\n"),
           std::string("type\n  TR = record A: Integer = 5; end;\n"),
           std::string("type\n  T = Integer sometimes;\n"),
           std::string("procedure P; frequently;\n"),
           std::string("const\n  C = 1 2;\n"),
           std::string("const\n  R = 1..10;\n"),
           std::string("var\n  V: class end;\n"),
       }) {
    TParsedUnit parsed(UnitText(interfacePart));
    // Only the null result is checked, not the message. A new case should therefore be correct
    // except for the one fault it is about, or it may be refused for another reason and prove
    // nothing.
    EXPECT_EQ(parsed.Get(), nullptr) << interfacePart;
  }
}

TEST_F(TGrammarCoverageTest, ATypeTextWithAValueIsInvalidAndOneEndingInALineCommentParses) {
  // "Integer" alone is a type, but "= 5" is left over, and text left over makes the whole invalid.
  // The answer is still an object, of class TDelphiUnknownType, so a caller has to look at the
  // class and cannot rely on null.
  std::unique_ptr<TDelphiType> invalid = TDelphiParser::ParseTypeText("Integer = 5");
  ASSERT_NE(invalid, nullptr);
  EXPECT_STREQ(invalid->ClassName(), "TDelphiUnknownType");
  // Asserted, not just expected, because the next line reads element 0.
  ASSERT_EQ(Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // What the message says after "Parse error" is left open.
  EXPECT_EQ(Errors()[0].rfind("invalid type: Integer = 5|reason: Parse error", 0), 0u) << Errors()[0];

  // The first text ends inside a line comment with no line break behind it. The second has a
  // comment in braces, a line comment and a final break.
  for (const std::string& text : {std::string("Integer // the count"), std::string("array of Byte  { bytes }  // raw\n")}) {
    std::unique_ptr<TDelphiType> type = TDelphiParser::ParseTypeText(text);
    ASSERT_NE(type, nullptr);
    TDelphiSourceFile file;
    file.LoadFromText(text);
    // Makes the loaded text the current source for the GetSourceText call below. It is declared
    // after file, so it is destroyed before the file it refers to.
    TCurrentSourceFile current(file);
    EXPECT_STRNE(type->ClassName(), "TDelphiUnknownType") << text;
    // The comments and the last line break belong to the source text of the type, so nothing of
    // the input is dropped.
    EXPECT_EQ(type->GetSourceText(), text);
  }
  // Still the one error from "Integer = 5": neither of the two commented texts has logged
  // anything.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TGrammarCoverageTest, OnlyWholeExpressionsAreConstantExpressions) {
  // Only the form is judged. Names such as X.Y, TRec and Limit are declared nowhere, and "@P"
  // counts although it has no value that could be worked out here. ^M^J and 'a'^I'b'#9 show
  // control characters joined to strings without an operator.
  for (const char* text : {"string(#13#10)", "Char(#13) + ^M", "Integer(High(Byte)) + 1", "not (A in [B, C..D])", "@P",
                           "-X.Y[1]^", "5 // five", "SizeOf(TRec) * 2 <= Limit", "(1 + 2) * 3", "^M^J", "'a'^I'b'#9",
                           "SizeOf(string) div 2"}) {
    EXPECT_TRUE(TDelphiParser::IsConstantExpression(text)) << text;
  }
  // Checked before the refused texts, because those add errors of their own.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // These either go on after a whole expression, as "1 2" does, or break off before one is
  // complete, as "1 +" and "(1" do.
  for (const char* text : {"1 2", "a b c", "* /", "1 +", "(1", "A.", "[1,]"}) {
    EXPECT_FALSE(TDelphiParser::IsConstantExpression(text)) << text;
  }
  // One error for each of the seven refused texts: the question is answered with false, but it
  // also leaves a message in the log.
  EXPECT_EQ(Errors().size(), 7u);
}

}  // namespace
}  // namespace tw::test
