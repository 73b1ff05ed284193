#pragma once
// The server's side of the add-in's count of running operations (ui/UIMainOperation.h). Every
// working method of the server runs inside one; while one runs, the methods that would rebuild or
// free what it works on are refused, and a stop is put off until the count returns to 0.

#include <functional>

#include "ui/UIMainOperation.h"

namespace tw::addin {

// Enters the count for its lifetime.
using TServerOperation = ui::TRunningOperation;

// Whether an operation is running.
bool OperationRunning();
// Raises "Tarnwick is busy with another operation" while an operation is running.
void CheckNotBusy();
// Runs the action now when no operation is running; otherwise posts it to the application once
// the count returns to 0, so that it runs after the outermost operation has returned.
void RunWhenIdle(const std::function<void()>& action);

}  // namespace tw::addin
