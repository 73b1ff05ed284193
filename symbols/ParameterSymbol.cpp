/*
 * Matches the parameters of a model operation and of a Delphi parameter list by position, compares
 * them and rewrites either side as a whole. The two pairing routines maintain the owner's symbol
 * set, each refreshing one side and leaving the other alone. The two rewriting routines work
 * directly on the operation or the list and do not touch symbols, so an owner that keeps symbols
 * has to pair them again once parameters were replaced. A request to engineer a single parameter
 * is passed to its parent.
 */
#include "symbols/ParameterSymbol.h"

#include <string>
#include <vector>

#include "core/DelphiUtilities.h"
#include "delphi/ParameterList.h"
#include "delphi/ValueName.h"
#include "parser/DelphiParser.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/SymbolSet.h"
#include "symbols/TypeReferences.h"

namespace tw::symbols {

namespace {

namespace props = rose::DelphiModelProperties;

// New parameters are written with this type first and given their real type at once.
constexpr char kPlaceholderType[] = "temp";

// A mode text of either side read as a mode and written back as its word, so that case and blanks
// do not count.
std::string ModeWord(std::string_view text) { return props::ParameterModeToText(props::TextToParameterMode(text)); }

}  // namespace

const TSymbolClass& TParameterSymbol::Class() {
  static const TSymbolClass cls = TSymbolClass::Of<TParameterSymbol>("TParameterSymbol", &TSourceSymbol::Class());
  return cls;
}

// The model item is emptied before the base destructor runs, which therefore finds none to deal
// with.
TParameterSymbol::~TParameterSymbol() { AssignRoseItem(rose::Item()); }

rose::Parameter TParameterSymbol::GetRoseParameter() const { return GetRoseItem().As<rose::Parameter>(); }

delphi::TDelphiValueName* TParameterSymbol::GetValueName() const {
  delphi::TDelphiDesignItem* item = GetDelphiItem();
  // Having no Delphi item is a normal state and gives null; an item of another type fails the
  // check below.
  if (item == nullptr) return nullptr;
  auto* name = dynamic_cast<delphi::TDelphiValueName*>(item);
  SymbolCheck(this, name != nullptr, std::string("invalid cast of ") + item->ClassName() + " to TDelphiValueName");
  return name;
}

// ---- pairing

void TParameterSymbol::ParametersFromRose(TSourceSymbol& owner, TSymbolSet& set, const rose::Operation& operation) {
  // Collects the identifiers given out so far and must live across the whole loop, because each
  // new identifier is made unique against the earlier ones.
  std::vector<std::string> names;
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  const int32_t count = parameters.Count();
  for (int32_t i = 1; i <= count; ++i) {
    const rose::Parameter parameter = parameters.GetAt(i);
    const std::string name = rose::theRoseUtilities->ParameterIdentifier(parameter, &names);
    TSourceSymbol* symbol = nullptr;
    // Symbols already in the set are reused, which keeps their Delphi side. With three symbols and
    // two parameters, the first two are renamed and rebound, and the third is handled by the loop
    // below.
    if (i <= set.Count()) {
      symbol = set.GetItem(i);
      symbol->SetName(name);
    } else {
      symbol = Class().CreateChild(name, owner, set);
    }
    symbol->AssignRoseItem(parameter);
    // The comparison needs the new item in place, so it follows the assignment.
    symbol->UpdateDiffers();
  }
  // Runs from the end so that a deletion does not shift positions still to be visited: with five
  // symbols and three parameters it visits 5, then 4.
  for (int32_t i = set.Count(); i > count; --i) {
    TSourceSymbol* symbol = set.GetItem(i);
    symbol->AssignRoseItem(rose::Item());
    if (symbol->GetDelphiItem() == nullptr) set.Delete(i);
  }
}

void TParameterSymbol::ParametersFromDelphi(TSourceSymbol& owner, TSymbolSet& set, delphi::TDelphiParameterList* list) {
  // A null list counts as an empty one, so every symbol of the set then loses its Delphi side.
  const int32_t count = list != nullptr ? list->GetParameterCount() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    delphi::TDelphiValueName* name = list->GetParameter(i);
    // The symbol reads its name after the file's lines are gone.
    if (delphi::TDelphiSimpleName* token = name->GetNameToken()) token->DetachFromFile();
    // Only a new symbol is named here. A reused one keeps its name, unlike in ParametersFromRose,
    // where the model's identifier replaces it.
    TSourceSymbol* symbol = i <= set.Count() ? set.GetItem(i) : Class().CreateChild(name->GetName(), owner, set);
    symbol->SetDelphiItem(name);
    symbol->UpdateDiffers();
  }
  for (int32_t i = set.Count(); i > count; --i) {
    TSourceSymbol* symbol = set.GetItem(i);
    symbol->SetDelphiItem(nullptr);
    // A symbol that still has a model parameter stays in the set and stands for a parameter
    // missing from the code.
    if (!symbol->PeekRoseItem()) set.Delete(i);
  }
}

// ---- code to model

