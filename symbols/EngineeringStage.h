#pragma once
// The step a walk has reached on one symbol, named in the text of an error logged for it, and the
// status lines of the walks.

#include <string>
#include <string_view>

namespace tw::symbols {

class TSourceSymbol;

enum class TEngineeringStage { Processing, Removing, Creating, Updating, UpdatingChildrenOf };

// "processing", "removing", "creating", "updating", "updating children of".
std::string_view StageWord(TEngineeringStage stage);
// "\rwhile " + the stage's word + " " + the symbol's description.
std::string StageContext(TEngineeringStage stage, const TSourceSymbol& symbol);
// Informs text + " " + the symbol's description + "...".
void StatusStart(const TSourceSymbol& symbol, std::string_view text);
// Informs text + " complete", with ", with errors" when the log has an error since it was cleared,
// else ", with warnings" when it has a warning.
void StatusComplete(std::string_view text);

}  // namespace tw::symbols
