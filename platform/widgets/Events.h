#pragma once
// The vocabulary of input events: mouse buttons, shift states, key codes and drag states.

#include <cstdint>
#include <initializer_list>

namespace tw::plat {

class TObject;

enum class TShift : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

// A set of TShift values.
class TShiftState {
 public:
  TShiftState() = default;
  TShiftState(std::initializer_list<TShift> shifts) {
    for (TShift shift : shifts) bits_ |= static_cast<uint8_t>(shift);
  }
  bool Contains(TShift shift) const { return (bits_ & static_cast<uint8_t>(shift)) != 0; }
  bool Empty() const { return bits_ == 0; }
  // Only the keyboard modifiers (Shift, Alt, Ctrl), without the mouse buttons.
  TShiftState Keys() const {
    TShiftState keys;
    keys.bits_ = bits_ & 7;
    return keys;
  }
  friend bool operator==(TShiftState a, TShiftState b) { return a.bits_ == b.bits_; }

 private:
  uint8_t bits_ = 0;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TDragMode { dmManual, dmAutomatic };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Virtual key codes as the platform numbers them (letters and digits are their upper-case ASCII codes).
constexpr uint16_t VK_BACK = 8;
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_SPACE = 32;
constexpr uint16_t VK_F1 = 112;
constexpr uint16_t VK_F2 = 113;

}  // namespace tw::plat
