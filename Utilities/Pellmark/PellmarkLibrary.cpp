#include "Utilities/Pellmark/PellmarkLibrary.h"

#include "Utilities/Pellmark/Quor.h"
#include "Utilities/Pellmark/QuorFm.h"
#include "platform/widgets/Application.h"

namespace tw::pellmark {

TPellmarkLibrary::TPellmarkLibrary() {
  // The application object is made first, so that it is still there when this object frees the
  // windows it owns.
  plat::Application();
}

TPellmarkLibrary::~TPellmarkLibrary() {
  plat::Application().DestroyComponents();
  theConverter = nullptr;
  theRoseInstant = plat::Variant();
}

TPellmarkLibrary& TPellmarkLibrary::Instance() {
  static TPellmarkLibrary library;
  return library;
}

void TPellmarkLibrary::InitServer(plat::TComServer& server) {
  Instance();
  server.SetTypeLibrary("Pellmark Type Library", LIBID_Pellmark);
  server.AddFactory(plat::TComObjectFactory::Make<TQuor>(CLSID_Quor, kQuorProgId, "Quor Object", "Apartment"));
}

}  // namespace tw::pellmark
