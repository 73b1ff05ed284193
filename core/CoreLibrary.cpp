/*
 * Owns the two core objects and publishes them through global pointers, which must both be null
 * beforehand.
 */
#include "core/CoreLibrary.h"

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"

namespace tw::core {

TCoreLibrary::TCoreLibrary() {
  InternalCheck(theEventLog == nullptr && theDelphiUtilities == nullptr, "core library loaded twice");
  eventLog_ = std::make_unique<TEventLog>();
  theEventLog = eventLog_.get();
  delphiUtilities_ = std::make_unique<TDelphiUtilities>();
  theDelphiUtilities = delphiUtilities_.get();
}

TCoreLibrary::~TCoreLibrary() {
  // Each global is cleared before its object is freed, so it never dangles.
  theDelphiUtilities = nullptr;
  delphiUtilities_.reset();
  theEventLog = nullptr;
  eventLog_.reset();
}

}  // namespace tw::core
