#pragma once
// A checked conversion of a tree node to the class a list promises: none stays none, another class
// is a failed type conversion.

#include "delphi/SourceItem.h"
#include "platform/sysutils/Exception.h"

namespace tw::delphi {

template <class T>
T* ItemAs(TDelphiSourceItem* item) {
  if (item == nullptr) return nullptr;
  T* result = dynamic_cast<T*>(item);
  if (result == nullptr) throw tw::Exception("Invalid class typecast");
  return result;
}

}  // namespace tw::delphi
