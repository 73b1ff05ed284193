#pragma once
// Whether the add-in is started, as the windows need to know it (a closed messages window only
// hides while the add-in runs). The server answers it once it exists: it installs its answer at
// start and removes it at stop. With no answer installed the add-in counts as not started.

namespace tw::ui {

class TStartedState {
 public:
  virtual ~TStartedState() = default;
  virtual bool IsStarted() const = 0;
};

// Installs who answers (not owned; nullptr: not started). Answers the one replaced.
const TStartedState* InstallStartedState(const TStartedState* state);

// The installed answer; false when none is installed.
bool AddinStarted();

}  // namespace tw::ui
