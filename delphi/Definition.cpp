/*
 * Ties a declaration to the section that holds it and to its documentation comment. The section
 * owns the definition, while Section_ is only a back pointer that SetSection keeps in step when a
 * definition changes sections. The documentation is made lazily by the GetOrCreate methods, which
 * share one field, so whichever runs first decides its kind.
 */
#include "delphi/Definition.h"

#include <typeinfo>

#include "delphi/DefinitionSection.h"
#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiDefinition::TDelphiDefinition() = default;

// Defined here because the header only forward-declares the documentation class, and unique_ptr
// needs the complete type to delete it.
TDelphiDefinition::~TDelphiDefinition() = default;

bool TDelphiDefinition::IsFirstInSection() const {
  if (Section_ == nullptr) return true;
  // Positions are 1-based, so the first item is at 1 and the last at Count().
  return Section_->Count() > 0 && Section_->GetItem(1) == this;
}

bool TDelphiDefinition::IsLastInSection() const {
  if (Section_ == nullptr) return true;
  return Section_->Count() > 0 && Section_->GetItem(Section_->Count()) == this;
}

std::string TDelphiDefinition::GetDocumentationText() {
  std::string text;
  if (const TDelphiDocumentation* documentation = Documentation()) documentation->GetText(text);
  return text;
}

void TDelphiDefinition::SetDocumentationText(std::string_view text) {
  // Does nothing when Documentation() answers none, as it does for sections.
  if (TDelphiDocumentation* documentation = Documentation()) documentation->SetText(text, this);
}

TDelphiDocumentation* TDelphiDefinition::Documentation() { return GetOrCreateDocumentation(); }

TDelphiSourceItem* TDelphiDefinition::FollowingItem() const {
  if (Section_ == nullptr) return nullptr;
  const int32_t index = Section_->IndexOf(this);
  // IndexOf gives -1 for a definition the section does not hold.
  if (index < 1) return nullptr;
  if (index < Section_->Count()) return Section_->GetItem(index + 1);
  // Climbs outwards: in a section of three, item 2 answers item 3, and item 3 answers whatever
  // follows the section, through as many enclosing sections as needed.
  return Section_->FollowingItem();
}

std::string TDelphiDefinition::GetIndent() {
  // Called for its side effect; the result is not needed.
  Documentation();
  return TDelphiSourceItem::GetIndent();
}

void TDelphiDefinition::SetSection(TDelphiDefinitionSection* section) {
  if (Section_ != nullptr && Section_ != section) {
    // Whoever hands the definition to the new section owns it; the old section only lets go of it.
    std::unique_ptr<TDelphiDefinition> stillHeld = Section_->Remove(this);
    // Letting the pointer go out of scope unreleased would delete this very object. When a
    // section's Extract calls in with null, the item has already left the list, so Remove finds
    // nothing and the release is of a null pointer.
    static_cast<void>(stillHeld.release());
  }
  Section_ = section;
}

void TDelphiDefinition::SetDocumentationField(std::unique_ptr<TDelphiDocumentation> documentation) {
  Documentation_ = std::move(documentation);
}

TDelphiDocumentation* TDelphiDefinition::GetOrCreateDocumentation() {
  if (!Documentation_) Documentation_ = TDelphiDocumentation::CreateLeadingOrTrailing(this, 1, 1);
  return Documentation_.get();
}

TDelphiDocumentation* TDelphiDefinition::GetOrCreateLeadingDocumentation() {
  if (!Documentation_) Documentation_ = TDelphiLeadingDocumentation::Create(this);
  return Documentation_.get();
}

TDelphiDocumentation* TDelphiDefinition::GetOrCreateTrailingDocumentation() {
  // An existing documentation is returned whatever its kind, so the result can be a leading one.
  if (!Documentation_) Documentation_ = TDelphiTrailingDocumentation::Create(this, 1);
  return Documentation_.get();
}

// Both run for every definition whenever its children are listed: the classes a documentation
// usually has are told by their type alone.
TDelphiLeadingDocumentation* TDelphiDefinition::LeadingDocumentationOf() const {
  // Reads the field without creating anything, so listing children leaves the surrounding
  // whitespace alone. The null check must come first, since typeid of a dereferenced null pointer
  // throws.
  TDelphiDocumentation* documentation = Documentation_.get();
  if (documentation == nullptr) return nullptr;
  const std::type_info& type = typeid(*documentation);
  if (type == typeid(TDelphiLeadingDocumentation)) return static_cast<TDelphiLeadingDocumentation*>(documentation);
  if (type == typeid(TDelphiTrailingDocumentation) || type == typeid(TDelphiDocumentation)) return nullptr;
  // Reached only by classes derived further, which the exact type comparisons above cannot
  // recognise.
  return dynamic_cast<TDelphiLeadingDocumentation*>(documentation);
}

TDelphiTrailingDocumentation* TDelphiDefinition::TrailingDocumentationOf() const {
  TDelphiDocumentation* documentation = Documentation_.get();
  if (documentation == nullptr) return nullptr;
  const std::type_info& type = typeid(*documentation);
  if (type == typeid(TDelphiTrailingDocumentation)) return static_cast<TDelphiTrailingDocumentation*>(documentation);
  if (type == typeid(TDelphiLeadingDocumentation) || type == typeid(TDelphiDocumentation)) return nullptr;
  return dynamic_cast<TDelphiTrailingDocumentation*>(documentation);
}

TDelphiDocumentationStyle TDelphiDefinition::DocumentationStyleOf(const TDelphiDocumentation* documentation) {
  return documentation != nullptr ? documentation->GetStyle() : TDelphiDocumentationStyle::None;
}

TDelphiDocumentation* TDelphiDefinition::PreferDocumented(TDelphiDocumentation* first, TDelphiDocumentation* second) {
  // When both have style None the answer is first, which may be null.
  if (DocumentationStyleOf(first) == TDelphiDocumentationStyle::None &&
      DocumentationStyleOf(second) != TDelphiDocumentationStyle::None) {
    return second;
  }
  return first;
}

}  // namespace tw::delphi
