/*
 * Drives the built library through its exported entry points and turns each call's outcome into a
 * value a test can compare. The constructor resolves the exports, registers the server, turns the
 * program identifier into a class identifier and asks the class factory for the object that Invoke
 * then uses. That order matters, since each step needs what the one before it produced.
 */
#include "tests/addin/LoadedServer.h"

#include <gtest/gtest.h>

#include "addin/Server.h"
#include "platform/registry/RegistryHive.h"

namespace tw::addin::test {

using namespace tw::plat;

std::ostream& operator<<(std::ostream& out, const TAnswer& answer) {
  // The stream is set back to decimal, or numbers written after the answer would come out in hex.
  return out << "{" << std::hex << answer.hr << std::dec << ", \"" << answer.description << "\", \""
             << answer.source << "\"}";
}

TAnswer Fails(const std::string& description) { return {E_UNEXPECTED, description, kServerProgId}; }

TAnswer TakeAnswer(HRESULT hr) {
  // Without error information only the code is set, so a plain success equals kOk.
  TAnswer answer{hr, "", ""};
  TErrorInfo info;
  if (GetErrorInfo(info)) {
    answer.description = WideToUtf8(info.description);
    answer.source = WideToUtf8(info.source);
  }
  return answer;
}

void WriteMachineValue(const tw::test::RegistrySandbox& sandbox, const std::string& name, const std::string& value) {
  const std::string key = "Software\\Corvane\\Tarnwick 3.x";
  RegistryHive hive = RegistryHive::Load(sandbox.MachineHive());
  // The key is created first so that the value has a place even in a fresh hive.
  hive.CreateKey(key);
  hive.WriteValue(key, name, value);
  hive.Save(sandbox.MachineHive());
}

TLoadedServer::TLoadedServer() : lib(TARNWICK_SERVER_LIBRARY) {
  EXPECT_NE(lib.Handle(), nullptr) << ::dlerror();
  registerServer = lib.Export<DllRegisterServerFn>("DllRegisterServer");
  unregisterServer = lib.Export<DllUnregisterServerFn>("DllUnregisterServer");
  canUnloadNow = lib.Export<DllCanUnloadNowFn>("DllCanUnloadNow");
  getClassObject = lib.Export<DllGetClassObjectFn>("DllGetClassObject");
  EXPECT_EQ(registerServer(), S_OK);
  EXPECT_EQ(CLSIDFromProgID(kServerProgId, &clsid), S_OK);
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(getClassObject(clsid, IClassFactory::kIid, factory.PutVoid()), S_OK);
  EXPECT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, server.PutVoid()), S_OK);
}

TAnswer TLoadedServer::Invoke(const std::string& member, std::vector<Variant> args) const {
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(server->GetIDsOfNames(Utf8ToWide(member), &id), S_OK) << member;
  // Clears what earlier calls left, the name lookup included, so TakeAnswer reads only what this
  // call reports.
  ClearErrorInfo();
  return TakeAnswer(server->Invoke(id, InvokeKind::Method, DispArgs(args.data(), args.size()), nullptr));
}

}  // namespace tw::addin::test
