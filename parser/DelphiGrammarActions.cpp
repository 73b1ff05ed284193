// The grammar actions: for each production of the Delphi grammar, by its tag ("lhs: rhs ..."), the
// node it builds from the nodes of its right-hand side. Declarations that the model edits become
// structured nodes; a production without an action of its own merges its parts into one token (or
// passes a single part through), so statements, blocks, expressions and values end up as single
// tokens holding their exact text.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EventLogger.h"
#include "delphi/CompoundTypes.h"
#include "delphi/DeclSection.h"
#include "delphi/Field.h"
#include "delphi/Names.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeExpressions.h"
#include "delphi/TypeInfo.h"
#include "delphi/UnknownDef.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParser.h"

namespace tw::parser {

namespace {

using namespace tw::delphi;
using Node = std::unique_ptr<TDelphiSourceItem>;
using P = TDelphiParser;

// Default: a single part passes through, several parts become one token.
void MergeAll(P& p, Node& r) {
  // The part's node moves through unchanged whatever its kind, so a structured node such as a type
  // survives a chain of single-part productions. With no parts at all neither branch runs and r is
  // left as it came in.
  if (p.Length() == 1) {
    r = std::move(p.ItemAt(0).Node);
  } else if (p.Length() > 1) {
    // Both bounds are inclusive: three parts give the range 0 to 2.
    p.MergeTokens(r, 0, p.Length() - 1);
  }
}

// Part i as a type: a part that was merged into a token is kept as an unknown type over that token.
std::unique_ptr<TDelphiType> TypeAt(P& p, int32_t i) {
  // The kind is tested on the borrowed pointer first, because Take moves the part out. A missing
  // node counts as not a type and goes to the token path below.
  if (TDelphiSourceItem* node = p.NodeAt(i); node != nullptr && node->IfType() != nullptr) return p.Take<TDelphiType>(i);
  return std::make_unique<TDelphiUnknownType>(p.TakeToken(i));
}

// Serves name_list and member_names alike, since the actions of both build a
// TDelphiSimpleNameList.
std::unique_ptr<TDelphiSimpleNameList> NameListAt(P& p, int32_t i) { return p.Take<TDelphiSimpleNameList>(i); }

// Appends part 1 to the section of part 0.
template <class Section>
void AppendToSection(P& p, Node& r) {
  // The rules are left-recursive, so part 0 is the section built so far. It is taken out, grows by
  // one definition and goes back as the result, which keeps the definitions in source order.
  std::unique_ptr<Section> section = p.Take<Section>(0);
  section->Add(p.Take<TDelphiDefinition>(1));
  r = std::move(section);
}

template <class Section>
void NewSection(P& p, Node& r) {
  // Part 0 is the section's keyword. A declaration_part has none, which is why its first action
  // passes a null token instead of using this template.
  r = std::make_unique<Section>(p.TakeToken(0), p.Take<TDelphiDefinition>(1));
}

template <class List, class Item>
void AppendWithSeparator(P& p, Node& r) {
  // For "A, B, C" the list arrives holding A, then leaves with the comma and B; the next reduction
  // adds the second comma and C. Each separator is stored with the item after it, so no
  // punctuation is lost.
  std::unique_ptr<List> list = p.Take<List>(0);
  list->AddWithSeparator(p.TakeToken(1), p.Take<Item>(2));
  r = std::move(list);
}

// Names, ":" and the type with its ";".
void FieldWithTail(P& p, Node& r) {
  // Part 2 can be taken as a TDelphiTypeInfo because each field_tail action builds one, already
  // holding the type and its semicolon.
  r = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), p.Take<TDelphiTypeInfo>(2));
}

// The last field of a record or class, without ";".
void FieldWithoutSemicolon(P& p, Node& r) {
  // The constructor takes names, colon, type, equals sign, value and semicolon in that order; the
  // last three are null here. The type is a bare part, so it goes through TypeAt and not through a
  // type info.
  r = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), TypeAt(p, 2), nullptr, nullptr, nullptr);
}

