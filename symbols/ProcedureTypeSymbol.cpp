/*
 * Keeps a Delphi procedural type and a model class in step, with the first operation of the class
 * standing for the signature. Signature is the shared state: attaching or creating the class picks
 * it, UpdateRoseItem fills it or adds it, and UpdateDelphiItem and UpdateDiffers read it. Both
 * updates let the base class work first and go on only in the normal state. Parameters have no
 * symbols here and go through the rewriting routines of TParameterSymbol, while the member
 * operations inherited from namespaces are refused.
 */
#include "symbols/ProcedureTypeSymbol.h"

#include "core/EventLogger.h"
#include "delphi/ProcedureType.h"
#include "delphi/RoutineHeading.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ParameterSymbol.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

namespace props = rose::DelphiModelProperties;

// Used only when an operation has to be added. An existing one is recognised by being first, so it
// may have any name and keeps it.
constexpr char kSignatureName[] = "signature";

// A procedural type is a procedure or a function: the kinds of methods that the model may name
// (constructor, destructor, class methods) would make a declaration that does not compile.
core::TDelphiRoutineKind ProcedureKind(core::TDelphiRoutineKind kind) {
  // A class function keeps its result and becomes a plain function; a constructor, like every kind
  // not listed, becomes a procedure.
  switch (kind) {
    case core::TDelphiRoutineKind::Function:
    case core::TDelphiRoutineKind::ClassFunction:
      return core::TDelphiRoutineKind::Function;
    default:
      return core::TDelphiRoutineKind::Procedure;
  }
}

// The model side of a signature as a nameless heading reads it: empty without parameters, else
// " (" + the parameter types joined by "; " + ")", each type with the characters Delphi does not
// allow replaced.
std::string ModelSignatureText(const rose::Operation& operation) {
  // Parameters of the types Integer and string give " (Integer; string)", leading blank included.
  // Names, modes and default values leave no trace in this text.
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  if (parameters.Count() == 0) return "";
  std::string text = " (";
  for (int index = 1; index <= parameters.Count(); ++index) {
    if (index > 1) text += "; ";
    text += core::theDelphiUtilities->ReplaceInvalidChars(parameters.GetAt(index).Type());
  }
  return text + ")";
}

}  // namespace

const TSymbolClass& TProcedureTypeSymbol::Class() {
  static const TSymbolClass cls =
      TSymbolClass::Of<TProcedureTypeSymbol>("TProcedureTypeSymbol", &TTypeSymbol::Class());
  return cls;
}

void TProcedureTypeSymbol::TakeFirstOperation() {
  const rose::Collection<rose::Operation> operations = GetRoseClass().Operations();
  // A class without operations resets Signature to an empty one, so that it does not go on
  // pointing at an operation of an earlier class.
  Signature = operations.Count() > 0 ? operations.GetAt(1) : rose::Operation();
}

void TProcedureTypeSymbol::AttachRoseItem(const rose::Item& item) {
  TTypeSymbol::AttachRoseItem(item);
  // The operation is taken only when the base class really made this item the symbol's own;
  // otherwise Signature would come from a class that was not the one passed in.
  if (PeekRoseItem() && PeekRoseItem().Is(item)) TakeFirstOperation();
}

// ---- declarations

std::unique_ptr<delphi::TDelphiTypeDecl> TProcedureTypeSymbol::NewTypeDecl() {
  return delphi::TDelphiTypeDecl::Create(ToDelphiText(Name()), NewTypeDef());
}

std::unique_ptr<delphi::TDelphiType> TProcedureTypeSymbol::NewTypeDef() { return delphi::TDelphiProcedureType::Create(); }

delphi::TDelphiProcedureType* TProcedureTypeSymbol::GetProcedureType() const {
  delphi::TDelphiTypeDecl* decl = GetTypeDecl();
  // Gives null both without a declaration and when the declaration defines some other kind of
  // type, so callers have to test the result.
  return decl != nullptr ? dynamic_cast<delphi::TDelphiProcedureType*>(decl->GetTypeDef()) : nullptr;
}

delphi::TDelphiRoutineHeading* TProcedureTypeSymbol::GetHeading() const {
  delphi::TDelphiProcedureType* type = GetProcedureType();
  return type != nullptr ? type->GetHeading() : nullptr;
}

// ---- the namespace operations

rose::Module TProcedureTypeSymbol::GetRoseModule() { return GetUnitSymbol()->GetModule(); }

// Must not return: AddField and GetMemberVisibility call it in place of a return value. The check
// names the symbol first, and the raise after it ends the call in any case.
void TProcedureTypeSymbol::NoMembers(const char* operation) const {
  SymbolCheck(this, false, std::string(operation) + ": a procedural type has no members");
  core::RaiseInternalError(operation);
}

delphi::TDelphiValueName* TProcedureTypeSymbol::AddField(const std::string&, const std::string&,
                                                         core::TDelphiVisibility) {
  NoMembers("AddField");
}

core::TDelphiVisibility TProcedureTypeSymbol::GetMemberVisibility(delphi::TDelphiDefinition*) {
  NoMembers("GetMemberVisibility");
}

