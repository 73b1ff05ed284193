#include "symbols/SymbolChanges.h"

namespace tw::symbols {

TSymbolChanges::~TSymbolChanges() {
  if (ended_) return;
  try {
    symbol_.EndChanges(token_);
  } catch (...) {
    // Unwinding already: the first failure is the one the caller sees.
  }
}

void TSymbolChanges::End() {
  if (ended_) return;
  ended_ = true;
  symbol_.EndChanges(token_);
}

}  // namespace tw::symbols
