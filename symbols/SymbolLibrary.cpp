#include "symbols/SymbolLibrary.h"

#include "core/EventLogger.h"
#include "symbols/ClassSymbol.h"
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
    tables_.SetSymbolClass(TTypeSymbolKind::Class, &TClassSymbol::Class());
  }
  ~TTypeSymbolClassesHolder() { theTypeSymbolClasses = nullptr; }
  TTypeSymbolClassesHolder(const TTypeSymbolClassesHolder&) = delete;
  TTypeSymbolClassesHolder& operator=(const TTypeSymbolClassesHolder&) = delete;

 private:
  TTypeSymbolClasses tables_;
};

std::shared_ptr<void> MakeTypeSymbolClasses() { return std::make_shared<TTypeSymbolClassesHolder>(); }

}  // namespace

TSymbolLibrary::TSymbolLibrary() : TRoseLibrary(MakeTypeSymbolClasses) {}

TSymbolLibrary::~TSymbolLibrary() = default;

}  // namespace tw::symbols
