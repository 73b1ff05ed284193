#pragma once
// The classes the host lets its clients create by class id (a scratch model, empty class, module
// and inherit-relation collections), registered in the process's class-object table for the
// lifetime of this object.

#include <cstdint>
#include <vector>

namespace tw::plat::rosehost {

class HostClassObjects {
 public:
  HostClassObjects();
  ~HostClassObjects();
  HostClassObjects(const HostClassObjects&) = delete;
  HostClassObjects& operator=(const HostClassObjects&) = delete;

 private:
  std::vector<std::uint32_t> cookies_;
};

}  // namespace tw::plat::rosehost