// Parts i to j merged into one token.
std::unique_ptr<TDelphiSourceToken> MergedToken(P& p, int32_t i, int32_t j) {
  // The range is inclusive and may be a single part: i equal to j turns just that part into the
  // token.
  Node merged;
  p.MergeTokens(merged, i, j);
  // The cast is unchecked and relies on MergeTokens leaving a source token in merged. Ownership
  // passes from one pointer to the other through release.
  return std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(merged.release()));
}

// A declaration the model does not represent: all its parts kept verbatim as one token.
void UnknownDefinition(P& p, Node& r) { r = std::make_unique<TDelphiUnknownDef>(MergedToken(p, 0, p.Length() - 1)); }

// A type and the ";" that ends it (part Semicolon), with the hint words in front of the ";" when
// Semicolon > 1: they join the ";" token, so the declaration keeps them where they stand.
template <int32_t Semicolon>
void TypeWithSemicolon(P& p, Node& r) {
  // With Semicolon 1 the range 1 to 1 is the ";" alone. With Semicolon 2 part 1 is the hints and
  // part 2 the ";", and both end up in one token.
  r = std::make_unique<TDelphiTypeInfo>(TypeAt(p, 0), MergedToken(p, 1, Semicolon));
}

// A type with its "=" at 1, its value at 2 and its ";" (with the hints in front of it) at 3 to End.
template <int32_t End>
void TypeWithValue(P& p, Node& r) {
  // The arguments are not in source order: type, ending token, value, equals sign. End is 3 for a
  // plain ";" and 4 when hints stand at 3 and the ";" at 4.
  r = std::make_unique<TDelphiTypeInfo>(TypeAt(p, 0), MergedToken(p, 3, End), p.TakeToken(2), p.TakeToken(1));
}

using TActionTable = std::vector<std::pair<std::string_view, TDelphiGrammarAction>>;

