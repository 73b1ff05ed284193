// The library's four exports.
#include "addin/TarnwickLibrary.h"

namespace {
void InitTarnwick(tw::plat::TComServer& server) { tw::addin::TTarnwickLibrary::InitServer(server); }
}  // namespace

TW_AUTOMATION_SERVER_EXPORTS(InitTarnwick)
