#include "delphi/ProcedureType.h"

namespace tw::delphi {

TDelphiProcedureType::TDelphiProcedureType(std::unique_ptr<TDelphiRoutineHeading> heading)
    : Heading_(std::move(heading)) {
  if (Heading_) Heading_->SetNameToken(std::make_unique<TDelphiSimpleName>());
}

TDelphiProcedureType::~TDelphiProcedureType() = default;

std::unique_ptr<TDelphiProcedureType> TDelphiProcedureType::Create() {
  auto heading = std::make_unique<TDelphiRoutineHeading>(std::make_unique<TDelphiSourceToken>(" ", "procedure"));
  auto type = std::make_unique<TDelphiProcedureType>(nullptr);
  type->Heading_ = std::move(heading);
  return type;
}

TDelphiChildren TDelphiProcedureType::Children() const {
  return MakeChildren({Heading_.get(), OfObjectToken_.get()});
}

void TDelphiProcedureType::VisitNames(TDelphiNameVisitor& visitor) {
  if (Heading_) Heading_->VisitTypeNames(visitor);
}

void TDelphiProcedureType::SetOfObject(bool value) {
  if (value == IsOfObject()) return;
  if (value) {
    OfObjectToken_ = std::make_unique<TDelphiSourceToken>(" of object");
  } else {
    OfObjectToken_.reset();
  }
}

}  // namespace tw::delphi
