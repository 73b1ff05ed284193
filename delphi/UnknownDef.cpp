/*
 * Wraps one token, made from text or taken over whole, as a definition and lists it between its
 * leading and trailing documentation.
 */
#include "delphi/UnknownDef.h"

#include "delphi/Documentation.h"

namespace tw::delphi {

TDelphiUnknownDef::TDelphiUnknownDef(std::string_view text) : Token_(std::make_unique<TDelphiSourceToken>(text)) {}

// The token is moved in, not copied, so whitespace already attached to it is kept.
TDelphiUnknownDef::TDelphiUnknownDef(std::unique_ptr<TDelphiSourceToken> token) : Token_(std::move(token)) {}

TDelphiUnknownDef::~TDelphiUnknownDef() = default;

TDelphiChildren TDelphiUnknownDef::Children() const {
  return MakeChildren({LeadingDocumentationOf(), Token_.get(), TrailingDocumentationOf()});
}

}  // namespace tw::delphi
