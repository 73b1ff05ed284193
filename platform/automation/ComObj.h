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

}  // namespace tw::plat
