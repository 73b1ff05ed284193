#include "delphi/DeclSection.h"

#include <algorithm>
#include <string>

#include "delphi/ConditionalNesting.h"
#include "delphi/Documentation.h"
#include "delphi/UnknownDef.h"

namespace tw::delphi {

namespace {

std::unique_ptr<TDelphiDefinition> AsDefinition(std::unique_ptr<TDelphiSourceItem> item) {
  return std::unique_ptr<TDelphiDefinition>(static_cast<TDelphiDefinition*>(item.release()));
}

}  // namespace

// ---- TDelphiDeclSection

TDelphiDeclSection::TDelphiDeclSection(int32_t level) : TDelphiDefinitionSection(level) {}

TDelphiDeclSection::TDelphiDeclSection(std::unique_ptr<TDelphiSourceToken> header,
                                       std::unique_ptr<TDelphiDefinition> firstItem)
    : TDelphiDefinitionSection(0) {
  SetHeader(std::move(header));
  if (firstItem) Add(std::move(firstItem));
}

TDelphiDeclSection::~TDelphiDeclSection() = default;

std::unique_ptr<TDelphiDeclSection> TDelphiDeclSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiDeclSection>(level);
}

TDelphiChildren TDelphiDeclSection::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetHeader(), &Items_, TrailingDocumentationOf()});
}

void TDelphiDeclSection::Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  if (!definition) return;
  // The definition leaves the section it is in before it is stored here.
  definition->SetSection(this);
  Items_.InsertAt(index, std::move(definition));
}

void TDelphiDeclSection::DeleteAndFree(int32_t index) { Extract(index).reset(); }

std::unique_ptr<TDelphiDefinition> TDelphiDeclSection::Extract(int32_t index) {
  std::unique_ptr<TDelphiDefinition> definition = AsDefinition(Items_.Extract(index));
  // No longer in this section: nothing refers back to it.
  definition->SetSection(nullptr);
  return definition;
}

std::unique_ptr<TDelphiDefinition> TDelphiDeclSection::Remove(const TDelphiDefinition* definition) {
  const int32_t index = IndexOf(definition);
  if (index < 1) return nullptr;
  return AsDefinition(Items_.Extract(index));
}

TDelphiDefinition* TDelphiDeclSection::GetItem(int32_t index) const {
  return static_cast<TDelphiDefinition*>(Items_.GetItem(index));
}

void TDelphiDeclSection::Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) {
  Items_.CheckIndex(index);
  definition->SetSection(this);
  Items_.Replace(index, std::move(definition));
}

void TDelphiDeclSection::TakeAllFrom(TDelphiDeclSection* other) {
  if (other == nullptr || other == this) return;
  while (other->Count() > 0) Insert(Count() + 1, other->Extract(1));
}

void TDelphiDeclSection::MoveItem(int32_t index, TDelphiDefinition* definition) {
  if (definition == nullptr) return;
  std::string documentation;
  const bool documented = DocumentationStyleOf(definition->Documentation()) != TDelphiDocumentationStyle::None;
  if (documented) documentation = definition->GetDocumentationText();

  std::unique_ptr<TDelphiDefinition> moved;
  std::string carried;  // comments and directives in front of the definition on its first line
  TDelphiDefinitionSection* old = definition->GetSection();
  if (old != nullptr) {
    const int32_t position = old->IndexOf(definition);
    if (old == this) {
      if (position == index) return;
      // Only moves between sections are supported; reordering one section would store the item twice.
      ItemCheck(false, "MoveItem within one section is not supported");
    }
    TDelphiSourceToken* first = definition->FirstTokenOf();
    if (first != nullptr && first->HasLeadingSpace()) {
      // The comments and blank lines before the definition stay behind in a placeholder; only the last
      // line break and the indentation after it go, and the comments and directives that stand on
      // the definition's first line in front of it, which go with it.
      const std::string text = first->Leading()->GetSourceText();
      const std::size_t lastBreak = text.rfind('\n');
      const std::size_t lineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
      std::size_t prefixStart = lineStart;
      while (prefixStart < text.size() && (text[prefixStart] == ' ' || text[prefixStart] == '\t')) ++prefixStart;
      TDelphiConditionalNesting nesting;
      nesting.Scan(std::string_view(text).substr(prefixStart));
      std::size_t trimmed = text.size() - (lastBreak == std::string::npos ? lineStart : lastBreak);
      if (prefixStart < text.size() && nesting.Balanced()) {
        carried = text.substr(prefixStart);
      } else if (prefixStart < text.size()) {
        // What opens or closes a conditional block stays where it is, with the line break.
        trimmed = 0;
      }
      auto placeholder = std::make_unique<TDelphiUnknownDef>(std::string_view());
      TDelphiSourceToken* token = placeholder->GetToken();
      token->TakeLeading(*first);
      token->Leading()->TrimEnd(static_cast<int>(trimmed));
      old->Insert(position, std::move(placeholder));
      moved = old->Extract(position + 1);
    } else {
      moved = old->Extract(position);
    }
  } else {
    // A definition outside any section has no other owner: this section takes it.
    moved.reset(definition);
  }
  InsertAfterLine(index, std::move(moved));
  if (!carried.empty()) {
    if (TDelphiSourceToken* first = definition->FirstTokenOf()) first->GetLeading().Append(carried);
  }

  if (documented) {
    // Rewriting the comment lays it out at the new place.
    definition->SetDocumentationText("temp");
    definition->SetDocumentationText(documentation);
  }
}

// ---- the kinds of sections

std::unique_ptr<TDelphiDeclSection> TDelphiFieldSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiFieldSection>(level);
}

TDelphiVarSection::TDelphiVarSection(int32_t level) : TDelphiFieldSection(level) { SetHeaderText("var"); }

std::unique_ptr<TDelphiDeclSection> TDelphiVarSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiVarSection>(level);
}

TDelphiConstSection::TDelphiConstSection(int32_t level) : TDelphiFieldSection(level) { SetHeaderText("const"); }

std::unique_ptr<TDelphiDeclSection> TDelphiConstSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiConstSection>(level);
}

TDelphiTypeSection::TDelphiTypeSection(int32_t level) : TDelphiDeclSection(level) {
  SetHeader(std::make_unique<TDelphiSourceToken>("\n\n", "type"));
}

std::unique_ptr<TDelphiDeclSection> TDelphiTypeSection::NewSection(int32_t level) const {
  return std::make_unique<TDelphiTypeSection>(level);
}

}  // namespace tw::delphi
