/*
 * Keeps one unowned pointer to the object answering for the add-in; its installer must replace it
 * before freeing it.
 */
#include "ui/StartedState.h"

#include <utility>

namespace tw::ui {
namespace {

const TStartedState* installed = nullptr;

}  // namespace

const TStartedState* InstallStartedState(const TStartedState* state) { return std::exchange(installed, state); }

bool AddinStarted() { return installed != nullptr && installed->IsStarted(); }

void StopAddin() {
  if (installed != nullptr) installed->StopServer();
}

}  // namespace tw::ui
