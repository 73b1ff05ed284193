#pragma once
// What lives from the library's first use to its unload, in the order of the system's unit
// initialisation: the symbol layer's objects (event log, language tables, the type kinds' class
// tables, the model utilities), then the registration of the Server class factory (multi-instance,
// no threading model, in the type library "TarnwickServer Library"). Unloading stops an add-in
// that is still started, frees the windows and the parser tables, and then the rest in reverse.

#include "platform/automation/ComServer.h"
#include "symbols/SymbolLibrary.h"

namespace tw::addin {

class TTarnwickLibrary {
 public:
  TTarnwickLibrary();
  ~TTarnwickLibrary();
  TTarnwickLibrary(const TTarnwickLibrary&) = delete;
  TTarnwickLibrary& operator=(const TTarnwickLibrary&) = delete;

  // The library's one instance, made on first use and freed at unload.
  static TTarnwickLibrary& Instance();
  // Registers the library's class factory with its server (the library's initialisation).
  static void InitServer(plat::TComServer& server);

 private:
  symbols::TSymbolLibrary symbols_;
};

}  // namespace tw::addin
