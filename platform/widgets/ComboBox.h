#pragma once
// Combo boxes: a list of items with an edit (free text) or without one (a drop-down list, whose
// text is always one of its items or empty). The program sets the items, the index and the text
// without raising anything; OnChange tells of the user's changes only: a character typed, a
// Backspace, an item chosen from the list.

#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tw::plat {

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
 public:
  TComboBox() { SetColor(clWindow); }

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style) { style_ = style; }

  const std::vector<std::string>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  void AddItem(std::string item) { items_.push_back(std::move(item)); }
  // Empties the list; the index becomes -1 (a drop-down list's text becomes empty too).
  void ClearItems();

  // The 0-based index of the selected item, -1 when none.
  int ItemIndex() const { return itemIndex_; }
  // Selects the item (its text becomes the combo's text); -1 selects none (a drop-down list then
  // shows no text; a free-text combo keeps its text).
  void SetItemIndex(int index);

  const std::string& Text() const { return text_; }
  // Free text: the text as given, the first item equal to it without regard to ASCII case selected
  // (none: -1). Drop-down list: that item selected and shown with its own spelling, or nothing.
  void SetText(std::string text);

  // The first item equal to the text without regard to ASCII case, -1 when none.
  int IndexOf(const std::string& text) const;

  // What a user's choice from the list does: selects the item and raises OnChange when it differs.
  void ChooseItem(int index);

  TNotifyEvent OnChange;

 protected:
  void DefaultKeyPress(char key) override;

 private:
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::string text_;
};

}  // namespace tw::plat
