/*
 * Turns the stage of a walk and a symbol's description into text for logged errors, and writes the
 * start and end status lines of a walk to the shared event log. StatusComplete judges by what the
 * log holds at that moment, so it belongs after the work it closes.
 */
#include "symbols/EngineeringStage.h"

#include "core/EventLogger.h"
#include "symbols/SourceSymbol.h"

namespace tw::symbols {

std::string_view StageWord(TEngineeringStage stage) {
  switch (stage) {
    case TEngineeringStage::Processing: return "processing";
    case TEngineeringStage::Removing: return "removing";
    case TEngineeringStage::Creating: return "creating";
    case TEngineeringStage::Updating: return "updating";
    case TEngineeringStage::UpdatingChildrenOf: return "updating children of";
  }
  return "processing";
}

std::string StageContext(TEngineeringStage stage, const TSourceSymbol& symbol) {
  return "\rwhile " + std::string(StageWord(stage)) + " " + symbol.Description();
}

void StatusStart(const TSourceSymbol& symbol, std::string_view text) {
  core::theEventLog->Inform(std::string(text) + " " + symbol.Description() + "...");
}

void StatusComplete(std::string_view text) {
  std::string line = std::string(text) + " complete";
  // Errors outrank warnings: a log that holds both gives "Refreshing complete, with errors".
  if (core::theEventLog->HasErrors()) {
    line += ", with errors";
  } else if (core::theEventLog->HasWarnings()) {
    line += ", with warnings";
  }
  core::theEventLog->Inform(line);
}

}  // namespace tw::symbols
