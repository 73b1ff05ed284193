#pragma once
// The built TarnwickServer library loaded as the host loads it (dlopen), registered, with one
// Server object made through its class factory by its identifier; calls go by name through
// IDispatch and each answer is kept with its error information. Unloaded at the end.

#include <ostream>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"
#include "tests/support/LoadedLibrary.h"
#include "tests/support/TempFolder.h"

namespace tw::addin::test {

// The answer of one call: the result code and the error information's texts.
struct TAnswer {
  plat::HRESULT hr = plat::S_OK;
  std::string description;
  std::string source;
  bool operator==(const TAnswer&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TAnswer& answer);
inline const TAnswer kOk{};
// A failure as the Server object reports an exception.
TAnswer Fails(const std::string& description);
// The answer of a call that gave this result, with the current error information.
TAnswer TakeAnswer(plat::HRESULT hr);

// Writes a value of the add-in's per-machine key in the sandbox's hive.
void WriteMachineValue(const tw::test::RegistrySandbox& sandbox, const std::string& name, const std::string& value);

class TLoadedServer {
 public:
  TLoadedServer();

  TAnswer Invoke(const std::string& member, std::vector<plat::Variant> args = {}) const;

  tw::test::LoadedLibrary lib;
  plat::DllRegisterServerFn registerServer = nullptr;
  plat::DllUnregisterServerFn unregisterServer = nullptr;
  plat::DllCanUnloadNowFn canUnloadNow = nullptr;
  plat::DllGetClassObjectFn getClassObject = nullptr;
  plat::CLSID clsid{};
  plat::ComPtr<plat::IDispatch> server;
};

}  // namespace tw::addin::test
