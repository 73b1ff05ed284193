#include "platform/widgets/OpenDialog.h"

#include "platform/widgets/DesktopShared.h"

#include <utility>

#include "platform/files/Paths.h"

namespace tw::plat {

namespace {

// The name with the default extension appended when its last part has none.
std::string WithDefaultExtension(const std::string& name, const std::string& defaultExt) {
  if (defaultExt.empty()) return name;
  std::string_view file = FileNamePart(name);
  if (file.find('.') != std::string_view::npos) return name;
  return name + "." + defaultExt;
}

}  // namespace

const char* OpenOptionName(TOpenOption option) noexcept {
  switch (option) {
    case TOpenOption::ofOverwritePrompt: return "ofOverwritePrompt";
    case TOpenOption::ofHideReadOnly: return "ofHideReadOnly";
    case TOpenOption::ofFileMustExist: return "ofFileMustExist";
    case TOpenOption::ofPathMustExist: return "ofPathMustExist";
  }
  return "";
}

TFileDialogService::Answerer TFileDialogService::SetAnswerer(Answerer answerer) {
  return std::exchange(answerer_, std::move(answerer));
}

TShownFileDialog& TFileDialogService::Show(TShownFileDialog dialog) {
  std::optional<std::string> answer;
  // An answer a program prepared on the desktop comes before the answerer installed here.
  if (std::optional<std::string> prepared = DesktopTakeAnswer(TDesktopAnswerKind::FileDialog)) {
    answer = std::move(prepared);
  } else if (answerer_) {
    answer = answerer_(dialog);
  }
  // A dialog cannot be confirmed without a name: an empty answer is a cancel.
  if (answer && !answer->empty()) {
    std::string chosen = WithDefaultExtension(*answer, dialog.defaultExt);
    const std::string folder(FolderPart(chosen));
    if ((dialog.options.contains(TOpenOption::ofFileMustExist) && !PathExists(chosen)) ||
        (dialog.options.contains(TOpenOption::ofPathMustExist) && !folder.empty() && !PathExists(folder))) {
      dialog.rejected = chosen;
    } else {
      dialog.chosen = std::move(chosen);
      dialog.accepted = true;
    }
  }
  shown_.push_back(std::move(dialog));
  return shown_.back();
}

TFileDialogService& FileDialogs() {
  static TFileDialogService service;
  return service;
}

bool TOpenDialog::Execute() {
  const TShownFileDialog& shown =
      FileDialogs().Show({title_, options_, initialDir_, fileName_, defaultExt_, filter_, "", false, "", IsSaveDialog()});
  if (!shown.accepted) return false;
  fileName_ = shown.chosen;
  return true;
}

}  // namespace tw::plat
