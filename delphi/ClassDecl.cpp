#include "delphi/ClassDecl.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

namespace {

// Sets a flag for the duration of a scope; it is cleared again when an exception leaves the scope.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~TFlagScope() { Flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& Flag_;
};

// Whether a comment stands in the whitespace in front of the item before its first line break: a
// comment on the line of the class heading. One on a line of its own before the first member
// documents that member.
bool CommentOnThisLine(const TDelphiSourceItem* item) {
  const TDelphiSourceToken* first = item != nullptr ? item->FirstTokenOf() : nullptr;
  const TDelphiWhiteSpace* leading = first != nullptr ? first->Leading() : nullptr;
  if (leading == nullptr) return false;
  for (const char c : leading->GetSourceText()) {
    if (c == '\n') return false;
    if (c != ' ' && c != '\t') return true;
  }
  return false;
}

}  // namespace

TDelphiClassDecl::TDelphiClassDecl(std::unique_ptr<TDelphiSimpleName> nameToken,
                                   std::unique_ptr<TDelphiSourceToken> equalsToken,
                                   std::unique_ptr<TDelphiClassType> classType)
    : TDelphiTypeDecl(std::move(nameToken), std::move(equalsToken), std::move(classType), nullptr) {
  if (TDelphiClassType* type = GetClassType()) type->GetContent()->SetClassDecl(this);
}

TDelphiClassDecl::~TDelphiClassDecl() {
  if (TDelphiClassType* type = GetClassType()) type->GetContent()->SetClassDecl(nullptr);
}

std::unique_ptr<TDelphiClassDecl> TDelphiClassDecl::Create(std::string_view name,
                                                           std::unique_ptr<TDelphiClassType> classType) {
  return std::make_unique<TDelphiClassDecl>(std::make_unique<TDelphiSimpleName>(name),
                                            std::make_unique<TDelphiSourceToken>(" ", "="), std::move(classType));
}

TDelphiChildren TDelphiClassDecl::Children() const {
  TDelphiChildren children = TDelphiTypeDecl::Children();
  // With "end" the class type writes the trailing documentation after its ancestors.
  const TDelphiClassType* type = GetClassType();
  if (type != nullptr && type->GetEndToken() != nullptr) {
    for (TDelphiSourceItem*& child : children.Items) {
      if (child != nullptr && child == TrailingDocumentationOf()) child = nullptr;
    }
  }
  return children;
}

TDelphiDocumentation* TDelphiClassDecl::Documentation() {
  const TDelphiClassType* type = GetClassType();
  const bool hasEnd = type != nullptr && type->GetEndToken() != nullptr;
  if (GetDocumentationField() == nullptr) {
    // A comment before a section keyword or "end" belongs to what follows it, not to the class; so
    // does one on a line of its own before the first member.
    TDelphiSourceItem* following = FollowingItem();
    const bool followedByToken = dynamic_cast<TDelphiSourceToken*>(following) != nullptr;
    if (hasEnd && (followedByToken || !CommentOnThisLine(following))) {
      TFlagScope leadingOnly(LeadingOnly_);
      GetOrCreateDocumentation();
    } else {
      GetOrCreateDocumentation();
    }
  }
  TDelphiDocumentation* own = GetDocumentationField();
  if (DocumentationStyleOf(own) != TDelphiDocumentationStyle::None) return own;
  // A lone declaration on the line of "type" shows the type section's comment.
  TDelphiDefinitionSection* section = GetSection();
  if (section != nullptr && section->UsesSectionDocumentation(this)) {
    return hasEnd ? section->GetOrCreateLeadingDocumentation() : section->GetOrCreateDocumentation();
  }
  return own;
}

void TDelphiClassDecl::SetDocumentationText(std::string_view text) {
  TDelphiDocumentation* documentation = Documentation();
  if (documentation == nullptr) return;
  TDelphiDefinition* owner = this;
  if (GetSection() != nullptr && documentation == GetSection()->GetDocumentationField()) owner = GetSection();
  documentation->SetText(text, owner);
}

TDelphiSourceItem* TDelphiClassDecl::FollowingItem() const {
  if (LeadingOnly_) return nullptr;
  const TDelphiClassType* type = GetClassType();
  if (type == nullptr || type->GetEndToken() == nullptr) return TDelphiTypeDecl::FollowingItem();
  const TDelphiClassContent* content = type->GetContent();
  if (content->Count() > 0) {
    TDelphiClassSection* first = content->SectionAt(1);
    if (first->GetHeader() != nullptr) return first->GetHeader();
    if (first->Count() > 0) return first->GetItem(1);
  }
  return type->GetEndToken();
}

TDelphiClassType* TDelphiClassDecl::GetClassType() const { return dynamic_cast<TDelphiClassType*>(GetTypeDef()); }

}  // namespace tw::delphi
