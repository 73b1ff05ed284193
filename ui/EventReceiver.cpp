/*
 * Passes the log's calls on to the messages window or directly to its memo, and sounds the system
 * beep for an alert.
 */
#include "ui/EventReceiver.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Shell.h"
#include "ui/EventDisplay.h"

namespace tw::ui {

void TEventReceiver::Show() { Display->ShowAndFront(); }

void TEventReceiver::Clear() { Display->Contents->Clear(); }

void TEventReceiver::Add(const std::string& line) {
  Display->Contents->AddLine(line);
  plat::Application().ProcessMessages();
}

void TEventReceiver::Alert() { plat::MessageBeep(); }

}  // namespace tw::ui
