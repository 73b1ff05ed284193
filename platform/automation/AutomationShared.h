#pragma once
// What must be one per process, kept in the shared library tw_automation_shared that the host
// program and every deliverable link: the current error information, the table of class
// objects registered at run time, creation of objects by class id and by programmatic
// identifier (through that table, else through the registry and the library's
// DllGetClassObject), and the registry layout of registered classes.
//
// These functions report failures as result codes and never throw.
//
// Registry layout (per-user hive; reads look at the per-user hive, then the per-machine one):
//   Software\Classes\CLSID\{clsid}                  "" = description
//   Software\Classes\CLSID\{clsid}\InprocServer32   "" = library path, "ThreadingModel" = model
//                                                   (the value is absent when the model is empty)
//   Software\Classes\CLSID\{clsid}\ProgID           "" = programmatic identifier
//   Software\Classes\CLSID\{clsid}\TypeLib          "" = {type library id}
//   Software\Classes\<progid>                       "" = description
//   Software\Classes\<progid>\CLSID                 "" = {clsid}
//   Software\Classes\TypeLib\{libid}\1.0            "" = type library name
//   Software\Classes\TypeLib\{libid}\1.0\0\linux    "" = library path

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/Guid.h"
#include "platform/automation/HResult.h"
#include "platform/automation/WideString.h"

#define TW_AUTOMATION_SHARED_API __attribute__((visibility("default")))

namespace tw::plat {

class IUnknown;

// The current error information of the calling thread (one slot per thread, as automation
// keeps it).
struct TErrorInfo {
  WideString description;
  WideString source;
};
TW_AUTOMATION_SHARED_API void SetErrorInfo(const TErrorInfo& info);
TW_AUTOMATION_SHARED_API void ClearErrorInfo();
// Takes the current error information (the slot is empty afterwards); false when there is none.
TW_AUTOMATION_SHARED_API bool GetErrorInfo(TErrorInfo& info);

// The table of class objects (usually class factories) registered at run time, for instance
// by the host for the objects it lets add-ins create. Registering a class id again replaces the
// earlier entry until that one is revoked.
TW_AUTOMATION_SHARED_API HRESULT CoRegisterClassObject(const CLSID& clsid, IUnknown* classObject,
                                                       std::uint32_t* cookie);
TW_AUTOMATION_SHARED_API HRESULT CoRevokeClassObject(std::uint32_t cookie);

// The class object of clsid queried for iid: from the table, else from the library registered
// for the class (loaded once and kept; its DllGetClassObject is asked). REGDB_E_CLASSNOTREG
// when the class is nowhere, CO_E_DLLNOTFOUND / CO_E_ERRORINDLL when its library cannot be
// loaded or lacks the export; the error information then names the class or library.
TW_AUTOMATION_SHARED_API HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** out);
// A new object through the class object's IClassFactory::CreateInstance.
TW_AUTOMATION_SHARED_API HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer,
                                                  const IID& iid, void** out);
// The class of a programmatic identifier (a "{...}" text is taken as the class id itself);
// CO_E_CLASSSTRING when it names nothing.
TW_AUTOMATION_SHARED_API HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);
// Asks every library loaded by CoGetClassObject whether it can go (DllCanUnloadNow) and
// unloads those that answer S_OK.
TW_AUTOMATION_SHARED_API void CoFreeUnusedLibraries();

// Registration of one class of a library, in the layout above.
struct TClassRegistration {
  CLSID classId;
  std::string progId;          // may be empty: no programmatic identifier written
  std::string description;
  std::string threadingModel;  // "" = none written (single-threaded), or "Apartment", ...
  std::string libraryPath;
  GUID typeLibraryId;          // GUID_NULL: no type library written
  std::string typeLibraryName;
};
TW_AUTOMATION_SHARED_API HRESULT RegisterClassEntry(const TClassRegistration& entry);
// Removes the class key, its programmatic identifier and its type library key; S_OK also when
// they were not there.
TW_AUTOMATION_SHARED_API HRESULT UnregisterClassEntry(const TClassRegistration& entry);

// The signatures of a server library's four exports.
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

}  // namespace tw::plat
