#include "delphi/RoutineBody.h"

#include "core/DelphiUtilities.h"
#include "delphi/Documentation.h"

namespace tw::delphi {

namespace {

// Sets a flag for the lifetime of the guard.
class TFlagGuard {
 public:
  explicit TFlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagGuard() { flag_ = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TDelphiRoutineBody::TDelphiRoutineBody(core::TDelphiRoutineKind kind, std::string_view name,
                                       std::string_view resultTypeName)
    : TDelphiRoutineHeading(kind, name, resultTypeName),
      BodyToken_(std::make_unique<TDelphiSourceToken>("\n", "begin\nend;")) {
  TDelphiSourceToken* first = GetClassToken() != nullptr ? GetClassToken() : GetKindToken();
  first->FreeLeading();
  first->SetLeadingText("\n\n");
}

TDelphiRoutineBody::TDelphiRoutineBody(std::unique_ptr<TDelphiRoutineHeading> heading,
                                       std::unique_ptr<TDelphiSourceToken> bodyToken)
    : TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken>()), BodyToken_(std::move(bodyToken)) {
  if (heading) TakePartsOf(*heading);
}

TDelphiRoutineBody::TDelphiRoutineBody(std::unique_ptr<TDelphiSourceToken> kindToken,
                                       std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                       std::unique_ptr<TDelphiType> resultType,
                                       std::unique_ptr<TDelphiSourceToken> colonToken,
                                       std::unique_ptr<TDelphiParameterList> parameters,
                                       std::unique_ptr<TDelphiSimpleName> nameToken,
                                       std::unique_ptr<TDelphiSimpleName> classNameToken,
                                       std::unique_ptr<TDelphiSourceToken> dotToken)
    : TDelphiRoutineHeading(std::move(kindToken), std::move(semicolonToken), std::move(resultType),
                            std::move(colonToken), std::move(parameters), std::move(nameToken)),
      ClassNameToken_(std::move(classNameToken)),
      DotToken_(std::move(dotToken)) {}

TDelphiRoutineBody::~TDelphiRoutineBody() = default;

// A trailing comment is found only after a forward or external body, behind its body token: it is
// written there.
TDelphiChildren TDelphiRoutineBody::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetClassToken(), GetKindToken(), ClassNameToken_.get(), DotToken_.get(),
                       GetNameToken(), ParametersField(), GetColonToken(), GetResultType(), DirectivesField(),
                       GetSemicolonToken(), BodyToken_.get(), TrailingDocumentationOf()});
}

std::string TDelphiRoutineBody::GetParameterIndent() {
  return ParameterIndentAfter({LeadingDocumentationOf(), GetClassToken(), GetKindToken(), ClassNameToken_.get(),
                               DotToken_.get(), GetNameToken()});
}

bool TDelphiRoutineBody::BodyBeginsWith(std::string_view word) const {
  const std::string text = TextOf(BodyToken_.get());
  return core::TDelphiUtilities().StartsWithText(word, core::TrimText(text));
}

bool TDelphiRoutineBody::IsForward() const { return BodyBeginsWith("forward"); }

bool TDelphiRoutineBody::IsExternal() const {
  return BodyBeginsWith("external") || TDelphiRoutineHeading::IsExternal();
}

std::string TDelphiRoutineBody::GetHeadingText() const {
  if (IsForward() || IsExternal()) return TDelphiRoutineHeading::GetHeadingText();
  TDelphiSourceItem* const items[] = {GetClassToken(), GetKindToken(),   ClassNameToken_.get(), DotToken_.get(),
                                      GetNameToken(),  ParametersField(), GetColonToken(),      GetResultType(),
                                      DirectivesField(), GetSemicolonToken()};
  return TextOfItems(items);
}

TDelphiSourceItem* TDelphiRoutineBody::FollowingItem() const {
  if (ScanningLeadingOnly_) return nullptr;
  if (BodyToken_ && !IsForward() && !IsExternal()) return BodyToken_.get();
  return TDelphiRoutineHeading::FollowingItem();
}

TDelphiDocumentation* TDelphiRoutineBody::Documentation() {
  if (TDelphiDocumentation* documentation = GetDocumentationField()) return documentation;
  if (IsForward() || IsExternal()) {
    SetDocumentationField(TDelphiDocumentation::CreateLeadingOrTrailing(this, 2, 1));
  } else {
    // A comment after a full body belongs to its statements: while the body's documentation is found,
    // nothing follows it.
    TFlagGuard guard(ScanningLeadingOnly_);
    SetDocumentationField(TDelphiDocumentation::CreateLeadingOrTrailing(this, 2, 1));
  }
  return GetDocumentationField();
}

void TDelphiRoutineBody::SetClassName(std::string_view name) {
  TDelphiSimpleName* nameToken = GetNameToken();
  if (name.empty()) {
    if (ClassNameToken_ && nameToken != nullptr) nameToken->TakeLeading(*ClassNameToken_);
    ClassNameToken_.reset();
    DotToken_.reset();
  } else if (ClassNameToken_) {
    ClassNameToken_->SetImage(name);
  } else {
    ClassNameToken_ = std::make_unique<TDelphiSimpleName>(name);
    if (nameToken != nullptr) ClassNameToken_->TakeLeading(*nameToken);
    DotToken_ = std::make_unique<TDelphiSourceToken>(".");
  }
}

}  // namespace tw::delphi
