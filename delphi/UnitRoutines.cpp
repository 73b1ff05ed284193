// The routine edits of a unit: new routine headings and bodies, and the preparation of routines that
// move between the interface and the implementation.
#include <initializer_list>
#include <string>

#include "core/EventLogger.h"
#include "delphi/Documentation.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "delphi/UnknownDef.h"

namespace tw::delphi {

TDelphiDefinition* TDelphiUnit::AddRoutine(core::TDelphiRoutineKind kind, std::string_view name,
                                           std::string_view resultTypeName, core::TDelphiVisibility visibility) {
  if (SectionFor(visibility) != GetSection()) return AddRoutineBody(kind, "", name, resultTypeName);
  auto heading = std::make_unique<TDelphiRoutineHeading>(kind, name, resultTypeName);
  TDelphiRoutineHeading* added = heading.get();
  GetSection()->AddWithLayout(std::move(heading));
  return added;
}

TDelphiRoutineBody* TDelphiUnit::AddRoutineBody(core::TDelphiRoutineKind kind, std::string_view className,
                                                std::string_view name, std::string_view resultTypeName) {
  auto body = std::make_unique<TDelphiRoutineBody>(kind, name, resultTypeName);
  body->SetClassName(className);
  TDelphiRoutineBody* added = body.get();
  ImplSection_->AddWithLayout(std::move(body));
  return added;
}

namespace {

// Takes "; forward" out of the heading's directives.
void RemoveForwardDirective(TDelphiRoutineHeading& heading) {
  TDelphiDirectives* directives = heading.DirectivesField();
  if (directives == nullptr) return;
  const int32_t index = directives->IndexOfWord("forward");
  if (index < 1) return;
  directives->DeleteAndFree(index);
  if (index >= 2 && directives->TokenAt(index - 1)->ImageIs(";")) directives->DeleteAndFree(index - 1);
}

}  // namespace

TDelphiDefinition* TDelphiUnit::PrepareRoutineForImplementation(TDelphiDefinition* item, std::string& restOfLine) {
  restOfLine = TakeRestOfLine(item);
  // A declaration in the implementation must be forward; an external one is complete as it is.
  auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item);
  if (heading != nullptr && dynamic_cast<TDelphiRoutineBody*>(item) == nullptr && !heading->IsExternal()) {
    heading->GetDirectives().AddDirective("forward", true);
  }
  return item;
}

namespace {

// The source text of the items, the first one's leading whitespace left out.
std::string SourceTextOfItems(std::initializer_list<TDelphiSourceItem*> items) {
  std::string text;
  bool first = true;
  for (TDelphiSourceItem* item : items) {
    if (item == nullptr) continue;
    std::string part = item->GetSourceText();
    if (first) {
      std::size_t start = 0;
      while (start < part.size() && (part[start] == '\n' || part[start] == ' ' || part[start] == '\t')) ++start;
      part.erase(0, start);
      first = false;
    }
    text += part;
  }
  return text;
}

}  // namespace

TDelphiDefinition* TDelphiUnit::PrepareRoutineForInterface(TDelphiDefinition* item, std::string& restOfLine) {
  auto* body = dynamic_cast<TDelphiRoutineBody*>(item);
  if (body == nullptr) {
    restOfLine = TakeRestOfLine(item);
    // A heading made forward by a move to the implementation is a plain declaration again.
    if (auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item)) RemoveForwardDirective(*heading);
    return item;
  }
  if (body->IsExternal()) {
    restOfLine = TakeRestOfLine(item);
    return item;
  }
  if (body->IsForward()) {
    restOfLine = TakeRestOfLine(item);
    // The "forward" part goes; the rest is the declaration.
    body->SetBodyToken(nullptr);
    return item;
  }
  if (body->GetClassNameToken() != nullptr) {
    // A method is declared in its class, never in the interface.
    core::theEventLog->Warning("not moved: a method body belongs to its class: " +
                               std::string(core::TrimText(body->GetHeadingText())));
    return nullptr;
  }
  // A full body stays where it is; a declaration of it goes to the interface: its heading as written,
  // comments and directives included, with its documentation comment, which travels with it.
  std::string text;
  if (TDelphiLeadingDocumentation* documentation = body->LeadingDocumentationOf()) {
    if (documentation->GetStyle() != TDelphiDocumentationStyle::None) {
      text = documentation->GetImage() + SourceTextOf(documentation->Trailing());
    }
  }
  text += SourceTextOfItems({body->GetClassToken(), body->GetKindToken(), body->GetNameToken(),
                             body->ParametersField(), body->GetColonToken(), body->GetResultType(),
                             body->DirectivesField(), body->GetSemicolonToken()});
  auto declaration = std::make_unique<TDelphiUnknownDef>(text);
  body->SetDocumentationText("");
  return declaration.release();
}

}  // namespace tw::delphi
