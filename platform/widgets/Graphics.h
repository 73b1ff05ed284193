#pragma once
// Colours, fonts, brushes, canvases and bitmaps. Nothing is drawn: a canvas only carries the colours
// a drawing handler chose, so that tests can read what a user would see.

#include <cstdint>
#include <string>

namespace tw::plat {

// A colour as the component library numbers it: $00BBGGRR, or a system colour (high byte $FF).
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;

struct TPoint {
  int X = 0;
  int Y = 0;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TPoint Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
};

// "clWindow" for a named colour, else "$BBGGRR" in hexadecimal.
std::string ColorToString(TColor color);

enum class TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
  uint8_t Style = 0;  // TFontStyle bits

  bool HasStyle(TFontStyle style) const { return (Style & static_cast<uint8_t>(style)) != 0; }
  void AddStyle(TFontStyle style) { Style |= static_cast<uint8_t>(style); }
};

class TBrush {
 public:
  TColor Color = clWindow;
};

class TCanvas {
 public:
  TBrush Brush;
  TFont Font;
};

// A picture known by a description (e.g. "arrow right"), since there is nothing to show it on.
class TBitmap {
 public:
  std::string Description;
  int Width = 0;
  int Height = 0;
  bool Empty() const { return Description.empty(); }
};

}  // namespace tw::plat
