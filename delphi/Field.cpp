/*
 * Builds field, variable and constant declarations on top of the value binding, which takes the
 * names, colon, type, equals sign and value. What this code adds is the ";" set after construction
 * and the optional tokens in front of it. Parsed and fresh declarations end up in the same slots,
 * so one child order serves both.
 */
#include "delphi/Field.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiField::TDelphiField() = default;

TDelphiField::TDelphiField(std::unique_ptr<TDelphiSimpleNameList> names, std::unique_ptr<TDelphiSourceToken> colon,
                           std::unique_ptr<TDelphiType> type, std::unique_ptr<TDelphiSourceToken> equals,
                           std::unique_ptr<TDelphiSourceToken> value, std::unique_ptr<TDelphiSourceToken> terminator)
    : TDelphiValueBinding(nullptr, std::move(names), std::move(colon), std::move(type), std::move(equals),
                          std::move(value)) {
  SetTerminator(std::move(terminator));
}

// The tail outlives the base initialisation, so its semicolon can still be taken in the body.
// Without a tail the field has just its names and colon.
TDelphiField::TDelphiField(std::unique_ptr<TDelphiSimpleNameList> names, std::unique_ptr<TDelphiSourceToken> colon,
                           std::unique_ptr<TDelphiTypeInfo> tail)
    : TDelphiValueBinding(nullptr, std::move(names), std::move(colon), tail ? tail->TakeType() : nullptr,
                          tail ? tail->TakeEquals() : nullptr, tail ? tail->TakeValue() : nullptr) {
  if (tail) SetTerminator(tail->TakeSemicolon());
}

TDelphiField::~TDelphiField() = default;

std::unique_ptr<TDelphiField> TDelphiField::Create(std::string_view name, std::string_view typeName,
                                                   std::string_view value) {
  auto field = std::make_unique<TDelphiField>();
  field->InitFresh("", name, typeName, value);
  field->SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
  return field;
}

// Unlike Create, passes the caller's modifier on.
std::unique_ptr<TDelphiValueBinding> TDelphiField::NewBinding(std::string_view modifier, std::string_view name,
                                                              std::string_view typeName, std::string_view value) const {
  auto field = std::make_unique<TDelphiField>();
  field->InitFresh(modifier, name, typeName, value);
  field->SetTerminator(std::make_unique<TDelphiSourceToken>(";"));
  return field;
}

// Source order matters here: in "X: Integer absolute Y;" the extra tokens fall between the type
// and the ";".
TDelphiChildren TDelphiField::Children() const {
  return MakeChildren({LeadingDocumentationOf(), &Names(), GetColon(), GetType(), GetEquals(), GetValueToken(),
                       ExtraTokens_.get(), GetTerminator(), TrailingDocumentationOf()});
}

std::string TDelphiField::GetDeclarationText() const {
  // A field outside a section has only its own text to show.
  TDelphiDefinitionSection* section = GetSection();
  if (section == nullptr || section->Count() > 1) return GetSourceText();
  return section->GetDeclarationText();
}

// Replaces earlier extra tokens, so a pointer from GetExtraTokens does not survive a second call.
void TDelphiField::SetExtraTokens(std::unique_ptr<TDelphiSourceToken> first, std::unique_ptr<TDelphiSourceToken> second) {
  ExtraTokens_ = std::make_unique<TDelphiTokens>(std::move(first));
  if (second) ExtraTokens_->AddToken(std::move(second));
}

}  // namespace tw::delphi
