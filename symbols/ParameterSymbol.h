#pragma once
// A parameter symbol pairs one parameter name of a Delphi parameter list with one parameter of a
// model operation. Parameter symbols are the children of the symbols that own parameter lists
// (operations, array properties); their position in the owner's set is the parameter's position on
// both sides. They never change either side on their own: the owner engineers its parameters as a
// whole through the four class-level routines below, which pair and rewrite them by position.
// Symbols without parameter symbols of their own (procedure types) use the two rewriting routines
// directly.
//
// Model parameters are never mapped: the owner's model item stands for them in the map.

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"

namespace tw::delphi {
class TDelphiParameterList;
class TDelphiValueName;
}  // namespace tw::delphi

namespace tw::symbols {

// How an owner wants its Delphi list written from the model's parameters.
struct TParameterListFlags {
  // An empty model type stays empty (an untyped parameter) instead of "UnknownType" and a warning.
  bool AllowUntyped = true;
  // No default values are written (a routine body, a procedure type).
  bool NoDefaults = false;
  // The model documentation is written to each parameter name.
  bool WithDocumentation = true;
};

namespace ParameterFlags {
// A routine's declaration: untyped parameters, defaults; documentation when the declaration is the
// documented piece of its routine.
inline TParameterListFlags ForDeclaration(bool documented) { return {true, false, documented}; }
// A routine's body: untyped parameters, no defaults; documentation when the body is documented.
inline TParameterListFlags ForBody(bool documented) { return {true, true, documented}; }
// The index parameters of an array property: every parameter typed, defaults, documentation.
inline TParameterListFlags ForPropertyIndex() { return {false, false, true}; }
// The signature of a procedure type: untyped parameters, no defaults, documentation.
inline TParameterListFlags ForProcedureType() { return {true, true, true}; }
}  // namespace ParameterFlags

class TParameterSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;
  // The model parameter is dropped without the map, which never held it.
  ~TParameterSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  rose::Parameter GetRoseParameter() const;
  delphi::TDelphiValueName* GetValueName() const;

  // ---- the owner's routines

  // Pairs the symbols of the set, by position, with the operation's parameters; each takes the
  // legal, unique identifier of its parameter as its name. Symbols beyond the parameters lose their
  // model side, and go when they have no Delphi side either.
  static void ParametersFromRose(TSourceSymbol& owner, TSymbolSet& set, const rose::Operation& operation);
  // Pairs the symbols of the set, by position, with the names of the list (none: no names). New
  // symbols are named after their parameter; symbols beyond the list lose their Delphi side, and go
  // when they have no model side either.
  static void ParametersFromDelphi(TSourceSymbol& owner, TSymbolSet& set, delphi::TDelphiParameterList* list);
  // Rebuilds the operation's parameters from the list (none: no parameters): all are removed and
  // added again in order, each with its type, default value, documentation and mode. The owner is
  // the symbol for which type names are resolved.
  static void UpdateRoseParameters(TSourceSymbol& owner, const delphi::TDelphiParameterList* list,
                                   rose::Operation operation);
  // Makes the list match the operation's parameters: names deleted from the end or appended as
  // p1, p2, ... of the type "temp" until the counts agree (the list then laid out one per line),
  // then every name, type, default value, modifier and (with the flag) documentation set from the
  // model. A list whose count already agrees keeps its layout; setters change only what differs.
  static void UpdateDelphiParameters(TSourceSymbol& owner, const rose::Operation& operation,
                                     delphi::TDelphiParameterList& list, const TParameterListFlags& flags);

  // ---- overrides

  // The base comparison, then the type, the mode and the default value.
  void UpdateDiffers() override;
  // Engineering a parameter engineers its owner.
  void ForwardEngineerSymbol() override;
  void ReverseEngineerSymbol() override;
  // Only stores the item: the owner pairs its parameters as a whole.
  void AttachRoseItem(const rose::Item& item) override { AssignRoseItem(item); }
  // The owner creates and updates both sides; the walks pass parameters by.
  void CreateRoseItem() override {}
  void UpdateRoseItem() override {}
  void CreateDelphiItem() override {}
  void UpdateDelphiItem() override {}
  void ForwardEngineerTree() override {}
  void ReverseEngineerTree() override {}
};

}  // namespace tw::symbols
