// The current error information: one slot per thread, in the shared library so that every
// library of the process sees the same slot.

#include <optional>

#include "platform/automation/AutomationShared.h"

namespace tw::plat {
namespace {

std::optional<TErrorInfo>& Slot() {
  thread_local std::optional<TErrorInfo> slot;
  return slot;
}

}  // namespace

void SetErrorInfo(const TErrorInfo& info) { Slot() = info; }

void ClearErrorInfo() { Slot().reset(); }

bool GetErrorInfo(TErrorInfo& info) {
  std::optional<TErrorInfo>& slot = Slot();
  if (!slot) return false;
  info = std::move(*slot);
  slot.reset();
  return true;
}

}  // namespace tw::plat
