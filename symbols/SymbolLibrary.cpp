/*
 * Ties the type-kind tables to the lifetime of the library object. The constructor hands
 * TRoseLibrary a factory; the holder it makes publishes its own table member through
 * theTypeSymbolClasses and withdraws it when destroyed. Lookups by kind, such as those in
 * TTypeSymbol, therefore work only while a holder exists, and the global pointer allows one holder
 * at a time.
 */
#include "symbols/SymbolLibrary.h"

#include "core/EventLogger.h"
#include "symbols/ClassSymbol.h"
#include "symbols/DependentTypeKinds.h"
#include "symbols/EnumSymbol.h"
#include "symbols/ProcedureTypeSymbol.h"
#include "symbols/RangeSymbol.h"
#include "symbols/RecordSymbol.h"
#include "symbols/TypeSymbolClasses.h"

namespace tw::symbols {

namespace {

// The class tables of the type kinds as the process-wide instance. The Delphi type classes are
// filled by the tables themselves; each kind's symbol class fills its row here once it exists.
class TTypeSymbolClassesHolder {
 public:
  TTypeSymbolClassesHolder() {
    core::InternalCheck(theTypeSymbolClasses == nullptr, "type symbol classes loaded twice");
    theTypeSymbolClasses = &tables_;
    // A kind whose symbol class is null in the tables falls back to TUnknownTypeSymbol in
    // TTypeSymbol::SymbolClassForKind, so a new kind needs its row here to get symbols of its own
    // class.
    tables_.SetSymbolClass(TTypeSymbolKind::Class, &TClassSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Enum, &TEnumSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Record, &TRecordSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Range, &TRangeSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::ClassRef, &TClassRefSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Set, &TSetTypeSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Array, &TArraySymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::File, &TFileTypeSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::Pointer, &TPointerSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::TypeId, &TTypeIdSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::NewTypeId, &TNewTypeIdSymbol::Class());
    tables_.SetSymbolClass(TTypeSymbolKind::ProcType, &TProcedureTypeSymbol::Class());
  }
  ~TTypeSymbolClassesHolder() { theTypeSymbolClasses = nullptr; }
  TTypeSymbolClassesHolder(const TTypeSymbolClassesHolder&) = delete;
  TTypeSymbolClassesHolder& operator=(const TTypeSymbolClassesHolder&) = delete;

 private:
  TTypeSymbolClasses tables_;
};

// A shared_ptr<void> made this way still runs the holder's destructor, so the global pointer is
// cleared when the last owner lets go.
std::shared_ptr<void> MakeTypeSymbolClasses() { return std::make_shared<TTypeSymbolClassesHolder>(); }

}  // namespace

TSymbolLibrary::TSymbolLibrary() : TRoseLibrary(MakeTypeSymbolClasses) {}

TSymbolLibrary::~TSymbolLibrary() = default;

}  // namespace tw::symbols
