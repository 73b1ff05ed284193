/*
 * Holds the one shared screen and records its cursor changes; a TCursorScope adds two entries to
 * the history, its own cursor and then the restored one.
 */
#include "platform/widgets/Screen.h"

#include "platform/widgets/Form.h"

namespace tw::plat {

const char* CursorName(TCursor cursor) noexcept {
  switch (cursor) {
    case TCursor::crDefault: return "crDefault";
    case TCursor::crArrow: return "crArrow";
    case TCursor::crHourGlass: return "crHourGlass";
    case TCursor::crHandPoint: return "crHandPoint";
  }
  return "";
}

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  history_.push_back(cursor);
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

// The old cursor is saved before the new one is set, so nested scopes unwind in reverse order.
TCursorScope::TCursorScope(TCursor cursor) : previous_(Screen().Cursor()) { Screen().SetCursor(cursor); }

TCursorScope::~TCursorScope() { Screen().SetCursor(previous_); }

}  // namespace tw::plat