void TProcedureTypeSymbol::SetMemberVisibility(TSourceSymbol&, core::TDelphiVisibility) {
  NoMembers("SetMemberVisibility");
}

// ---- code to model

void TProcedureTypeSymbol::CreateRoseItem() {
  TTypeSymbol::CreateRoseItem();
  // The class may have been found rather than made: its operation is the signature then, so that
  // the update does not add a second one.
  if (!Signature) TakeFirstOperation();
}

void TProcedureTypeSymbol::UpdateRoseItem() {
  TTypeSymbol::UpdateRoseItem();
  // A kind change leaves this symbol obsolete, without its declaration.
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiProcedureType* type = GetProcedureType();
  delphi::TDelphiRoutineHeading* heading = GetHeading();
  // Without a procedural type and its heading there is nothing to copy, and the operation in the
  // model is left as it is.
  if (type == nullptr || heading == nullptr) return;
  rose::Class roseClass = GetRoseClass();
  // The check stands ahead of the first write to the operation.
  CheckRoseItem(*this, Signature);
  // The return type is left empty here because the next statement sets it for new and existing
  // operations alike.
  if (!Signature) Signature = roseClass.AddOperation(kSignatureName, "");
  Signature.SetReturnType(ToModelText(heading->GetResultTypeName()));
  ResolveRoseTypes(*this, heading->GetResultType());
  // The parameter field may be null for a heading without parentheses; the routine takes that as
  // no parameters and empties the operation.
  TParameterSymbol::UpdateRoseParameters(*this, heading->ParametersField(), Signature);
  // This flag belongs to the class, not to the operation, so UpdateDelphiItem and UpdateDiffers
  // read it from the class too.
  props::SetToolBoolProperty(roseClass, props::kProcedureTypeOfObject, type->IsOfObject());
}

// ---- model to code

void TProcedureTypeSymbol::UpdateDelphiItem() {
  TTypeSymbol::UpdateDelphiItem();
  if (GetState() != TSymbolState::Normal) return;
  delphi::TDelphiProcedureType* type = GetProcedureType();
  delphi::TDelphiRoutineHeading* heading = GetHeading();
  if (type == nullptr || heading == nullptr) return;
  CheckRoseItem(*this, Signature);
  // The signature is not invented on the Delphi side: after the warning the heading stays as the
  // base update left it.
  if (!Signature) {
    core::theEventLog->Warning(
        "Rose classes representing Delphi procedure types \nmust have an operation that represents the procedure "
        "type signature");
    return;
  }
  const core::TDelphiRoutineKind kind = ProcedureKind(rose::theRoseUtilities->OperationRoutineKind(Signature));
  heading->SetKind(kind);
  // A function must have a result type, so untyped is not allowed here: an empty return type
  // becomes "UnknownType" with a warning.
  if (kind == core::TDelphiRoutineKind::Function) {
    heading->SetResultTypeName(ToDelphiText(CheckTypeText(*this, Signature.ReturnType(), false)));
  } else {
    // Clears the result type that remains when the declaration was a function before and the model
    // now makes it a procedure.
    heading->SetResultTypeName("");
  }
  // The heading hands over a list by reference here, since parameters may have to be added even
  // where the code had none.
  TParameterSymbol::UpdateDelphiParameters(*this, Signature, heading->GetParameters(),
                                           ParameterFlags::ForProcedureType());
  type->SetOfObject(props::TextToBool(props::GetToolProperty(GetRoseClass(), props::kProcedureTypeOfObject)));
}

// ---- differs

void TProcedureTypeSymbol::UpdateDiffers() {
  TTypeSymbol::UpdateDiffers();
  if (GetDiffers()) return;
  delphi::TDelphiProcedureType* type = GetProcedureType();
  delphi::TDelphiRoutineHeading* heading = GetHeading();
  // An incomplete pair counts as different, and the return protects the comparisons below, which
  // use all three.
  if (!Signature || type == nullptr || heading == nullptr) {
    SetDiffers(true);
    return;
  }
  const rose::Class roseClass = GetRoseClass();
  auto* unit = SymbolAs<TNamespaceSymbol>(GetParent());
  // The visibility of a type is kept by the enclosing namespace, which is asked for that of the
  // declaration. Under any other parent this test is skipped.
  if (unit != nullptr && rose::theRoseUtilities->VisibilityFromText(roseClass.ExportControl().Name()) !=
                             unit->GetMemberVisibility(GetTypeDecl())) {
    SetDiffers(true);
    return;
  }
  const auto& text = *core::theDelphiUtilities;
  // One mismatch among signature, result type and the of-object flag is enough. If both sides read
  // " (TObject)" and return nothing, but only the code says of object, the symbol differs. Delphi
  // texts are converted before comparing because the model holds them in converted form.
  SetDiffers(!text.SameText(ModelSignatureText(Signature), ToModelText(heading->GetSignature())) ||
             !text.SameText(ToModelText(heading->GetResultTypeName()), Signature.ReturnType()) ||
             props::TextToBool(props::GetToolProperty(roseClass, props::kProcedureTypeOfObject)) != type->IsOfObject());
}

}  // namespace tw::symbols
