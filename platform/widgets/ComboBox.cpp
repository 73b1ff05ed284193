/*
 * Keeps the selected index in step with the text: SetItemIndex copies the item's text, and SetText
 * looks the index up again. Typing goes through SetText and list choices through SetItemIndex, and
 * only these two user paths then raise OnChange.
 */
#include "platform/widgets/ComboBox.h"

#include "platform/text/AsciiText.h"
#include "platform/widgets/Application.h"

namespace tw::plat {

void TComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  if (style_ == TComboBoxStyle::csDropDownList) text_.clear();
}

void TComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= ItemCount()) {
    itemIndex_ = -1;
    if (style_ == TComboBoxStyle::csDropDownList) text_.clear();
    return;
  }
  itemIndex_ = index;
  text_ = items_[static_cast<size_t>(index)];
}

int TComboBox::IndexOf(const std::string& text) const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (AsciiSameText(items_[static_cast<size_t>(i)], text)) return i;
  }
  return -1;
}

void TComboBox::SetText(std::string text) {
  const int index = IndexOf(text);
  if (style_ == TComboBoxStyle::csDropDownList) {
    SetItemIndex(index);
    return;
  }
  itemIndex_ = index;
  text_ = std::move(text);
}

void TComboBox::ChooseItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  // The text is compared too: with item "Red" typed as "red" the index already matches, yet
  // choosing it changes the spelling and raises OnChange.
  const bool changed = index != itemIndex_ || text_ != items_[static_cast<size_t>(index)];
  SetItemIndex(index);
  if (changed) CallEvent(OnChange, this);
}

void TComboBox::DefaultKeyPress(char key) {
  if (style_ == TComboBoxStyle::csDropDownList) return;
  std::string text = text_;
  if (key == '\b') {
    if (text.empty()) return;
    // Remove one whole UTF-8 character.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // For "a" followed by the bytes C3 A9, end steps back from 2 to 1, so both bytes go and "a"
    // stays.
    text.resize(end);
  } else if (static_cast<unsigned char>(key) >= 32 && key != 127) {
    text += key;
  } else {
    return;
  }
  SetText(std::move(text));
  CallEvent(OnChange, this);
}

}  // namespace tw::plat
