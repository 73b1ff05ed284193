/*
 * Sorts items by runtime type in two steps, definitions first, then design items or sections; a
 * null item fails the cast and is ignored.
 */
#include "delphi/DefinitionVisitor.h"

#include "delphi/DefinitionSection.h"
#include "delphi/DesignItem.h"

namespace tw::delphi {

void TDelphiDefinitionVisitor::Visit(TDelphiSourceItem* item) {
  if (auto* definition = dynamic_cast<TDelphiDefinition*>(item)) VisitDefinition(definition);
}

void TDelphiDesignItemVisitor::VisitDefinition(TDelphiDefinition* definition) {
  // Tested before the section case: a design item is handed over, not walked into.
  if (auto* item = dynamic_cast<TDelphiDesignItem*>(definition)) {
    VisitDesignItem(item);
  } else if (auto* section = dynamic_cast<TDelphiDefinitionSection*>(definition)) {
    section->ForEach(*this);
  }
}

}  // namespace tw::delphi
