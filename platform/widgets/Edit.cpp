/*
 * Keeps an edit's text and turns typed keys into changes of it, all of which pass through SetText
 * so that OnChange is raised after the new text is stored.
 */
#include "platform/widgets/Edit.h"

#include "platform/widgets/Application.h"

namespace tw::plat {

void TEdit::SetText(std::string text) {
  // Setting the same text raises nothing, so a handler that sets it again does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  CallEvent(OnChange, this);
}

void TEdit::DefaultKeyPress(char key) {
  // Blocks typing only; SetText still changes a read-only edit.
  if (readOnly_) return;
  if (key == '\b') {
    if (text_.empty()) return;
    // Remove one whole UTF-8 character.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // For "aé", bytes 61 C3 A9, end steps back from 2 to 1 and "a" remains.
    SetText(text_.substr(0, end));
  } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
    SetText(text_ + key);
  }
}

}  // namespace tw::plat
