/*
 * Feeds small Delphi sources to the parser and checks the tree that results, the text written back
 * from it and the messages logged on the way. UnitText puts an interface part and an
 * implementation part into a unit, TParsedUnit parses it, and the tests walk down from there by
 * position and dynamic_cast to the node they want. Positions count from 1, and node pointers are
 * used only while their TParsedUnit is in scope. The round-trip tests compare Written() with the
 * source, so a token that is lost or moved shows up as a difference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/ClassSection.h"
#include "delphi/ClassType.h"
#include "delphi/Field.h"
#include "delphi/ProcedureType.h"
#include "delphi/Property.h"
#include "delphi/RecordType.h"
#include "delphi/RecordTypeVariant.h"
#include "delphi/RoutineBody.h"
#include "delphi/TypeDecl.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "platform/text/LineBreaks.h"
#include "tests/parser/ParsedUnit.h"
#include "tests/parser/ParserDriverSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using parser::TDelphiParser;

// The first declaration of the first section of the interface.
TDelphiDefinition* FirstDeclaration(TDelphiUnitSection* section) {
  // Item 1 may itself be a section, as with type, const and var blocks, and then the first
  // declaration lies one level deeper. For "type R = record ... end;" the answer is the
  // declaration of R, not the type section around it. If the cast gives null, the item is already
  // the declaration.
  auto* inner = dynamic_cast<TDelphiDeclSection*>(section->GetItem(1));
  return inner != nullptr ? inner->GetItem(1) : section->GetItem(1);
}

// Adds nothing to TParserDriverTest; it only gives these tests a suite name of their own.
class TGrammarActionsTest : public TParserDriverTest {};

TEST_F(TGrammarActionsTest, AForwardRoutineIsABodyWhoseBodyTokenIsTheForwardDirective) {
  TParsedUnit parsed(UnitText("", "procedure A; forward;\n\nprocedure A;\nbegin\n  if X then begin Y; end;\nend;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  TDelphiImplSection* impl = parsed.Unit()->GetImplementationSection();
  // The forward line and the full routine stay two separate items, although both are named A. They
  // are not merged, so code that looks a routine up by name can meet both.
  ASSERT_EQ(impl->Count(), 2);
  auto* forward = dynamic_cast<TDelphiRoutineBody*>(impl->GetItem(1));
  ASSERT_NE(forward, nullptr);
  // The closing semicolon belongs to the body token, so the text is "forward;" and not "forward".
  EXPECT_EQ(forward->GetBodyToken()->GetText(), "forward;");
  EXPECT_TRUE(forward->IsForward());
  auto* body = dynamic_cast<TDelphiRoutineBody*>(impl->GetItem(2));
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsForward());
  // The body is one token that runs to the outer "end;". The inner "begin Y; end;" has to be
  // matched as a pair, or the body would stop too early. GetSourceText also gives the line break
  // in front of begin, while the GetText above shows no blank in front of forward.
  EXPECT_EQ(body->GetBodyToken()->GetSourceText(), "\nbegin\n  if X then begin Y; end;\nend;");
}

TEST_F(TGrammarActionsTest, ForwardAndEmptyClassTypes) {
  TParsedUnit parsed(UnitText("type\n  TFoo = class;\n  TBar = class(TFoo) end;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  auto* types = dynamic_cast<TDelphiTypeSection*>(parsed.Unit()->GetInterfaceSection()->GetItem(1));
  ASSERT_NE(types, nullptr);
  auto* foo = dynamic_cast<TDelphiClassDecl*>(types->GetItem(1));
  auto* bar = dynamic_cast<TDelphiClassDecl*>(types->GetItem(2));
  ASSERT_NE(foo, nullptr);
  ASSERT_NE(bar, nullptr);
  // The end token is what tells the two classes apart: "class;" has none, and "class(TFoo) end;"
  // has one although nothing stands before it. An empty content alone would not show that a class
  // is only announced.
  EXPECT_EQ(foo->GetClassType()->GetEndToken(), nullptr);
  ASSERT_NE(bar->GetClassType()->GetEndToken(), nullptr);
  EXPECT_EQ(bar->GetClassType()->GetContent()->Count(), 0);
}

TEST_F(TGrammarActionsTest, AProceduralTypeHoldsItsDirectivesAndOfObject) {
  const std::string text = UnitText("type\n  TP = procedure(A: Integer); stdcall;\n  TM = function: Byte of object; cdecl;\n");
  TParsedUnit parsed(text);
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  auto* types = dynamic_cast<TDelphiTypeSection*>(parsed.Unit()->GetInterfaceSection()->GetItem(1));
  ASSERT_NE(types, nullptr);
  auto* decl = dynamic_cast<TDelphiTypeDecl*>(types->GetItem(1));
  ASSERT_NE(decl, nullptr);
  auto* type = dynamic_cast<TDelphiProcedureType*>(decl->GetTypeDef());
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->IsOfObject());
  // The directive text begins with the semicolon in front of stdcall. In "procedure(A: Integer);
  // stdcall;" the first semicolon therefore belongs to the heading, and only the last one is left
  // to end the declaration.
  EXPECT_EQ(type->GetHeading()->GetDirectives().GetText(), "; stdcall");
  EXPECT_EQ(type->GetHeading()->GetCallingConvention(), core::TDelphiCallingConvention::Stdcall);
  EXPECT_EQ(decl->GetSemicolonToken()->GetText(), ";");
  // A directive after "of object" stays behind it when the type is written.
  auto* method = dynamic_cast<TDelphiTypeDecl*>(types->GetItem(2));
  ASSERT_NE(method, nullptr);
  EXPECT_TRUE(dynamic_cast<TDelphiProcedureType*>(method->GetTypeDef())->IsOfObject());
  EXPECT_EQ(parsed.Written(), text);
}

TEST_F(TGrammarActionsTest, ConstantsKeepTheirValueTextAndVariablesTheirAbsoluteClause) {
  TParsedUnit parsed(UnitText("const C = 3 * 4;\n  P: TPoint = (X: 1; Y: 2);\nvar V: Integer absolute C;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  TDelphiInterfaceSection* section = parsed.Unit()->GetInterfaceSection();
  auto* constants = dynamic_cast<TDelphiConstSection*>(section->GetItem(1));
  ASSERT_NE(constants, nullptr);
  // P follows C without a new const word, so both lie in one section and var V starts item 2 of
  // the interface.
  ASSERT_EQ(constants->Count(), 2);
  auto* c = dynamic_cast<TDelphiField*>(constants->GetItem(1));
  ASSERT_NE(c, nullptr);
  // The value is kept as it was written and is not worked out: "3 * 4", not 12.
  EXPECT_EQ(c->GetValue(), "3 * 4");
  auto* p = dynamic_cast<TDelphiField*>(constants->GetItem(2));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetTypeText(), "TPoint");
  // The brackets are part of the value, and the semicolon between X and Y must not end the
  // declaration.
  EXPECT_EQ(p->GetValue(), "(X: 1; Y: 2)");
  auto* variables = dynamic_cast<TDelphiVarSection*>(section->GetItem(2));
  ASSERT_NE(variables, nullptr);
  auto* v = dynamic_cast<TDelphiField*>(variables->GetItem(1));
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->GetExtraTokens(), nullptr);
  // The absolute clause is held apart from the type and the value, and it leaves the semicolon to
  // the terminator.
  EXPECT_EQ(v->GetExtraTokens()->GetText(), "absolute C");
  EXPECT_EQ(v->GetTerminator()->GetText(), ";");
}

TEST_F(TGrammarActionsTest, ARecordWithAVariantPart) {
  TParsedUnit parsed(UnitText("type R = record A: Integer; case B: Byte of 0: (C: Char); 1: (D: Word); end;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  auto* decl = dynamic_cast<TDelphiTypeDecl*>(FirstDeclaration(parsed.Unit()->GetInterfaceSection()));
  ASSERT_NE(decl, nullptr);
  auto* record = dynamic_cast<TDelphiRecType*>(decl->GetTypeDef());
  ASSERT_NE(record, nullptr);
  TDelphiRecFieldSection* fields = record->GetFields();
  // The variant part is a single item of the field list, whatever number of cases it has, so A and
  // the case part make two.
  ASSERT_EQ(fields->Count(), 2);
  EXPECT_EQ(fields->GetItem(1)->GetText(), "A: Integer;");
  auto* variant = dynamic_cast<TDelphiRecVariant*>(fields->GetItem(2));
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->GetTagType()->GetText(), "Byte");
  ASSERT_EQ(variant->GetCases()->Count(), 2);
  auto* second = dynamic_cast<TDelphiRecVariantCase*>(variant->GetCases()->GetItem(2));
  ASSERT_NE(second, nullptr);
  // For "1: (D: Word);" the labels token is "1" without the colon, and the semicolon behind the
  // bracket belongs to the case, not to the record.
  EXPECT_EQ(second->GetLabelsToken()->GetText(), "1");
  EXPECT_EQ(second->GetSemicolonToken()->GetText(), ";");
}

TEST_F(TGrammarActionsTest, ClassMembersGoToTheirVisibilitySections) {
  TParsedUnit parsed(UnitText(
      "type\n  TShape = class(TObject)\n    FSize: Integer;\n  private\n    procedure SetSize(Value: Integer); virtual;\n"
      "  public\n    property Size: Integer read FSize write SetSize default 1;\n"
      "    property Items[I: Integer]: TShape read GetItem; default;\n    Last: Byte\n  end;\n"));
  ASSERT_NE(parsed.Unit(), nullptr) << ::testing::PrintToString(Errors());
  auto* decl = dynamic_cast<TDelphiClassDecl*>(FirstDeclaration(parsed.Unit()->GetInterfaceSection()));
  ASSERT_NE(decl, nullptr);
  TDelphiClassContent* content = decl->GetClassType()->GetContent();
  ASSERT_EQ(content->Count(), 3);
  std::vector<std::string> sections;
  for (int32_t i = 1; i <= content->Count(); ++i) {
    auto* section = dynamic_cast<TDelphiClassSection*>(content->GetItem(i));
    ASSERT_NE(section, nullptr);
    // FSize stands before the first visibility word, so its section has no header text and the
    // entry becomes ":1". The public entry counts two properties and the field Last.
    sections.push_back(TDelphiSourceItem::TextOf(section->GetHeader()) + ":" + std::to_string(section->Count()));
  }
  EXPECT_EQ(sections, (std::vector<std::string>{":1", "private:1", "public:3"}));
  auto* publics = dynamic_cast<TDelphiClassSection*>(content->GetItem(3));
  auto* size = dynamic_cast<TDelphiProperty*>(publics->GetItem(1));
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->GetReadSpecifier(), "FSize");
  // The word default has two meanings here. With a value, as in "default 1", it sets the default
  // value; alone behind the semicolon, as for Items, it marks the default property.
  EXPECT_EQ(size->GetDefaultValue(), "1");
  auto* items = dynamic_cast<TDelphiProperty*>(publics->GetItem(2));
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->IsDefaultProperty());
  auto* last = dynamic_cast<TDelphiField*>(publics->GetItem(3));
  ASSERT_NE(last, nullptr);
  // The last member before end may go without a semicolon, so code that uses a terminator has to
  // expect null.
  EXPECT_EQ(last->GetTerminator(), nullptr);
}

TEST_F(TGrammarActionsTest, ProgramsLibrariesAndPackagesAreWrittenBackUnchanged) {
  // The elements are spelled as std::string so that the braces form a list of one type; a bare
  // literal among them would not compile.
  for (const std::string& text : {
           std::string("program P(Input, Output);\n\nuses\n  A in 'A.pas' {Form},\n  B;\n\n{$R *.res}\n\n"
                       "var X: Integer;\n\nprocedure Run; begin end;\n\nbegin\n  Run;\nend.\n// after\n"),
           std::string("begin\nend."), std::string("library L;\nexports F;\nbegin\nend.\n"),
           std::string("package Pk;\n\nrequires\n  vcl40, rtl;\n\ncontains\n  U1 in 'U1.pas';\n\nend.\n")}) {
    TParsedUnit parsed(text, "Project.dpr");
    // Get() is tested rather than Unit(), because these sources are programs, a library and a
    // package.
    ASSERT_NE(parsed.Get(), nullptr) << text << ::testing::PrintToString(Errors());
    EXPECT_EQ(parsed.Written(), text);
  }
}

// Declarations of every kind, each in a unit that must come back unchanged.
TEST_F(TGrammarActionsTest, DeclarationsAreWrittenBackUnchanged) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"type\n  TE = (eA, eB = 4);\n  TS = set of TE;\n  TA = packed array[0..(N + 1) div 2, Byte] of ^TS;\n", ""},
      {"procedure P(var A, B: Integer; const S: string = 'x'; out O); overload; deprecated 'use Q';\n"
       "function F: Integer; stdcall; external 'lib.so' name 'f';\n",
       "procedure P(var A, B: Integer; const S: string; out O);\nvar\n  L: Integer;\n\n  procedure Inner;\n"
       "  begin\n    case L of 1: ; end;\n  end;\n\nbegin\n  try Inner; finally end;\nend;\n\n"
       "procedure Q; assembler;\nasm\n  nop\nend;\n"},
      {"type\n  IFoo = interface(IUnknown) ['{00000000-0000-0000-0000-000000000000}']\n    procedure Go; safecall;\n"
       "  end;\n  TFoo = class(TInterfacedObject, IFoo)\n  protected\n    class function Make: TFoo; virtual; abstract;\n"
       "    property P: Integer index 2 read FP; deprecated;\n  end;\n  TMeta = class of TFoo;\n",
       "class function TFoo.Make: TFoo;\nbegin\n  Result := nil;\nend;\n"},
      // Words that are keywords only in other places name things.
      {"function Contains(At, On: Integer; Package: Byte): Boolean;\nvar Requires, Implements: Integer;\n", ""},
      {"resourcestring\n  SHello = 'Hello';\nthreadvar\n  T: Integer;\n", "label 1;\n"},
      {"var\n  E: Integer; external 'c' name 'e';\n  F: Integer external name 'f';\n  G: Byte; public name 'g';\n", ""},
  };
  for (const auto& [interfacePart, implementationPart] : cases) {
    const std::string text = UnitText(interfacePart, implementationPart);
    TParsedUnit parsed(text);
    ASSERT_NE(parsed.Unit(), nullptr) << text << ::testing::PrintToString(Errors());
    EXPECT_EQ(parsed.Written(), text);
  }
}

TEST_F(TGrammarActionsTest, BreaksOfEveryKindGiveTheSamePositionsAndAreWrittenBack) {
  const std::string lf = UnitText("const\n  A = 1;\n  B = 'x';\n", "procedure P;\nbegin\nend;\n");
  std::vector<std::string> positions;
  for (const char* breaks : {"\n", "\r\n", "\r"}) {
    // The same source is expanded to LF, CR LF and lone CR, so only the breaks differ between the
    // three rounds.
    const std::string text = plat::ExpandLineFeeds(lf, breaks);
    TParsedUnit parsed(text);
    ASSERT_NE(parsed.Unit(), nullptr);
    TDelphiSourceToken* last = parsed.Unit()->GetImplementationSection()->LastTokenOf();
    positions.push_back(TDelphiSourceItem::PositionText(last->GetStartPosition()));
    EXPECT_TRUE(parsed.Written() == text);
  }
  // CR LF must count as one break, not two, and a lone CR as a full one. Otherwise the line number
  // of the last token would differ from round to round.
  EXPECT_EQ(positions, (std::vector<std::string>(3, "line 12 column 1")));
}

TEST_F(TGrammarActionsTest, AnIncludeDirectiveIsWarnedAboutAndKept) {
  const std::string text = "unit Sample;\ninterface\n{$I Settings.inc}\nimplementation\nend.\n";
  TParsedUnit parsed(text);
  ASSERT_NE(parsed.Unit(), nullptr);
  // The include does not stop the parse, and the test creates no Settings.inc. The position is
  // that of the directive itself, which opens the third line.
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"include directive ignored at line 3, column 1: |{$I Settings.inc}"});
  EXPECT_EQ(parsed.Written(), text);
}

TEST_F(TGrammarActionsTest, ParseErrorsAreLoggedWithTheTrueColumnAndAnswerNone) {
  TParsedUnit parsed("unit X; interface; end.");
  EXPECT_EQ(parsed.Get(), nullptr);
  // Columns count from 1: "unit X; " fills 1 to 8 and "interface" 9 to 17, so the semicolon that
  // does not belong there is at 18.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Parse error in " + parsed.Path().string() +
                                               "|Reason: Parse error at line 1, column 18, near token: ;"});
  // The progress message is logged even though the parse fails.
  EXPECT_EQ(Logged("inform"), std::vector<std::string>{"Parsing Sample.pas"});
}

TEST_F(TGrammarActionsTest, AMissingFileIsLoggedAsNotFound) {
  TempFolder folder;
  const std::string path = (folder.Path() / "Missing.pas").string();
  // The folder is new, so the path cannot exist. A missing file gives null and a logged message
  // with the full path, not an exception.
  EXPECT_EQ(TDelphiParser::ParseFile(path), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"file not found: " + path});
}

}  // namespace
}  // namespace tw::test
