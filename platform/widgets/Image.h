#pragma once
// Pictures on a form: a control that shows a bitmap, nothing to operate.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TImage : public TGraphicControl {
 public:
  TBitmap& Picture() { return picture_; }
  const TBitmap& Picture() const { return picture_; }

 private:
  TBitmap picture_;
};

}  // namespace tw::plat
