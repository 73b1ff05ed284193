/*
 * Formats messages with a time and a kind and passes them line by line to the installed display,
 * while flags remember that an error or warning occurred. Error and Warning set their flag before
 * logging, so it is kept even without a display. Internal errors bypass the log and throw
 * directly.
 */
#include "core/EventLogger.h"

#include <cstdio>
#include <ctime>

#include "platform/text/LineBreaks.h"

namespace tw::core {

TEventLog* theEventLog = nullptr;

TEventLog::TEventLog() : clock_(&TEventLog::LocalTimeOfDay) {}

TTimeOfDay TEventLog::LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return TTimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

// An empty function selects the default, so clock_ can be called at any time.
void TEventLog::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(&TEventLog::LocalTimeOfDay); }

void TEventLog::Clear() {
  ErrorLogged = false;
  WarningLogged = false;
  if (Display != nullptr) Display->Clear();
}

void TEventLog::Show() {
  if (Display != nullptr) Display->Show();
}

void TEventLog::Log(std::string_view kind, std::string_view text) {
  // Lines go only to the display: without one there is nothing to format.
  if (Display == nullptr) return;
  const std::vector<std::string> lines = plat::SplitLines(text);
  if (lines.empty()) return;
  const TTimeOfDay t = clock_();
  char time[16];
  // The remainders keep each field short enough for the buffer.
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  std::string prefix = std::string(time) + " " + std::string(kind) + ": ";
  for (const std::string& line : lines) {
    // Adding a line may free the display (its window closes while messages are processed).
    if (Display != nullptr) Display->Add(prefix + line);
    // Later lines get blanks of equal width: "12:05:09 error: " becomes 16 blanks, which aligns
    // the text.
    prefix.assign(prefix.size(), ' ');
  }
}

void TEventLog::Error(std::string_view text) {
  ErrorLogged = true;
  Log("error", text);
  Show();
  if (Display != nullptr) Display->Alert();
  // With LogErrors off the caller gets an exception, but only after the message was displayed.
  if (!LogErrors) throw tw::Exception(std::string(text));
}

void TEventLog::Warning(std::string_view text) {
  WarningLogged = true;
  Log("warning", text);
  Show();
}

void TEventLog::Inform(std::string_view text) { Log("inform", text); }

void RaiseInternalError(std::string_view text) { throw tw::Exception("Internal Error: " + std::string(text)); }

void InternalCheck(bool condition, std::string_view text) {
  if (!condition) RaiseInternalError(text);
}

}  // namespace tw::core
