#pragma once
// Radio buttons, group boxes and radio groups.
//
// A radio button is exclusive among the radio buttons of its parent: checking one unchecks its
// siblings. Becoming checked raises its OnClick, whether a user clicked it or the program checked
// it; a click on a checked button changes nothing. A radio group shows one button per item in
// columns and raises its OnClick once for every change of its index, by the user or the program.

#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tw::plat {

class TRadioButton : public TWinControl {
 public:
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

 protected:
  void DefaultMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DefaultKeyPress(char key) override;

 private:
  bool checked_ = false;
};

// A frame with a caption around other controls.
class TGroupBox : public TWinControl {};

class TRadioGroup : public TWinControl {
 public:
  const std::vector<std::string>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  void AddItem(std::string item) { items_.push_back(std::move(item)); }
  // Empties the list; the index becomes -1 (without a click).
  void ClearItems();

  int Columns() const { return columns_; }
  void SetColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }

  // The 0-based index of the checked item, -1 when none.
  int ItemIndex() const { return itemIndex_; }
  // Checks the item (-1 or an index outside the list: none); a change raises OnClick.
  void SetItemIndex(int index);

 private:
  std::vector<std::string> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
};

}  // namespace tw::plat
