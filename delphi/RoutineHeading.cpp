#include "delphi/RoutineHeading.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiRoutineHeading::TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken,
                                             std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                             std::unique_ptr<TDelphiType> resultType,
                                             std::unique_ptr<TDelphiSourceToken> colonToken,
                                             std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiDesignItem(std::move(nameToken)),
      KindToken_(std::move(kindToken)),
      ColonToken_(std::move(colonToken)),
      ResultType_(std::move(resultType)),
      SemicolonToken_(std::move(semicolonToken)) {}

TDelphiRoutineHeading::TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken)
    : KindToken_(std::move(kindToken)) {}

TDelphiRoutineHeading::~TDelphiRoutineHeading() = default;

TDelphiChildren TDelphiRoutineHeading::Children() const {
  return MakeChildren({LeadingDocumentationOf(), ClassToken_.get(), KindToken_.get(), GetNameToken(), ColonToken_.get(),
                       ResultType_.get(), Directives_.get(), SemicolonToken_.get(), TrailingDocumentationOf()});
}

void TDelphiRoutineHeading::VisitTypeNames(TDelphiNameVisitor& visitor) {
  if (ResultType_ && !visitor.Done) ResultType_->VisitNames(visitor);
}

TDelphiDirectives& TDelphiRoutineHeading::GetDirectives() {
  if (!Directives_) Directives_ = std::make_unique<TDelphiDirectives>();
  return *Directives_;
}

}  // namespace tw::delphi
