#pragma once
// The type symbols a unit makes for the classes of its module and for its type declarations. The
// type symbol classes are not built yet, so a unit makes none; they fill these in.

#include "delphi/TypeDecl.h"
#include "rose/RoseItems.h"

namespace tw::symbols {

class TSourceSymbol;
class TSymbolSet;

namespace UnitTypes {

inline TSourceSymbol* NewSymbolForRoseClass(const rose::Class&, TSourceSymbol&, TSymbolSet&) { return nullptr; }
inline TSourceSymbol* NewSymbolForDelphiType(delphi::TDelphiTypeDecl*, TSourceSymbol&, TSymbolSet&) { return nullptr; }

}  // namespace UnitTypes
}  // namespace tw::symbols
