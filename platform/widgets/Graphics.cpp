/*
 * Gives a colour as text, by its name when the table has exactly that value and otherwise as
 * hexadecimal digits.
 */
#include "platform/widgets/Graphics.h"

#include <cstdio>

namespace tw::plat {

std::string ColorToString(TColor color) {
  struct TNamed {
    TColor color;
    const char* name;
  };
  static constexpr TNamed kNames[] = {
      {clBlack, "clBlack"},         {clWhite, "clWhite"},         {clRed, "clRed"},
      {clLime, "clLime"},           {clBlue, "clBlue"},           {clWindow, "clWindow"},
      {clWindowText, "clWindowText"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
      {clBtnFace, "clBtnFace"}};
  for (const TNamed& named : kNames) {
    if (named.color == color) return named.name;
  }
  char text[16];
  // The mask drops the high byte and keeps six digits: 0x00123456 gives "$123456", and an unnamed
  // system colour 0xFF000001 gives "$000001".
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
  return text;
}

}  // namespace tw::plat