// Goals, names, declaration sections, constants, variables and fields.
TActionTable DeclarationActions() {
  // Tags are compared as whole strings with those of the tables, so spelling and spacing must
  // match the grammar exactly. The order of the entries has no effect, as they end up in a map.
  return {
      {"goal: GOAL_TYPE decl_tail", [](P& p, Node& r) { r = p.Take<TDelphiTypeInfo>(1); }},
      // The ")" that the expression test appends is freed with its part.
      {"goal: GOAL_EXPR value RPAREN", [](P& p, Node& r) { r = p.TakeToken(1); }},

      {"name_list: any_name", [](P& p, Node& r) { r = std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)); }},
      {"name_list: name_list COMMA any_name", AppendWithSeparator<TDelphiSimpleNameList, TDelphiSimpleName>},
      {"qualified_name: simple_name", [](P& p, Node& r) { r = std::make_unique<TDelphiQualifiedName>(p.Take<TDelphiSimpleName>(0)); }},
      {"qualified_name: qualified_name DOT simple_name", AppendWithSeparator<TDelphiQualifiedName, TDelphiSimpleName>},
      {"qualified_name_list: qualified_name",
       [](P& p, Node& r) { r = std::make_unique<TDelphiQualifiedNameList>(p.Take<TDelphiQualifiedName>(0)); }},
      {"qualified_name_list: qualified_name_list COMMA qualified_name",
       AppendWithSeparator<TDelphiQualifiedNameList, TDelphiQualifiedName>},

      {"declaration_part: declaration",
       [](P& p, Node& r) { r = std::make_unique<TDelphiDeclSection>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"declaration_part: declaration_part declaration", AppendToSection<TDelphiDeclSection>},
      {"const_section: K_CONST constant", NewSection<TDelphiConstSection>},
      {"const_section: const_section constant", AppendToSection<TDelphiConstSection>},
      {"var_section: K_VAR variable", NewSection<TDelphiVarSection>},
      {"var_section: var_section variable", AppendToSection<TDelphiVarSection>},
      {"threadvar_section: K_THREADVAR variable", NewSection<TDelphiDeclSection>},
      {"threadvar_section: threadvar_section variable", AppendToSection<TDelphiDeclSection>},
      {"resourcestring_section: K_RESOURCESTRING constant", NewSection<TDelphiDeclSection>},
      {"resourcestring_section: resourcestring_section constant", AppendToSection<TDelphiDeclSection>},
      {"type_section: K_TYPE type_declaration", NewSection<TDelphiTypeSection>},
      {"type_section: type_section type_declaration", AppendToSection<TDelphiTypeSection>},

      {"constant: any_name EQ value SEMI",
       [](P& p, Node& r) {
         // An untyped constant has neither colon nor type, hence the two nulls. Its one name is
         // wrapped in a list because a field takes a name list.
         r = std::make_unique<TDelphiField>(std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)), nullptr,
                                            nullptr, p.TakeToken(1), p.TakeToken(2), p.TakeToken(3));
       }},
      {"constant: any_name EQ value hints SEMI",
       [](P& p, Node& r) {
         // Hints at 3 and ";" at 4 become the field's single ending token, as they do for a typed
         // declaration.
         r = std::make_unique<TDelphiField>(std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)), nullptr,
                                            nullptr, p.TakeToken(1), p.TakeToken(2), MergedToken(p, 3, 4));
       }},
      {"constant: name_list COLON type_tail",
       [](P& p, Node& r) { r = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), p.Take<TDelphiTypeInfo>(2)); }},
      {"variable: name_list COLON type_tail",
       [](P& p, Node& r) { r = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), p.Take<TDelphiTypeInfo>(2)); }},
      {"variable: name_list COLON type D_ABSOLUTE value SEMI",
       [](P& p, Node& r) {
         // The parts are names 0, colon 1, type 2, the directive 3, its value 4 and ";" 5. A field
         // has no slot of its own for 3 and 4, so they are attached as extra tokens below.
         auto field = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), TypeAt(p, 2), nullptr, nullptr,
                                                     p.TakeToken(5));
         field->SetExtraTokens(p.TakeToken(3), p.TakeToken(4));
         r = std::move(field);
       }},
      // An external or public variable: the directive (and the ";" before it) between type and ";".
      {"variable: name_list COLON type SEMI variable_directive SEMI",
       [](P& p, Node& r) {
         auto field = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), TypeAt(p, 2), nullptr, nullptr,
                                                     p.TakeToken(5));
         // Part 3 is the first ";" and part 4 the directive. They are passed in source order; the
         // final ";" at 5 is already the field's semicolon.
         field->SetExtraTokens(p.TakeToken(3), p.TakeToken(4));
         r = std::move(field);
       }},
      {"variable: name_list COLON type variable_directive SEMI",
       [](P& p, Node& r) {
         auto field = std::make_unique<TDelphiField>(NameListAt(p, 0), p.TakeToken(1), TypeAt(p, 2), nullptr, nullptr,
                                                     p.TakeToken(4));
         // Without an inner ";" the directive is the only extra token, so the second one is null.
         field->SetExtraTokens(p.TakeToken(3), nullptr);
         r = std::move(field);
       }},
      {"record_field: name_list COLON field_tail", FieldWithTail},
      {"member_field: member_names COLON field_tail", FieldWithTail},
      {"last_field: name_list COLON type", FieldWithoutSemicolon},
      {"member_last_field: member_names COLON type", FieldWithoutSemicolon},
      {"member_names: simple_name",
       [](P& p, Node& r) { r = std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)); }},
      {"member_names: member_names COMMA simple_name", AppendWithSeparator<TDelphiSimpleNameList, TDelphiSimpleName>},
      {"unknown_definition: K_LABEL label_list SEMI", UnknownDefinition},
      {"unknown_definition: K_EXPORTS exports_list SEMI", UnknownDefinition},
      // "procedure IFoo.Bar = DoBar;" maps an interface method to a method of the class.
      {"method_resolution: routine_kind simple_name DOT simple_name EQ simple_name SEMI", UnknownDefinition},
  };
}

