#pragma once
// What a type symbol needs of the unit symbol that holds it: the unit's own category and module in
// the model, its Delphi unit, the set its type symbols stand in, its class diagram and its uses
// clauses. The unit symbol implements it; the visibility of a type is asked of the unit through
// the namespace operations.

#include "delphi/Unit.h"
#include "rose/RoseItems.h"

namespace tw::symbols {

class TSourceSymbol;
class TSymbolSet;

class TTypeSymbolUnit {
 public:
  // Makes sure the unit has its own category in the model.
  virtual void EnsureUnitCategory() = 0;
  virtual rose::Category GetCategory() = 0;
  virtual rose::Module GetModule() = 0;
  virtual delphi::TDelphiUnit* GetDelphiUnit() const = 0;
  // The set of the unit's type symbols.
  virtual TSymbolSet& TypeSet() = 0;
  // Shows the class on the unit's class diagram (nothing without diagrams).
  virtual void AddClassToDiagram(const rose::Class& roseClass) = 0;
  // Names the used unit in a uses clause of this unit: with inImplementation, in the
  // implementation clause unless either clause names it already.
  virtual void AddUsedUnit(TSourceSymbol* usedUnit, bool inImplementation) = 0;

 protected:
  ~TTypeSymbolUnit() = default;
};

}  // namespace tw::symbols
