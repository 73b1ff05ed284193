#pragma once
// A checked conversion of a tree node to the class a list promises: none stays none, another class
// is a failed type conversion.

#include <type_traits>
#include <typeinfo>

#include "delphi/SourceItem.h"
#include "platform/sysutils/Exception.h"

namespace tw::delphi {

template <class T>
T* ItemAs(TDelphiSourceItem* item) {
  if (item == nullptr) return nullptr;
  T* result = nullptr;
  // The base classes that answer for themselves, and a node of exactly the class T, need no search
  // of the class hierarchy.
  if constexpr (std::is_same_v<T, TDelphiSourceToken>) {
    result = item->IfSourceToken();
  } else if constexpr (std::is_same_v<T, TDelphiRawToken>) {
    result = item->IfRawToken();
  } else if constexpr (std::is_same_v<T, TDelphiDefinition>) {
    result = item->IfDefinition();
  } else if constexpr (std::is_same_v<T, TDelphiSourceItemCollection>) {
    result = item->IfCollection();
  } else if constexpr (std::is_same_v<T, TDelphiType>) {
    result = item->IfType();
  } else if (typeid(*item) == typeid(T)) {
    result = static_cast<T*>(item);
  } else {
    result = dynamic_cast<T*>(item);
  }
  if (result == nullptr) throw tw::Exception("Invalid class typecast");
  return result;
}

}  // namespace tw::delphi
