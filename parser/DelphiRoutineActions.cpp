// The grammar actions of routine headings and bodies, procedural types, parameter lists and properties.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "delphi/ParameterDeclaration.h"
#include "delphi/ParameterList.h"
#include "delphi/ProcedureType.h"
#include "delphi/Property.h"
#include "delphi/PropertyInterface.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Tokens.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParser.h"
#include "parser/DelphiTokenizer.h"
#include "parser/ParseException.h"
#include "platform/text/AsciiText.h"

namespace tw::parser {

namespace {

using namespace tw::delphi;
using Node = std::unique_ptr<TDelphiSourceItem>;
using P = TDelphiParser;
using TActionTable = std::vector<std::pair<std::string_view, TDelphiGrammarAction>>;

// The parts of a routine heading after its kind: the name, the parameter list and ": result", at
// the part indexes where the production has them (-1: absent).
struct THeadingParts {
  // The kind keyword has no index here because MakeHeading takes it from part 0 in every case.
  int32_t Name = -1;
  int32_t Parameters = -1;
  int32_t Colon = -1;
  int32_t Result = -1;
};

// The constructor takes the parts in another order than the source has them, so the indexes and
// not the argument positions tell where a part stands. Each index names a different part, so it
// does not matter in which order the arguments are evaluated. A part at -1 is passed as null.
std::unique_ptr<TDelphiRoutineHeading> MakeHeading(P& p, const THeadingParts& at) {
  return std::make_unique<TDelphiRoutineHeading>(
      p.TakeToken(0), nullptr, at.Result >= 0 ? p.Take<TDelphiType>(at.Result) : nullptr,
      at.Colon >= 0 ? p.TakeToken(at.Colon) : nullptr,
      at.Parameters >= 0 ? p.Take<TDelphiParameterList>(at.Parameters) : nullptr,
      at.Name >= 0 ? p.Take<TDelphiSimpleName>(at.Name) : nullptr);
}

// The indexes are template arguments so that each instantiation has the plain action signature and
// can stand in the table directly. Heading<1, 2, 3, 4> reads "function F(A: T): R" as the kind at
// 0, F at 1, the list at 2, ":" at 3 and R at 4.
template <int32_t Name, int32_t Parameters, int32_t Colon, int32_t Result>
void Heading(P& p, Node& r) {
  r = MakeHeading(p, {Name, Parameters, Colon, Result});
}

// A procedural type has no name, so its heading gets a null one and the other parts move forward
// by one: with a list and a result they stand at 1, 2 and 3 instead of 2, 3 and 4.
template <int32_t Parameters, int32_t Colon, int32_t Result>
void ProcedureType(P& p, Node& r) {
  r = std::make_unique<TDelphiProcedureType>(MakeHeading(p, {-1, Parameters, Colon, Result}));
}

// An implementation heading: a routine body whose block is set by the enclosing production.
template <int32_t Name, int32_t Parameters, int32_t Colon, int32_t Result>
void BodyHeading(P& p, Node& r) {
  // The heading is wrapped in a body at once, because the directive productions that may follow
  // take a TDelphiRoutineBody back out of part 0. The null block stays until the "body_heading
  // SEMI body" action sets it.
  r = std::make_unique<TDelphiRoutineBody>(MakeHeading(p, {Name, Parameters, Colon, Result}), nullptr);
}

// "Class.Name": the class name at 1, the "." at 2, the name at 3.
template <int32_t Parameters, int32_t Colon, int32_t Result>
void QualifiedBodyHeading(P& p, Node& r) {
  // The class name and "." push the later parts back by two compared with BodyHeading: list, colon
  // and result are at 4, 5 and 6 instead of 2, 3 and 4. Name and class name need no index
  // argument, since their places are the same in all four qualified productions.
  r = std::make_unique<TDelphiRoutineBody>(
      p.TakeToken(0), nullptr, Result >= 0 ? p.Take<TDelphiType>(Result) : nullptr,
      Colon >= 0 ? p.TakeToken(Colon) : nullptr, Parameters >= 0 ? p.Take<TDelphiParameterList>(Parameters) : nullptr,
      p.Take<TDelphiSimpleName>(3), p.Take<TDelphiSimpleName>(1), p.TakeToken(2));
}

// The heading of part 0 gets the ";" of part 1 (when Semicolon) and the directive list's tokens.
template <class Heading, bool Semicolon>
void AddDirective(P& p, Node& r) {
  // Heading may be a routine heading or a routine body; both offer AddDirectiveToken and
  // GetDirectives, which is all this needs.
  std::unique_ptr<Heading> heading = p.Take<Heading>(0);
  // The ";" goes in before the directive, so the list keeps source order: "procedure P; stdcall"
  // adds ";" and then "stdcall".
  if (Semicolon) heading->AddDirectiveToken(p.TakeToken(1));
  std::unique_ptr<TDelphiDirectives> directives = p.Take<TDelphiDirectives>(Semicolon ? 2 : 1);
  heading->GetDirectives().TakeAll(*directives);
  r = std::move(heading);
}

// A procedural type's directive goes to its heading's directive list. A procedural type writes its
// heading before its "of object", so a directive after "of object" joins that token instead, which
// keeps the text in its order.
template <bool Semicolon>
void ProcedureTypeDirective(P& p, Node& r) {
  std::unique_ptr<TDelphiProcedureType> type = p.Take<TDelphiProcedureType>(0);
  // Without a ";" the directive word moves from part 2 to part 1.
  const int32_t directive = Semicolon ? 2 : 1;
  if (type->IsOfObject()) {
    // The "of object" token is looked up by its place among the children, so a change to the child
    // order of TDelphiProcedureType must be matched here.
    auto* ofObject = dynamic_cast<TDelphiSourceToken*>(type->Children().At(2));
    // The new token runs from "of object" to the directive and so covers a ";" between them, which
    // is why that ";" is not added on its own. For "of object; stdcall" the whole text becomes one
    // token. The directive is only read with TokenAt, as its own token is not needed afterwards.
    type->SetOfObjectToken(TDelphiSourceToken::CreateSpanning(*ofObject, *p.TokenAt(directive)));
  } else {
    if (Semicolon) type->GetHeading()->AddDirectiveToken(p.TakeToken(1));
    type->GetHeading()->AddDirectiveToken(p.TakeToken(directive));
  }
  r = std::move(type);
}

// A directive word and, when present, its argument collapsed into one token.
void Directive(P& p, Node& r) {
  // The result is a directive list even for a single word, since AddDirective, the specifiers
  // action and the property hint action all take a TDelphiDirectives. "deprecated 'Use B'" gives a
  // list of two tokens, the word and then the message. An argument made of several names, as after
  // "implements", is still taken as one token.
  auto directives = std::make_unique<TDelphiDirectives>(p.TakeToken(0));
  if (p.Length() > 1) directives->AddToken(p.TakeToken(1));
  r = std::move(directives);
}

// A single part passes through; several become one token.
void MergeParts(P& p, Node& r) {
  // The node type differs with the count: a lone hint stays the TDelphiDirectives that Directive
  // built, while two or more hints become a plain token. Code that takes the result must know
  // which it can get; a property_hint has one part, so it is still a directive list.
  if (p.Length() == 1) {
    r = std::move(p.ItemAt(0).Node);
  } else {
    p.MergeTokens(r, 0, p.Length() - 1);
  }
}

// The grammar reads any identifier where a hint may stand ("platform", "deprecated" with an optional
// message, "experimental", "library"); a routine heading also takes "varargs" and "local" there. Any
// other word at part i is a syntax error.
void CheckHintWord(P& p, int32_t i, bool routine) {
  // The word is read through the node without taking it, so the calling action can still take or
  // merge the part. For "deprecated 'text'" the first token is the word, and the message is not
  // looked at.
  TDelphiSourceToken* word = p.NodeAt(i)->FirstTokenOf();
  const std::string text = word->GetText();
  // Letter case does not matter here: "Platform" and "PLATFORM" both pass.
  for (const char* hint : {"platform", "deprecated", "experimental", "library"}) {
    if (plat::AsciiSameText(text, hint)) return;
  }
  // These two words pass only where the caller handles a routine heading or body. After a property
  // or a class "end", "varargs" reaches the throw below.
  for (const char* directive : {"varargs", "local"}) {
    if (routine && plat::AsciiSameText(text, directive)) return;
  }
  throw EDelphiParseError(EDelphiParseError::ParseErrorCode,
                          "Parse error at " + TDelphiTokenizer::PositionText(word->GetStartPosition()) + ", near token: " + text);
}

// A heading, its ";" and a hint or identifier directive after it.
template <class Heading>
void AddHintDirective(P& p, Node& r) {
  // The check comes first because AddDirective takes part 2 over, after which the word could no
  // longer be read from its node.
  CheckHintWord(p, 2, true);
  AddDirective<Heading, true>(p, r);
}

// The hints in front of a ";": the checked word at the last part, merged with the hints before it.
void Hints(P& p, Node& r) {
  // Checking the last part is enough: every earlier hint was itself the last part when it was
  // reduced. With three hints this action runs three times and checks one new word each time.
  CheckHintWord(p, p.Length() - 1, false);
  MergeParts(p, r);
}

template <int32_t Parameters, int32_t Colon, int32_t Type>
void ParameterNames(P& p, Node& r) {
  // In this template Parameters is the index of the "=" of a default value, and the value itself
  // is the part after it. ParameterNames<3, 1, 2> reads "A: Integer = 5" as names 0, ":" 1, type
  // 2, "=" 3 and value 4. A modifier such as "const" is not part of this production; the
  // parameter_declaration action adds it.
  r = std::make_unique<TDelphiParameterDeclaration>(
      nullptr, p.Take<TDelphiSimpleNameList>(0), Colon >= 0 ? p.TakeToken(Colon) : nullptr,
      Type >= 0 ? p.Take<TDelphiType>(Type) : nullptr, Parameters >= 0 ? p.TakeToken(Parameters) : nullptr,
      Parameters >= 0 ? p.TakeToken(Parameters + 1) : nullptr);
}

template <int32_t Interface, int32_t Specifiers>
void PropertyHead(P& p, Node& r) {
  // The keyword and the name are at 0 and 1 in all four productions. Specifiers stand at 2, or at
  // 3 when an interface comes before them. The closing ";" is set later by one of the property
  // actions.
  auto property = std::make_unique<TDelphiProperty>(
      p.TakeToken(0), Interface >= 0 ? p.Take<TDelphiPropertyInterface>(Interface) : nullptr, p.Take<TDelphiSimpleName>(1));
  if (Specifiers >= 0) property->SetDirectives(p.Take<TDelphiDirectives>(Specifiers));
  r = std::move(property);
}

// Each key is the text of a production, and the indexes used by its action count the symbols right
// of the colon from 0. Adding, removing or moving a symbol in a key therefore means changing the
// indexes of its action too.
TActionTable RoutineActions() {
  return {
      {"procedure_signature: procedure_kind", ProcedureType<-1, -1, -1>},
      {"procedure_signature: procedure_kind parameter_list", ProcedureType<1, -1, -1>},
      {"procedure_signature: procedure_kind COLON named_type", ProcedureType<-1, 1, 2>},
      {"procedure_signature: procedure_kind parameter_list COLON named_type", ProcedureType<1, 2, 3>},
      {"procedure_type: procedure_signature of_object",
       [](P& p, Node& r) {
         // The type is taken out, extended and put back as the result. From then on IsOfObject
         // decides how ProcedureTypeDirective stores any directive that follows.
         std::unique_ptr<TDelphiProcedureType> type = p.Take<TDelphiProcedureType>(0);
         type->SetOfObjectToken(p.TakeToken(1));
         r = std::move(type);
       }},
      {"procedure_type: procedure_type SEMI call_directive", ProcedureTypeDirective<true>},
      {"procedure_type: procedure_type call_directive", ProcedureTypeDirective<false>},

      {"routine_heading: routine_kind simple_name", Heading<1, -1, -1, -1>},
      {"routine_heading: routine_kind simple_name parameter_list", Heading<1, 2, -1, -1>},
      {"routine_heading: routine_kind simple_name COLON named_type", Heading<1, -1, 2, 3>},
      {"routine_heading: routine_kind simple_name parameter_list COLON named_type", Heading<1, 2, 3, 4>},
      {"routine_heading: routine_heading SEMI directive", AddDirective<TDelphiRoutineHeading, true>},
      {"routine_heading: routine_heading directive", AddDirective<TDelphiRoutineHeading, false>},
      {"routine_heading: routine_heading SEMI hint_directive", AddHintDirective<TDelphiRoutineHeading>},
      {"hint_directive: IDENT", Directive},
      {"hint_directive: IDENT STRING", Directive},
      {"hint_directive: K_LIBRARY", Directive},
      {"hints: hint_directive", Hints},
      {"hints: hints hint_directive", Hints},
      {"property_hint: hint_directive", Hints},
      {"routine_declaration: routine_heading SEMI",
       [](P& p, Node& r) {
         // Only the last ";" becomes the heading's own semicolon. In "procedure P; stdcall;" the
         // first one is already in the directive list, put there by AddDirective.
         std::unique_ptr<TDelphiRoutineHeading> heading = p.Take<TDelphiRoutineHeading>(0);
         heading->SetSemicolonToken(p.TakeToken(1));
         r = std::move(heading);
       }},
      {"routine_declaration: K_CLASS routine_declaration",
       [](P& p, Node& r) {
         // The declaration at part 1 is complete with its ";" by now, so only the leading "class"
         // is left to add.
         std::unique_ptr<TDelphiRoutineHeading> heading = p.Take<TDelphiRoutineHeading>(1);
         heading->SetClassToken(p.TakeToken(0));
         r = std::move(heading);
       }},
      {"directive: directive_word", Directive},
      {"directive: directive_word directive_argument", Directive},
      {"body_directive: body_directive_word", Directive},
      {"body_directive: body_directive_word directive_argument", Directive},

      {"body_heading: routine_kind simple_name", BodyHeading<1, -1, -1, -1>},
      {"body_heading: routine_kind simple_name parameter_list", BodyHeading<1, 2, -1, -1>},
      {"body_heading: routine_kind simple_name COLON named_type", BodyHeading<1, -1, 2, 3>},
      {"body_heading: routine_kind simple_name parameter_list COLON named_type", BodyHeading<1, 2, 3, 4>},
      {"body_heading: routine_kind simple_name DOT simple_name", QualifiedBodyHeading<-1, -1, -1>},
      {"body_heading: routine_kind simple_name DOT simple_name parameter_list", QualifiedBodyHeading<4, -1, -1>},
      {"body_heading: routine_kind simple_name DOT simple_name COLON named_type", QualifiedBodyHeading<-1, 4, 5>},
      {"body_heading: routine_kind simple_name DOT simple_name parameter_list COLON named_type",
       QualifiedBodyHeading<4, 5, 6>},
      {"body_heading: body_heading SEMI body_directive", AddDirective<TDelphiRoutineBody, true>},
      {"body_heading: body_heading body_directive", AddDirective<TDelphiRoutineBody, false>},
      {"body_heading: body_heading SEMI hint_directive", AddHintDirective<TDelphiRoutineBody>},
      {"routine_body: body_heading SEMI body",
       [](P& p, Node& r) {
         // The ";" here is the one right before the body; those before directives are in the
         // directive list already. The body is stored as a single token, not as a tree of
         // statements.
         std::unique_ptr<TDelphiRoutineBody> body = p.Take<TDelphiRoutineBody>(0);
         body->SetSemicolonToken(p.TakeToken(1));
         body->SetBodyToken(p.TakeToken(2));
         r = std::move(body);
       }},
      {"routine_body: K_CLASS routine_body",
       [](P& p, Node& r) {
         // "class" stands in front of a finished routine body, so it is added last although it
         // comes first in the text.
         std::unique_ptr<TDelphiRoutineBody> body = p.Take<TDelphiRoutineBody>(1);
         body->SetClassToken(p.TakeToken(0));
         r = std::move(body);
       }},

      {"parameter_list: LPAREN RPAREN",
       [](P& p, Node& r) {
         // "()" gives a list with brackets and no declarations, which differs from the null list
         // of a heading written without brackets.
         auto list = std::make_unique<TDelphiParameterList>();
         list->SetBrackets(p.TakeToken(0), p.TakeToken(1));
         r = std::move(list);
       }},
      {"parameter_list: LPAREN parameter_declarations RPAREN",
       [](P& p, Node& r) {
         // The list was built without brackets by parameter_declarations, which also serves the
         // square brackets of property parameters; the enclosing production supplies the pair.
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(1);
         list->SetBrackets(p.TakeToken(0), p.TakeToken(2));
         r = std::move(list);
       }},
      {"parameter_declarations: parameter_declaration",
       [](P& p, Node& r) { r = std::make_unique<TDelphiParameterList>(p.Take<TDelphiParameterDeclaration>(0)); }},
      {"parameter_declarations: parameter_declarations SEMI parameter_declaration",
       [](P& p, Node& r) {
         // The separator is stored along with the declaration that follows it, so the list grows
         // in source order, one declaration per reduction.
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(0);
         list->AddDeclaration(p.TakeToken(1), p.Take<TDelphiParameterDeclaration>(2));
         r = std::move(list);
       }},
      {"parameter_declaration: parameter_modifier parameter_names",
       [](P& p, Node& r) {
         // The modifier belongs to the whole declaration: in "const A, B: T" one declaration holds
         // both names and the single "const".
         std::unique_ptr<TDelphiParameterDeclaration> declaration = p.Take<TDelphiParameterDeclaration>(1);
         declaration->SetModifierToken(p.TakeToken(0));
         r = std::move(declaration);
       }},
      {"parameter_names: name_list", ParameterNames<-1, -1, -1>},
      {"parameter_names: name_list COLON type", ParameterNames<-1, 1, 2>},
      {"parameter_names: name_list COLON type EQ value", ParameterNames<3, 1, 2>},

      {"property: property_head SEMI",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiProperty> property = p.Take<TDelphiProperty>(0);
         property->SetSemicolonToken(p.TakeToken(1));
         r = std::move(property);
       }},
      {"property: property_head SEMI D_DEFAULT SEMI",
       [](P& p, Node& r) {
         // This "default" follows the first ";" and marks the property itself. In "property
         // Items[I: Integer]: T read Get; default;" the first ";" and the word form the mark, and
         // the last ";" ends the property.
         std::unique_ptr<TDelphiProperty> property = p.Take<TDelphiProperty>(0);
         property->SetDefaultMark(p.TakeToken(1), p.TakeToken(2));
         property->SetSemicolonToken(p.TakeToken(3));
         r = std::move(property);
       }},
      // A hint ("deprecated") after the property: the ";" before it and the hint join the specifiers.
      {"property: property_head SEMI property_hint SEMI",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiProperty> property = p.Take<TDelphiProperty>(0);
         // The ";" is added before the hint so that the directives keep the order of the text.
         property->GetDirectives().AddToken(p.TakeToken(1));
         // The temporary list lives until the end of this statement, long enough for TakeAll to
         // empty it.
         property->GetDirectives().TakeAll(*p.Take<TDelphiDirectives>(2));
         property->SetSemicolonToken(p.TakeToken(3));
         r = std::move(property);
       }},
      {"property_head: K_PROPERTY any_name", PropertyHead<-1, -1>},
      {"property_head: K_PROPERTY any_name property_interface", PropertyHead<2, -1>},
      {"property_head: K_PROPERTY any_name specifiers", PropertyHead<-1, 2>},
      {"property_head: K_PROPERTY any_name property_interface specifiers", PropertyHead<2, 3>},
      {"property_interface: COLON named_type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiPropertyInterface>(nullptr, p.Take<TDelphiType>(1), p.TakeToken(0)); }},
      {"property_interface: property_parameters COLON named_type",
       [](P& p, Node& r) {
         // The parameters in front move the colon to 1 and the type to 2; the production without
         // them passes a null list instead.
         r = std::make_unique<TDelphiPropertyInterface>(p.Take<TDelphiParameterList>(0), p.Take<TDelphiType>(2),
                                                        p.TakeToken(1));
       }},
      {"property_parameters: LBRACK parameter_declarations RBRACK",
       [](P& p, Node& r) {
         // Index parameters use the same list class as routine parameters; only the bracket tokens
         // differ.
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(1);
         list->SetBrackets(p.TakeToken(0), p.TakeToken(2));
         r = std::move(list);
       }},
      {"specifiers: specifiers specifier",
       [](P& p, Node& r) {
         // Every specifier production goes through Directive, so part 1 is always a directive list
         // whose tokens can be appended to those collected so far.
         std::unique_ptr<TDelphiDirectives> list = p.Take<TDelphiDirectives>(0);
         list->TakeAll(*p.Take<TDelphiDirectives>(1));
         r = std::move(list);
       }},
      {"specifier: specifier_word", Directive},
      {"specifier: specifier_word directive_argument", Directive},
      {"specifier: specifier_word accessor", Directive},
      {"specifier: K_IMPLEMENTS qualified_name_list", Directive},
  };
}

}  // namespace

// The one function here that other source files can link to. It builds a new table on each call;
// the keys are views of string literals and stay valid after the table is gone.
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> RoutineGrammarActions() { return RoutineActions(); }

}  // namespace tw::parser
