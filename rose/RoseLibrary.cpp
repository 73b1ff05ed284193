/*
 * Publishes one TRoseUtilities through theRoseUtilities for this object's lifetime and undoes the
 * construction steps in reverse order.
 */
#include "rose/RoseLibrary.h"

#include "core/EventLogger.h"
#include "rose/RoseUtilities.h"

namespace tw::rose {

TRoseLibrary::TRoseLibrary() : TRoseLibrary(TObjectsFactory()) {}

TRoseLibrary::TRoseLibrary(const TObjectsFactory& beforeUtilities) {
  if (beforeUtilities) beforeUtilities_ = beforeUtilities();
  core::InternalCheck(theRoseUtilities == nullptr, "model utilities loaded twice");
  utilities_ = std::make_unique<TRoseUtilities>();
  theRoseUtilities = utilities_.get();
}

TRoseLibrary::~TRoseLibrary() {
  theRoseUtilities = nullptr;
  // theRoseApplication is released only after this, so the utilities' destructor can still use it,
  // while theRoseUtilities is already null.
  utilities_.reset();
  theRoseApplication = Application();
  beforeUtilities_.reset();
}

void TRoseLibrary::SetApplication(Application application) { theRoseApplication = std::move(application); }

}  // namespace tw::rose
