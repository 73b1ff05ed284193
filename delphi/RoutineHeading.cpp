#include "delphi/RoutineHeading.h"

#include <typeinfo>

#include "delphi/Documentation.h"

namespace tw::delphi {

namespace {

bool SameWord(std::string_view a, std::string_view b) { return core::TDelphiUtilities().SameText(a, b); }

// The routine-kind word of a kind: "procedure" for the class procedure, "function" for the class
// function.
std::string_view KindWord(core::TDelphiRoutineKind kind) {
  switch (kind) {
    case core::TDelphiRoutineKind::Function:
    case core::TDelphiRoutineKind::ClassFunction:
      return "function";
    case core::TDelphiRoutineKind::Constructor:
      return "constructor";
    case core::TDelphiRoutineKind::Destructor:
      return "destructor";
    default:
      return "procedure";
  }
}

bool IsClassKind(core::TDelphiRoutineKind kind) {
  return kind == core::TDelphiRoutineKind::ClassProcedure || kind == core::TDelphiRoutineKind::ClassFunction;
}

}  // namespace

TDelphiRoutineHeading::TDelphiRoutineHeading(core::TDelphiRoutineKind kind, std::string_view name,
                                             std::string_view resultTypeName)
    : TDelphiParameterizedItem(" ", name), KindToken_(std::make_unique<TDelphiSourceToken>("procedure")) {
  SetKind(kind);
  SetResultTypeName(resultTypeName);
  SemicolonToken_ = std::make_unique<TDelphiSourceToken>(";");
  SetParameters(std::make_unique<TDelphiFormalParameterList>());
  Directives_ = std::make_unique<TDelphiDirectives>();
}

TDelphiRoutineHeading::TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken,
                                             std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                             std::unique_ptr<TDelphiType> resultType,
                                             std::unique_ptr<TDelphiSourceToken> colonToken,
                                             std::unique_ptr<TDelphiParameterList> parameters,
                                             std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiParameterizedItem(std::move(nameToken), std::move(parameters)),
      KindToken_(std::move(kindToken)),
      ColonToken_(std::move(colonToken)),
      ResultType_(std::move(resultType)),
      SemicolonToken_(std::move(semicolonToken)) {}

TDelphiRoutineHeading::TDelphiRoutineHeading(std::unique_ptr<TDelphiSourceToken> kindToken)
    : KindToken_(std::move(kindToken)) {}

TDelphiRoutineHeading::~TDelphiRoutineHeading() = default;

TDelphiChildren TDelphiRoutineHeading::Children() const {
  return MakeChildren({LeadingDocumentationOf(), ClassToken_.get(), KindToken_.get(), GetNameToken(),
                       ParametersField(), ColonToken_.get(), ResultType_.get(), Directives_.get(),
                       SemicolonToken_.get(), TrailingDocumentationOf()});
}

std::string TDelphiRoutineHeading::GetParameterIndent() {
  return ParameterIndentAfter({LeadingDocumentationOf(), ClassToken_.get(), KindToken_.get(), GetNameToken()});
}

void TDelphiRoutineHeading::VisitTypeNames(TDelphiNameVisitor& visitor) {
  if (ResultType_ && !visitor.Done) ResultType_->VisitNames(visitor);
  const TDelphiParameterList* list = ParametersField();
  if (list == nullptr) return;
  for (int32_t i = 1; i <= list->Count() && !visitor.Done; ++i) {
    if (TDelphiType* type = list->DeclarationAt(i)->GetType()) type->VisitNames(visitor);
  }
}

core::TDelphiRoutineKind TDelphiRoutineHeading::GetKind() const {
  const std::string word = TextOf(KindToken_.get());
  if (ClassToken_) {
    if (SameWord(word, "procedure")) return core::TDelphiRoutineKind::ClassProcedure;
    if (SameWord(word, "function")) return core::TDelphiRoutineKind::ClassFunction;
    return core::TDelphiRoutineKind::Procedure;
  }
  if (SameWord(word, "function")) return core::TDelphiRoutineKind::Function;
  if (SameWord(word, "constructor")) return core::TDelphiRoutineKind::Constructor;
  if (SameWord(word, "destructor")) return core::TDelphiRoutineKind::Destructor;
  return core::TDelphiRoutineKind::Procedure;
}

void TDelphiRoutineHeading::SetKind(core::TDelphiRoutineKind kind) {
  if (KindToken_ && kind == GetKind()) return;
  ItemCheck(static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= 5, "unknown routine kind");
  auto kindToken = std::make_unique<TDelphiSourceToken>(KindWord(kind));
  std::unique_ptr<TDelphiSourceToken> classToken;
  // The heading's own first token: the documentation in front of it keeps its whitespace.
  TDelphiSourceToken* first = ClassToken_ ? ClassToken_.get() : KindToken_.get();
  if (IsClassKind(kind)) {
    classToken = std::make_unique<TDelphiSourceToken>("class");
    if (first != nullptr) classToken->TakeLeading(*first);
    if (ClassToken_ && KindToken_) {
      kindToken->TakeLeading(*KindToken_);
    } else {
      kindToken->SetLeadingText(" ");
    }
  } else if (first != nullptr) {
    kindToken->TakeLeading(*first);
  }
  ClassToken_ = std::move(classToken);
  KindToken_ = std::move(kindToken);
}

void TDelphiRoutineHeading::SetResultTypeName(std::string_view typeName) {
  TDelphiType::SetTypeText(typeName, ColonToken_, ResultType_);
}

bool TDelphiRoutineHeading::IsExternal() const { return Directives_ && Directives_->HasDirective("external"); }

core::TDelphiBinding TDelphiRoutineHeading::GetBinding() const {
  if (Directives_ == nullptr) return core::TDelphiBinding::None;
  const core::TWordTable words = core::TDelphiUtilities::BindingNames();
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (Directives_->HasDirective(words[i])) return static_cast<core::TDelphiBinding>(i);
  }
  return core::TDelphiBinding::None;
}

