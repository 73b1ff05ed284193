#pragma once
// Acts on the widgets as a user would, for tests: the user actions of the widget layer
// (UserActions.h), with their refusals of what a user could not do.

#include <string>

#include "platform/widgets/UserActions.h"

namespace tw::plat {

class TTestDriver : public TUserActions {};

}  // namespace tw::plat
