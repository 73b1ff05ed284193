#pragma once
// The objects of the symbol layer that live from library load to unload, in the system's order of
// unit initialisation: the core's (event log, language tables), the class tables of the type kinds,
// then the model utilities; unloading frees them in reverse. The deliverable and the command-line
// host hold one; the symbol tests' fixture holds one per test.

#include "rose/RoseLibrary.h"

namespace tw::symbols {

class TSymbolLibrary : public rose::TRoseLibrary {
 public:
  TSymbolLibrary();
  ~TSymbolLibrary() override;
};

}  // namespace tw::symbols
