// The routine side of moving declarations between a unit's sections.
#include "delphi/Unit.h"

namespace tw::delphi {

// Routine headings and bodies move as they stand until their own operations (forward directives,
// body tokens) are available to this layer.
TDelphiDefinition* TDelphiUnit::PrepareRoutineForImplementation(TDelphiDefinition* item) { return item; }

TDelphiDefinition* TDelphiUnit::PrepareRoutineForInterface(TDelphiDefinition* item) { return item; }

}  // namespace tw::delphi