core::TDelphiCallingConvention TDelphiRoutineHeading::GetCallingConvention() const {
  if (Directives_ == nullptr) return core::TDelphiCallingConvention::None;
  const core::TWordTable words = core::TDelphiUtilities::CallingConventionNames();
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (Directives_->HasDirective(words[i])) return static_cast<core::TDelphiCallingConvention>(i);
  }
  return core::TDelphiCallingConvention::None;
}

bool TDelphiRoutineHeading::IsAbstract() const { return Directives_ && Directives_->HasDirective("abstract"); }

bool TDelphiRoutineHeading::IsOverload() const { return Directives_ && Directives_->HasDirective("overload"); }

std::string TDelphiRoutineHeading::GetMessage() const {
  return Directives_ ? Directives_->DirectiveValue("message") : std::string();
}

std::string TDelphiRoutineHeading::GetDispId() const {
  return Directives_ ? Directives_->DirectiveValue("dispid") : std::string();
}

TDelphiDirectives& TDelphiRoutineHeading::GetDirectives() {
  if (!Directives_) Directives_ = std::make_unique<TDelphiDirectives>();
  return *Directives_;
}

void TDelphiRoutineHeading::SetDirectives(std::unique_ptr<TDelphiDirectives> directives) {
  Directives_ = std::move(directives);
}

void TDelphiRoutineHeading::AddDirectiveToken(std::unique_ptr<TDelphiSourceToken> token) {
  if (token) GetDirectives().AddToken(std::move(token));
}

bool TDelphiRoutineHeading::TypesMatch(const TDelphiType* a, const TDelphiType* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  if (typeid(*a) != typeid(*b)) return false;
  const auto* idA = dynamic_cast<const TDelphiTypeId*>(a);
  const auto* idB = dynamic_cast<const TDelphiTypeId*>(b);
  if (idA != nullptr && idB != nullptr) {
    const TDelphiQualifiedName* nameA = idA->GetName();
    const TDelphiQualifiedName* nameB = idB->GetName();
    if (nameA == nullptr || nameB == nullptr) return nameA == nameB;
    const int32_t partsA = nameA->ItemCount();
    const int32_t partsB = nameB->ItemCount();
    if (partsA != partsB) {
      // «System.Integer» matches «Integer».
      return SameWord(TextOf(nameA->PartAt(partsA)), TextOf(nameB->PartAt(partsB)));
    }
    for (int32_t i = 1; i <= partsA; ++i) {
      if (!SameWord(TextOf(nameA->PartAt(i)), TextOf(nameB->PartAt(i)))) return false;
    }
    return true;
  }
  return SameWord(a->GetText(), b->GetText());
}

bool TDelphiRoutineHeading::MatchesDeclaration(const TDelphiRoutineHeading* declaration) const {
  if (declaration == nullptr || !declaration->IsForward()) return false;
  if (!SameWord(GetName(), declaration->GetName())) return false;
  if (!TypesMatch(ResultType_.get(), declaration->ResultType_.get())) return false;
  const TDelphiParameterList* mine = ParametersField();
  const TDelphiParameterList* theirs = declaration->ParametersField();
  const int32_t count = mine != nullptr ? mine->GetParameterCount() : 0;
  if (count != (theirs != nullptr ? theirs->GetParameterCount() : 0)) return false;
  for (int32_t i = 1; i <= count; ++i) {
    const TDelphiValueName* a = mine->GetParameter(i);
    const TDelphiValueName* b = theirs->GetParameter(i);
    if (!SameWord(a->GetName(), b->GetName())) return false;
    if (!TypesMatch(a->GetType(), b->GetType())) return false;
  }
  return true;
}

void TDelphiRoutineHeading::TakePartsOf(TDelphiRoutineHeading& other) {
  SetNameToken(other.ExtractNameToken());
  SetParameters(other.ExtractParameters());
  if (TDelphiDocumentation* documentation = other.GetDocumentationField()) {
    SetDocumentationField(TDelphiDocumentation::CloneDocumentation(*documentation));
  }
  ClassToken_ = std::move(other.ClassToken_);
  KindToken_ = std::move(other.KindToken_);
  Directives_ = std::move(other.Directives_);
  ColonToken_ = std::move(other.ColonToken_);
  ResultType_ = std::move(other.ResultType_);
  SemicolonToken_ = std::move(other.SemicolonToken_);
}

}  // namespace tw::delphi
