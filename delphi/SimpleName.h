#pragma once
// One identifier of the tree.

#include <memory>
#include <string_view>

#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiSimpleName : public TDelphiSourceToken {
 public:
  TDelphiSimpleName() = default;
  // A fresh name without whitespace.
  explicit TDelphiSimpleName(std::string_view text) : TDelphiSourceToken(text) {}
  // A name referring to a span of the current file.
  explicit TDelphiSimpleName(const TDelphiSourcePosition& position) : TDelphiSourceToken(position) {}
  // Spans the parser's token, taking its whitespace; the token is freed.
  explicit TDelphiSimpleName(std::unique_ptr<TDelphiSourceToken> token);

  const char* ClassName() const override { return "TDelphiSimpleName"; }
};

}  // namespace tw::delphi
