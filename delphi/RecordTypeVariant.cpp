/*
 * Implements the variant part of a record and its cases as owners of their tokens. The
 * constructors take the parts in the order of the grammar, while Children lists them in the order
 * of the source text. A variant part keeps its cases in a field section and a case keeps its
 * fields in another, which lets variant parts nest.
 */
#include "delphi/RecordTypeVariant.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

// ---- TDelphiRecVariant

TDelphiRecVariant::TDelphiRecVariant(std::unique_ptr<TDelphiSourceToken> caseToken,
                                     std::unique_ptr<TDelphiRecFieldSection> cases,
                                     std::unique_ptr<TDelphiSourceToken> ofToken, std::unique_ptr<TDelphiType> tagType,
                                     std::unique_ptr<TDelphiSourceToken> colonToken,
                                     std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiDesignItem(std::move(nameToken)),
      CaseToken_(std::move(caseToken)),
      ColonToken_(std::move(colonToken)),
      TagType_(std::move(tagType)),
      OfToken_(std::move(ofToken)),
      Cases_(std::move(cases)) {}

TDelphiRecVariant::~TDelphiRecVariant() = default;

TDelphiChildren TDelphiRecVariant::Children() const {
  // For «case Tag: Byte of» the tokens come out as written; for «case Integer of» the name and the
  // colon are null and Integer is the tag type.
  return MakeChildren({LeadingDocumentationOf(), CaseToken_.get(), GetNameToken(), ColonToken_.get(), TagType_.get(),
                       OfToken_.get(), Cases_.get(), TrailingDocumentationOf()});
}

// Asking for the documentation creates it when there is none, so this call can change the node.
TDelphiDocumentation* TDelphiRecVariant::Documentation() { return GetOrCreateLeadingDocumentation(); }

bool TDelphiRecVariant::SetLastSemicolon(std::unique_ptr<TDelphiSourceToken>& token) {
  // On false nothing has been moved out of the reference, so the caller still owns the token.
  // TDelphiRecFieldSection::SetLastSemicolon relies on this to notice a semicolon without a place.
  if (!Cases_ || Cases_->Count() == 0) return false;
  Cases_->SetLastSemicolon(std::move(token));
  return true;
}

// ---- TDelphiRecVariantCase

TDelphiRecVariantCase::TDelphiRecVariantCase(std::unique_ptr<TDelphiSourceToken> labelsToken,
                                             std::unique_ptr<TDelphiSourceToken> semicolonToken,
                                             std::unique_ptr<TDelphiSourceToken> closeBracket,
                                             std::unique_ptr<TDelphiRecFieldSection> fields,
                                             std::unique_ptr<TDelphiSourceToken> openBracket,
                                             std::unique_ptr<TDelphiSourceToken> colonToken)
    : LabelsToken_(std::move(labelsToken)),
      ColonToken_(std::move(colonToken)),
      OpenBracket_(std::move(openBracket)),
      Fields_(std::move(fields)),
      CloseBracket_(std::move(closeBracket)),
      SemicolonToken_(std::move(semicolonToken)) {}

TDelphiRecVariantCase::~TDelphiRecVariantCase() = default;

TDelphiChildren TDelphiRecVariantCase::Children() const {
  // All labels of a case share one token, so «0, 1» is a single child. SemicolonToken_ is the ";"
  // behind the closing bracket; one inside the brackets belongs to the last item of Fields_.
  return MakeChildren({LeadingDocumentationOf(), LabelsToken_.get(), ColonToken_.get(), OpenBracket_.get(),
                       Fields_.get(), CloseBracket_.get(), SemicolonToken_.get(), TrailingDocumentationOf()});
}

TDelphiDocumentation* TDelphiRecVariantCase::Documentation() { return GetOrCreateLeadingDocumentation(); }

}  // namespace tw::delphi
