/*
 * Turns a class id or programmatic identifier into a new object, where failed results throw
 * through OleCheck and the identifier form first resolves the class with ProgIDToClassID, then
 * creates it with CreateDispatchObject.
 */
#include "platform/automation/ComObj.h"

#include "platform/automation/AutomationShared.h"
#include "platform/automation/OleError.h"

namespace tw::plat {

ComPtr<IUnknown> CreateComObject(const CLSID& clsid) {
  ComPtr<IUnknown> object;
  OleCheck(CoCreateInstance(clsid, nullptr, IUnknown::kIid, object.PutVoid()));
  return object;
}

ComPtr<IDispatch> CreateDispatchObject(const CLSID& clsid) {
  ComPtr<IDispatch> object;
  OleCheck(CoCreateInstance(clsid, nullptr, IDispatch::kIid, object.PutVoid()));
  return object;
}

CLSID ProgIDToClassID(std::string_view progId) {
  CLSID clsid;
  OleCheck(CLSIDFromProgID(progId, &clsid));
  return clsid;
}

ComPtr<IDispatch> CreateOleObject(std::string_view progId) {
  return CreateDispatchObject(ProgIDToClassID(progId));
}

TClassObjectRegistration::TClassObjectRegistration(const CLSID& clsid, IUnknown* classObject) {
  // When this throws, the destructor does not run, so nothing is revoked for a failed
  // registration.
  OleCheck(CoRegisterClassObject(clsid, classObject, &cookie_));
}

TClassObjectRegistration::~TClassObjectRegistration() { CoRevokeClassObject(cookie_); }

}  // namespace tw::plat
