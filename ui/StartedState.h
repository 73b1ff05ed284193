#pragma once
// Whether the add-in is started, as the windows need to know it (a closed messages window only
// hides while the add-in runs). The server answers it once it exists: it installs its answer at
// start and removes it at stop. With no answer installed the add-in counts as not started.
// The same object stops the add-in when the user closes the main window.

namespace tw::ui {

class TStartedState {
 public:
  virtual ~TStartedState() = default;
  virtual bool IsStarted() const = 0;
  // The server's stop, run by the main window's close. Nothing by default.
  virtual void StopServer() const {}
};

// Installs who answers (not owned; nullptr: not started). Answers the one replaced.
const TStartedState* InstallStartedState(const TStartedState* state);

// The installed answer; false when none is installed.
bool AddinStarted();
// The installed object's stop; nothing when none is installed.
void StopAddin();

}  // namespace tw::ui
