#include "addin/ServerOperation.h"

#include "addin/Server.h"
#include "platform/sysutils/Exception.h"
#include "platform/widgets/Application.h"

namespace tw::addin {
namespace {

int operationCount = 0;
std::function<void()> waiting;

}  // namespace

TServerOperation::TServerOperation() { ++operationCount; }

TServerOperation::~TServerOperation() {
  if (--operationCount == 0 && waiting) {
    plat::Application().Post(std::exchange(waiting, nullptr));
  }
}

bool OperationRunning() { return operationCount > 0; }

void CheckNotBusy() {
  if (OperationRunning()) throw tw::Exception(kBusy);
}

void RunWhenIdle(const std::function<void()>& action) {
  if (!OperationRunning()) {
    action();
  } else if (!waiting) {
    waiting = action;
  }
}

}  // namespace tw::addin
