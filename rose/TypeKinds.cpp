/*
 * Turns a class's stereotype into a type kind and back through one table indexed by the enum
 * value, so its entries must stay in enum order. A lookup that misses gives Class, whose own entry
 * is empty; TypeKindName puts a readable word in its place.
 */
#include "rose/TypeKinds.h"

namespace tw::rose {
namespace {

constexpr std::string_view kTypeKindNames[kTypeSymbolKindCount] = {
    "UnknownType", "", "ClassRef", "Record", "Enum", "Range", "Array",
    "TypeId", "NewTypeId", "Set", "File", "Pointer", "ProcType"};

}  // namespace

core::TWordTable TypeKindNames() { return kTypeKindNames; }

TTypeSymbolKind TypeKindFromStereotype(std::string_view stereotype) {
  const int index = core::theDelphiUtilities->IndexInTable(stereotype, kTypeKindNames);
  return index < 0 ? TTypeSymbolKind::Class : static_cast<TTypeSymbolKind>(index);
}

TTypeSymbolKind TypeKindOfRoseClass(const Class& roseClass) { return TypeKindFromStereotype(roseClass.Stereotype()); }

std::string TypeKindStereotype(TTypeSymbolKind kind) {
  return std::string(kTypeKindNames[static_cast<std::size_t>(kind)]);
}

std::string TypeKindName(TTypeSymbolKind kind) {
  return kind == TTypeSymbolKind::Class ? std::string("Class") : TypeKindStereotype(kind);
}

}  // namespace tw::rose
