#pragma once
// Panels: a container that shows its caption in its middle, under the controls it holds.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TPanel : public TWinControl {};

}  // namespace tw::plat
