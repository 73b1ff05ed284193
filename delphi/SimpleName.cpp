#include "delphi/SimpleName.h"

namespace tw::delphi {

TDelphiSimpleName::TDelphiSimpleName(std::unique_ptr<TDelphiSourceToken> token) {
  if (!token) return;
  Content_ = token->Content();
  TakeLeading(*token);
  TakeTrailing(*token);
}

}  // namespace tw::delphi
