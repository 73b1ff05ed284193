/*
 * Counts the symbols a walk passes and logs now and then, so that a short walk stays silent. The
 * free functions drive one global report: begin makes or resets it, each step feeds it, and end
 * takes it down.
 */
#include "symbols/SymbolProgress.h"

#include <string>

#include "core/EventLogger.h"
#include "symbols/SourceSymbol.h"

namespace tw::symbols {

std::unique_ptr<TSymbolProgress> theSymbolProgress;

namespace {
TSymbolProgress::TClock& Clock() {
  static TSymbolProgress::TClock clock;
  return clock;
}
}  // namespace

void TSymbolProgress::SetClock(TClock clock) { Clock() = std::move(clock); }

TSymbolProgress::TTime TSymbolProgress::Now() {
  const TClock& clock = Clock();
  return clock ? clock() : std::chrono::steady_clock::now();
}

// Splitting into hours, minutes and seconds drops whole days: 8 stays 8, while 90000 (25 hours)
// gives 1 * 3600 + 0 * 60 + 0 = 3600.
TSymbolProgress::TSymbolProgress(uint32_t seconds)
    : Interval_(std::chrono::seconds((seconds / 3600 % 24) * 3600 + (seconds / 60 % 60) * 60 + seconds % 60)) {
  Reset();
}

void TSymbolProgress::Reset() {
  Count_ = 0;
  Reported_ = false;
  NextTime_ = Now() + Interval_;
}

void TSymbolProgress::Step(TSourceSymbol& symbol) {
  ++Count_;
  const TTime now = Now();
  if (now < NextTime_) return;
  Reported_ = true;
  // Counted from now, not from the old due time, so one slow symbol is not followed by a burst of
  // overdue lines.
  NextTime_ = now + Interval_;
  core::theEventLog->Show();
  core::theEventLog->Inform("   " + std::to_string(Count_) + " items processed. Now at " + symbol.Description() + "...");
}

void TSymbolProgress::Finish() {
  if (Reported_) core::theEventLog->Inform("   Total of " + std::to_string(Count_) + " items processed.");
}

void BeginProgress() {
  if (!theSymbolProgress) theSymbolProgress = std::make_unique<TSymbolProgress>(8);
  theSymbolProgress->Reset();
}

void ProgressStep(TSourceSymbol& symbol) {
  if (theSymbolProgress) theSymbolProgress->Step(symbol);
}

void EndProgress() {
  if (!theSymbolProgress) return;
  // Moved out first, so the global is already empty while the total is written and the report is
  // freed even if logging throws.
  std::unique_ptr<TSymbolProgress> progress = std::move(theSymbolProgress);
  progress->Finish();
}

TSymbolProgressScope::~TSymbolProgressScope() {
  if (!ended_) theSymbolProgress.reset();
}

void TSymbolProgressScope::End() {
  ended_ = true;
  EndProgress();
}

}  // namespace tw::symbols
