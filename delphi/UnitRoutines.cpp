// The routine edits of a unit: new routine headings and bodies, and the preparation of routines that
// move between the interface and the implementation.
#include <string>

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

TDelphiDefinition* TDelphiUnit::PrepareRoutineForImplementation(TDelphiDefinition* item) {
  // A declaration in the implementation must be forward.
  auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item);
  if (heading != nullptr && dynamic_cast<TDelphiRoutineBody*>(item) == nullptr && !heading->IsExternal()) {
    heading->GetDirectives().AddDirective("forward", true);
  }
  return item;
}

TDelphiDefinition* TDelphiUnit::PrepareRoutineForInterface(TDelphiDefinition* item) {
  auto* body = dynamic_cast<TDelphiRoutineBody*>(item);
  if (body == nullptr) {
    // A heading made forward by a move to the implementation is a plain declaration again.
    if (auto* heading = dynamic_cast<TDelphiRoutineHeading*>(item)) RemoveForwardDirective(*heading);
    return item;
  }
  if (body->IsExternal()) return item;
  if (body->IsForward()) {
    // The "forward" part goes; the rest is the declaration.
    body->SetBodyToken(nullptr);
    return item;
  }
  // A full body stays; a copy of its whole text, comment included, goes to the interface, and the
  // comment travels with the copy.
  std::string text = body->GetSourceText();
  std::size_t start = 0;
  while (start < text.size() && (text[start] == '\n' || text[start] == ' ' || text[start] == '\t')) ++start;
  auto copy = std::make_unique<TDelphiUnknownDef>(std::string_view(text).substr(start));
  body->SetDocumentationText("");
  return copy.release();
}

}  // namespace tw::delphi
