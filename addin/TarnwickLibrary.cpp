#include "addin/TarnwickLibrary.h"

#include "addin/Server.h"
#include "parser/DelphiParser.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/registry/HiveCache.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Shell.h"

namespace tw::addin {

TTarnwickLibrary::TTarnwickLibrary() {
  // The widget services are made first, so that they are still there when this object closes the
  // windows that use them at unload.
  plat::Application();
  plat::MessageBoxes();
  plat::ModalForms();
  plat::FileDialogs();
  plat::Screen();
  plat::Shell();
  // So is the cache of the settings hives, which closing a window reads.
  plat::THiveCache::Clear();
}

TTarnwickLibrary::~TTarnwickLibrary() {
  if (Started) {
    try {
      StopServer();
    } catch (...) {
      // Unloading goes on: what the stop could not tell anyone is lost with the library.
    }
  }
  plat::Application().DestroyComponents();
  plat::Application().DiscardPosted();
  parser::TDelphiParser::FreeTables();
}

TTarnwickLibrary& TTarnwickLibrary::Instance() {
  static TTarnwickLibrary library;
  return library;
}

void TTarnwickLibrary::InitServer(plat::TComServer& server) {
  Instance();
  server.SetTypeLibrary(kTypeLibraryName, LIBID_TarnwickServer);
  server.AddFactory(plat::TComObjectFactory::Make<TServer>(CLSID_Server, kServerProgId, "Server Object", ""));
}

}  // namespace tw::addin
