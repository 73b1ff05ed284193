#include "delphi/SimpleName.h"

namespace tw::delphi {

TDelphiSimpleName::TDelphiSimpleName(std::unique_ptr<TDelphiSourceToken> token) {
  if (!token) return;
  std::unique_ptr<TDelphiSourceToken> spanning = CreateSpanning(*token, *token);
  Content_ = spanning->Content();
  TakeLeading(*spanning);
  TakeTrailing(*spanning);
}

}  // namespace tw::delphi
