#pragma once
// A job run through the Server object of the loaded add-in library, as the modelling host drives
// it: the library registered from lib/ beside the program, the parser tables' folder made the
// per-machine "ParserTablesPath", the object made by its programmatic identifier and called by
// name through IDispatch with the host application passed as an object.
//
// The library keeps its log in its messages window, which every long operation clears first; so
// after each call that works on the project the log is saved with DumpEvents into a scratch file
// and printed on the error stream, one line as the window shows it, before the next call can
// clear it. The message boxes the library showed are printed when the job ends.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/ScratchFolder.h"
#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"
#include "platform/automation/Variant.h"

namespace tw::plat::rosehost {
class HostApplication;
}

namespace tw::host {

class TServerJob {
 public:
  // Registers the library and makes the object; raises with the loader's or the library's message.
  TServerJob(plat::rosehost::HostApplication& application, const std::string& tables, std::ostream& err);
  // Stops the server when the job did not (a failure there is dropped: the job has already
  // failed), then releases the object.
  ~TServerJob();
  TServerJob(const TServerJob&) = delete;
  TServerJob& operator=(const TServerJob&) = delete;

  // Start with the host application; then RaiseExceptionOnError when asked, so that the first
  // error logged ends the work and fails its call.
  void Start(bool raiseErrors);
  // A method that works on the project or the model, by name. Its log is printed, also when it
  // fails; the failure is then raised with the method's message.
  plat::Variant Work(const std::string& method, std::vector<plat::Variant> args = {});
  // Stop; the windows' pending messages are processed.
  void Stop();

  // Whether a log printed so far held an error.
  bool ErrorLogged() const { return errorLogged_; }
  // The message boxes shown since the job began, on the error stream: the caption, then the text,
  // each further line of it indented by two blanks.
  void PrintBoxes() const;

 private:
  plat::Variant Call(const std::string& method, std::vector<plat::Variant> args);
  // The log saved by DumpEvents, printed; raises when it cannot be saved or read.
  void PrintLog();

  plat::rosehost::HostApplication& application_;
  std::ostream& err_;
  TScratchFolder scratch_;
  plat::ComPtr<plat::IDispatch> server_;
  bool started_ = false;
  bool errorLogged_ = false;
};

// Runs the body with a job over the application (whose current model is in place) and answers its
// status. A failure, of the library's loading or of a call, is printed as "tarnwick JOB: " and its
// message, and the job then ends with 1; the message boxes shown follow it.
int RunThroughServer(const char* job, plat::rosehost::HostApplication& application, const std::string& tables,
                     std::ostream& err, const std::function<int(TServerJob&)>& body);

}  // namespace tw::host
