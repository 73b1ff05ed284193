#pragma once
// Tests of the model utilities and everything above them derive from TRoseLibraryTest: for each
// test it loads the model utilities' library objects (with the core's), makes an in-memory host
// application and sets it as theRoseApplication, installs a recording display and fixes the log's
// clock at 09:05:07. A test puts its model in place from JSON text and reads it back as a dump.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/automation/ComPtr.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "rose/RoseItems.h"
#include "rose/RoseLibrary.h"
#include "tests/support/RecordingDisplay.h"

namespace tw::test {

class TRoseLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The library objects of the test's layer (the model utilities' by default).
  virtual std::unique_ptr<rose::TRoseLibrary> NewLibrary();
  // Reads the model file text and makes it the application's current model.
  plat::rosehost::HostModel& LoadModel(const std::string& json);
  plat::rosehost::HostModel& HostModel() const { return *app->CurrentModel(); }
  // The current model as the system sees it.
  rose::Model Model() const;
  // The current model as an indented text tree.
  std::string Dump() const;
  // The host object as the system's typed wrapper.
  template <class T>
  static T Wrap(plat::rosehost::HostObject* object) {
    return T(plat::ComPtr<plat::IDispatch>(object));
  }

  plat::rosehost::HostClassObjects classObjects;
  plat::ComPtr<plat::rosehost::HostApplication> app;
  std::unique_ptr<rose::TRoseLibrary> library;
  RecordingDisplay display;
};

}  // namespace tw::test
