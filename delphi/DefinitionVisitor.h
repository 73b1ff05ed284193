#pragma once
// Walks over definitions and over the named declarations (design items) of sections.

#include "delphi/SourceItemVisitor.h"

namespace tw::delphi {

class TDelphiDefinition;
class TDelphiDesignItem;

// Hands the items that are definitions to VisitDefinition and ignores the rest.
class TDelphiDefinitionVisitor : public TDelphiSourceItemVisitor {
 public:
  void Visit(TDelphiSourceItem* item) override;
  virtual void VisitDefinition(TDelphiDefinition* definition) = 0;
};

// Hands design items to VisitDesignItem and walks into nested definition sections with the same
// visitor; other definitions are ignored.
class TDelphiDesignItemVisitor : public TDelphiDefinitionVisitor {
 public:
  void VisitDefinition(TDelphiDefinition* definition) override;
  virtual void VisitDesignItem(TDelphiDesignItem* item) = 0;
};

}  // namespace tw::delphi
