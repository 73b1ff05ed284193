/*
 * Ties a unit's two sections together and tells which of them a declaration lies in or belongs in.
 * The base class holds the interface section, this class the implementation section; the
 * constructors fill both, so the other methods use them without a null check. ItemSection and
 * SectionFor are opposite lookups, and MoveToSection compares their results to see whether a move
 * is needed.
 */
#include "delphi/Unit.h"

#include "delphi/Documentation.h"
#include "delphi/ItemCast.h"
#include "delphi/Project.h"

namespace tw::delphi {

TDelphiUnit::TDelphiUnit(std::string_view name)
    : TDelphiCompilationUnit("unit", name), ImplSection_(std::make_unique<TDelphiImplSection>()) {
  SetSection(std::make_unique<TDelphiInterfaceSection>());
  ImplSection_->SetOwner(this);
}

TDelphiUnit::TDelphiUnit(std::unique_ptr<TDelphiSourceToken> kindToken, std::unique_ptr<TDelphiSimpleName> nameToken,
                         std::unique_ptr<TDelphiSourceToken> semicolonToken,
                         std::unique_ptr<TDelphiInterfaceSection> interfaceSection,
                         std::unique_ptr<TDelphiImplSection> implSection, std::unique_ptr<TDelphiSourceToken> blockToken,
                         std::unique_ptr<TDelphiSourceToken> dotToken)
    : TDelphiCompilationUnit(std::move(kindToken), std::move(nameToken), std::move(semicolonToken), nullptr,
                             std::move(blockToken), std::move(dotToken)) {
  // The base constructor got no section, so it is set here, with a fresh one standing in for none.
  SetSection(interfaceSection ? std::move(interfaceSection) : std::make_unique<TDelphiInterfaceSection>());
  SetImplementationSection(std::move(implSection));
}

TDelphiUnit::~TDelphiUnit() = default;

TDelphiChildren TDelphiUnit::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetKindToken(), GetNameToken(), GetSemicolonToken(),
                       TrailingDocumentationOf(), GetSection(), ImplSection_.get(), GetBlockToken(), GetDotToken()});
}

std::string TDelphiUnit::DefaultFileName() const { return GetName() + ".pas"; }

void TDelphiUnit::ComputeClosure(TDelphiCompilationUnit* inProject) {
  auto* project = dynamic_cast<TDelphiProject*>(inProject);
  ItemCheck(project != nullptr, "ComputeClosure: inProject is not a TDelphiProject");
  TCurrentSourceFile current(*this);
  project->AddUsedUnits(this, GetSection()->GetUsesClause());
  project->AddUsedUnits(this, ImplSection_->GetUsesClause());
}

// Chains the parts in source order: the implementation section follows the interface, and the
// closing block token follows the implementation.
TDelphiSourceItem* TDelphiUnit::SectionFollowingItem(const TDelphiUnitSection* section) const {
  if (section == GetSection()) return ImplSection_.get();
  return GetBlockToken();
}

TDelphiInterfaceSection* TDelphiUnit::GetInterfaceSection() const { return ItemAs<TDelphiInterfaceSection>(GetSection()); }

void TDelphiUnit::SetImplementationSection(std::unique_ptr<TDelphiImplSection> section) {
  ImplSection_ = section ? std::move(section) : std::make_unique<TDelphiImplSection>();
  ImplSection_->SetOwner(this);
}

// Climbs from the item through its enclosing sections until it meets one of the unit's two, so
// nested declarations resolve as well, and a unit section passed in answers for itself.
core::TDelphiVisibility TDelphiUnit::ItemSection(const TDelphiDefinition* item) const {
  for (const TDelphiDefinition* at = item; at != nullptr; at = at->GetSection()) {
    if (at == GetSection()) return core::TDelphiVisibility::Public;
    if (at == ImplSection_.get()) return core::TDelphiVisibility::Private;
  }
  ItemCheck(false, "item not in unit section: " + TextOf(item));
  return core::TDelphiVisibility::Private;
}

// Protected shares the implementation with private, so a protected request for an item that
// ItemSection calls private moves nothing.
TDelphiUnitSection* TDelphiUnit::SectionFor(core::TDelphiVisibility visibility) const {
  if (visibility == core::TDelphiVisibility::Public || visibility == core::TDelphiVisibility::Published) {
    return GetSection();
  }
  return ImplSection_.get();
}

}  // namespace tw::delphi
