#pragma once
// The count of the add-in's operations that are running. Logging lets the application process its
// pending messages, so clicks, commands, closes and calls from the host run in the middle of a long
// operation. Everything that works on the symbol tree enters the count for its duration (a scope
// guard), and what could use or free the tree while it is above zero does nothing or waits: the
// windows check it, and actions that must wait are deferred until the count returns to zero.

#include <functional>

namespace tw::ui {

class TRunningOperation {
 public:
  TRunningOperation();
  // Leaves the count; when it returns to zero the deferred actions are posted to the application,
  // so they run after the handler that ran the operation has returned.
  ~TRunningOperation();
  TRunningOperation(const TRunningOperation&) = delete;
  TRunningOperation& operator=(const TRunningOperation&) = delete;

  // Entering and leaving without a scope, for callers that pair them themselves (the editor).
  static void Enter();
  static void Leave();

  // How many operations are running now.
  static int Count();
  static bool Busy() { return Count() > 0; }
  // Posts the action once no operation runs: at once when none runs now, else when the count
  // returns to zero.
  static void WhenIdle(std::function<void()> action);
};

}  // namespace tw::ui
