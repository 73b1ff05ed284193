#pragma once
// The scope guard of a symbol's BeginChanges / EndChanges pair. End() closes the pair on the normal
// path (its failures reach the caller); a scope left without End (an exception) closes it in the
// destructor, so the current-file stack is as it was found. A guard only restores: nothing is saved
// while an exception unwinds. It must not outlive the source file that its symbol made current: code
// that frees a file does so after the guard has ended.

#include "symbols/SourceSymbol.h"

namespace tw::symbols {

class TSymbolChanges {
 public:
  explicit TSymbolChanges(TSourceSymbol& symbol) : symbol_(symbol), token_(symbol.BeginChanges()) {}
  ~TSymbolChanges();
  TSymbolChanges(const TSymbolChanges&) = delete;
  TSymbolChanges& operator=(const TSymbolChanges&) = delete;

  // The token BeginChanges answered.
  bool Token() const { return token_; }
  void End();

 private:
  TSourceSymbol& symbol_;
  bool token_;
  bool ended_ = false;
};

}  // namespace tw::symbols
