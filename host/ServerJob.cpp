#include "host/ServerJob.h"

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "host/ServerLibraries.h"
#include "platform/automation/DispatchCall.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/sysutils/Exception.h"
#include "platform/text/Unicode.h"
#include "platform/widgets/Desktop.h"

namespace tw::host {
namespace {

constexpr const char* kLibrary = "TarnwickServer.so";
constexpr const char* kServer = "TarnwickServer.Server";

// A log line is "hh:nn:ss", a blank, the level word, ": " and the text; continuation lines begin
// with blanks.
bool IsErrorLine(const std::string& line) {
  return line.size() >= 16 && line[2] == ':' && line[5] == ':' && line.compare(8, 8, " error: ") == 0;
}

}  // namespace

TServerJob::TServerJob(plat::rosehost::HostApplication& application, const std::string& tables, std::ostream& err)
    : application_(application), err_(err) {
  SetParserTablesPath(tables);
  RegisterLibrary(kLibrary);
  server_ = CreateAddinObject(kServer);
  plat::TDesktop::ClearBoxes();
}

TServerJob::~TServerJob() {
  if (started_) {
    try {
      Stop();
    } catch (const std::exception&) {
      // The job has failed already with its own message.
    }
  }
  server_ = nullptr;
  plat::TDesktop::ProcessMessages();
}

plat::Variant TServerJob::Call(const std::string& method, std::vector<plat::Variant> args) {
  const plat::Variant result = plat::DispatchInvokeByName(server_.Get(), method, plat::InvokeKind::Method,
                                                          plat::DispArgs(args.data(), args.size()));
  plat::TDesktop::ProcessMessages();
  return result;
}

void TServerJob::Start(bool raiseErrors) {
  plat::ComPtr<plat::IDispatch> host(static_cast<plat::IDispatch*>(&application_));
  started_ = true;
  Call("Start", {plat::Variant(host)});
  if (raiseErrors) Call("RaiseExceptionOnError", {});
}

plat::Variant TServerJob::Work(const std::string& method, std::vector<plat::Variant> args) {
  plat::Variant result;
  try {
    result = Call(method, std::move(args));
  } catch (const std::exception&) {
    // The lines logged up to the failure come first, as the window showed them before it; a log
    // that cannot be saved then leaves the method's own failure to be reported.
    try {
      PrintLog();
    } catch (const std::exception&) {
    }
    throw;
  }
  PrintLog();
  return result;
}

void TServerJob::Stop() {
  started_ = false;
  Call("Stop", {});
}

void TServerJob::PrintLog() {
  const std::filesystem::path file = scratch_.Path() / "events.log";
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  Call("DumpEvents", {plat::Variant::FromUtf8(file.string())});
  std::ifstream in(file, std::ios::binary);
  if (!in) throw tw::Exception("cannot read the log saved to " + file.string());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsErrorLine(line)) errorLogged_ = true;
    err_ << line << '\n';
  }
  // The lines printed are not printed again with the next call's.
  Call("ClearEvents", {});
}

void TServerJob::PrintBoxes() const {
  for (const std::string& box : plat::TDesktop::BoxesShown()) {
    for (char c : box) {
      if (c == '\r' || c == '\n') {
        err_ << "\n  ";
      } else {
        err_ << c;
      }
    }
    err_ << '\n';
  }
}

int RunThroughServer(const char* job, plat::rosehost::HostApplication& application, const std::string& tables,
                     std::ostream& err, const std::function<int(TServerJob&)>& body) {
  std::unique_ptr<TServerJob> server;
  std::optional<std::string> failure;
  int status = 1;
  try {
    server = std::make_unique<TServerJob>(application, tables, err);
    status = body(*server);
  } catch (const std::exception& e) {
    failure = e.what();
    status = 1;
  }
  if (failure) err << "tarnwick " << job << ": " << plat::EscapedForDisplay(*failure) << '\n';
  if (server) server->PrintBoxes();
  return status;
}

}  // namespace tw::host
