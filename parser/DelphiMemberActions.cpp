// The grammar actions of routines, parameters, properties, classes, records, units and projects.

#include <memory>

#include "delphi/ClassDecl.h"
#include "delphi/ClassHeritage.h"
#include "delphi/ClassSection.h"
#include "delphi/ClassType.h"
#include "delphi/CompilationUnit.h"
#include "delphi/EnumType.h"
#include "delphi/Library.h"
#include "delphi/Package.h"
#include "delphi/ParameterDeclaration.h"
#include "delphi/ParameterList.h"
#include "delphi/ProcedureType.h"
#include "delphi/Property.h"
#include "delphi/RecordType.h"
#include "delphi/RecordTypeVariant.h"
#include "delphi/PropertyInterface.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Program.h"
#include "delphi/Tokens.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeInfo.h"
#include "delphi/Unit.h"
#include "delphi/UnitSection.h"
#include "delphi/UsesClause.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParser.h"

namespace tw::parser {

namespace {

using namespace tw::delphi;
using Node = std::unique_ptr<TDelphiSourceItem>;
using P = TDelphiParser;
using TActionTable = std::vector<std::pair<std::string_view, TDelphiGrammarAction>>;

// The parts of a routine heading after its kind: the name, the parameter list and ": result", at
// the part indexes where the production has them (-1: absent).
struct THeadingParts {
  // Part 0 has no field here because MakeHeading takes it as the kind token. For "function Foo(A:
  // T): R" the four indexes are 1, 2, 3 and 4.
  int32_t Name = -1;
  int32_t Parameters = -1;
  int32_t Colon = -1;
  int32_t Result = -1;
};

// Passes null for a part whose index is -1. No index is taken twice, so the order in which the
// compiler evaluates the arguments does not matter. The closing ";" is not among these parts; the
// routine_declaration and routine_body actions set it later.
std::unique_ptr<TDelphiRoutineHeading> MakeHeading(P& p, const THeadingParts& at) {
  return std::make_unique<TDelphiRoutineHeading>(
      p.TakeToken(0), nullptr, at.Result >= 0 ? p.Take<TDelphiType>(at.Result) : nullptr,
      at.Colon >= 0 ? p.TakeToken(at.Colon) : nullptr,
      at.Parameters >= 0 ? p.Take<TDelphiParameterList>(at.Parameters) : nullptr,
      at.Name >= 0 ? p.Take<TDelphiSimpleName>(at.Name) : nullptr);
}

// The indexes are template arguments, so one body serves as a separate action for each shape of
// the production. Heading<1, -1, 2, 3> reads "function Foo: T": the name at 1, no parameter list,
// the colon at 2 and the result type at 3.
template <int32_t Name, int32_t Parameters, int32_t Colon, int32_t Result>
void Heading(P& p, Node& r) {
  r = MakeHeading(p, {Name, Parameters, Colon, Result});
}

// A procedural type has no name, so its later parts sit one place lower than in a named heading:
// the full form is <1, 2, 3> here and <1, 2, 3, 4> there.
template <int32_t Parameters, int32_t Colon, int32_t Result>
void ProcedureType(P& p, Node& r) {
  r = std::make_unique<TDelphiProcedureType>(MakeHeading(p, {-1, Parameters, Colon, Result}));
}

// An implementation heading: a routine body whose block is set by the enclosing production.
template <int32_t Name, int32_t Parameters, int32_t Colon, int32_t Result>
void BodyHeading(P& p, Node& r) {
  // The block stays null until the routine_body action calls SetBodyToken. Creating the body node
  // this early lets AddDirective attach the directives that stand between the heading and the
  // block.
  r = std::make_unique<TDelphiRoutineBody>(MakeHeading(p, {Name, Parameters, Colon, Result}), nullptr);
}

// "Class.Name": the class name at 1, the "." at 2, the name at 3.
template <int32_t Parameters, int32_t Colon, int32_t Result>
void QualifiedBodyHeading(P& p, Node& r) {
  // The class name and "." push the optional parts two places up compared with BodyHeading. For
  // "function TFoo.Bar(A: T): R" the template arguments are <4, 5, 6>: the parameter list at 4,
  // the colon at 5 and the result type at 6.
  r = std::make_unique<TDelphiRoutineBody>(
      p.TakeToken(0), nullptr, Result >= 0 ? p.Take<TDelphiType>(Result) : nullptr,
      Colon >= 0 ? p.TakeToken(Colon) : nullptr, Parameters >= 0 ? p.Take<TDelphiParameterList>(Parameters) : nullptr,
      p.Take<TDelphiSimpleName>(3), p.Take<TDelphiSimpleName>(1), p.TakeToken(2));
}

// The heading of part 0 gets the ";" of part 1 (when Semicolon) and the directive list's tokens.
template <class Heading, bool Semicolon>
void AddDirective(P& p, Node& r) {
  // Takes the node out, extends it and hands it back as the result. The production is
  // left-recursive, so a heading with several directives passes through here once for each of
  // them, and they are appended in source order.
  std::unique_ptr<Heading> heading = p.Take<Heading>(0);
  // The ";" has to go in before the directive's own tokens, or the list would no longer follow the
  // text. With it the directive list is part 2, without it part 1.
  if (Semicolon) heading->AddDirectiveToken(p.TakeToken(1));
  std::unique_ptr<TDelphiDirectives> directives = p.Take<TDelphiDirectives>(Semicolon ? 2 : 1);
  // Moves the tokens over, so the emptied list can be dropped when this function returns.
  heading->GetDirectives().TakeAll(*directives);
  r = std::move(heading);
}

// A procedural type's directive goes to its heading's directive list. A procedural type writes its
// heading before its "of object", so a directive after "of object" joins that token instead, which
// keeps the text in its order.
template <bool Semicolon>
void ProcedureTypeDirective(P& p, Node& r) {
  std::unique_ptr<TDelphiProcedureType> type = p.Take<TDelphiProcedureType>(0);
  const int32_t directive = Semicolon ? 2 : 1;
  if (type->IsOfObject()) {
    // Child 2 of the procedural type must be its "of object" token. This index depends on the
    // child order of TDelphiProcedureType and has to change with it.
    auto* ofObject = dynamic_cast<TDelphiSourceToken*>(type->Children().At(2));
    // The new token spans from the start of "of object" to the end of the directive, which
    // includes a ";" between them. That is why the ";" is not taken separately here, and why the
    // directive is only looked at with TokenAt. A second directive widens the already widened
    // token in the same way.
    type->SetOfObjectToken(TDelphiSourceToken::CreateSpanning(*ofObject, *p.TokenAt(directive)));
  } else {
    // Without "of object" the heading is the last thing written, so its directive list can take
    // the tokens: first the ";" at 1, then the directive at 2. Without a ";" the directive is at
    // 1.
    if (Semicolon) type->GetHeading()->AddDirectiveToken(p.TakeToken(1));
    type->GetHeading()->AddDirectiveToken(p.TakeToken(directive));
  }
  r = std::move(type);
}

// A directive word and, when present, its argument collapsed into one token.
void Directive(P& p, Node& r) {
  auto directives = std::make_unique<TDelphiDirectives>(p.TakeToken(0));
  // The length tells the two forms of the production apart: "stdcall" has one part, "external
  // 'lib'" has two. The result is a list, not a bare token, so that AddDirective and the
  // specifiers action can move its content with TakeAll.
  if (p.Length() > 1) directives->AddToken(p.TakeToken(1));
  r = std::move(directives);
}

// Parameters is here the index of the "=" before a default value, and the value is the part right
// after it. For "A: Integer = 5" the arguments are <3, 1, 2>: the colon at 1, the type at 2, "="
// at 3 and 5 at 4.
template <int32_t Parameters, int32_t Colon, int32_t Type>
void ParameterNames(P& p, Node& r) {
  // Several names that share a type, as in "A, B: Integer", stay one declaration with a name list.
  // The leading null is the place of the modifier, which the parameter_declaration action fills
  // when there is one. An untyped parameter has neither colon nor type.
  r = std::make_unique<TDelphiParameterDeclaration>(
      nullptr, p.Take<TDelphiSimpleNameList>(0), Colon >= 0 ? p.TakeToken(Colon) : nullptr,
      Type >= 0 ? p.Take<TDelphiType>(Type) : nullptr, Parameters >= 0 ? p.TakeToken(Parameters) : nullptr,
      Parameters >= 0 ? p.TakeToken(Parameters + 1) : nullptr);
}

template <int32_t Interface, int32_t Specifiers>
void PropertyHead(P& p, Node& r) {
  // The keyword is at 0 and the name at 1 in each of the four productions; only the interface and
  // the specifiers move. With both present they are at 2 and 3, and with specifiers alone these
  // are at 2.
  auto property = std::make_unique<TDelphiProperty>(
      p.TakeToken(0), Interface >= 0 ? p.Take<TDelphiPropertyInterface>(Interface) : nullptr, p.Take<TDelphiSimpleName>(1));
  if (Specifiers >= 0) property->SetDirectives(p.Take<TDelphiDirectives>(Specifiers));
  r = std::move(property);
}

// Pairs the text of a production with the action that builds its node. The part indexes in an
// action count the symbols to the right of the colon from 0, so a change to a production's symbols
// means changing its indexes too. The keys are string literals, so the string_views stay valid
// after the table is copied.
TActionTable RoutineActions() {
  return {
      {"procedure_type: procedure_kind", ProcedureType<-1, -1, -1>},
      {"procedure_type: procedure_kind parameter_list", ProcedureType<1, -1, -1>},
      {"procedure_type: procedure_kind COLON named_type", ProcedureType<-1, 1, 2>},
      {"procedure_type: procedure_kind parameter_list COLON named_type", ProcedureType<1, 2, 3>},
      {"procedure_type: procedure_type of_object",
       [](P& p, Node& r) {
         // The token set here is the one ProcedureTypeDirective finds again and widens when a
         // directive follows.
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
      {"routine_heading: routine_heading SEMI hint_directive", AddDirective<TDelphiRoutineHeading, true>},
      {"hint_directive: IDENT", Directive},
      {"hint_directive: IDENT STRING", Directive},
      {"routine_declaration: routine_heading SEMI",
       [](P& p, Node& r) {
         // Only the last ";" becomes the heading's own. In "procedure A; stdcall;" the first ";"
         // and "stdcall" have already gone to the directive list through AddDirective, and the
         // second ";" arrives here.
         std::unique_ptr<TDelphiRoutineHeading> heading = p.Take<TDelphiRoutineHeading>(0);
         heading->SetSemicolonToken(p.TakeToken(1));
         r = std::move(heading);
       }},
      {"routine_declaration: K_CLASS routine_declaration",
       [](P& p, Node& r) {
         // The declaration is already complete when the leading "class" is seen by an action, so
         // the word is added to the finished heading. The result is still a plain
         // TDelphiRoutineHeading, and users of the node need no extra case.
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
      {"body_heading: body_heading SEMI hint_directive", AddDirective<TDelphiRoutineBody, true>},
      {"routine_body: body_heading SEMI body",
       [](P& p, Node& r) {
         // The body comes as a single token, not as a tree of statements. This completes the node
         // that BodyHeading or QualifiedBodyHeading began with a null block; the ";" taken here is
         // the one directly before the body, after any directives.
         std::unique_ptr<TDelphiRoutineBody> body = p.Take<TDelphiRoutineBody>(0);
         body->SetSemicolonToken(p.TakeToken(1));
         body->SetBodyToken(p.TakeToken(2));
         r = std::move(body);
       }},
      {"routine_body: K_CLASS routine_body",
       [](P& p, Node& r) {
         // Same scheme as for a declaration: "class" is at 0, and the finished routine at 1 is
         // taken, marked and passed on.
         std::unique_ptr<TDelphiRoutineBody> body = p.Take<TDelphiRoutineBody>(1);
         body->SetClassToken(p.TakeToken(0));
         r = std::move(body);
       }},

      {"parameter_list: LPAREN RPAREN",
       [](P& p, Node& r) {
         // Empty brackets still make a list, so "Foo()" keeps its brackets in the tree, while
         // "Foo" has a null parameter list.
         auto list = std::make_unique<TDelphiParameterList>();
         list->SetBrackets(p.TakeToken(0), p.TakeToken(1));
         r = std::move(list);
       }},
      {"parameter_list: LPAREN parameter_declarations RPAREN",
       [](P& p, Node& r) {
         // The list was filled by the parameter_declarations actions without brackets, because the
         // same declarations also occur between "[" and "]" in a property. Whoever encloses them
         // sets the brackets.
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(1);
         list->SetBrackets(p.TakeToken(0), p.TakeToken(2));
         r = std::move(list);
       }},
      {"parameter_declarations: parameter_declaration",
       [](P& p, Node& r) { r = std::make_unique<TDelphiParameterList>(p.Take<TDelphiParameterDeclaration>(0)); }},
      {"parameter_declarations: parameter_declarations SEMI parameter_declaration",
       [](P& p, Node& r) {
         // The separator goes in together with the declaration that follows it. For "A: T; B: R"
         // the first declaration starts the list and this action adds ";" and "B: R".
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(0);
         list->AddDeclaration(p.TakeToken(1), p.Take<TDelphiParameterDeclaration>(2));
         r = std::move(list);
       }},
      {"parameter_declaration: parameter_modifier parameter_names",
       [](P& p, Node& r) {
         // The modifier, such as "const" or "var", precedes the names but is added last, because
         // ParameterNames has built the declaration by then. Without a modifier this action does
         // not run and the place stays null.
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
         // Here "default" marks the default array property and is not a specifier. In "property
         // Items[I: Integer]: T read Get; default;" the first ";" and "default" form the mark, and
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
         // The ";" is added before the hint so that the specifier list keeps the order of the
         // text. The ";" at 3 stays the property's own.
         property->GetDirectives().AddToken(p.TakeToken(1));
         // The temporary list lives until the end of the statement, so its tokens are moved out
         // before it is destroyed.
         property->GetDirectives().TakeAll(*p.Take<TDelphiDirectives>(2));
         property->SetSemicolonToken(p.TakeToken(3));
         r = std::move(property);
       }},
      {"property_head: K_PROPERTY simple_name", PropertyHead<-1, -1>},
      {"property_head: K_PROPERTY simple_name property_interface", PropertyHead<2, -1>},
      {"property_head: K_PROPERTY simple_name specifiers", PropertyHead<-1, 2>},
      {"property_head: K_PROPERTY simple_name property_interface specifiers", PropertyHead<2, 3>},
      {"property_interface: COLON named_type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiPropertyInterface>(nullptr, p.Take<TDelphiType>(1), p.TakeToken(0)); }},
      {"property_interface: property_parameters COLON named_type",
       [](P& p, Node& r) {
         // A property with index parameters has them at 0, which moves the colon to 1 and the type
         // to 2. The production without them passes null in their place.
         r = std::make_unique<TDelphiPropertyInterface>(p.Take<TDelphiParameterList>(0), p.Take<TDelphiType>(2),
                                                        p.TakeToken(1));
       }},
      {"property_parameters: LBRACK parameter_declarations RBRACK",
       [](P& p, Node& r) {
         // The same list type as for a routine, here with square brackets. A property's index
         // parameters can therefore be handled like a routine's parameters.
         std::unique_ptr<TDelphiParameterList> list = p.Take<TDelphiParameterList>(1);
         list->SetBrackets(p.TakeToken(0), p.TakeToken(2));
         r = std::move(list);
       }},
      {"specifiers: specifiers specifier",
       [](P& p, Node& r) {
         // Directive makes a list for a single specifier, so both sides have the same type and can
         // be joined flat. For "read FA write FB" the result is one list of four tokens, not a
         // list of two lists.
         std::unique_ptr<TDelphiDirectives> list = p.Take<TDelphiDirectives>(0);
         list->TakeAll(*p.Take<TDelphiDirectives>(1));
         r = std::move(list);
       }},
      {"specifier: specifier_word", Directive},
      {"specifier: specifier_word directive_argument", Directive},
  };
}

template <class Section>
void UnitSection(P& p, Node& r) {
  // Serves the productions with and without a uses clause. The bare keyword gives a length of 1
  // and a null clause. The declarations are not known yet; AppendToUnitSection adds them one at a
  // time.
  r = std::make_unique<Section>(p.TakeToken(0), nullptr, p.Length() > 1 ? p.Take<TDelphiUsesClause>(1) : nullptr);
}

template <class Section>
void AppendToUnitSection(P& p, Node& r) {
  // Part 0 is the section as built so far and part 1 the next declaration. Taking the section and
  // returning it keeps one growing node instead of a nested one for each declaration.
  std::unique_ptr<Section> section = p.Take<Section>(0);
  section->Add(p.Take<TDelphiDefinition>(1));
  r = std::move(section);
}

// A uses, requires or contains clause: the keyword at 0, the unit list at 1, the ";" at 2.
void UsesClause(P& p, Node& r) {
  // The unit_list actions have already created the clause, so this step adds what surrounds the
  // list. The three kinds of clause share one node type and differ by their keyword token, and by
  // where PackageFile or a section puts them.
  std::unique_ptr<TDelphiUsesClause> clause = p.Take<TDelphiUsesClause>(1);
  clause->SetKeywordToken(p.TakeToken(0));
  clause->SetSemicolonToken(p.TakeToken(2));
  r = std::move(clause);
}

// A package heading with its clauses and end, at the part indexes where the production has them.
template <int32_t Requires, int32_t Contains, int32_t End>
void PackageFile(P& p, Node& r) {
  // The package node comes from the heading and is completed here. The end is present in all four
  // productions, so it has no -1 case; with both clauses the arguments are <1, 2, 3>, and with one
  // clause it sits at 1 and the end at 2.
  std::unique_ptr<TDelphiPackage> package = p.Take<TDelphiPackage>(0);
  if (Requires >= 0) package->SetRequiresClause(p.Take<TDelphiUsesClause>(Requires));
  if (Contains >= 0) package->SetContainsClause(p.Take<TDelphiUsesClause>(Contains));
  package->SetPackageEnd(p.Take<TDelphiPackageEnd>(End));
  r = std::move(package);
}

TActionTable UnitActions() {
  return {
      {"unit_file: K_UNIT simple_name SEMI interface_section implementation_section unit_end DOT",
       [](P& p, Node& r) {
         // The parts go to the constructor in source order. Both sections are required by the
         // production, while a uses clause is already inside its section.
         r = std::make_unique<TDelphiUnit>(p.TakeToken(0), p.Take<TDelphiSimpleName>(1), p.TakeToken(2),
                                           p.Take<TDelphiInterfaceSection>(3), p.Take<TDelphiImplSection>(4),
                                           p.TakeToken(5), p.TakeToken(6));
       }},
      {"program_file: program_heading program_block DOT",
       [](P& p, Node& r) {
         // The heading action made the program node without a block or final dot. Both are added
         // here, so the node is complete only after this action.
         std::unique_ptr<TDelphiProgram> program = p.Take<TDelphiProgram>(0);
         program->SetProgramBlock(p.Take<TDelphiProgramBlock>(1));
         program->SetDotToken(p.TakeToken(2));
         r = std::move(program);
       }},
      {"program_file: program_block DOT",
       [](P& p, Node& r) {
         // A program may start without a "program" line. The node is then made with all heading
         // parts null, so that both forms give a TDelphiProgram with its block and dot in the same
         // places.
         auto program = std::make_unique<TDelphiProgram>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr);
         program->SetProgramBlock(p.Take<TDelphiProgramBlock>(0));
         program->SetDotToken(p.TakeToken(1));
         r = std::move(program);
       }},
      {"program_heading: K_PROGRAM simple_name SEMI",
       [](P& p, Node& r) {
         // The three nulls after the ";" are the places of the bracketed list after the name,
         // which this form does not have.
         r = std::make_unique<TDelphiProgram>(p.TakeToken(0), nullptr, nullptr, p.TakeToken(2), nullptr, nullptr, nullptr,
                                              p.Take<TDelphiSimpleName>(1));
       }},
      {"program_heading: K_PROGRAM simple_name LPAREN group_items RPAREN SEMI",
       [](P& p, Node& r) {
         // The constructor takes these tokens from the back: ";" at 5, ")" at 4, the items at 3
         // and "(" at 2. For "program Foo(Input, Output);" the items between the brackets are one
         // token, not a name list.
         r = std::make_unique<TDelphiProgram>(p.TakeToken(0), nullptr, nullptr, p.TakeToken(5), p.TakeToken(4),
                                              p.TakeToken(3), p.TakeToken(2), p.Take<TDelphiSimpleName>(1));
       }},
      {"library_file: K_LIBRARY simple_name SEMI program_block DOT",
       [](P& p, Node& r) {
         // Unlike a program, a library has its heading, block and dot in one production, so the
         // dot at 4 can be passed at once. The block at 3 is set afterwards.
         auto library = std::make_unique<TDelphiLibrary>(p.TakeToken(0), p.TakeToken(4), nullptr, nullptr, p.TakeToken(2),
                                                         p.Take<TDelphiSimpleName>(1));
         library->SetProgramBlock(p.Take<TDelphiProgramBlock>(3));
         r = std::move(library);
       }},
      {"program_block: uses_clause block",
       [](P& p, Node& r) {
         // The block actions build the node without a uses clause, and this production adds it. A
         // block with no uses clause does not need this action.
         std::unique_ptr<TDelphiProgramBlock> block = p.Take<TDelphiProgramBlock>(1);
         block->SetUsesClause(p.Take<TDelphiUsesClause>(0));
         r = std::move(block);
       }},
      {"block: declaration_part compound_statement",
       [](P& p, Node& r) { r = std::make_unique<TDelphiProgramBlock>(p.Take<TDelphiDeclSection>(0), p.TakeToken(1)); }},
      {"block: compound_statement", [](P& p, Node& r) { r = std::make_unique<TDelphiProgramBlock>(nullptr, p.TakeToken(0)); }},
      {"package_file: package_heading package_end", PackageFile<-1, -1, 1>},
      {"package_file: package_heading requires_clause package_end", PackageFile<1, -1, 2>},
      {"package_file: package_heading contains_clause package_end", PackageFile<-1, 1, 2>},
      {"package_file: package_heading requires_clause contains_clause package_end", PackageFile<1, 2, 3>},
      {"package_heading: K_PACKAGE simple_name SEMI",
       [](P& p, Node& r) { r = std::make_unique<TDelphiPackage>(p.TakeToken(0), p.TakeToken(2), p.Take<TDelphiSimpleName>(1)); }},
      {"package_end: K_END DOT", [](P& p, Node& r) { r = std::make_unique<TDelphiPackageEnd>(p.TakeToken(0), p.TakeToken(1)); }},
      {"uses_clause: K_USES unit_list SEMI", UsesClause},
      {"requires_clause: K_REQUIRES unit_list SEMI", UsesClause},
      {"contains_clause: K_CONTAINS unit_list SEMI", UsesClause},
      {"unit_list: unit_ref", [](P& p, Node& r) { r = std::make_unique<TDelphiUsesClause>(p.Take<TDelphiUnitRef>(0)); }},
      {"unit_list: unit_list COMMA unit_ref",
       [](P& p, Node& r) {
         // Each further unit is added with the comma before it. For "A, B" the first unit creates
         // the clause, still without keyword and ";", and this action adds "," and "B".
         std::unique_ptr<TDelphiUsesClause> clause = p.Take<TDelphiUsesClause>(0);
         clause->AddUnitRef(p.TakeToken(1), p.Take<TDelphiUnitRef>(2));
         r = std::move(clause);
       }},
      {"unit_ref: simple_name",
       [](P& p, Node& r) { r = std::make_unique<TDelphiUnitRef>(p.Take<TDelphiSimpleName>(0), nullptr, nullptr); }},
      {"unit_ref: simple_name K_IN STRING",
       [](P& p, Node& r) { r = std::make_unique<TDelphiUnitRef>(p.Take<TDelphiSimpleName>(0), p.TakeToken(2), p.TakeToken(1)); }},
      {"interface_section: K_INTERFACE", UnitSection<TDelphiInterfaceSection>},
      {"interface_section: K_INTERFACE uses_clause", UnitSection<TDelphiInterfaceSection>},
      {"interface_section: interface_section interface_declaration", AppendToUnitSection<TDelphiInterfaceSection>},
      {"implementation_section: K_IMPLEMENTATION", UnitSection<TDelphiImplSection>},
      {"implementation_section: K_IMPLEMENTATION uses_clause", UnitSection<TDelphiImplSection>},
      {"implementation_section: implementation_section declaration", AppendToUnitSection<TDelphiImplSection>},
  };
}

// A record or variant-case body: the fields at First (-1: none), then up to two more items (a last
// field without ";", a variant part) appended to them.
std::unique_ptr<TDelphiRecFieldSection> Fields(P& p, int32_t first, int32_t last) {
  // The first item decides how the section starts. If it is a field section it is taken over as it
  // is, otherwise a new section is made around it; later items are appended. In "record A: T; B: R
  // end" part 1 is the section with A and part 2 the last field B, so the range 1 to 2 gives one
  // section with both. An empty range gives null.
  std::unique_ptr<TDelphiRecFieldSection> fields;
  for (int32_t i = first; i <= last; ++i) {
    // NodeAt only looks at the part, so the type can be tested before Take gives up ownership. The
    // test for null lets just the first section be taken over; a section found later would be
    // added as an item and not replace what was collected.
    if (auto* section = dynamic_cast<TDelphiRecFieldSection*>(p.NodeAt(i)); section != nullptr && fields == nullptr) {
      fields = p.Take<TDelphiRecFieldSection>(i);
    } else if (fields == nullptr) {
      fields = std::make_unique<TDelphiRecFieldSection>(p.Take<TDelphiDefinition>(i));
    } else {
      fields->Add(p.Take<TDelphiDefinition>(i));
    }
  }
  return fields;
}

// "record" at 0, the items from 1, "end" last.
void RecordType(P& p, Node& r) {
  // The length stands in for the six forms of the production. "record end" has two parts, so end
  // is 1 and there are no fields. With fields and a last field there are four, so end is 3 and the
  // items are 1 to 2.
  const int32_t end = p.Length() - 1;
  r = std::make_unique<TDelphiRecType>(p.TakeToken(0), p.TakeToken(end), end > 1 ? Fields(p, 1, end - 1) : nullptr);
}

// "(" at 0, the items from 1, ")" last.
void VariantBody(P& p, Node& r) {
  // Works like RecordType, with brackets in place of the keywords: "()" gives close = 1 and null
  // fields. The case labels and the colon stand before the bracket, so the variant_case action
  // adds them later.
  const int32_t close = p.Length() - 1;
  r = std::make_unique<TDelphiRecVariantCase>(nullptr, nullptr, p.TakeToken(close),
                                              close > 1 ? Fields(p, 1, close - 1) : nullptr, p.TakeToken(0), nullptr);
}

// A class type from its body, with the keyword at 0 and the heritage and GUID where the production
// has them.
template <int32_t Heritage, int32_t Guid, int32_t Body>
void ClassTypeWithBody(P& p, Node& r) {
  // The class_body action has already made the type with its content, "end" and ";". What stands
  // before the body is added here. For <1, 2, 3> that is the heritage at 1, the GUID at 2 and the
  // body at 3.
  std::unique_ptr<TDelphiClassType> type = p.Take<TDelphiClassType>(Body);
  type->SetKeyword(p.TakeToken(0));
  if (Heritage >= 0) type->SetHeritage(p.Take<TDelphiHeritage>(Heritage));
  if (Guid >= 0) type->SetGuidToken(p.TakeToken(Guid));
  r = std::move(type);
}

// A class type without members: "end" (-1: a forward declaration without it) and ";".
template <int32_t Heritage, int32_t Guid, int32_t End, int32_t Semicolon>
void ClassTypeWithoutBody(P& p, Node& r) {
  // With no body there is no earlier node to complete, so the type is created here. "TFoo =
  // class;" uses <-1, -1, -1, 1>, and its null "end" token tells it apart from "TFoo = class
  // end;", which uses <-1, -1, 1, 2>.
  r = std::make_unique<TDelphiClassType>(p.TakeToken(0), p.TakeToken(Semicolon), End >= 0 ? p.TakeToken(End) : nullptr,
                                         Guid >= 0 ? p.TakeToken(Guid) : nullptr,
                                         Heritage >= 0 ? p.Take<TDelphiHeritage>(Heritage) : nullptr);
}

// A visibility keyword at 0 heading the members that follow it (a section and a last field).
void VisibilitySection(P& p, Node& r) {
  // The section is made even when no member follows, so a lone "private" is kept in the tree.
  auto section = std::make_unique<TDelphiClassSection>(p.TakeToken(0), nullptr);
  // The members can come as a ready section, as a single last field, or as both. A section is
  // emptied into the new one, so the members end up directly under their visibility keyword and
  // not one level deeper.
  for (int32_t i = 1; i < p.Length(); ++i) {
    if (dynamic_cast<TDelphiClassSection*>(p.NodeAt(i)) != nullptr) {
      // The temporary owns the old section until the statement ends, by which time its members
      // have been moved.
      section->TakeAllFrom(p.Take<TDelphiClassSection>(i).get());
    } else {
      section->Add(p.Take<TDelphiDefinition>(i));
    }
  }
  r = std::move(section);
}

TActionTable TypeMemberActions() {
  return {
      // An enumeration whose values are given numbers is kept as text.
      {"type: LPAREN enum_list RPAREN",
       [](P& p, Node& r) {
         // The type of part 1 tells which kind of enumeration was parsed: a name list for plain
         // names, a merged token otherwise.
         if (dynamic_cast<TDelphiSimpleNameList*>(p.NodeAt(1)) != nullptr) {
           r = std::make_unique<TDelphiEnumType>(p.TakeToken(0), p.TakeToken(2), p.Take<TDelphiSimpleNameList>(1));
         } else {
           // MergeTokens leaves one token for parts 0 to 2, brackets included, in the result node.
           p.MergeTokens(r, 0, 2);
           // The cast relies on that result being a source token. release() empties the result
           // node before the new type is assigned to it, so the token has one owner throughout.
           r = std::make_unique<TDelphiUnknownType>(std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(r.release())));
         }
       }},
      {"enum_list: simple_name", [](P& p, Node& r) { r = std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)); }},
      {"enum_list: enum_list COMMA simple_name",
       [](P& p, Node& r) {
         // Once the list so far is text, it must stay text. In "(A = 1, B)" the part "A = 1" is
         // not a name list, so the comma and B are merged with it, and the type action then merges
         // the brackets as well.
         if (dynamic_cast<TDelphiSimpleNameList*>(p.NodeAt(0)) == nullptr) {
           p.MergeTokens(r, 0, 2);
           return;
         }
         std::unique_ptr<TDelphiSimpleNameList> list = p.Take<TDelphiSimpleNameList>(0);
         list->AddWithSeparator(p.TakeToken(1), p.Take<TDelphiSimpleName>(2));
         r = std::move(list);
       }},
      {"record_type: K_RECORD K_END", RecordType},
      {"record_type: K_RECORD record_fields K_END", RecordType},
      {"record_type: K_RECORD record_fields last_field K_END", RecordType},
      {"record_type: K_RECORD last_field K_END", RecordType},
      {"record_type: K_RECORD variant_part K_END", RecordType},
      {"record_type: K_RECORD record_fields variant_part K_END", RecordType},
      {"record_fields: record_field", [](P& p, Node& r) { r = Fields(p, 0, 0); }},
      {"record_fields: record_fields record_field", [](P& p, Node& r) { r = Fields(p, 0, 1); }},
      {"variant_part: K_CASE simple_name COLON named_type K_OF variant_cases",
       [](P& p, Node& r) {
         // With a tag name, as in "case Kind: Integer of", the name is at 1, the colon at 2, the
         // type at 3, "of" at 4 and the cases at 5.
         r = std::make_unique<TDelphiRecVariant>(p.TakeToken(0), p.Take<TDelphiRecFieldSection>(5), p.TakeToken(4),
                                                 p.Take<TDelphiType>(3), p.TakeToken(2), p.Take<TDelphiSimpleName>(1));
       }},
      {"variant_part: K_CASE named_type K_OF variant_cases",
       [](P& p, Node& r) {
         // Without a tag name, as in "case Integer of", two parts fall away. The type is at 1,
         // "of" at 2 and the cases at 3, and the places of the colon and the name are null.
         r = std::make_unique<TDelphiRecVariant>(p.TakeToken(0), p.Take<TDelphiRecFieldSection>(3), p.TakeToken(2),
                                                 p.Take<TDelphiType>(1), nullptr, nullptr);
       }},
      {"variant_cases: variant_case", [](P& p, Node& r) { r = Fields(p, 0, 0); }},
      {"variant_cases: variant_cases SEMI variant_case",
       [](P& p, Node& r) {
         // The cases are held in the same section type as record fields, because Fields wrapped
         // the first case in one.
         std::unique_ptr<TDelphiRecFieldSection> cases = p.Take<TDelphiRecFieldSection>(0);
         // The ";" closes the case that is already last in the section. It must be set before Add,
         // or it would go to the new case.
         cases->SetLastSemicolon(p.TakeToken(1));
         cases->Add(p.Take<TDelphiDefinition>(2));
         r = std::move(cases);
       }},
      {"variant_cases: variant_cases SEMI",
       [](P& p, Node& r) {
         // A ";" after the final case has no case following it. It is stored on that case, and the
         // next case, if there is one, comes through another production.
         std::unique_ptr<TDelphiRecFieldSection> cases = p.Take<TDelphiRecFieldSection>(0);
         cases->SetLastSemicolon(p.TakeToken(1));
         r = std::move(cases);
       }},
      {"variant_case: case_labels COLON variant_body",
       [](P& p, Node& r) {
         // VariantBody made the case with its brackets and fields. In "1, 2: (A: T)" the labels
         // "1, 2" are one token at 0 and the colon is at 1.
         std::unique_ptr<TDelphiRecVariantCase> variantCase = p.Take<TDelphiRecVariantCase>(2);
         variantCase->SetLabelsToken(p.TakeToken(0));
         variantCase->SetColonToken(p.TakeToken(1));
         r = std::move(variantCase);
       }},
      {"variant_body: LPAREN RPAREN", VariantBody},
      {"variant_body: LPAREN record_fields RPAREN", VariantBody},
      {"variant_body: LPAREN record_fields last_field RPAREN", VariantBody},
      {"variant_body: LPAREN last_field RPAREN", VariantBody},
      {"variant_body: LPAREN variant_part RPAREN", VariantBody},
      {"variant_body: LPAREN record_fields variant_part RPAREN", VariantBody},

      {"type_tail: class_type", [](P& p, Node& r) { r = std::make_unique<TDelphiTypeInfo>(p.Take<TDelphiClassType>(0)); }},
      {"type_tail: K_PACKED class_type",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiClassType> type = p.Take<TDelphiClassType>(1);
         // The word is stored on the class type itself before wrapping, so it is not lost when the
         // type_declaration action takes the type out of the TDelphiTypeInfo.
         type->SetPacked(p.TakeToken(0));
         r = std::make_unique<TDelphiTypeInfo>(std::move(type));
       }},
      {"type_declaration: simple_name EQ type_tail",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiTypeInfo> tail = p.Take<TDelphiTypeInfo>(2);
         // A type_tail carries a type and perhaps a ";" up to here, where the name is known. The
         // type decides the kind of declaration, and the test uses GetType so that the tail still
         // owns the type.
         if (dynamic_cast<TDelphiClassType*>(tail->GetType()) != nullptr) {
           // A unique_ptr to the base does not convert to one of a derived class, so ownership is
           // released and wrapped again. The static_cast is valid because the dynamic_cast above
           // succeeded.
           std::unique_ptr<TDelphiType> type = tail->TakeType();
           r = std::make_unique<TDelphiClassDecl>(p.Take<TDelphiSimpleName>(0), p.TakeToken(1),
                                                  std::unique_ptr<TDelphiClassType>(static_cast<TDelphiClassType*>(type.release())));
         } else {
           // Other types do not hold their ";", so it is taken from the tail and given to the
           // declaration. A class needs no such step, as its ";" was already stored in the
           // TDelphiClassType.
           r = std::make_unique<TDelphiTypeDecl>(p.Take<TDelphiSimpleName>(0), p.TakeToken(1), tail->TakeType(),
                                                 tail->TakeSemicolon());
         }
       }},
      {"class_type: class_keyword class_body", ClassTypeWithBody<-1, -1, 1>},
      {"class_type: class_keyword heritage class_body", ClassTypeWithBody<1, -1, 2>},
      {"class_type: class_keyword guid class_body", ClassTypeWithBody<-1, 1, 2>},
      {"class_type: class_keyword heritage guid class_body", ClassTypeWithBody<1, 2, 3>},
      {"class_type: class_keyword K_END SEMI", ClassTypeWithoutBody<-1, -1, 1, 2>},
      {"class_type: class_keyword heritage K_END SEMI", ClassTypeWithoutBody<1, -1, 2, 3>},
      {"class_type: class_keyword guid K_END SEMI", ClassTypeWithoutBody<-1, 1, 2, 3>},
      {"class_type: class_keyword heritage guid K_END SEMI", ClassTypeWithoutBody<1, 2, 3, 4>},
      {"class_type: class_keyword SEMI", ClassTypeWithoutBody<-1, -1, -1, 1>},
      {"class_type: class_keyword heritage SEMI", ClassTypeWithoutBody<1, -1, -1, 2>},
      {"heritage: LPAREN qualified_name_list RPAREN",
       [](P& p, Node& r) {
         // The constructor takes both brackets first and the list of ancestor names last, so the
         // indexes read 0, 2, 1.
         r = std::make_unique<TDelphiHeritage>(p.TakeToken(0), p.TakeToken(2), p.Take<TDelphiQualifiedNameList>(1));
       }},
      {"class_body: class_content K_END SEMI",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassType>(p.Take<TDelphiClassContent>(0), p.TakeToken(2), p.TakeToken(1)); }},
      {"class_content: class_section",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassContent>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_content: class_section last_field",
       [](P& p, Node& r) {
         // The last field of a class may lack its ";", which makes it a separate part in the
         // grammar. It is added to the section before it, so the tree does not show the
         // difference.
         std::unique_ptr<TDelphiClassSection> section = p.Take<TDelphiClassSection>(0);
         section->Add(p.Take<TDelphiDefinition>(1));
         r = std::make_unique<TDelphiClassContent>(nullptr, std::move(section));
       }},
      {"class_content: last_field",
       [](P& p, Node& r) {
         // Members before the first visibility keyword go into a section with a null keyword. This
         // holds for a single field too, so the content is made of sections in either case.
         r = std::make_unique<TDelphiClassContent>(
             nullptr, std::make_unique<TDelphiClassSection>(nullptr, p.Take<TDelphiDefinition>(0)));
       }},
      {"class_content: visibility_section",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassContent>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_content: class_content visibility_section",
       [](P& p, Node& r) {
         // Sections are appended in source order. A visibility keyword that occurs twice gives two
         // sections, as nothing here merges them.
         std::unique_ptr<TDelphiClassContent> content = p.Take<TDelphiClassContent>(0);
         content->Add(p.Take<TDelphiDefinition>(1));
         r = std::move(content);
       }},
      {"visibility_section: visibility", VisibilitySection},
      {"visibility_section: visibility class_section", VisibilitySection},
      {"visibility_section: visibility class_section last_field", VisibilitySection},
      {"visibility_section: visibility last_field", VisibilitySection},
      {"class_section: class_member",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassSection>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_section: class_section class_member",
       [](P& p, Node& r) {
         // Adds one member to the section begun by the first one. The visibility keyword stays
         // null here; VisibilitySection moves the members into a section that has one.
         std::unique_ptr<TDelphiClassSection> section = p.Take<TDelphiClassSection>(0);
         section->Add(p.Take<TDelphiDefinition>(1));
         r = std::move(section);
       }},
  };
}

}  // namespace

// Joins the three tables in a fixed order into one list. Equal keys are not looked for, so a
// production should stand in just one of the tables. The loops copy the pairs out of temporary
// tables, which live until their loop ends.
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> MoreGrammarActions() {
  TActionTable actions = RoutineActions();
  for (auto& action : UnitActions()) actions.push_back(action);
  for (auto& action : TypeMemberActions()) actions.push_back(action);
  return actions;
}

}  // namespace tw::parser
