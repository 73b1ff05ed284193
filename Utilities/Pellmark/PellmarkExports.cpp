// The library's four exports.
#include "Utilities/Pellmark/PellmarkLibrary.h"

namespace {
void InitPellmark(tw::plat::TComServer& server) { tw::pellmark::TPellmarkLibrary::InitServer(server); }
}  // namespace

TW_AUTOMATION_SERVER_EXPORTS(InitPellmark)
