/*
 * Appends requests and counts beeps in one process-wide object, created on first use.
 */
#include "platform/widgets/Shell.h"

#include <utility>

namespace tw::plat {

TShellService& Shell() {
  static TShellService shell;
  return shell;
}

void ShellExecute(TShellRequest request) { Shell().requests_.push_back(std::move(request)); }

void MessageBeep() { ++Shell().beeps_; }

}  // namespace tw::plat
