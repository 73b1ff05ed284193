#pragma once
// A declaration the tree does not model (statements, unsupported declarations), held as one token.

#include <memory>
#include <string_view>

#include "delphi/Definition.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiUnknownDef : public TDelphiDefinition {
 public:
  // A new token holding the text.
  explicit TDelphiUnknownDef(std::string_view text);
  // Takes a parsed or assembled token.
  explicit TDelphiUnknownDef(std::unique_ptr<TDelphiSourceToken> token);
  ~TDelphiUnknownDef() override;

  const char* ClassName() const override { return "TDelphiUnknownDef"; }
  // Its leading documentation, the token, its trailing documentation.
  TDelphiChildren Children() const override;

  TDelphiSourceToken* GetToken() const { return Token_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> Token_;
};

}  // namespace tw::delphi
