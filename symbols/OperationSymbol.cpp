// The operation symbol: names and signatures, the pairing of declarations and bodies, both
// directions of engineering and the comparison. The directives are in OperationDirectives.cpp.

#include "symbols/OperationSymbol.h"

#include <vector>

#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"
#include "core/FeatureMapping.h"
#include "delphi/ClassType.h"
#include "delphi/ParameterList.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "delphi/Unit.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/NamespaceSymbol.h"
#include "symbols/ParameterSymbol.h"
#include "symbols/SymbolProgress.h"
#include "symbols/TypeReferences.h"
#include "symbols/UnitSymbol.h"

namespace tw::symbols {

namespace {

namespace props = rose::DelphiModelProperties;

// Creating a symbol from the model and refreshing its name later both fall back to this word, so a
// nameless operation gets the same base name either way.
constexpr char kDefaultOperationName[] = "Method";
// New headings in a class are written with this result type first and given their real one by the
// update that follows in the same pass.
constexpr char kPlaceholderType[] = "temp";

// Without a feature mapping every feature counts as enabled.
bool FeatureOn(core::TFeature feature) {
  return core::theFeatureMapping == nullptr || core::theFeatureMapping->IsEnabled(feature);
}

bool SameText(std::string_view a, std::string_view b) { return core::theDelphiUtilities->SameText(a, b); }

// Constructors, procedures and the like answer false; UpdateDelphiItem then writes an empty result
// type, whatever return type the model operation holds.
bool ReturnsValue(core::TDelphiRoutineKind kind) {
  return kind == core::TDelphiRoutineKind::Function || kind == core::TDelphiRoutineKind::ClassFunction;
}

// The operation symbols of a class or unit symbol.
TSymbolSet& OperationsOf(TSourceSymbol& scope) {
  // The live set is handed out, not a copy. A scope that is neither a class nor a unit symbol
  // fails the check with its class name in the message.
  if (auto* cls = SymbolAs<TClassSymbol>(&scope)) return cls->Operations;
  auto* unit = SymbolAs<TUnitSymbol>(&scope);
  core::InternalCheck(unit != nullptr, std::string("Unknown type for inScope: ") + scope.ClassName());
  return unit->Operations;
}

// A routine that is complete without a body of the implementation section: a full body (the
// routine of the implementation alone) or an external declaration.
bool IsComplete(const delphi::TDelphiRoutineHeading* heading) {
  if (heading == nullptr) return false;
  // Tested before the cast, because an external declaration can be a plain heading that is not a
  // body object at all.
  if (heading->IsExternal()) return true;
  const auto* body = dynamic_cast<const delphi::TDelphiRoutineBody*>(heading);
  // Being a body object is not enough: one that is marked forward still waits for its real body
  // and so counts as incomplete.
  return body != nullptr && !body->IsForward();
}

}  // namespace

const TSymbolClass& TOperationSymbol::Class() {
  // The function-local static is built on the first call and fetches the base's descriptor while
  // doing so, so the result does not depend on the order in which source files are initialised.
  static const TSymbolClass cls = TSymbolClass::Of<TOperationSymbol>("TOperationSymbol", &TSourceSymbol::Class());
  return cls;
}

TOperationSymbol::~TOperationSymbol() {
  // The pointer is only dropped: the symbol does not own the body and must not delete it.
  RoutineBody_ = nullptr;
  Parameters.Clear();
}

// ---- names

std::string TOperationSymbol::SignatureText(const rose::Operation& operation) {
  // Only the types go in, so renaming a parameter leaves the symbol's name alone. Two parameters
  // of type Integer and string give " (Integer; string)", which after "Foo" makes "Foo (Integer;
  // string)". The leading blank is required: PlainName cuts there. The collection counts from 1.
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  const int32_t count = parameters.Count();
  if (count == 0) return "";
  std::string text = " (";
  for (int32_t i = 1; i <= count; ++i) {
    if (i > 1) text += "; ";
    text += core::theDelphiUtilities->ReplaceInvalidChars(parameters.GetAt(i).Type());
  }
  return text + ")";
}

std::string TOperationSymbol::PlainName() const {
  // For "Foo (Integer)" the blank is at index 3 and the result is "Foo"; a routine without
  // parameters has no blank and its whole name is returned.
  const std::size_t blank = Name().find(' ');
  return blank == std::string::npos ? Name() : Name().substr(0, blank);
}

std::string TOperationSymbol::DelphiName() const {
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  return heading != nullptr ? heading->GetSignature() : Name();
}

void TOperationSymbol::RefreshNameFromRose() {
  const rose::Operation operation = GetRoseOperation();
  // The name must keep the form of the heading's GetSignature, since FindOperation and
  // UpdateDiffers compare the two directly.
  SetName(rose::theRoseUtilities->IdentifierFromName(operation.Name(), kDefaultOperationName, true) +
          SignatureText(operation));
}

// ---- the model side

TSourceSymbol* TOperationSymbol::CreateOperationFromRose(const rose::Operation& operation, TSourceSymbol& parent,
                                                         TSymbolSet& parentSet) {
  TSourceSymbol* symbol = Class().AddRoseChildNamed(operation, operation.Name(), parent, parentSet,
                                                    kDefaultOperationName, SignatureText(operation));
  // Repairing the parameter names after the symbol got its name is harmless, because the signature
  // text holds types and no parameter names.
  if (symbol != nullptr) RepairParameterNames(operation);
  return symbol;
}

void TOperationSymbol::RepairParameterNames(const rose::Operation& operation) {
  // The list lives across the whole loop so that each identifier can be made distinct from those
  // of the earlier parameters; a new list for each pass would let duplicates through.
  std::vector<std::string> names;
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  const int32_t count = parameters.Count();
  for (int32_t i = 1; i <= count; ++i) {
    const rose::Parameter parameter = parameters.GetAt(i);
    rose::theRoseUtilities->RepairItemName(parameter, rose::theRoseUtilities->ParameterIdentifier(parameter, &names),
                                           operation);
  }
}

rose::Operation TOperationSymbol::GetRoseOperation() const { return GetRoseItem().As<rose::Operation>(); }

// ---- the Delphi side

delphi::TDelphiRoutineHeading* TOperationSymbol::GetRoutineHeading() const {
  // No Delphi item is a normal state and answers null, which callers have to handle; an item of
  // another kind is a broken tree and fails the check. A body passes the cast too, as it is a kind
  // of heading.
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  if (item == nullptr) return nullptr;
  auto* heading = dynamic_cast<delphi::TDelphiRoutineHeading*>(item);
  SymbolCheck(this, heading != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiRoutineHeading");
  return heading;
}

TNamespaceSymbol& TOperationSymbol::Namespace() const {
  auto* parent = dynamic_cast<TNamespaceSymbol*>(GetParent());
  SymbolCheck(this, parent != nullptr, "the parent is no namespace symbol");
  return *parent;
}

// A routine of a unit, or of a class symbol that has no class type, answers false and is treated
// as one that can have a body.
bool TOperationSymbol::ParentIsInterface() const {
  auto* owner = SymbolAs<TClassSymbol>(GetParent());
  if (owner == nullptr) return false;
  delphi::TDelphiClassType* type = owner->GetClassType();
  return type != nullptr && type->IsInterface();
}

// When both pieces have a comment the declaration wins, and when neither has one the answer is
// false as well. The answer is computed from the current text, so writing documentation to either
// piece can change it.
bool TOperationSymbol::IsBodyDocumented() {
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  if (heading == nullptr || RoutineBody_ == nullptr) return false;
  using delphi::TDelphiDefinition;
  return TDelphiDefinition::DocumentationStyleOf(heading->Documentation()) == delphi::TDelphiDocumentationStyle::None &&
         TDelphiDefinition::DocumentationStyleOf(RoutineBody_->Documentation()) != delphi::TDelphiDocumentationStyle::None;
}

// The result is null when there is no heading, so callers check the heading before they use it.
delphi::TDelphiDefinition* TOperationSymbol::DocumentedItem() {
  if (IsBodyDocumented()) return RoutineBody_;
  return GetRoutineHeading();
}

delphi::TDelphiParameterList* TOperationSymbol::PairedParameterList() {
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  if (heading == nullptr) return nullptr;
  delphi::TDelphiParameterList* declared = heading->ParametersField();
  if (IsBodyDocumented()) {
    delphi::TDelphiParameterList* implemented = RoutineBody_->ParametersField();
    const int32_t bodyCount = implemented != nullptr ? implemented->GetParameterCount() : 0;
    const int32_t declaredCount = declared != nullptr ? declared->GetParameterCount() : 0;
    // Delphi lets a body leave out the parameter list of its declaration. With two declared
    // parameters and none in the body, the counts 0 and 2 differ and the declaration's list is
    // used, so that the parameters are not lost.
    if (bodyCount == declaredCount) return implemented;
  }
  return declared;
}

// ---- pairing declarations and bodies

void TOperationSymbol::AttachHeading(delphi::TDelphiRoutineHeading* heading) {
  ProgressStep(*this);
  // The item has to be set first: both the comparison and the pairing of parameters below read the
  // heading through it.
  SetDelphiItem(heading);
  UpdateDiffers();
  AddDelphiChildren();
}

void TOperationSymbol::AttachBody(delphi::TDelphiRoutineBody* body) {
  if (body == nullptr) return;
  // Stored before the two calls below, which look at the body to choose the documented piece. A
  // body already held is overwritten silently, so AttachRoutineBody checks for one first and logs
  // the duplicate.
  RoutineBody_ = body;
  AddDelphiChildren();
  UpdateDiffers();
}

TOperationSymbol* TOperationSymbol::FindOperation(delphi::TDelphiRoutineHeading* item, TSourceSymbol& scope,
                                                  TFindMode mode) {
  TSymbolSet& operations = OperationsOf(scope);
  if (item == nullptr) return nullptr;
  const std::string signature = item->GetSignature();
  const std::string name = item->GetName();
  auto* body = dynamic_cast<delphi::TDelphiRoutineBody*>(item);
  // The fallback for a routine without an exact match. If the model has "Foo (Integer)" and the
  // code declares "Foo (Int64)", the single symbol with the plain name Foo is still taken, so a
  // changed parameter type does not split the pair.
  TOperationSymbol* candidate = nullptr;
  bool ambiguous = false;
  for (TSourceSymbol* symbol : operations) {
    auto* operation = SymbolAs<TOperationSymbol>(symbol);
    if (operation == nullptr) continue;
    delphi::TDelphiRoutineHeading* declaration = operation->GetRoutineHeading();
    // A body goes only to a declaration that can take one: a routine written in the implementation
    // alone, or declared external, is complete, and a second routine of its name is an overload.
    if (mode == TFindMode::Declared && (declaration == nullptr || IsComplete(declaration))) continue;
    // A body is matched against the declaration itself. Otherwise the symbol's own name is
    // compared, not the signature of the heading it holds; this also works for symbols from the
    // model that have no heading yet, and the two can differ after a match by plain name.
    const bool exact = body != nullptr && declaration != nullptr ? body->MatchesDeclaration(declaration)
                                                                 : operation->NameIs(signature);
    if (exact) return operation;
    // The flag is needed beside the null candidate: with three overloads the second clears the
    // candidate, and without the flag the third would be taken as if it were the only one. The
    // loop goes on after that because an exact match may still follow.
    if (!ambiguous && SameText(name, operation->PlainName())) {
      if (candidate == nullptr) {
        candidate = operation;
      } else {
        candidate = nullptr;
        ambiguous = true;
      }
    }
  }
  return candidate;
}

TSourceSymbol* TOperationSymbol::CreateOperationForRoutine(delphi::TDelphiRoutineHeading* heading,
                                                           TSourceSymbol& parent, TSymbolSet& parentSet) {
  if (heading == nullptr) return nullptr;
  heading->DetachSignature();
  const std::string signature = heading->GetSignature();
  TOperationSymbol* found = FindOperation(heading, parent, TFindMode::Any);
  // A symbol that has no code yet takes the heading, whether it was found by its full signature or
  // by its plain name alone. It keeps its name here, and the comparison in AttachHeading marks a
  // differing signature.
  if (found != nullptr && found->GetDelphiItem() == nullptr) {
    found->AttachHeading(heading);
    return found;
  }
  if (found != nullptr && found->NameIs(signature)) {
    // Suppose the model has only "Foo (string)" and the code declares Foo(Integer), then
    // Foo(string). The first declaration took the symbol by plain name; the second now matches it
    // exactly, while the held signature is "Foo (Integer)". If the held signature equals the
    // symbol's name too, the code really declares the routine twice.
    delphi::TDelphiRoutineHeading* held = found->GetRoutineHeading();
    const std::string heldSignature = held->GetSignature();
    if (found->NameIs(heldSignature)) {
      core::theEventLog->Error("Duplicate symbol: " + found->Description());
      return nullptr;
    }
    // The symbol took an earlier declaration of the plain name while waiting for this one, its
    // exact match: the earlier declaration gets a symbol of its own, with the body it had.
    auto* traded = SymbolAs<TOperationSymbol>(Class().CreateChild(heldSignature, parent, parentSet));
    // The body changes hands before either heading is attached, because AttachHeading pairs
    // parameters and compares with the body in view. Left on the old symbol, it would be paired
    // with the wrong overload.
    traded->RoutineBody_ = found->RoutineBody_;
    found->RoutineBody_ = nullptr;
    traded->AttachHeading(held);
    found->AttachHeading(heading);
    // The answer is the symbol just made for the earlier declaration, not the one that now holds
    // the heading passed in.
    return traded;
  }
  // Reached when nothing was found, and also when the only match was by plain name and already
  // holds a heading: that is a further overload and gets its own symbol.
  auto* symbol = SymbolAs<TOperationSymbol>(Class().CreateChild(signature, parent, parentSet));
  symbol->AttachHeading(heading);
  return symbol;
}

TSourceSymbol* TOperationSymbol::AttachRoutineBody(delphi::TDelphiRoutineBody* body, TSourceSymbol& unitSymbol,
                                                   TSymbolSet& parentSet) {
  if (body == nullptr) return nullptr;
  const std::string className = body->GetClassName();
  // A class name in front of the routine's name marks a method. Its symbol must already exist from
  // the class declaration, so this branch makes none and ends with null on each path.
  if (!className.empty()) {
    // Leaving before the lookup keeps the log quiet: with the feature off, the class may have no
    // operation symbols to find.
    if (!FeatureOn(core::TFeature::CLASS_OPERATIONS)) return nullptr;
    const std::string method = className + "." + body->GetSignature();
    TSourceSymbol* cls = unitSymbol.FindChild(className, TClassSymbol::Class());
    if (cls == nullptr) {
      core::theEventLog->Error("could not find class declaration\rfor method: " + method);
      return nullptr;
    }
    TOperationSymbol* operation = FindOperation(body, *cls, TFindMode::Declared);
    if (operation == nullptr) {
      core::theEventLog->Error("could not find method declaration\rfor: " + method);
    } else if (operation->GetRoutineBody() == nullptr) {
      operation->AttachBody(body);
    } else {
      core::theEventLog->Error("duplicate method body for " + method);
    }
    return nullptr;
  }
  if (!FeatureOn(core::TFeature::UNIT_OPERATIONS)) return nullptr;
  TOperationSymbol* operation = FindOperation(body, unitSymbol, TFindMode::Declared);
  // No declaration can take this body, so the body itself becomes the Delphi item of the symbol.
  // RoutineBody_ stays null in that case, which UpdateDelphiItem relies on.
  if (operation == nullptr) return CreateOperationForRoutine(body, unitSymbol, parentSet);
  if (operation->GetRoutineBody() == nullptr) {
    operation->AttachBody(body);
  } else {
    core::theEventLog->Error("duplicate routine body for " + body->GetSignature());
  }
  return nullptr;
}

// ---- children

void TOperationSymbol::AddRoseChildren() {
  TParameterSymbol::ParametersFromRose(*this, Parameters, GetRoseOperation());
}

void TOperationSymbol::AddDelphiChildren() {
  TParameterSymbol::ParametersFromDelphi(*this, Parameters, PairedParameterList());
}

// ---- code to model

void TOperationSymbol::CreateRoseItem() {
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  SymbolCheck(this, heading != nullptr, "CreateRoseItem: no Delphi item");
  rose::Class memberClass = Namespace().GetRoseMemberClass();
  // Only the name and the result type are given here; visibility, documentation, parameters and
  // properties are written by UpdateRoseItem.
  SetRoseItem(memberClass.AddOperation(ToModelText(heading->GetName()), ToModelText(heading->GetResultTypeName())));
}

void TOperationSymbol::UpdateRoseItem() {
  rose::Operation operation = GetRoseOperation();
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  SymbolCheck(this, heading != nullptr, "UpdateRoseItem: no Delphi item");
  // Written without comparing: the model takes the code's text as it stands.
  SetName(heading->GetSignature());
  operation.SetName(ToModelText(heading->GetName()));
  operation.SetDocumentation(ToModelText(DocumentedItem()->GetDocumentationText()));
  rose::theRoseUtilities->SetVisibility(operation, operation.ExportControl(), Namespace().GetMemberVisibility(heading));
  operation.SetReturnType(ToModelText(heading->GetResultTypeName()));
  ResolveRoseTypes(*this, heading->GetResultType());
  TParameterSymbol::UpdateRoseParameters(*this, PairedParameterList(), operation);
  WriteOperationProperties();
  // Comes after UpdateRoseParameters, so the parameter symbols are paired with the parameters the
  // operation has in the end.
  AddRoseChildren();
}

void TOperationSymbol::DeleteRoseItem() { rose::theRoseUtilities->MoveOperation(GetRoseOperation()); }

// ---- model to code

void TOperationSymbol::CreateDelphiItem() {
  const rose::Operation operation = GetRoseOperation();
  const core::TDelphiRoutineKind kind = rose::theRoseUtilities->OperationRoutineKind(operation);
  const core::TDelphiVisibility visibility = rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl());
  const std::string name = ToDelphiText(PlainName());
  // A body held from before belongs to an earlier heading. Forgetting it lets UpdateDelphiItem add
  // one for the new heading.
  RoutineBody_ = nullptr;
  if (auto* cls = SymbolAs<TClassSymbol>(GetParent())) {
    delphi::TDelphiClassType* type = cls->GetClassType();
    SymbolCheck(this, type != nullptr, "CreateDelphiItem: no class type");
    SetDelphiItem(type->AddRoutine(kind, name, kPlaceholderType, visibility));
    return;
  }
  auto* unit = SymbolAs<TUnitSymbol>(GetParent());
  SymbolCheck(this, unit != nullptr && unit->GetDelphiUnit() != nullptr, "CreateDelphiItem: no Delphi unit");
  // A unit has no visibility sections, so the visibility picks the place: public and published
  // routines are declared in the interface, any other is written in the implementation only, where
  // the body is itself the Delphi item.
  if (visibility == core::TDelphiVisibility::Public || visibility == core::TDelphiVisibility::Published) {
    SetDelphiItem(dynamic_cast<delphi::TDelphiDesignItem*>(unit->GetDelphiUnit()->AddRoutine(kind, name, "", visibility)));
  } else {
    SetDelphiItem(unit->GetDelphiUnit()->AddRoutineBody(kind, "", name, ""));
  }
}

// The body is added with an empty result type and without parameters; the UpdateBody call that
// follows in UpdateDelphiItem fills them in.
delphi::TDelphiRoutineBody* TOperationSymbol::AddBody(const std::string& plainName) {
  const core::TDelphiRoutineKind kind = GetRoutineHeading()->GetKind();
  if (auto* cls = SymbolAs<TClassSymbol>(GetParent())) {
    TTypeSymbolUnit* unit = cls->GetUnitSymbol();
    SymbolCheck(this, unit != nullptr && unit->GetDelphiUnit() != nullptr, "AddBody: the class has no unit");
    return unit->GetDelphiUnit()->AddRoutineBody(kind, ToDelphiText(cls->Name()), plainName, "");
  }
  auto* unit = SymbolAs<TUnitSymbol>(GetParent());
  SymbolCheck(this, unit != nullptr && unit->GetDelphiUnit() != nullptr, "AddBody: no Delphi unit");
  return unit->GetDelphiUnit()->AddRoutineBody(kind, "", plainName, "");
}

void TOperationSymbol::UpdateBody(const std::string& plainName, const std::string& resultType, bool bodyDocumented) {
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  if (auto* cls = SymbolAs<TClassSymbol>(GetParent())) {
    const std::string className = ToDelphiText(cls->Name());
    // Class and routine names that differ only in case are left as the code spells them.
    if (!SameText(className, RoutineBody_->GetClassName())) RoutineBody_->SetClassName(className);
  }
  if (!SameText(plainName, RoutineBody_->GetName())) RoutineBody_->SetName(plainName);
  // The kind is read from the heading, so UpdateDelphiItem has to set the heading's kind before it
  // comes here.
  RoutineBody_->SetKind(heading->GetKind());
  RoutineBody_->SetResultTypeName(resultType);
  TParameterSymbol::UpdateDelphiParameters(*this, GetRoseOperation(), RoutineBody_->GetParameters(),
                                           ParameterFlags::ForBody(bodyDocumented));
}

void TOperationSymbol::UpdateDelphiItem() {
  const rose::Operation operation = GetRoseOperation();
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  SymbolCheck(this, heading != nullptr, "UpdateDelphiItem: no Delphi item");
  // Which piece carries the documentation is decided once, before either is written.
  const bool bodyDocumented = IsBodyDocumented();
  const core::TDelphiRoutineKind kind = rose::theRoseUtilities->OperationRoutineKind(operation);
  const std::string plainName = ToDelphiText(PlainName());
  // Names from the model that differ only in case change nothing.
  if (!SameText(plainName, heading->GetName())) heading->SetName(plainName);
  heading->SetKind(kind);
  // Only a changed text is written: an empty comment in front of a routine stays.
  delphi::TDelphiDefinition* documented = DocumentedItem();
  // Compared in the model's form of the text, so differences that the conversion removes do not
  // cause a write.
  if (ToModelText(documented->GetDocumentationText()) != operation.Documentation()) {
    documented->SetDocumentationText(ToDelphiText(operation.Documentation()));
  }
  // This replaces the placeholder type of a new heading. The same text goes to the declaration and
  // to the body, which keeps the two in step.
  const std::string resultType = ReturnsValue(kind) ? ToDelphiText(CheckTypeText(*this, operation.ReturnType(), false)) : "";
  heading->SetResultTypeName(resultType);
  // The flag is the opposite of the one UpdateBody passes for the body, so only one of the two
  // lists is treated as the documented one.
  TParameterSymbol::UpdateDelphiParameters(*this, operation, heading->GetParameters(),
                                           ParameterFlags::ForDeclaration(!bodyDocumented));

  // Read from the model, because the heading's own directives are still the old ones until
  // ReadOperationDirectives runs below.
  const bool isAbstract = props::TextToBool(props::GetToolProperty(operation, props::kOperationAbstract));
  const bool inInterface = ParentIsInterface();
  const bool isBody = dynamic_cast<delphi::TDelphiRoutineBody*>(heading) != nullptr;
  // An external routine lives in another module: a body would declare it twice.
  if (RoutineBody_ == nullptr && !isBody && !isAbstract && !inInterface && !heading->IsExternal()) {
    RoutineBody_ = AddBody(plainName);
  }
  if (RoutineBody_ != nullptr) {
    // A routine that became abstract, or whose parent is an interface, may still have a body from
    // before. Its code is kept as a marked block instead of being removed, and the test for the
    // mark prevents a second wrapping and a second report on the next pass.
    if (isAbstract || inInterface) {
      if (!delphi::TDelphiSourceItem::IsMarkedDeleted(RoutineBody_)) {
        delphi::TDelphiSourceItem::WrapDeletedBlock(RoutineBody_);
        ReportCommentedOut();
      }
    } else {
      UpdateBody(plainName, resultType, bodyDocumented);
    }
  }
  ReadOperationDirectives();
  Namespace().SetMemberVisibility(*this, rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl()));
  // Pairs the parameter symbols again, now that the lists have been rewritten and a body may have
  // been added.
  AddDelphiChildren();
}

