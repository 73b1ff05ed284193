#pragma once
// What lives from the library's first use to its unload: the registration of the Quor class
// factory (multi-instance, apartment-threaded, in the type library "Pellmark Type Library"), and
// at unload the freeing of every converter window before the code they run goes away.

#include "platform/automation/ComServer.h"

namespace tw::pellmark {

inline constexpr const char* kQuorProgId = "Pellmark.Quor";

class TPellmarkLibrary {
 public:
  TPellmarkLibrary();
  ~TPellmarkLibrary();
  TPellmarkLibrary(const TPellmarkLibrary&) = delete;
  TPellmarkLibrary& operator=(const TPellmarkLibrary&) = delete;

  // The library's one instance, made on first use and freed at unload.
  static TPellmarkLibrary& Instance();
  // Registers the library's class factory with its server (the library's initialisation).
  static void InitServer(plat::TComServer& server);
};

}  // namespace tw::pellmark
