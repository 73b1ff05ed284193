/*
 * Creates the objects of one class on request. CreateInstance has the stored creator make an
 * object and then queries it for the interface asked for, so the caller's reference comes from
 * that query; failures of the creator become result codes with the programmatic identifier as
 * source. Server locks are passed on to the module and not kept in the factory.
 */
#include "platform/automation/ClassFactory.h"

#include "platform/automation/ComServer.h"
#include "platform/automation/OleError.h"

namespace tw::plat {

TComObjectFactory::TComObjectFactory(const CLSID& classId, std::string progId,
                                     std::string description, std::string threadingModel,
                                     Creator creator)
    : classId_(classId),
      progId_(std::move(progId)),
      description_(std::move(description)),
      threadingModel_(std::move(threadingModel)),
      creator_(std::move(creator)) {}

HRESULT TComObjectFactory::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IUnknown::kIid || iid == IClassFactory::kIid) {
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t TComObjectFactory::AddRef() { return ++refCount_; }

std::uint32_t TComObjectFactory::Release() {
  const std::uint32_t left = --refCount_;
  if (left == 0) delete this;
  return left;
}

HRESULT TComObjectFactory::CreateInstance(IUnknown* outer, const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  try {
    const ComPtr<IUnknown> object = creator_();
    if (object == nullptr) return ReportFailure(E_UNEXPECTED, HResultMessage(E_UNEXPECTED), progId_);
    // The creator's own reference goes when object leaves scope: after a successful query the
    // caller's reference remains, after a failed one nothing here holds the new object.
    return object->QueryInterface(iid, out);
  } catch (...) {
    return HandleException(progId_);
  }
}

HRESULT TComObjectFactory::LockServer(bool lock) {
  if (lock) {
    ModuleLock();
  } else {
    ModuleUnlock();
  }
  return S_OK;
}

}  // namespace tw::plat
