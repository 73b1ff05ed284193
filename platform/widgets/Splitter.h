#pragma once
// Splitters: a thin bar between two controls that a user drags to share the space between them.
// There is no dragging here: the program places the controls itself.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TSplitter : public TGraphicControl {};

}  // namespace tw::plat
