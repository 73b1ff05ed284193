// The grammar actions of enumerations, records, classes and class declarations.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/ClassHeritage.h"
#include "delphi/ClassSection.h"
#include "delphi/ClassType.h"
#include "delphi/EnumType.h"
#include "delphi/RecordType.h"
#include "delphi/RecordTypeVariant.h"
#include "delphi/TypeDecl.h"
#include "delphi/TypeInfo.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParser.h"

namespace tw::parser {

namespace {

using namespace tw::delphi;
using Node = std::unique_ptr<TDelphiSourceItem>;
using P = TDelphiParser;
using TActionTable = std::vector<std::pair<std::string_view, TDelphiGrammarAction>>;

// A record or variant-case body: the fields at First (-1: none), then up to two more items (a last
// field without ";", a variant part) appended to them.
std::unique_ptr<TDelphiRecFieldSection> Fields(P& p, int32_t first, int32_t last) {
  // Both ends of the range are included, and an empty range gives null. For "record_fields
  // variant_part" at 1 and 2, the section at 1 is kept as the result and the variant part at 2 is
  // added to it.
  std::unique_ptr<TDelphiRecFieldSection> fields;
  for (int32_t i = first; i <= last; ++i) {
    // NodeAt only looks at the part, so its type can be tested before Take moves it. A section is
    // reused only as the first item, which lets a growing field list keep one section instead of
    // nesting a new one at each reduction.
    if (auto* section = dynamic_cast<TDelphiRecFieldSection*>(p.NodeAt(i)); section != nullptr && fields == nullptr) {
      fields = p.Take<TDelphiRecFieldSection>(i);
    } else if (fields == nullptr) {
      // The first item is a single field or a variant part, so a section is made to hold it.
      fields = std::make_unique<TDelphiRecFieldSection>(p.Take<TDelphiDefinition>(i));
    } else {
      fields->Add(p.Take<TDelphiDefinition>(i));
    }
  }
  return fields;
}

// "record" at 0, the items from 1, "end" last.
void RecordType(P& p, Node& r) {
  // "record end" has two parts, so end is 1 and the fields are null. With fields and a last field
  // there are four parts: end is 3 and Fields gets 1 to 2.
  const int32_t end = p.Length() - 1;
  r = std::make_unique<TDelphiRecType>(p.TakeToken(0), p.TakeToken(end), end > 1 ? Fields(p, 1, end - 1) : nullptr);
}

// "(" at 0, the items from 1, ")" last.
void VariantBody(P& p, Node& r) {
  // The case labels and their ":" stand outside the brackets, so they are null here and the
  // variant_case action fills them in. "()" has close at 1 and gives a case without fields.
  const int32_t close = p.Length() - 1;
  r = std::make_unique<TDelphiRecVariantCase>(nullptr, nullptr, p.TakeToken(close),
                                              close > 1 ? Fields(p, 1, close - 1) : nullptr, p.TakeToken(0), nullptr);
}

// A class type from its body, with the keyword at 0 and the heritage and GUID where the production
// has them.
template <int32_t Heritage, int32_t Guid, int32_t Body>
void ClassTypeWithBody(P& p, Node& r) {
  // The class_body action has already made the type with its content, "end" and ";". Only what
  // stands before the members is added here. With both options present, ClassTypeWithBody<1, 2, 3>
  // finds the heritage at 1, the GUID at 2 and the body at 3.
  std::unique_ptr<TDelphiClassType> type = p.Take<TDelphiClassType>(Body);
  type->SetKeyword(p.TakeToken(0));
  if (Heritage >= 0) type->SetHeritage(p.Take<TDelphiHeritage>(Heritage));
  if (Guid >= 0) type->SetGuidToken(p.TakeToken(Guid));
  r = std::move(type);
}

// A class type without members: "end" (-1: a forward declaration without it) and ";".
template <int32_t Heritage, int32_t Guid, int32_t End, int32_t Semicolon>
void ClassTypeWithoutBody(P& p, Node& r) {
  // For "class(TBase);" the arguments are <1, -1, -1, 2>: heritage at 1, ";" at 2 and a null "end"
  // token. That null is what tells this form from "class(TBase) end;", whose "end" is at 2 and ";"
  // at 3.
  r = std::make_unique<TDelphiClassType>(p.TakeToken(0), p.TakeToken(Semicolon), End >= 0 ? p.TakeToken(End) : nullptr,
                                         Guid >= 0 ? p.TakeToken(Guid) : nullptr,
                                         Heritage >= 0 ? p.Take<TDelphiHeritage>(Heritage) : nullptr);
}

// A class type without members whose "end" at End is followed by hints: they join the ";" token.
template <int32_t Heritage, int32_t Guid, int32_t End>
void HintedClassTypeWithoutBody(P& p, Node& r) {
  // MergeTokens delivers its result as a general node, so it needs a Node variable first. The
  // hints are at End + 1 and the ";" at End + 2; for "end platform;" the merged token covers
  // "platform;" and the "end" stays a token of its own.
  Node semicolon;
  p.MergeTokens(semicolon, End + 1, End + 2);
  // The cast relies on MergeTokens having made a token. Releasing the node and wrapping it again
  // at once leaves it with exactly one owner.
  r = std::make_unique<TDelphiClassType>(p.TakeToken(0),
                                         std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(semicolon.release())),
                                         p.TakeToken(End), Guid >= 0 ? p.TakeToken(Guid) : nullptr,
                                         Heritage >= 0 ? p.Take<TDelphiHeritage>(Heritage) : nullptr);
}

// A visibility keyword at 0 heading the members that follow it (a section and a last field).
void VisibilitySection(P& p, Node& r) {
  // One loop serves all four visibility productions. A keyword with nothing after it has one part,
  // so the loop does not run and the section stays empty.
  auto section = std::make_unique<TDelphiClassSection>(p.TakeToken(0), nullptr);
  for (int32_t i = 1; i < p.Length(); ++i) {
    if (dynamic_cast<TDelphiClassSection*>(p.NodeAt(i)) != nullptr) {
      // The members move into the section that carries the keyword, so no section is nested in
      // another. The section they came from lives until the end of the statement, so the raw
      // pointer is valid during the call.
      section->TakeAllFrom(p.Take<TDelphiClassSection>(i).get());
    } else {
      section->Add(p.Take<TDelphiDefinition>(i));
    }
  }
  r = std::move(section);
}

// The actions rely on each other's node types: variant_cases is a field section, variant_body a
// variant case, class_body a class type still without its keyword, and class_content a list of
// sections. A changed result type must be matched in every action that takes it.
TActionTable TypeMemberActions() {
  return {
      // An enumeration whose values are given numbers is kept as text.
      {"type: LPAREN enum_list RPAREN",
       [](P& p, Node& r) {
         // The type of the list node tells the two forms apart. It is a name list as long as only
         // plain names were read, and something else once a number was given.
         if (dynamic_cast<TDelphiSimpleNameList*>(p.NodeAt(1)) != nullptr) {
           r = std::make_unique<TDelphiEnumType>(p.TakeToken(0), p.TakeToken(2), p.Take<TDelphiSimpleNameList>(1));
         } else {
           // For "(A, B = 5)" all three parts become one token. The token is held in r for a
           // moment, released into the unknown type, and r then receives that type.
           p.MergeTokens(r, 0, 2);
           r = std::make_unique<TDelphiUnknownType>(std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(r.release())));
         }
       }},
      {"enum_list: any_name", [](P& p, Node& r) { r = std::make_unique<TDelphiSimpleNameList>(p.Take<TDelphiSimpleName>(0)); }},
      {"enum_list: enum_list COMMA any_name",
       [](P& p, Node& r) {
         // Once the list is no longer a name list it cannot become one again, so the comma and the
         // next name are merged into its text. In "A = 1, B" the plain B ends up in the same token
         // as the rest.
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
         // The parts of "case Kind: Byte of ..." are "case" 0, Kind 1, ":" 2, Byte 3, "of" 4 and
         // the cases 5. The constructor takes them in nearly the reverse order, so check both
         // sides when changing either.
         r = std::make_unique<TDelphiRecVariant>(p.TakeToken(0), p.Take<TDelphiRecFieldSection>(5), p.TakeToken(4),
                                                 p.Take<TDelphiType>(3), p.TakeToken(2), p.Take<TDelphiSimpleName>(1));
       }},
      {"variant_part: K_CASE named_type K_OF variant_cases",
       [](P& p, Node& r) {
         // "case Byte of ..." names no tag field, so the name and ":" are null and the remaining
         // parts move forward by two.
         r = std::make_unique<TDelphiRecVariant>(p.TakeToken(0), p.Take<TDelphiRecFieldSection>(3), p.TakeToken(2),
                                                 p.Take<TDelphiType>(1), nullptr, nullptr);
       }},
      {"variant_cases: variant_case", [](P& p, Node& r) { r = Fields(p, 0, 0); }},
      {"variant_cases: variant_cases SEMI variant_case",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiRecFieldSection> cases = p.Take<TDelphiRecFieldSection>(0);
         // The ";" is set before the new case is added, while the case it follows is still the
         // last one.
         cases->SetLastSemicolon(p.TakeToken(1));
         cases->Add(p.Take<TDelphiDefinition>(2));
         r = std::move(cases);
       }},
      {"variant_cases: variant_cases SEMI",
       [](P& p, Node& r) {
         // A ";" after the final case has nothing behind it, so it is recorded and no case is
         // added.
         std::unique_ptr<TDelphiRecFieldSection> cases = p.Take<TDelphiRecFieldSection>(0);
         cases->SetLastSemicolon(p.TakeToken(1));
         r = std::move(cases);
       }},
      {"variant_case: case_labels COLON variant_body",
       [](P& p, Node& r) {
         // This completes the case from VariantBody, which knew only the brackets and the fields.
         // Several labels, as in "1, 2:", are taken as one token.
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

      {"decl_tail: class_type", [](P& p, Node& r) { r = std::make_unique<TDelphiTypeInfo>(p.Take<TDelphiClassType>(0)); }},
      {"decl_tail: K_PACKED class_type",
       [](P& p, Node& r) {
         // "packed" is stored in the class type itself, before the type is wrapped, so it stays
         // with the type when the declaration takes it out again.
         std::unique_ptr<TDelphiClassType> type = p.Take<TDelphiClassType>(1);
         type->SetPacked(p.TakeToken(0));
         r = std::make_unique<TDelphiTypeInfo>(std::move(type));
       }},
      {"type_declaration: any_name EQ decl_tail",
       [](P& p, Node& r) {
         std::unique_ptr<TDelphiTypeInfo> tail = p.Take<TDelphiTypeInfo>(2);
         // GetType only looks, so the kind of declaration can be chosen before TakeType moves the
         // type out. A class type already owns its closing ";", so the class branch takes none
         // from the tail; other types get theirs from it.
         if (dynamic_cast<TDelphiClassType*>(tail->GetType()) != nullptr) {
           std::unique_ptr<TDelphiType> type = tail->TakeType();
           // The dynamic_cast above has proved the class, so the plain cast is enough to pass
           // ownership on with the narrower type.
           r = std::make_unique<TDelphiClassDecl>(p.Take<TDelphiSimpleName>(0), p.TakeToken(1),
                                                  std::unique_ptr<TDelphiClassType>(static_cast<TDelphiClassType*>(type.release())));
         } else {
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
      {"class_type: class_keyword K_END hints SEMI", HintedClassTypeWithoutBody<-1, -1, 1>},
      {"class_type: class_keyword heritage K_END hints SEMI", HintedClassTypeWithoutBody<1, -1, 2>},
      {"class_type: class_keyword guid K_END hints SEMI", HintedClassTypeWithoutBody<-1, 1, 2>},
      {"class_type: class_keyword heritage guid K_END hints SEMI", HintedClassTypeWithoutBody<1, 2, 3>},
      {"class_type: class_keyword SEMI", ClassTypeWithoutBody<-1, -1, -1, 1>},
      {"class_type: class_keyword heritage SEMI", ClassTypeWithoutBody<1, -1, -1, 2>},
      {"heritage: LPAREN qualified_name_list RPAREN",
       [](P& p, Node& r) {
         // The constructor takes both brackets first and the list of ancestor names last, although
         // the names stand between them.
         r = std::make_unique<TDelphiHeritage>(p.TakeToken(0), p.TakeToken(2), p.Take<TDelphiQualifiedNameList>(1));
       }},
      {"class_body: class_content K_END SEMI",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassType>(p.Take<TDelphiClassContent>(0), p.TakeToken(2), p.TakeToken(1)); }},
      // Hints after the "end" join the ";" token.
      {"class_body: class_content K_END hints SEMI",
       [](P& p, Node& r) {
         Node semicolon;
         // Parts 2 and 3 are the hints and the ";", and "end" stays at 1. As in
         // HintedClassTypeWithoutBody, the class type has one place for the text after "end", so
         // both must fit into one token.
         p.MergeTokens(semicolon, 2, 3);
         r = std::make_unique<TDelphiClassType>(p.Take<TDelphiClassContent>(0),
                                                std::unique_ptr<TDelphiSourceToken>(static_cast<TDelphiSourceToken*>(semicolon.release())),
                                                p.TakeToken(1));
       }},
      {"class_content: class_section",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassContent>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_content: class_section member_last_field",
       [](P& p, Node& r) {
         // A last field without ";" belongs to the members before it, so it joins their section
         // instead of opening a new one.
         std::unique_ptr<TDelphiClassSection> section = p.Take<TDelphiClassSection>(0);
         section->Add(p.Take<TDelphiDefinition>(1));
         r = std::make_unique<TDelphiClassContent>(nullptr, std::move(section));
       }},
      {"class_content: member_last_field",
       [](P& p, Node& r) {
         // The content holds sections, not bare fields, so a lone field is put into a section
         // whose visibility keyword is null.
         r = std::make_unique<TDelphiClassContent>(
             nullptr, std::make_unique<TDelphiClassSection>(nullptr, p.Take<TDelphiDefinition>(0)));
       }},
      {"class_content: visibility_section",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassContent>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_content: class_content visibility_section",
       [](P& p, Node& r) {
         // Later sections are appended in source order. Members written before any visibility
         // keyword are already in the first section, which has a null keyword.
         std::unique_ptr<TDelphiClassContent> content = p.Take<TDelphiClassContent>(0);
         content->Add(p.Take<TDelphiDefinition>(1));
         r = std::move(content);
       }},
      {"visibility_section: visibility", VisibilitySection},
      {"visibility_section: visibility class_section", VisibilitySection},
      {"visibility_section: visibility class_section member_last_field", VisibilitySection},
      {"visibility_section: visibility member_last_field", VisibilitySection},
      {"class_section: class_member",
       [](P& p, Node& r) { r = std::make_unique<TDelphiClassSection>(nullptr, p.Take<TDelphiDefinition>(0)); }},
      {"class_section: class_section class_member",
       [](P& p, Node& r) {
         // Each further member extends the same section. VisibilitySection later empties it into
         // its own section if a keyword stands in front.
         std::unique_ptr<TDelphiClassSection> section = p.Take<TDelphiClassSection>(0);
         section->Add(p.Take<TDelphiDefinition>(1));
         r = std::move(section);
       }},
  };
}

}  // namespace

// Makes the table available outside the unnamed namespace, by value, so the caller owns its copy.
std::vector<std::pair<std::string_view, TDelphiGrammarAction>> StructuredTypeGrammarActions() { return TypeMemberActions(); }

}  // namespace tw::parser