// Type expressions and type declarations.
TActionTable TypeActions() {
  return {
      {"type_tail: type SEMI", TypeWithSemicolon<1>},
      {"type_tail: type hints SEMI", TypeWithSemicolon<2>},
      {"type_tail: type EQ value SEMI", TypeWithValue<3>},
      {"type_tail: type EQ value hints SEMI", TypeWithValue<4>},
      {"type_tail: procedure_type SEMI", TypeWithSemicolon<1>},
      {"type_tail: procedure_type EQ value SEMI", TypeWithValue<3>},
      {"field_tail: type SEMI", TypeWithSemicolon<1>},
      {"field_tail: type hints SEMI", TypeWithSemicolon<2>},
      {"field_tail: procedure_type SEMI", TypeWithSemicolon<1>},

      {"type: named_type index_part",
       [](P& p, Node& r) { r = std::make_unique<TDelphiIndexedType>(TypeAt(p, 0), p.TakeToken(1)); }},
      {"type: K_TYPE named_type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiDistinctType>(p.TakeToken(0), p.Take<TDelphiTypeId>(1)); }},
      {"type: bound DOTDOT high_bound",
       [](P& p, Node& r) { r = std::make_unique<TDelphiSubrangeType>(p.TakeToken(0), p.TakeToken(2), p.TakeToken(1)); }},
      {"type: K_SET K_OF type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiSetType>(p.TakeToken(0), TypeAt(p, 2), p.TakeToken(1)); }},
      {"type: K_FILE", [](P& p, Node& r) { r = std::make_unique<TDelphiFileType>(p.TakeToken(0)); }},
      {"type: K_FILE K_OF type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiFileType>(p.TakeToken(0), TypeAt(p, 2), p.TakeToken(1)); }},
      {"type: CARET named_type",
       [](P& p, Node& r) { r = std::make_unique<TDelphiPointerType>(p.TakeToken(0), p.Take<TDelphiTypeId>(1)); }},
      {"type: K_CLASS K_OF named_type",
       [](P& p, Node& r) {
         // The parts "class of TFoo" are passed as 0, 2, 1, with the type before the "of". Part 2
         // can be taken as a TDelphiTypeId since both named_type actions build one.
         r = std::make_unique<TDelphiClassRefType>(p.TakeToken(0), p.Take<TDelphiTypeId>(2), p.TakeToken(1));
       }},
      {"type: array_head type",
       [](P& p, Node& r) {
         // The head already holds everything up to "of" but no element type; this step completes
         // it. For "array[0..3] of Integer" part 0 is the array with its index list and part 1 is
         // Integer.
         std::unique_ptr<TDelphiArrayType> array = p.Take<TDelphiArrayType>(0);
         array->SetOfType(TypeAt(p, 1));
         r = std::move(array);
       }},
      {"type: K_ARRAY K_OF K_CONST",
       [](P& p, Node& r) {
         // Here "const" is a keyword and not a type, so its token is wrapped as an unknown type to
         // fill the element slot.
         r = std::make_unique<TDelphiArrayType>(p.TakeToken(0), std::make_unique<TDelphiUnknownType>(p.TakeToken(2)),
                                                p.TakeToken(1));
       }},
      {"type: record_type", [](P& p, Node& r) { r = TypeAt(p, 0); }},
      {"type: K_PACKED type",
       [](P& p, Node& r) {
         // A compound type can hold one "packed" token. One that already has it, as in a doubled
         // "packed", takes the other branch, so the first token is not replaced.
         if (auto* compound = dynamic_cast<TDelphiCompoundType*>(p.NodeAt(1)); compound != nullptr && !compound->GetPackedToken()) {
           compound->SetPacked(p.TakeToken(0));
           // The pointer above only borrowed the node; ownership moves to the result here, with
           // the packed token already inside.
           r = p.Take<TDelphiType>(1);
         } else {
           p.MergeTokens(r, 0, 1);
           // r briefly holds the merged token. It is released into the unknown type before the
           // assignment puts that type in r.
           r = std::make_unique<TDelphiUnknownType>(std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(r.release())));
         }
       }},
      {"named_type: qualified_name",
       [](P& p, Node& r) { r = std::make_unique<TDelphiTypeId>(p.Take<TDelphiQualifiedName>(0)); }},
      {"named_type: K_STRING",
       [](P& p, Node& r) {
         // The keyword is wrapped up to a full type id, so rules that demand one, such as
         // "^string", treat it like any named type.
         r = std::make_unique<TDelphiTypeId>(
             std::make_unique<TDelphiQualifiedName>(std::make_unique<TDelphiSimpleName>(p.TakeToken(0))));
       }},
      {"array_head: K_ARRAY LBRACK type_list RBRACK K_OF",
       [](P& p, Node& r) {
         // No element type is passed here; the array stays incomplete until the "type: array_head
         // type" action sets it.
         r = std::make_unique<TDelphiArrayType>(p.TakeToken(0), p.TakeToken(1), p.Take<TDelphiTypeList>(2), p.TakeToken(3),
                                                p.TakeToken(4));
       }},
      {"array_head: K_ARRAY K_OF",
       [](P& p, Node& r) { r = std::make_unique<TDelphiArrayType>(p.TakeToken(0), nullptr, p.TakeToken(1)); }},
      {"type_list: type", [](P& p, Node& r) { r = std::make_unique<TDelphiTypeList>(TypeAt(p, 0)); }},
      {"type_list: type_list COMMA type",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiTypeList> list = p.Take<TDelphiTypeList>(0);
         // AppendWithSeparator would not do here: an index type may have been merged into a plain
         // token, and TypeAt wraps such a token as an unknown type.
         list->AddWithSeparator(p.TakeToken(1), TypeAt(p, 2));
         r = std::move(list);
       }},
  };
}

void SimpleName(P& p, Node& r) { r = std::make_unique<TDelphiSimpleName>(p.TakeToken(0)); }

std::unordered_map<std::string, TDelphiGrammarAction> Registry() {
  // The keys are copies of the tags, so the map does not depend on the tables it is filled from.
  std::unordered_map<std::string, TDelphiGrammarAction> registry;
  for (const TActionTable& table : {DeclarationActions(), TypeActions(), RoutineGrammarActions(), UnitGrammarActions(),
                                     StructuredTypeGrammarActions()}) {
    for (const auto& [tag, action] : table) {
      // The emplace inside the check is what registers the action, so the call cannot be dropped
      // as a mere assertion. Its second member is false when the tag is already present.
      core::InternalCheck(registry.emplace(std::string(tag), action).second, "grammar action bound twice: " + std::string(tag));
    }
  }
  return registry;
}

}  // namespace

