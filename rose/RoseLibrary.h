#pragma once
// The objects of the model utilities that live from library load to unload: the core's objects
// first (event log, language tables), then theRoseUtilities. At unload theRoseUtilities is freed,
// theRoseApplication is released, and the core goes last.
//
// Extending it: the symbol layer's own library-lifetime object holds a TRoseLibrary as its first
// member. Its objects that the system makes before the model utilities (the type symbols' class
// tables) it hands over as the factory beforeUtilities, which runs after the core's objects exist;
// those are freed after theRoseUtilities. Objects that come later it makes after the TRoseLibrary
// in its constructor and frees first in its destructor. Until the server sets theRoseApplication at start, whoever holds the library (the
// command-line host, a test fixture) sets it with SetApplication.

#include <functional>
#include <memory>

#include "core/CoreLibrary.h"
#include "rose/RoseItems.h"

namespace tw::rose {

class TRoseUtilities;

class TRoseLibrary {
 public:
  // The objects of the layers above that come before the model utilities in the system's order of
  // unit initialisation (the type symbols' class tables) are made by beforeUtilities, after the
  // core's objects; they are freed after theRoseUtilities.
  using TObjectsFactory = std::function<std::shared_ptr<void>()>;

  TRoseLibrary();
  explicit TRoseLibrary(const TObjectsFactory& beforeUtilities);
  virtual ~TRoseLibrary();
  TRoseLibrary(const TRoseLibrary&) = delete;
  TRoseLibrary& operator=(const TRoseLibrary&) = delete;

  // Sets theRoseApplication (the previous reference is released).
  static void SetApplication(Application application);

 private:
  core::TCoreLibrary core_;
  std::shared_ptr<void> beforeUtilities_;
  std::unique_ptr<TRoseUtilities> utilities_;
};

}  // namespace tw::rose
