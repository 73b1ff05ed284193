#pragma once
// The objects of the model utilities that live from library load to unload: the core's objects
// first (event log, language tables), then theRoseUtilities. At unload theRoseUtilities is freed,
// theRoseApplication is released, and the core goes last.
//
// Extending it: the symbol layer's own library-lifetime object holds a TRoseLibrary as its first
// member and makes its process-wide tables (the type symbols' class tables, ...) after it in its
// constructor, freeing them first in its destructor, so each layer's objects come after the ones
// they build on. Until the server sets theRoseApplication at start, whoever holds the library (the
// command-line host, a test fixture) sets it with SetApplication.

#include <memory>

#include "core/CoreLibrary.h"
#include "rose/RoseItems.h"

namespace tw::rose {

class TRoseUtilities;

class TRoseLibrary {
 public:
  TRoseLibrary();
  ~TRoseLibrary();
  TRoseLibrary(const TRoseLibrary&) = delete;
  TRoseLibrary& operator=(const TRoseLibrary&) = delete;

  // Sets theRoseApplication (the previous reference is released).
  static void SetApplication(Application application);

 private:
  core::TCoreLibrary core_;
  std::unique_ptr<TRoseUtilities> utilities_;
};

}  // namespace tw::rose
