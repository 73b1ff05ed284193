#pragma once
// The library's one automation object, Quor (interface IQuor): Start opens a converter window over
// the host application it is given. Failures come back as failed results with error information.

#include "platform/automation/AutoObject.h"
#include "platform/automation/Guid.h"

namespace tw::pellmark {

// The identifiers of the type library "Pellmark Type Library".
inline constexpr plat::GUID LIBID_Pellmark = plat::MakeGuid("{17DAAA6F-736A-460A-A8D0-06C4026C5AE4}");
inline constexpr plat::IID IID_IQuor = plat::MakeGuid("{C9832C60-613A-4E61-AF8A-131EE273B554}");
inline constexpr plat::CLSID CLSID_Quor = plat::MakeGuid("{92187E6E-6F94-4308-B11F-6BC186F5E6D0}");
inline constexpr plat::DISPID DISPID_Start = 201;

class TQuor : public plat::TAutoObject {
 public:
  // Opens a new converter window over the host application and shows it.
  void Start(const plat::Variant& roseInstant);

  const plat::DispatchTable& GetDispatchTable() const override;
};

}  // namespace tw::pellmark
