// A unit's new classes.
#include "delphi/ClassDecl.h"
#include "delphi/ClassType.h"
#include "delphi/Unit.h"

namespace tw::delphi {

// The raw pointer is taken before the move because AddTypeDecl takes ownership; afterwards the new
// type section owns the returned declaration.
TDelphiClassDecl* TDelphiUnit::AddClass(std::string_view name, core::TDelphiVisibility visibility) {
  std::unique_ptr<TDelphiClassDecl> decl = TDelphiClassDecl::Create(name, TDelphiClassType::Create());
  TDelphiClassDecl* added = decl.get();
  AddTypeDecl(std::move(decl), visibility);
  return added;
}

}  // namespace tw::delphi
