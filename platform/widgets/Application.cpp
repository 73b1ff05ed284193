/*
 * Runs posted actions, frees released forms and shows exceptions that leave event handlers.
 * ProcessMessages passes each action through CallEvent, which sends a failure to HandleException,
 * so the remaining actions still run.
 */
#include "platform/widgets/Application.h"

#include "platform/dialogs/MessageBoxes.h"
#include "platform/widgets/DesktopMember.h"
#include "platform/widgets/Form.h"

namespace tw::plat {

void TApplication::ShowException(const std::exception& error) {
  MessageBoxes().Show(title_, error.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

void TApplication::HandleException() {
  ++handledExceptions_;
  try {
    // Rethrows the current exception to learn its type; outside a catch block this would end the
    // program.
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    MessageBoxes().Show(title_, "Unknown exception", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
  }
}

void TApplication::Release(TCustomForm* form) {
  if (form == nullptr) return;
  for (const auto& waiting : released_) {
    if (waiting.Is(form)) return;
  }
  released_.emplace_back(form);
}

void TApplication::Post(std::function<void()> action) {
  if (action) posted_.emplace_back(++lastPosted_, std::move(action));
}

void TApplication::ProcessMessages() {
  // Fixes the limit: with actions 1 to 3 queued, a number 4 posted by action 2 stays for later.
  const uint64_t last = lastPosted_;
  while (!posted_.empty() && posted_.front().first <= last) {
    // Taken off the queue before it runs, because the action may post, discard or call
    // ProcessMessages itself.
    std::function<void()> action = std::move(posted_.front().second);
    posted_.pop_front();
    CallEvent(action);
  }
  std::vector<TWeakRef<TCustomForm>> released;
  // The swap lets forms released during this loop collect in a fresh list for the next call.
  released.swap(released_);
  for (const auto& waiting : released) {
    TCustomForm* form = waiting.Get();
    if (form == nullptr) continue;  // already freed by its owner
    if (TComponent* owner = form->Owner()) owner->RemoveComponent(form).reset();
  }
}

TApplication& Application() {
  static TApplication application;
  // The application joins the process's desktop at its first use and leaves it before it goes.
  static TDesktopMember member(application);
  return application;
}

}  // namespace tw::plat
