#pragma once
// Push buttons and bitmap buttons: a left click (press and release) raises OnClick. A cancel
// button is also pressed by Escape anywhere on its form.

#include "platform/widgets/Control.h"

namespace tw::plat {

class TButton : public TWinControl {
 public:
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 private:
  bool cancel_ = false;
};

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A button that shows a picture beside (or instead of) its caption.
class TBitBtn : public TButton {
 public:
  TBitmap& Glyph() { return glyph_; }
  const TBitmap& Glyph() const { return glyph_; }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout) { layout_ = layout; }

 private:
  TBitmap glyph_;
  TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
};

}  // namespace tw::plat
