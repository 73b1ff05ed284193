#pragma once
// The kinds of Delphi type a model class can stand for, and the stereotype that marks each kind on
// the class. The model utilities read a class's kind through these; the type symbols answer their
// kind questions through the same table.

#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "rose/RoseItems.h"

namespace tw::rose {

enum class TTypeSymbolKind {
  UnknownType,
  Class,
  ClassRef,
  Record,
  Enum,
  Range,
  Array,
  TypeId,
  NewTypeId,
  Set,
  File,
  Pointer,
  ProcType
};

inline constexpr int kTypeSymbolKindCount = 13;

// The stereotypes in kind order; a plain class has the empty stereotype.
core::TWordTable TypeKindNames();

// The kind a stereotype marks, compared without regard to case; a text that names no kind (the
// empty one included) is a plain class.
TTypeSymbolKind TypeKindFromStereotype(std::string_view stereotype);
// The kind of a model class, from its stereotype.
TTypeSymbolKind TypeKindOfRoseClass(const Class& roseClass);
// The stereotype that marks the kind ("" for a plain class).
std::string TypeKindStereotype(TTypeSymbolKind kind);
// The kind's name in messages: "Class" for a plain class, else its stereotype.
std::string TypeKindName(TTypeSymbolKind kind);

}  // namespace tw::rose
