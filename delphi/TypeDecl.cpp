/*
 * Joins a name, "=", a type and ";" into one declaration and answers its texts and documentation.
 * The "type" keyword is not among its children but belongs to the enclosing section. That is why
 * the heading supplies the word itself, and why a lone declaration turns to its section for its
 * full text and its comment.
 */
#include "delphi/TypeDecl.h"

#include "delphi/DeclSection.h"
#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiTypeDecl::TDelphiTypeDecl(std::unique_ptr<TDelphiSimpleName> nameToken,
                                 std::unique_ptr<TDelphiSourceToken> equalsToken, std::unique_ptr<TDelphiType> typeDef,
                                 std::unique_ptr<TDelphiSourceToken> semicolonToken)
    : TDelphiDesignItem(std::move(nameToken)),
      EqualsToken_(std::move(equalsToken)),
      TypeDef_(std::move(typeDef)),
      SemicolonToken_(std::move(semicolonToken)) {}

TDelphiTypeDecl::~TDelphiTypeDecl() = default;

std::unique_ptr<TDelphiTypeDecl> TDelphiTypeDecl::Create(std::string_view name, std::unique_ptr<TDelphiType> typeDef) {
  return std::make_unique<TDelphiTypeDecl>(std::make_unique<TDelphiSimpleName>(name),
                                           std::make_unique<TDelphiSourceToken>(" ", "="), std::move(typeDef),
                                           std::make_unique<TDelphiSourceToken>(";"));
}

TDelphiChildren TDelphiTypeDecl::Children() const {
  return MakeChildren({LeadingDocumentationOf(), GetNameToken(), EqualsToken_.get(), TypeDef_.get(),
                       SemicolonToken_.get(), TrailingDocumentationOf()});
}

std::string TDelphiTypeDecl::GetHeadingText() const {
  return "type " + TextOf(GetNameToken()) + " = " + (TypeDef_ ? TypeDef_->GetHeadingText() : std::string());
}

std::string TDelphiTypeDecl::GetDeclarationText() const {
  TDelphiDefinitionSection* section = GetSection();
  // Items count from 1. The identity test makes sure that the section's single item is this
  // declaration before the section answers for it.
  if (section != nullptr && section->Count() == 1 && section->GetItem(1) == this) return section->GetDeclarationText();
  return GetSourceText();
}

TDelphiDocumentation* TDelphiTypeDecl::Documentation() {
  TDelphiDocumentation* own = GetOrCreateDocumentation();
  // The cast gives null both without a section and for a section of another kind, and then the own
  // documentation is the answer.
  auto* section = dynamic_cast<TDelphiTypeSection*>(GetSection());
  if (section != nullptr && section->UsesSectionDocumentation(this)) {
    return PreferDocumented(own, section->GetOrCreateDocumentation());
  }
  return own;
}

}  // namespace tw::delphi
