#pragma once
// The screen all windows of the process share: its size (for centring windows), the mouse cursor
// the program sets, with every change recorded so tests can check what a user saw, and the window
// most recently brought in front of the others.

#include <string>
#include <vector>

#include "platform/widgets/Object.h"

namespace tw::plat {

class TCustomForm;

enum class TCursor { crDefault, crArrow, crHourGlass, crHandPoint };

const char* CursorName(TCursor cursor) noexcept;

class TScreen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // Every cursor set, in order (also when it was the one shown already).
  const std::vector<TCursor>& CursorHistory() const { return history_; }
  void ClearCursorHistory() { history_.clear(); }

  // The form most recently brought to the front, or nullptr (also once it is freed).
  TCustomForm* FrontForm() const { return front_.Get(); }
  void SetFrontForm(TCustomForm* form) { front_ = form; }

 private:
  int width_ = 1280;
  int height_ = 1024;
  TCursor cursor_ = TCursor::crDefault;
  std::vector<TCursor> history_;
  TWeakRef<TCustomForm> front_;
};

// The process's screen.
TScreen& Screen();

// Sets a cursor for its lifetime and restores the one shown before, also when an exception leaves
// the scope.
class TCursorScope {
 public:
  explicit TCursorScope(TCursor cursor);
  ~TCursorScope();
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;

 private:
  TCursor previous_;
};

}  // namespace tw::plat
