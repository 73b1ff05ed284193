#pragma once
// The root interface of every automation object: reference counting and the cast on an
// interface id, which fails (E_NOINTERFACE, null out) when the object lacks the interface.
//
// A C++ interface type that objects implement by inheritance names its id as `static constexpr
// IID kIid`. The host's typed dispatch interfaces add no members of their own: they are ids that
// an IDispatch object answers to, queried with ComPtr<...>::Query(iid).

#include <cstdint>

#include "platform/automation/Guid.h"
#include "platform/automation/HResult.h"

namespace tw::plat {

class IUnknown {
 public:
  static constexpr IID kIid = MakeGuid("{00000000-0000-0000-C000-000000000046}");

  // On success *out holds the interface with one reference added; on failure null.
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  // Frees the object when the last reference goes; answers the references left.
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Identity of the objects behind two interface pointers (both null counts as the same).
bool SameObject(IUnknown* a, IUnknown* b);

}  // namespace tw::plat
