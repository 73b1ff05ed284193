#pragma once
// The file-open and file-save dialogs. There is no screen: every dialog executed is recorded (title, options,
// initial folder, file name, default extension, filter) and answered by whoever drives the
// program through an answerer, a test or the command-line host. The answerer gives the file name
// the user chose, or nothing when the user cancelled; without an answerer the dialog is cancelled,
// as a user who closes it would.

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/widgets/Component.h"

namespace tw::plat {

enum class TOpenOption { ofOverwritePrompt, ofHideReadOnly, ofFileMustExist, ofPathMustExist };
using TOpenOptions = std::set<TOpenOption>;

const char* OpenOptionName(TOpenOption option) noexcept;

struct TShownFileDialog {
  std::string title;
  TOpenOptions options;
  std::string initialDir;
  std::string fileName;  // the name the dialog opened with
  std::string defaultExt;
  std::string filter;
  // What the user chose, as the dialog answered it (empty when cancelled).
  std::string chosen;
  bool accepted = false;
  // A name the dialog would not take: it does not exist and the dialog requires an existing file,
  // or its folder does not exist and the dialog requires an existing path.
  std::string rejected;
  // A file-save dialog (else a file-open dialog).
  bool save = false;
};

class TFileDialogService {
 public:
  // Answers the file name chosen, or nothing for a cancel.
  using Answerer = std::function<std::optional<std::string>(const TShownFileDialog&)>;

  // Installs who answers the dialogs (none: every dialog is cancelled). Answers the one replaced.
  Answerer SetAnswerer(Answerer answerer);

  const std::vector<TShownFileDialog>& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  friend class TOpenDialog;
  TShownFileDialog& Show(TShownFileDialog dialog);

  Answerer answerer_;
  std::vector<TShownFileDialog> shown_;
};

// The process's file-dialog service (the screen all windows of the process share).
TFileDialogService& FileDialogs();

class TOpenDialog : public TComponent {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const TOpenOptions& Options() const { return options_; }
  void SetOptions(TOpenOptions options) { options_ = std::move(options); }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(std::string folder) { initialDir_ = std::move(folder); }
  // The name the dialog opens with; after an accepted Execute, the name the user chose.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // Appended (after a dot) to a chosen name that has no extension of its own.
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(std::string extension) { defaultExt_ = std::move(extension); }
  // Pairs of description and patterns, all separated by "|".
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }

  // Shows the dialog modally. True when the user chose a file (FileName is then that file); false
  // when the user cancelled, leaving FileName as it was.
  bool Execute();

 protected:
  virtual bool IsSaveDialog() const { return false; }

 private:
  std::string title_;
  TOpenOptions options_;
  std::string initialDir_;
  std::string fileName_;
  std::string defaultExt_;
  std::string filter_;
};

// The file-save dialog: the same dialog, asking for the file to write.
class TSaveDialog : public TOpenDialog {
 protected:
  bool IsSaveDialog() const override { return true; }
};

}  // namespace tw::plat
