/*
 * Gives each test a working library, log and host application, and takes them down again. SetUp
 * makes the library first, since the next lines already use the event log.
 */
#include "tests/support/RoseLibraryFixture.h"

#include "core/EventLogger.h"
#include "platform/rosehost/ModelDump.h"
#include "platform/rosehost/ModelFile.h"

namespace tw::test {

void TRoseLibraryTest::SetUp() {
  library = NewLibrary();
  core::theEventLog->SetDisplay(&display);
  core::theEventLog->SetClock([] { return core::TTimeOfDay{9, 5, 7}; });
  app = plat::ComPtr<plat::rosehost::HostApplication>(new plat::rosehost::HostApplication);
  rose::TRoseLibrary::SetApplication(Wrap<rose::Application>(app.Get()));
}

std::unique_ptr<rose::TRoseLibrary> TRoseLibraryTest::NewLibrary() { return std::make_unique<rose::TRoseLibrary>(); }

void TRoseLibraryTest::TearDown() {
  // The log points at a member of this fixture, so it lets go of it first.
  if (core::theEventLog != nullptr) core::theEventLog->SetDisplay(nullptr);
  library.reset();
  app.Reset();
}

plat::rosehost::HostModel& TRoseLibraryTest::LoadModel(const std::string& json) {
  // This pointer ends on return, so the reference relies on the application holding the model.
  plat::ComPtr<plat::rosehost::HostModel> model = plat::rosehost::ReadModel(json, "fixture.json");
  app->SetCurrentModel(model.Get());
  return *model;
}

rose::Model TRoseLibraryTest::Model() const { return Wrap<rose::Model>(app->CurrentModel()); }

std::string TRoseLibraryTest::Dump() const { return plat::rosehost::Dump(*app->CurrentModel()); }

}  // namespace tw::test
