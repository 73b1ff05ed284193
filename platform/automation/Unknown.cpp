#include "platform/automation/Unknown.h"

#include "platform/automation/ComPtr.h"

namespace tw::plat {

bool SameObject(IUnknown* a, IUnknown* b) {
  if (a == nullptr || b == nullptr) return a == b;
  // The IUnknown of an object is its identity.
  const ComPtr<IUnknown> ua = ComPtr<IUnknown>(a).As<IUnknown>();
  const ComPtr<IUnknown> ub = ComPtr<IUnknown>(b).As<IUnknown>();
  return ua == ub;
}

}  // namespace tw::plat
