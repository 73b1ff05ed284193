/*
 * Builds one class factory for each of four host classes and enters it in the class-object table.
 * The constructor pairs a class id with a maker function from HostApplication, registers the
 * factory and keeps the cookie it gets back. The destructor hands the same cookies back, so the
 * registrations last as long as this object.
 */
#include "platform/rosehost/HostClassObjects.h"

#include "platform/automation/AutomationShared.h"
#include "platform/automation/ClassFactory.h"
#include "platform/rosehost/HostApplication.h"
#include "platform/rosehost/RoseInterfaceIds.h"

namespace tw::plat::rosehost {
namespace {

template <class Make>
ComPtr<TComObjectFactory> Factory(const CLSID& clsid, const char* progId, Make make) {
  // The maker is captured by value, because the factory uses it after this call has returned.
  return ComPtr<TComObjectFactory>(new TComObjectFactory(clsid, progId, progId, "", [make]() -> ComPtr<IUnknown> {
    ComPtr<HostObject> object = make();
    return ComPtr<IUnknown>(object->AsUnknown());
  }));
}

}  // namespace

HostClassObjects::HostClassObjects() {
  using namespace rose_ids;
  const ComPtr<TComObjectFactory> factories[] = {
      Factory(CLSID_CoRoseModel, "Rose.Model", [] { return ComPtr<HostObject>(HostApplication::NewModel().Get()); }),
      Factory(CLSID_CoRoseClassCollection, "Rose.ClassCollection",
              [] { return ComPtr<HostObject>(HostApplication::NewClassCollection().Get()); }),
      Factory(CLSID_CoRoseModuleCollection, "Rose.ModuleCollection",
              [] { return ComPtr<HostObject>(HostApplication::NewModuleCollection().Get()); }),
      Factory(CLSID_CoRoseInheritRelationCollection, "Rose.InheritRelationCollection",
              [] { return ComPtr<HostObject>(HostApplication::NewInheritRelationCollection().Get()); }),
  };
  for (const auto& f : factories) {
    std::uint32_t cookie = 0;
    // A class that fails to register leaves no cookie, so the destructor revokes nothing that was
    // not registered. The local array drops its references when the constructor ends.
    if (Succeeded(CoRegisterClassObject(f->ClassId(), static_cast<IClassFactory*>(f.Get()), &cookie)))
      cookies_.push_back(cookie);
  }
}

HostClassObjects::~HostClassObjects() {
  for (std::uint32_t c : cookies_) CoRevokeClassObject(c);
}

}  // namespace tw::plat::rosehost
