/*
 * One counter shared by the process rises per HostObject built and falls per destroyed.
 */
#include "platform/rosehost/HostObject.h"

namespace tw::plat::rosehost {
namespace {
std::size_t liveObjects = 0;
}

HostObject::HostObject() { ++liveObjects; }
HostObject::~HostObject() { --liveObjects; }
std::size_t HostObject::LiveObjects() noexcept { return liveObjects; }

}  // namespace tw::plat::rosehost
