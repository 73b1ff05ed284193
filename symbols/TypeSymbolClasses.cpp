/*
 * Translates between type kinds and the classes that stand for them, in both directions. The
 * constructor fills the table of type expression classes, while symbol class rows stay null until
 * SetSymbolClass is called. The two reverse lookups scan a table and turn the index of the match
 * back into the kind, so an entry's position carries its meaning.
 */
#include "symbols/TypeSymbolClasses.h"

#include "delphi/ClassType.h"
#include "delphi/CompoundTypes.h"
#include "delphi/EnumType.h"
#include "delphi/ProcedureType.h"
#include "delphi/RecordType.h"
#include "delphi/TypeExpressions.h"

namespace tw::symbols {

TTypeSymbolClasses* theTypeSymbolClasses = nullptr;

TTypeSymbolClasses::TTypeSymbolClasses() {
  delphiTypeClasses_[Index(TTypeSymbolKind::Class)] = &typeid(delphi::TDelphiClassType);
  delphiTypeClasses_[Index(TTypeSymbolKind::ClassRef)] = &typeid(delphi::TDelphiClassRefType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Record)] = &typeid(delphi::TDelphiRecType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Enum)] = &typeid(delphi::TDelphiEnumType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Range)] = &typeid(delphi::TDelphiSubrangeType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Array)] = &typeid(delphi::TDelphiArrayType);
  delphiTypeClasses_[Index(TTypeSymbolKind::TypeId)] = &typeid(delphi::TDelphiTypeId);
  delphiTypeClasses_[Index(TTypeSymbolKind::NewTypeId)] = &typeid(delphi::TDelphiDistinctType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Set)] = &typeid(delphi::TDelphiSetType);
  delphiTypeClasses_[Index(TTypeSymbolKind::File)] = &typeid(delphi::TDelphiFileType);
  delphiTypeClasses_[Index(TTypeSymbolKind::Pointer)] = &typeid(delphi::TDelphiPointerType);
  delphiTypeClasses_[Index(TTypeSymbolKind::ProcType)] = &typeid(delphi::TDelphiProcedureType);
}

TTypeSymbolKind TTypeSymbolClasses::KindOfSymbolClass(const TSymbolClass& symbolClass) const {
  for (std::size_t index = 0; index < symbolClasses_.size(); ++index)
    if (symbolClasses_[index] == &symbolClass) return static_cast<TTypeSymbolKind>(index);
  return TTypeSymbolKind::Class;
}

TTypeSymbolKind TTypeSymbolClasses::KindOfDelphiType(const delphi::TDelphiType* typeDef) const {
  if (typeDef == nullptr) return TTypeSymbolKind::UnknownType;
  // Dereferencing gives the run-time class of the expression. Null has to be turned away before
  // this, as typeid throws std::bad_typeid for it.
  const std::type_info& actual = typeid(*typeDef);
  // Kinds without an expression class have null entries, so the null test must precede the
  // comparison. The type_info objects are compared by value because their addresses need not be
  // unique for a class.
  for (std::size_t index = 0; index < delphiTypeClasses_.size(); ++index)
    if (delphiTypeClasses_[index] != nullptr && *delphiTypeClasses_[index] == actual)
      return static_cast<TTypeSymbolKind>(index);
  return TTypeSymbolKind::UnknownType;
}

}  // namespace tw::symbols