void TOperationSymbol::CommentOutDelphiItem() {
  delphi::TDelphiSourceItem::WrapDeletedBlock(GetRoutineHeading());
  // UpdateDelphiItem may have wrapped the body in an earlier pass, so it is tested before it is
  // wrapped here. Declaration and body together give one report.
  if (RoutineBody_ != nullptr && !delphi::TDelphiSourceItem::IsMarkedDeleted(RoutineBody_)) {
    delphi::TDelphiSourceItem::WrapDeletedBlock(RoutineBody_);
  }
  ReportCommentedOut();
}

// ---- differs

void TOperationSymbol::UpdateDiffers() {
  // The symbol counts as different until every test below has passed; each mismatch just returns
  // and leaves the flag set. A routine that exists on one side only therefore differs as well.
  SetDiffers(true);
  const rose::Item item = GetRoseItem();
  delphi::TDelphiRoutineHeading* heading = GetRoutineHeading();
  if (!item || heading == nullptr) return;
  const rose::Operation operation = item.As<rose::Operation>();
  if (!SameText(rose::theRoseUtilities->ItemIdentifier(operation, true), heading->GetName())) return;
  // Catches changed parameter types: a symbol named "Foo (Integer)" that was paired by plain name
  // with "Foo (Int64)" passes the name test above and stops here.
  if (!NameIs(heading->GetSignature())) return;
  if (!SameText(ToModelText(heading->GetResultTypeName()), operation.ReturnType())) return;
  // Documentation is compared exactly, while names and types ignore case.
  if (operation.Documentation() != ToModelText(DocumentedItem()->GetDocumentationText())) return;
  TNamespaceSymbol& owner = Namespace();
  // Visibility counts only where the owner keeps one for its members; otherwise a difference there
  // would mark the routine for good.
  if (owner.HasMemberVisibility() && rose::theRoseUtilities->GetVisibility(operation, operation.ExportControl()) !=
                                         owner.GetMemberVisibility(heading)) {
    return;
  }
  SetDiffers(false);
}

}  // namespace tw::symbols
