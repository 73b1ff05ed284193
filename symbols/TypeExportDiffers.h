#pragma once
// The export comparison that the type kinds holding no class heritage share: a declaration of the
// interface section is public, one of the implementation section private, and the model class's
// export control must say the same.

#include "rose/RoseUtilities.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/TypeSymbol.h"

namespace tw::symbols {

// True when the section the declaration lies in and the class's export control disagree.
inline bool TypeExportDiffers(const TTypeSymbol& symbol) {
  auto* unit = dynamic_cast<TNamespaceSymbol*>(symbol.GetParent());
  if (unit == nullptr || symbol.GetTypeDecl() == nullptr) return false;
  return unit->GetMemberVisibility(symbol.GetTypeDecl()) !=
         rose::theRoseUtilities->VisibilityFromText(symbol.GetRoseClass().ExportControl().Name());
}

}  // namespace tw::symbols
