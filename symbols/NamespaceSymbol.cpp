/*
 * Supplies the one class descriptor of the namespace symbols' base, built on first use.
 */
#include "symbols/NamespaceSymbol.h"

namespace tw::symbols {

const TSymbolClass& TNamespaceSymbol::Class() {
  static const TSymbolClass cls("TNamespaceSymbol", &TSourceSymbol::Class(), true, nullptr);
  return cls;
}

}  // namespace tw::symbols
