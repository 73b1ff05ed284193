#pragma once
// Tests of the Server object inside the test program: for each test the library's objects (as the
// library's load makes them), a registry sandbox whose machine hive names the built parser tables,
// an in-memory host application, a clean widget state and one Server object. Calls go through
// IDispatch as the host makes them; each answer is kept with its error information.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/Server.h"
#include "addin/TarnwickLibrary.h"
#include "platform/automation/Automation.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/HostClassObjects.h"
#include "platform/widgets/Form.h"
#include "tests/support/TempFolder.h"

namespace tw::addin::test {

// The answer of one call: the result code and the error information's texts.
struct TCallResult {
  plat::HRESULT hr = plat::S_OK;
  std::string description;
  std::string source;
  bool operator==(const TCallResult&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TCallResult& result);

TCallResult Call(plat::IDispatch* object, const std::string& member, std::vector<plat::Variant> args = {});
TCallResult Failure(const std::string& description);
inline const TCallResult kSuccess{};

class TServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteMachine(const std::string& name, const std::string& value) const;
  TCallResult Invoke(const std::string& member, std::vector<plat::Variant> args = {}) const {
    return Call(server.Get(), member, std::move(args));
  }
  plat::Variant Rose() const { return plat::Variant(plat::ComPtr<plat::IDispatch>(app.Get())); }
  // The forms of the application by name, "shown" or "hidden", one a line, owned ones indented.
  static std::string Windows();
  long HostReferences() const;

  tw::test::RegistrySandbox sandbox;
  std::unique_ptr<TTarnwickLibrary> library;
  std::unique_ptr<plat::rosehost::HostClassObjects> classObjects;
  plat::ComPtr<plat::rosehost::HostApplication> app;
  plat::ComPtr<plat::IDispatch> server;
};

}  // namespace tw::addin::test
