/*
 * Builds the interface and implementation sections: a keyword token, a uses clause and the
 * declarations. The uses clause object exists even when the source has none. A section does not
 * know what comes after it and asks its owner, while new declarations get their spacing from
 * LayoutInserted.
 */
#include "delphi/UnitSection.h"

#include <typeinfo>

#include "core/DelphiUtilities.h"
#include "delphi/CompilationUnit.h"
#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiUnitSection::TDelphiUnitSection(std::string_view keyword)
    : TDelphiDeclSection(0), UsesClause_(std::make_unique<TDelphiUsesClause>()) {
  if (!keyword.empty()) SetHeader(std::make_unique<TDelphiSourceToken>("\n\n", keyword));
}

TDelphiUnitSection::TDelphiUnitSection(std::unique_ptr<TDelphiSourceToken> keywordToken,
                                       std::unique_ptr<TDelphiDeclSection> declarations,
                                       std::unique_ptr<TDelphiUsesClause> usesClause)
    : TDelphiDeclSection(std::move(keywordToken), nullptr) {
  SetUsesClause(std::move(usesClause));
  // The items must move over here, since the parsed list that held them is freed when the
  // constructor ends.
  TakeAllFrom(declarations.get());
}

TDelphiUnitSection::~TDelphiUnitSection() = default;

TDelphiChildren TDelphiUnitSection::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetHeader(), UsesClause_.get(), &Items_, TrailingDocumentationOf()});
}

// Spaces a declaration by its 1-based index and exact class: index 1 gets a blank line before it,
// and so does a type section after a var section, but a second var section only starts a new line.
// Existing leading space is kept.
void TDelphiUnitSection::LayoutInserted(TDelphiDefinition* definition, int32_t index) {
  if (definition == nullptr) return;
  TDelphiSourceToken* first = definition->FirstTokenOf();
  if (first == nullptr || first->HasLeadingSpace()) return;
  std::string text = core::TDelphiUtilities().NewLineIndentation(GetLevel());
  // Declarations of one kind follow each other line by line; a blank line separates groups.
  if (index < 2 || typeid(*GetItem(index - 1)) != typeid(*definition)) text.insert(0, 1, '\n');
  first->SetLeadingText(text);
}

// A section without an owner has no following item.
TDelphiSourceItem* TDelphiUnitSection::FollowingItem() const {
  return Owner_ != nullptr ? Owner_->SectionFollowingItem(this) : nullptr;
}

void TDelphiUnitSection::SetUsesClause(std::unique_ptr<TDelphiUsesClause> usesClause) {
  UsesClause_ = usesClause ? std::move(usesClause) : std::make_unique<TDelphiUsesClause>();
}

TDelphiInterfaceSection::TDelphiInterfaceSection() : TDelphiUnitSection("interface") {}

TDelphiImplSection::TDelphiImplSection() : TDelphiUnitSection("implementation") {}

}  // namespace tw::delphi
