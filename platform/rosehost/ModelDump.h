#pragma once
// The model as an indented text tree: every element with its kind, name, stereotype, overrides and
// types, relations with their suppliers, modules with their files and assigned classes, diagrams
// with their views. Ids are left out, so two models built alike dump alike.

#include <string>

#include "platform/rosehost/HostModel.h"

namespace tw::plat::rosehost {

std::string Dump(const HostModel& model);

}  // namespace tw::plat::rosehost
