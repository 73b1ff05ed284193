#pragma once
// The event log's display: hands the log's lines to the messages window. Adding a line also lets
// the application process its pending messages, so the windows stay alive during long operations.

#include <string>

#include "core/EventLogger.h"

namespace tw::ui {

class TEventDisplay;

class TEventReceiver : public core::TEventDisplayCallback {
 public:
  explicit TEventReceiver(TEventDisplay* display) : Display(display) {}

  void Show() override;
  void Clear() override;
  // Appends the line, then processes the pending messages once; a handler run then may free the
  // window and with it this receiver, so nothing is touched afterwards.
  void Add(const std::string& line) override;
  // The default system beep.
  void Alert() override;

 private:
  TEventDisplay* Display;  // the window served, not owned
};

}  // namespace tw::ui