void TParameterSymbol::UpdateRoseParameters(TSourceSymbol& owner, const delphi::TDelphiParameterList* list,
                                            rose::Operation operation) {
  // Starting from an empty operation makes the index i below the final position of each parameter.
  // Without a list the operation simply ends up with no parameters.
  operation.RemoveAllParameters();
  const int32_t count = list != nullptr ? list->GetParameterCount() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    delphi::TDelphiValueName* name = list->GetParameter(i);
    rose::Parameter parameter = operation.AddParameter(owner.ToModelText(name->GetName()),
                                                       owner.ToModelText(name->GetTypeText()),
                                                       owner.ToModelText(name->GetValue()), i);
    parameter.SetDocumentation(owner.ToModelText(name->GetDocumentationText()));
    // The type reference is resolved for the owner, since no parameter symbol takes part here.
    ResolveRoseTypes(owner, name->GetType());
    props::SetToolProperty(parameter, props::kMode, ModeWord(name->GetModifier()));
  }
}

// ---- model to code

void TParameterSymbol::UpdateDelphiParameters(TSourceSymbol& owner, const rose::Operation& operation,
                                              delphi::TDelphiParameterList& list, const TParameterListFlags& flags) {
  const rose::Collection<rose::Parameter> parameters = operation.Parameters();
  const int32_t count = parameters.Count();
  // Pairing is by position, so the surplus goes from the end whatever was removed in the model. If
  // a, b, c becomes a, c, the third name is deleted and the second, until now b, is rewritten as c
  // by the loop below.
  if (list.GetParameterCount() != count) {
    while (list.GetParameterCount() > count) list.DeleteParameter(list.GetParameterCount());
    // A list of one that needs three gets p2 and p3; both names and their placeholder type are
    // overwritten in the loop that follows.
    while (list.GetParameterCount() < count) {
      list.AddParameter("", "p" + std::to_string(list.GetParameterCount() + 1), kPlaceholderType, "");
    }
    list.AlignParameters();
  }
  // Filled in the same order as in ParametersFromRose, so a position gets the same unique
  // identifier in the code as on its symbol, before conversion to Delphi text.
  std::vector<std::string> names;
  for (int32_t i = 1; i <= count; ++i) {
    const rose::Parameter parameter = parameters.GetAt(i);
    const std::string type = CheckTypeText(owner, parameter.Type(), flags.AllowUntyped);
    const std::string defaultValue = parameter.InitValue();
    // A default the parser does not take is reported and written all the same: the user sees the
    // compiler's complaint at the place the model put it.
    if (!core::TrimText(defaultValue).empty()) parser::TDelphiParser::IsConstantExpression(defaultValue);
    delphi::TDelphiValueName* name = list.GetParameter(i);
    // Like every text from the model, a name that differs only in case changes nothing.
    const std::string identifier = owner.ToDelphiText(rose::theRoseUtilities->ParameterIdentifier(parameter, &names));
    if (!core::theDelphiUtilities->SameText(identifier, name->GetName())) name->SetName(identifier);
    if (flags.WithDocumentation) name->SetDocumentationText(owner.ToDelphiText(parameter.Documentation()));
    name->SetTypeText(owner.ToDelphiText(type));
    // Without defaults an empty text is written rather than the value left alone, which clears a
    // default the list had before.
    name->SetValue(flags.NoDefaults ? std::string() : owner.ToDelphiText(defaultValue));
    name->SetModifier(ModeWord(props::GetToolProperty(parameter, props::kMode)));
  }
}

// ---- differs

void TParameterSymbol::UpdateDiffers() {
  TSourceSymbol::UpdateDiffers();
  // The value name is used below without a test, so a missing side has to be settled by the base
  // comparison and this return.
  if (GetDiffers()) return;
  const rose::Parameter parameter = GetRoseParameter();
  delphi::TDelphiValueName* name = GetValueName();
  const core::TDelphiUtilities& delphi = *core::theDelphiUtilities;
  // The Delphi text is converted first because UpdateRoseParameters stores converted text;
  // comparing the raw text could report a difference right after an update.
  if (!delphi.SameText(ToModelText(name->GetTypeText()), parameter.Type())) {
    SetDiffers(true);
    return;
  }
  // Both texts are compared as modes, not as words, so "Var" and "var" agree.
  if (props::TextToParameterMode(props::GetToolProperty(parameter, props::kMode)) !=
      props::TextToParameterMode(name->GetModifier())) {
    SetDiffers(true);
    return;
  }
  // The default value decides last, and this call also clears the flag when all agrees.
  // Documentation takes no part in the comparison.
  SetDiffers(!delphi.SameText(ToModelText(name->GetValue()), parameter.InitValue()));
}

// ---- engineering goes to the owner

void TParameterSymbol::ForwardEngineerSymbol() {
  // A single parameter cannot be written alone because its position ties it to the rest of the
  // list. Without a parent nothing happens.
  if (TSourceSymbol* owner = GetParent()) owner->ForwardEngineerSymbol();
}

void TParameterSymbol::ReverseEngineerSymbol() {
  if (TSourceSymbol* owner = GetParent()) owner->ReverseEngineerSymbol();
}

}  // namespace tw::symbols
