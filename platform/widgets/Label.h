#pragma once
// Labels: a caption on the form, nothing to operate.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TLabel : public TGraphicControl {};

}  // namespace tw::plat
