#pragma once
// Progress of the walks in the event log: at most one line every interval (8 seconds for the walks),
// "   N items processed. Now at <description>...", and the total at the end when a line was written.
// The one running report is theSymbolProgress, made by BeginProgress and freed by EndProgress; a
// TSymbolProgressScope pairs the two so that an exception never leaves a report running.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace tw::symbols {

class TSourceSymbol;

class TSymbolProgress {
 public:
  using TTime = std::chrono::steady_clock::time_point;
  using TClock = std::function<TTime()>;

  // The interval is the time of day of the seconds (hours taken modulo 24); then Reset.
  explicit TSymbolProgress(uint32_t seconds);

  // No symbols counted, no line written; the next line is due one interval from now.
  void Reset();
  // Counts the symbol; when the next line is due, shows the log and writes the line.
  void Step(TSourceSymbol& symbol);
  // "   Total of N items processed." when a line was written since the last reset.
  void Finish();

  std::chrono::seconds Interval() const { return Interval_; }
  int32_t Count() const { return Count_; }
  bool Reported() const { return Reported_; }

  // The clock every report reads: the steady clock unless a test installs its own (none restores
  // the steady clock).
  static void SetClock(TClock clock);
  static TTime Now();

 private:
  std::chrono::seconds Interval_;
  TTime NextTime_;
  int32_t Count_ = 0;
  bool Reported_ = false;
};

// The running report, or none: it exists only between BeginProgress and EndProgress.
extern std::unique_ptr<TSymbolProgress> theSymbolProgress;

// Makes the report (8 seconds) when none runs, then resets it, new or running.
void BeginProgress();
// One step of the running report; nothing when none runs.
void ProgressStep(TSourceSymbol& symbol);
// Finishes and frees the running report; nothing when none runs.
void EndProgress();

// BeginProgress on construction; End() is EndProgress. A scope left without End (an exception)
// frees the running report without writing its total.
class TSymbolProgressScope {
 public:
  TSymbolProgressScope() { BeginProgress(); }
  ~TSymbolProgressScope();
  TSymbolProgressScope(const TSymbolProgressScope&) = delete;
  TSymbolProgressScope& operator=(const TSymbolProgressScope&) = delete;
  void End();

 private:
  bool ended_ = false;
};

}  // namespace tw::symbols
