/*
 * Gives a type that cannot be edited the full type-symbol interface. Kind and preview text are
 * taken from the declaration first, and the model class counts only when there is none. Model
 * updates go through to the class header, while creating or updating the declaration ends in a
 * logged warning. Member access and NewTypeDef are caller errors, reported through SymbolCheck.
 */
#include "symbols/UnknownTypeSymbol.h"

#include "core/EventLogger.h"

namespace tw::symbols {

const TSymbolClass& TUnknownTypeSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TUnknownTypeSymbol>("TUnknownTypeSymbol", &TTypeSymbol::Class());
  return cls;
}

TTypeSymbolKind TUnknownTypeSymbol::TypeKind() const {
  if (const delphi::TDelphiTypeDecl* decl = GetTypeDecl()) return KindFromDelphiType(decl);
  // GetRoseClass is asked only once PeekRoseItem has shown that a model item is bound.
  if (PeekRoseItem()) return KindFromRoseClass(GetRoseClass());
  return TTypeSymbolKind::UnknownType;
}

std::string TUnknownTypeSymbol::PreviewText() {
  if (GetTypeDecl() != nullptr) return SourceText();
  return "type " + Name() + " = <Unknown " + KindName(TypeKind()) + " Type>";
}

// Qualified to go past TTypeSymbol, whose comparison would bring in the kinds.
void TUnknownTypeSymbol::UpdateDiffers() { TNamespaceSymbol::UpdateDiffers(); }

void TUnknownTypeSymbol::UpdateRoseItem() { UpdateRoseClassHeader(); }

void TUnknownTypeSymbol::CreateDelphiItem() { ReportNotImplemented(); }

void TUnknownTypeSymbol::UpdateDelphiItem() { ReportNotImplemented(); }

std::unique_ptr<delphi::TDelphiType> TUnknownTypeSymbol::NewTypeDef() {
  SymbolCheck(this, false, "NewTypeDef should not be called");
  return nullptr;
}

// Only warns, so the caller carries on as after a normal update.
void TUnknownTypeSymbol::ReportNotImplemented() {
  core::theEventLog->Warning(Description() + ": " + KindName(TypeKind()) + " type updates not implemented");
}

// Must not return: the value-returning overrides below have no return statement and rely on the
// raise.
void TUnknownTypeSymbol::NoMembers(const char* operation) const {
  SymbolCheck(this, false, std::string(operation) + ": a type of unknown kind has no members");
  core::RaiseInternalError(operation);
}

rose::Class TUnknownTypeSymbol::GetRoseMemberClass() { NoMembers("GetRoseMemberClass"); }
rose::Module TUnknownTypeSymbol::GetRoseModule() { NoMembers("GetRoseModule"); }
delphi::TDelphiValueName* TUnknownTypeSymbol::AddField(const std::string&, const std::string&, core::TDelphiVisibility) {
  NoMembers("AddField");
}
core::TDelphiVisibility TUnknownTypeSymbol::GetMemberVisibility(delphi::TDelphiDefinition*) {
  NoMembers("GetMemberVisibility");
}
void TUnknownTypeSymbol::SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) {
  NoMembers("SetMemberVisibility");
}

}  // namespace tw::symbols
