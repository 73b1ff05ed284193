#pragma once
// The Delphi projects that the model keeps in step with: each is a component (a module directly in
// the model's root subsystem whose unit kind is program, library or package) that carries the
// project file. Lists them, registers a project file as one, gives the default folder for new files
// and asks the user for a new or an existing project file. Never instantiated: class operations only.

#include <string>

#include "rose/RoseItems.h"

namespace tw::rose {

class TDelphiProjectChooser {
 public:
  TDelphiProjectChooser() = delete;

  // The folder of the current model's file, ending with a separator; the process's current folder
  // when the model has no file.
  static std::string GetDefaultDirectory();
  // A new collection, the caller's, of the project components of the model's root subsystem.
  static Collection<Module> GetProjectComponents();
  // The component named after the project file (found without regard to case or extension, else
  // created), carrying the file. Never raises past the listing of the components: a failure of the
  // model is logged and the component is answered as far as it was made (none when none was).
  static Module RegisterProject(const std::string& fileName);
  // The file the user chose for a new or an existing project; empty when the user cancelled.
  static std::string NewProjectDialog();
  static std::string OpenProjectDialog();
};

}  // namespace tw::rose
