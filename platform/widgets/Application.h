#pragma once
// The application object: owner of the forms made through it, and the default handling of an
// exception that leaves an event handler (a message box with the exception's message, recorded by
// the message-box service). Events are always raised through CallEvent, so a failing handler ends
// itself only and never the code that raised the event. Actions posted to the application (what a
// user does while the program is busy, window messages sent to it) wait until the next
// ProcessMessages, as they would in the message queue.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/Component.h"
#include "platform/widgets/Object.h"

namespace tw::plat {

class TCustomForm;

class TApplication : public TComponent {
 public:
  // The caption of the message boxes the default handling shows.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The window that owns the application's windows (a host program's main window); 0 for none.
  std::intptr_t MainWindowHandle() const { return mainWindowHandle_; }
  void SetMainWindowHandle(std::intptr_t handle) { mainWindowHandle_ = handle; }

  // Makes a form owned by the application (freed by DestroyComponents or with the application).
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    return CreateComponent<T>(std::forward<Args>(args)...);
  }

  // Shows the message of the exception in an error box with an OK button.
  void ShowException(const std::exception& error);
  // The default handling of an exception that left an event handler; call inside a catch block.
  void HandleException();

  // Queues an action for the next ProcessMessages.
  void Post(std::function<void()> action);
  int PendingCount() const { return static_cast<int>(posted_.size()); }
  // Drops the queued actions unrun (a fresh application for the next test).
  void DiscardPosted() { posted_.clear(); }

  // Runs the actions posted before this call, in the order posted (an action that raises goes to the
  // default handling; one posted meanwhile waits for the next call; a call made inside an action
  // goes on with the queue), then frees the forms whose closing
  // asked for it (they are freed after their handlers have returned).
  void ProcessMessages();
  void Release(TCustomForm* form);

  int HandledExceptionCount() const { return handledExceptions_; }

 private:
  std::string title_;
  std::intptr_t mainWindowHandle_ = 0;
  int handledExceptions_ = 0;
  std::vector<TWeakRef<TCustomForm>> released_;
  std::deque<std::pair<uint64_t, std::function<void()>>> posted_;
  uint64_t lastPosted_ = 0;
};

// The application object of this process.
TApplication& Application();

// Calls an event handler, if one is installed. An exception leaving it goes to the application's
// default handling; the answer is false then (true when the handler returned or there was none).
// The handler is copied first, so a handler may free the object it belongs to.
template <class Handler, class... Args>
bool CallEvent(const Handler& handler, Args&&... args) {
  if (!handler) return true;
  Handler call = handler;
  try {
    call(std::forward<Args>(args)...);
    return true;
  } catch (...) {
    Application().HandleException();
    return false;
  }
}

}  // namespace tw::plat
