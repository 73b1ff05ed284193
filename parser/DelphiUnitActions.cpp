// The grammar actions of units, programs, libraries, packages, their sections and uses clauses.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "delphi/CompilationUnit.h"
#include "delphi/Library.h"
#include "delphi/Package.h"
#include "delphi/Program.h"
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

// Starts a section for both of its productions, with and without a uses clause. Declarations are
// not known yet; AppendToUnitSection adds them one by one.
template <class Section>
void UnitSection(P& p, Node& r) {
  // The length of the production tells the two apart: part 1 exists only when there is a uses
  // clause, so it must not be taken otherwise.
  r = std::make_unique<Section>(p.TakeToken(0), nullptr, p.Length() > 1 ? p.Take<TDelphiUsesClause>(1) : nullptr);
}

template <class Section>
void AppendToUnitSection(P& p, Node& r) {
  // The production is left-recursive, so part 0 is the section built so far. It is taken out,
  // extended by one declaration and handed back as the result, which means that one object travels
  // through all the reductions and the declarations stay in source order.
  std::unique_ptr<Section> section = p.Take<Section>(0);
  section->Add(p.Take<TDelphiDefinition>(1));
  r = std::move(section);
}

// A uses, requires or contains clause: the keyword at 0, the unit list at 1, the ";" at 2.
void UsesClause(P& p, Node& r) {
  // The unit_list actions have already made the clause and filled it with its units. The keyword
  // and the semicolon join it only here, once the whole clause has been reduced.
  std::unique_ptr<TDelphiUsesClause> clause = p.Take<TDelphiUsesClause>(1);
  clause->SetKeywordToken(p.TakeToken(0));
  clause->SetSemicolonToken(p.TakeToken(2));
  r = std::move(clause);
}

// A package heading with its clauses and end, at the part indexes where the production has them.
template <int32_t Requires, int32_t Contains, int32_t End>
void PackageFile(P& p, Node& r) {
  std::unique_ptr<TDelphiPackage> package = p.Take<TDelphiPackage>(0);
  // An index of -1 means that the production lacks the clause, which then stays unset. For
  // PackageFile<-1, 1, 2> the heading is part 0, the contains clause part 1 and the end part 2.
  // Both branches are compiled for every instance, but Take is never called with -1.
  if (Requires >= 0) package->SetRequiresClause(p.Take<TDelphiUsesClause>(Requires));
  if (Contains >= 0) package->SetContainsClause(p.Take<TDelphiUsesClause>(Contains));
  package->SetPackageEnd(p.Take<TDelphiPackageEnd>(End));
  r = std::move(package);
}

// Pairs the text of each production with the action that builds its node. The numbers passed to
// Take and TakeToken count the symbols on the right-hand side from 0, so in unit_file K_UNIT is 0
// and DOT is 6. When a symbol is added to or removed from a production, the indexes after it must
// change as well.
TActionTable UnitActions() {
  return {
      {"unit_file: K_UNIT simple_name heading_end interface_section implementation_section unit_end DOT",
       [](P& p, Node& r) {
         // C++ leaves the order in which these arguments are evaluated open, so no Take here may
         // rely on another having run before it. The parts heading_end and unit_end are taken as
         // tokens, not as nodes.
         r = std::make_unique<TDelphiUnit>(p.TakeToken(0), p.Take<TDelphiSimpleName>(1), p.TakeToken(2),
                                           p.Take<TDelphiInterfaceSection>(3), p.Take<TDelphiImplSection>(4),
                                           p.TakeToken(5), p.TakeToken(6));
       }},
      {"program_file: program_heading program_block DOT",
       [](P& p, Node& r) {
         // The heading action has already created the program node with its name and punctuation.
         // This step only completes it with the block and the final dot.
         std::unique_ptr<TDelphiProgram> program = p.Take<TDelphiProgram>(0);
         program->SetProgramBlock(p.Take<TDelphiProgramBlock>(1));
         program->SetDotToken(p.TakeToken(2));
         r = std::move(program);
       }},
      {"program_file: program_block DOT",
       [](P& p, Node& r) {
         // A program may start directly with its block. It still becomes a TDelphiProgram, with
         // all its heading parts null, and the other parts move down by one: the block is 0 and
         // the dot is 1.
         auto program = std::make_unique<TDelphiProgram>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr);
         program->SetProgramBlock(p.Take<TDelphiProgramBlock>(0));
         program->SetDotToken(p.TakeToken(1));
         r = std::move(program);
       }},
      {"program_heading: K_PROGRAM simple_name SEMI",
       [](P& p, Node& r) {
         // The constructor does not take its arguments in source order: the name, part 1, comes
         // last. The block and the dot are absent here because program_file sets them later.
         r = std::make_unique<TDelphiProgram>(p.TakeToken(0), nullptr, nullptr, p.TakeToken(2), nullptr, nullptr, nullptr,
                                              p.Take<TDelphiSimpleName>(1));
       }},
      {"program_heading: K_PROGRAM simple_name LPAREN group_items RPAREN SEMI",
       [](P& p, Node& r) {
         // For "program Foo(Input, Output);" the parentheses are parts 2 and 4, the items between
         // them part 3 and the semicolon part 5. They are passed from back to front, and the items
         // are taken as a single token.
         r = std::make_unique<TDelphiProgram>(p.TakeToken(0), nullptr, nullptr, p.TakeToken(5), p.TakeToken(4),
                                              p.TakeToken(3), p.TakeToken(2), p.Take<TDelphiSimpleName>(1));
       }},
      {"library_file: K_LIBRARY simple_name SEMI program_block DOT",
       [](P& p, Node& r) {
         // A library has no separate heading production, so its final dot, part 4, is already at
         // hand and goes straight into the constructor. Only the block is set afterwards.
         auto library = std::make_unique<TDelphiLibrary>(p.TakeToken(0), p.TakeToken(4), nullptr, nullptr, p.TakeToken(2),
                                                         p.Take<TDelphiSimpleName>(1));
         library->SetProgramBlock(p.Take<TDelphiProgramBlock>(3));
         r = std::move(library);
       }},
      {"program_block: uses_clause block",
       [](P& p, Node& r) {
         // The block actions make this node from the declarations and the compound statement
         // alone, so the uses clause before them is attached here.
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
         // For "uses A, B;" the single-unit production creates the clause with A, and this action
         // then adds B together with the comma before it. The clause grows in place, so the units
         // keep their source order.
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

}  // namespace

// The only way into this table from outside, as everything above has internal linkage. Each call
// builds a new vector; the texts in it are views of string literals and stay valid after the
// vector is gone.
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> UnitGrammarActions() { return UnitActions(); }

}  // namespace tw::parser
