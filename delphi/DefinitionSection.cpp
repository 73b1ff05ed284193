#include "delphi/DefinitionSection.h"

#include <typeinfo>

#include "core/DelphiUtilities.h"
#include "delphi/Documentation.h"
#include "delphi/RestOfLine.h"

namespace tw::delphi {

TDelphiDefinitionSection::TDelphiDefinitionSection(int32_t level) : Level_(level) {}

TDelphiDefinitionSection::~TDelphiDefinitionSection() { Header_.reset(); }

void TDelphiDefinitionSection::LayoutInserted(TDelphiDefinition* definition, int32_t index) {
  if (definition == nullptr) return;
  TDelphiSourceToken* first = definition->FirstTokenOf();
  // A definition that brings its own leading whitespace keeps it.
  if (first == nullptr || first->HasLeadingSpace()) return;
  std::string text;
  if (index >= 2) {
    // A new line at the indentation of the item before; a blank line between declarations of
    // different kinds.
    TDelphiDefinition* previous = GetItem(index - 1);
    if (typeid(*previous) != typeid(*definition)) text.push_back('\n');
    text += previous->GetIndent();
  } else {
    text = DefaultIndentation();
  }
  first->SetLeadingText(text);
}

std::string TDelphiDefinitionSection::DefaultIndentation() const {
  std::string text(1, '\n');
  text += core::TDelphiUtilities().NewLineIndentation(Level_);
  return text;
}

int32_t TDelphiDefinitionSection::UnmarkedCount(const TDelphiDefinition* except) const {
  int32_t count = 0;
  for (int32_t index = 1; index <= Count(); ++index) {
    const TDelphiDefinition* item = GetItem(index);
    if (item != except && !IsMarkedDeleted(item)) ++count;
  }
  return count;
}

bool TDelphiDefinitionSection::UsesSectionDocumentation(TDelphiDefinition* definition) {
  if (!CanHaveDocumentation()) return false;
  if (definition == nullptr || Count() != 1 || GetItem(1) != definition) return false;
  if (DocumentationStyleOf(definition->GetDocumentationField()) != TDelphiDocumentationStyle::None) return false;
  // The definition stands on the keyword's line.
  const TDelphiSourceToken* first = definition->FirstTokenOf();
  const std::string leading =
      first != nullptr && first->Leading() != nullptr ? first->Leading()->GetSourceText() : std::string();
  return core::TDelphiUtilities().CountTrailingLineBreaks(leading) == 0;
}

void TDelphiDefinitionSection::SetHeader(std::unique_ptr<TDelphiSourceToken> token) { Header_ = std::move(token); }

void TDelphiDefinitionSection::SetHeaderText(std::string_view text) {
  if (text.empty()) {
    SetHeader(nullptr);
  } else if (Header_) {
    Header_->SetImage(text);
  } else {
    Header_ = std::make_unique<TDelphiSourceToken>(text);
  }
}

void TDelphiDefinitionSection::Add(std::unique_ptr<TDelphiDefinition> definition) {
  Insert(Count() + 1, std::move(definition));
}

void TDelphiDefinitionSection::AddWithLayout(std::unique_ptr<TDelphiDefinition> definition) {
  InsertAfterLine(Count() + 1, std::move(definition));
}

void TDelphiDefinitionSection::InsertWithLayout(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  TDelphiDefinition* inserted = definition.get();
  Insert(index, std::move(definition));
  LayoutInserted(inserted, index);
}

void TDelphiDefinitionSection::InsertAfterLine(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  TDelphiDefinition* inserted = definition.get();
  Insert(index, std::move(definition));
  // The comments and directives on the line before the insertion point stay on that line: they sat
  // in front of what now follows the new definition («procedure Run; {$IFDEF X}inline;{$ENDIF}»
  // would otherwise make the new routine inline).
  TDelphiSourceItem* following = inserted->FollowingItem();
  TDelphiSourceToken* next = following != nullptr ? following->FirstTokenOf() : nullptr;
  const std::string line = TakeRestOfLine(next);
  LayoutInserted(inserted, index);
  if (TDelphiSourceToken* first = inserted->FirstTokenOf()) {
    PutRestOfLine(first, line);
  } else {
    PutRestOfLine(next, line);
  }
}

}  // namespace tw::delphi
