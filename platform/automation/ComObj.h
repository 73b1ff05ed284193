#pragma once
// Creating free-standing objects by class: by class id (the run-time class-object table, else
// the registered library) or by programmatic identifier. Failures raise EOleSysError /
// EOleException (REGDB_E_CLASSNOTREG, CO_E_CLASSSTRING, E_NOINTERFACE, ...).

#include <string_view>

#include "platform/automation/ComPtr.h"
#include "platform/automation/Dispatch.h"

namespace tw::plat {

ComPtr<IUnknown> CreateComObject(const CLSID& clsid);
// The new object's IDispatch.
ComPtr<IDispatch> CreateDispatchObject(const CLSID& clsid);
ComPtr<IDispatch> CreateOleObject(std::string_view progId);
CLSID ProgIDToClassID(std::string_view progId);

// Keeps a class object (usually a TComObjectFactory) in the process's class-object table for its
// lifetime, so that objects of the class can be created by class id (the host's free-standing
// objects). Creation of the registration raises when the object is null.
class TClassObjectRegistration {
 public:
  TClassObjectRegistration(const CLSID& clsid, IUnknown* classObject);
  ~TClassObjectRegistration();
  TClassObjectRegistration(const TClassObjectRegistration&) = delete;
  TClassObjectRegistration& operator=(const TClassObjectRegistration&) = delete;

 private:
  std::uint32_t cookie_ = 0;
};

}  // namespace tw::plat
