#pragma once
// The objects of the core that live from library load to unload, made in the order of the system's
// unit initialisation (the event log first, so every later unit can report) and freed in reverse.
// Each deliverable's own library-lifetime object holds one of these first.

#include <memory>

namespace tw::core {

class TEventLog;
class TDelphiUtilities;

class TCoreLibrary {
 public:
  TCoreLibrary();
  ~TCoreLibrary();
  TCoreLibrary(const TCoreLibrary&) = delete;
  TCoreLibrary& operator=(const TCoreLibrary&) = delete;

 private:
  std::unique_ptr<TEventLog> eventLog_;
  std::unique_ptr<TDelphiUtilities> delphiUtilities_;
};

}  // namespace tw::core
