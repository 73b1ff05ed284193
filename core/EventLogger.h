#pragma once
// The message log: every part of the add-in reports errors, warnings and progress through it.
// The log keeps no lines itself; it formats each line and hands it to the display installed by the
// user interface, so the core never calls upwards.

#include <functional>
#include <string>
#include <string_view>

#include "platform/sysutils/Exception.h"

namespace tw::core {

// The display of the log (the messages window implements it).
class TEventDisplayCallback {
 public:
  virtual ~TEventDisplayCallback() = default;
  virtual void Show() = 0;
  virtual void Clear() = 0;
  virtual void Add(const std::string& line) = 0;
  virtual void Alert() = 0;
};

struct TTimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class TEventLog {
 public:
  using Clock = std::function<TTimeOfDay()>;

  TEventLog();
  ~TEventLog() = default;
  TEventLog(const TEventLog&) = delete;
  TEventLog& operator=(const TEventLog&) = delete;

  void Clear();
  void Show();
  void SetLogErrors(bool value) { LogErrors = value; }
  bool HasErrors() const { return ErrorLogged; }
  bool HasWarnings() const { return WarningLogged; }
  void Log(std::string_view kind, std::string_view text);
  void Error(std::string_view text);
  void Warning(std::string_view text);
  void Inform(std::string_view text);
  void SetDisplay(TEventDisplayCallback* callback) { Display = callback; }
  TEventDisplayCallback* GetDisplay() const { return Display; }

  // The local time of day by default; tests install a fixed clock.
  void SetClock(Clock clock);
  static TTimeOfDay LocalTimeOfDay();

  bool LogErrors = true;
  bool ErrorLogged = false;
  bool WarningLogged = false;
  TEventDisplayCallback* Display = nullptr;

 private:
  Clock clock_;
};

// The one log of the library, from load to unload (made and freed by the library-lifetime object).
extern TEventLog* theEventLog;

// Raises "Internal Error: " + text when the condition is false; nothing is logged.
void InternalCheck(bool condition, std::string_view text);

// The exception InternalCheck raises.
[[noreturn]] void RaiseInternalError(std::string_view text);

}  // namespace tw::core
