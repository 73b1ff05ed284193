/*
 * Asks the user interface's count of running operations whether the server may act, and refuses,
 * runs or postpones the work accordingly.
 */
#include "addin/ServerOperation.h"

#include "addin/Server.h"
#include "platform/sysutils/Exception.h"

namespace tw::addin {

bool OperationRunning() { return ui::TRunningOperation::Busy(); }

void CheckNotBusy() {
  if (OperationRunning()) throw tw::Exception(kBusy);
}

// An exception of the action reaches the caller only when it runs at once.
void RunWhenIdle(const std::function<void()>& action) {
  if (!OperationRunning()) {
    action();
  } else {
    ui::TRunningOperation::WhenIdle(action);
  }
}

}  // namespace tw::addin
