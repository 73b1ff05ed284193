#include "host/PreviewCommand.h"

#include <memory>
#include <optional>
#include <ostream>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "host/FileArguments.h"
#include "host/HostLayers.h"
#include "host/ItemFinder.h"
#include "host/ServerJob.h"
#include "host/SourceCommands.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/ModelFile.h"
#include "platform/text/Unicode.h"
#include "symbols/DelphiPreview.h"

namespace tw::host {
namespace {

using plat::rosehost::HostApplication;

struct TPreviewOptions {
  std::string Tables = DefaultTablesFolder();
  bool Text = false;
  bool RaiseErrors = false;
  std::string Model;
  std::string Name;
};

std::optional<TPreviewOptions> TakeArguments(const std::vector<std::string>& args, std::ostream& err) {
  TPreviewOptions options;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tables") {
      if (i + 1 >= args.size()) {
        err << "tarnwick preview: --tables needs a folder\n";
        return std::nullopt;
      }
      options.Tables = args[++i];
    } else if (arg == "--text") {
      options.Text = true;
    } else if (arg == "--raise-errors") {
      options.RaiseErrors = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "tarnwick preview: unknown option " << plat::EscapedForDisplay(arg) << '\n';
      return std::nullopt;
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 2) {
    err << "tarnwick preview: needs a model file (.json) and the qualified name of one of its items\n";
    return std::nullopt;
  }
  options.Model = operands[0];
  options.Name = operands[1];
  return options;
}

// CR LF breaks of the image printed as the terminal's line feeds.
std::string WithLineFeeds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// The layers started inside the program as the add-in's start sets them up, over the model of the
// file made the current one; stopped in reverse order, the previous application given back. The
// Server object has no method for the one-line text, so --text is made here. The model is never
// saved.
class TPreviewSession {
 public:
  explicit TPreviewSession(const TPreviewOptions& options) : application_(new HostApplication) {
    plat::rosehost::LoadModel(*application_, options.Model);
    layers_ = std::make_unique<THostLayers>(application_, options.Tables, options.RaiseErrors);
  }

 private:
  plat::ComPtr<HostApplication> application_;
  std::unique_ptr<THostLayers> layers_;
};

// The one-line text of the item, made inside the program.
int PreviewText(const TPreviewOptions& options, std::ostream& out, std::ostream& err) {
  try {
    TPreviewSession session(options);
    const rose::Item item = TItemFinder(options.Name).Find(rose::theRoseApplication.CurrentModel());
    if (!item) {
      err << "tarnwick preview: no item named " << plat::EscapedForDisplay(options.Name) << " in the model\n";
      return 1;
    }
    out << symbols::TDelphiPreviewer::PreviewTextFor(item) << '\n';
    return core::theEventLog->HasErrors() ? 1 : 0;
  } catch (const std::exception& e) {
    err << "tarnwick preview: " << plat::EscapedForDisplay(e.what()) << '\n';
    return 1;
  }
}

// The preview image of the item, as the loaded add-in's Server answers it to PreviewImage.
int PreviewImage(const TPreviewOptions& options, std::ostream& out, std::ostream& err) {
  plat::ComPtr<HostApplication> application(new HostApplication);
  rose::Item item;
  try {
    plat::rosehost::LoadModel(*application, options.Model);
    item = TItemFinder(options.Name).Find(rose::Model(plat::ComPtr<plat::IDispatch>(application->CurrentModel())));
  } catch (const std::exception& e) {
    err << "tarnwick preview: " << plat::EscapedForDisplay(e.what()) << '\n';
    return 1;
  }
  if (!item) {
    err << "tarnwick preview: no item named " << plat::EscapedForDisplay(options.Name) << " in the model\n";
    return 1;
  }
  return RunThroughServer("preview", *application, options.Tables, err, [&](TServerJob& server) {
    server.Start(options.RaiseErrors);
    plat::WideString text;
    server.Work("PreviewImage", {plat::Variant(item.Dispatch()), plat::Variant::Ref(text)});
    server.Stop();
    const std::string image = WithLineFeeds(plat::WideToUtf8(text));
    out << image;
    if (!image.empty() && image.back() != '\n') out << '\n';
    return server.ErrorLogged() ? 1 : 0;
  });
}

}  // namespace

// The preview image of the item (the log on standard error, the image on standard output), or with
// --text its one-line text. Ends with 1 when an error was logged.
int RunPreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TPreviewOptions> options = TakeArguments(args, err);
  if (!options) return 2;
  if (std::optional<std::string> problem = FileArgumentProblem(options->Model)) {
    err << "tarnwick preview: " << plat::EscapedForDisplay(*problem) << '\n';
    return 1;
  }
  return options->Text ? PreviewText(*options, out, err) : PreviewImage(*options, out, err);
}

}  // namespace tw::host