void BindGrammarActions(TDelphiLalrTables& tables) {
  // The map is built afresh on each call and lives only for the binding; the tables keep just the
  // action values.
  const std::unordered_map<std::string, TDelphiGrammarAction> registry = Registry();
  // Tags must be filled before this call, since it sets the number of slots. Starting from null
  // and a zero count lets the same tables be bound again.
  tables.Actions.assign(tables.Tags.size(), nullptr);
  tables.BoundActions = 0;
  // Productions 0 and 1 are skipped and keep their null action.
  for (std::size_t production = 2; production < tables.Tags.size(); ++production) {
    const std::string& tag = tables.Tags[production];
    // The registry is asked first, so an action registered for a tag wins over the prefix rule
    // below.
    if (const auto found = registry.find(tag); found != registry.end()) {
      tables.Actions[production] = found->second;
      ++tables.BoundActions;
    } else if (tag.rfind("simple_name: ", 0) == 0 || tag.rfind("any_name: D_", 0) == 0) {
      // Both tests match only at the start of the tag. An any_name production whose right-hand
      // side does not begin with D_ is not caught here and falls to the merge action.
      tables.Actions[production] = SimpleName;
      ++tables.BoundActions;
    } else {
      // Not counted in BoundActions: with four productions, two from the registry, one simple name
      // and one merged, the count is 3.
      tables.Actions[production] = MergeAll;
    }
  }
}

// MergeAll and SimpleName are local to this file, so these two functions are how other code gets
// hold of them.
TDelphiGrammarAction MergeAllAction() { return MergeAll; }

TDelphiGrammarAction SimpleNameAction() { return SimpleName; }

std::vector<std::string> UnknownActionTags(const TDelphiLalrTables& tables) {
  std::vector<std::string> unknown;
  // The check runs the opposite way to the binding, from registered tags to productions. The
  // result follows the map's order, which is unspecified, and is empty when each tag is found.
  for (const auto& [tag, action] : Registry()) {
    bool found = false;
    // All tags are compared, including the first two, which the binding leaves out.
    for (const std::string& known : tables.Tags) found = found || known == tag;
    if (!found) unknown.push_back(tag);
  }
  return unknown;
}

}  // namespace tw::parser
