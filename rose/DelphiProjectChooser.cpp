/*
 * Ties Delphi project files to components of the current Rose model. Registration turns the file
 * name into an identifier, looks for a matching project component, then either creates one or
 * updates the one found, and logs failures of that last step. The two dialogs share one helper
 * that starts in the model's folder. All of it goes through the current model, so the Rose
 * application must be connected first, even for showing a dialog.
 */
#include "rose/DelphiProjectChooser.h"

#include <filesystem>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "platform/widgets/OpenDialog.h"
#include "rose/RoseUtilities.h"

namespace tw::rose {

namespace {

constexpr char kDefaultProjectName[] = "NewProject";
constexpr char kLanguage[] = "Delphi";
constexpr char kProjectFilter[] = "Delphi Projects (*.dpr, *.dpk)|*.dpr;*.dpk";

Model CurrentModel() {
  // Stops with an internal error here instead of calling through an empty application object.
  core::InternalCheck(static_cast<bool>(theRoseApplication), "no Rose application");
  return theRoseApplication.CurrentModel();
}

bool IsProjectKind(core::TDelphiUnitKind kind) {
  // This choice decides which modules count as projects; a module of another kind is passed over
  // by RegisterProject even when its name matches.
  return kind == core::TDelphiUnitKind::Program || kind == core::TDelphiUnitKind::Library ||
         kind == core::TDelphiUnitKind::Package;
}

// Runs the project-file dialog modally and answers the chosen file, or empty for a cancel.
std::string RunProjectDialog(const std::string& title, plat::TOpenOptions options, const std::string& fileName) {
  plat::TOpenDialog dialog;
  dialog.SetTitle(title);
  dialog.SetOptions(std::move(options));
  dialog.SetInitialDir(TDelphiProjectChooser::GetDefaultDirectory());
  dialog.SetFileName(fileName);
  dialog.SetDefaultExt("dpr");
  dialog.SetFilter(kProjectFilter);
  return dialog.Execute() ? dialog.FileName() : std::string();
}

}  // namespace

std::string TDelphiProjectChooser::GetDefaultDirectory() {
  const std::string modelFile = CurrentModel().GetFileName();
  // An empty file name means the model has no file yet, so the process's current folder stands in.
  if (modelFile.empty()) return std::filesystem::current_path().string();
  const std::string folder(plat::FolderPart(modelFile));
  // A model file named without a folder lies in the current folder.
  if (folder.empty()) return (std::filesystem::current_path() / "").string();
  return folder;
}

Collection<Module> TDelphiProjectChooser::GetProjectComponents() {
  Collection<Module> components = NewModuleCollection();
  const Collection<Module> modules = CurrentModel().RootSubsystem().Modules();
  // Rose collections count from 1, so the last valid index is Count() itself: three modules are
  // read at 1, 2 and 3.
  for (int index = 1; index <= modules.Count(); ++index) {
    const Module module = modules.GetAt(index);
    if (IsProjectKind(theRoseUtilities->ModuleUnitKind(module))) components.Add(module);
  }
  return components;
}

Module TDelphiProjectChooser::RegisterProject(const std::string& fileName) {
  // The folder is cut off first, and kDefaultProjectName is handed along as the fallback name.
  const std::string name =
      theRoseUtilities->IdentifierFromName(std::string(plat::FileNamePart(fileName)), kDefaultProjectName, false);
  Module component;
  // Listed outside the try block, so a failure here reaches the caller instead of the log.
  const Collection<Module> components = GetProjectComponents();
  for (int index = 1; index <= components.Count(); ++index) {
    const Module candidate = components.GetAt(index);
    // The first match wins; later components with an equivalent name are left alone.
    if (core::theDelphiUtilities->SameNameIgnoringExtension(candidate.Name(), name)) {
      component = candidate;
      break;
    }
  }
  try {
    if (!component) {
      // A package file too is registered as a program component.
      component = theRoseUtilities->CreateModuleForFile(core::TDelphiUnitKind::Program, name,
                                                        CurrentModel().RootSubsystem(), fileName);
    } else {
      // Renamed only when the name differs, so registering a project again changes nothing.
      if (component.Name() != name) component.SetName(name);
      theRoseUtilities->SetModuleSourceFile(component, fileName);
    }
    // Reached by both branches, so a component that already existed is marked as Delphi as well.
    component.SetLanguage(kLanguage);
  } catch (const std::exception& error) {
    // If creation threw, component is still empty and is returned so; if a later step threw, the
    // caller gets the component with the steps done so far.
    core::theEventLog->Error(std::string(error.what()) + "\rwhile updating component \"" + name + "\"");
  }
  return component;
}

std::string TDelphiProjectChooser::NewProjectDialog() {
  return RunProjectDialog("Tarnwick: New Project",
                          {plat::TOpenOption::ofHideReadOnly, plat::TOpenOption::ofOverwritePrompt},
                          std::string(kDefaultProjectName) + ".dpr");
}

std::string TDelphiProjectChooser::OpenProjectDialog() {
  return RunProjectDialog("Tarnwick: Open Project",
                          {plat::TOpenOption::ofHideReadOnly, plat::TOpenOption::ofFileMustExist}, "");
}

}  // namespace tw::rose
