#include "delphi/ProcedureType.h"

#include <string>

#include "core/DelphiUtilities.h"
#include "platform/text/AsciiText.h"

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
    // " of object" goes before the calling convention («procedure(X) of object; stdcall»): after it,
    // the type would not compile. The directives join the token, as the parser reads them.
    std::string text = " of object";
    if (Heading_ && Heading_->DirectivesField() != nullptr && Heading_->DirectivesField()->Count() > 0) {
      text += Heading_->DirectivesField()->GetSourceText();
      Heading_->SetDirectives(nullptr);
    }
    OfObjectToken_ = std::make_unique<TDelphiSourceToken>(text);
  } else {
    // A calling convention read into the token («of object; stdcall») stays with the heading.
    const std::string text = OfObjectToken_->GetText();
    const std::size_t object = plat::AsciiLowerCase(text).find("object");
    const std::string rest = object != std::string::npos ? text.substr(object + 6) : std::string();
    if (Heading_ && !core::TrimText(rest).empty()) Heading_->AddDirectiveToken(std::make_unique<TDelphiSourceToken>(rest));
    OfObjectToken_.reset();
  }
}

}  // namespace tw::delphi
