#pragma once
// An operation symbol pairs a Delphi routine with a model operation of the class that receives its
// parent's members (a class's own model class, a unit's unit-level class). A routine has up to two
// pieces: its declaration (a heading in a class type or in the unit's interface) and its body in
// the implementation section; a routine written only in the implementation is its body alone. The
// children are the parameter symbols.
//
// Overloads are told apart by the signature in the symbol's name: «Foo (Integer; string)», the
// name and the parameter types. The plain name, the part before the first blank, is the routine's
// name. The directives travel through the "Delphi" model properties of the operation.

#include <string>

#include "rose/RoseItems.h"
#include "symbols/SourceSymbol.h"
#include "symbols/SymbolSet.h"

namespace tw::delphi {
class TDelphiDefinition;
class TDelphiParameterList;
class TDelphiRoutineBody;
class TDelphiRoutineHeading;
}  // namespace tw::delphi

namespace tw::symbols {

class TNamespaceSymbol;

class TOperationSymbol : public TSourceSymbol {
 public:
  using TSourceSymbol::TSourceSymbol;
  // The body is forgotten and the parameters go before the base.
  ~TOperationSymbol() override;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // Which operation symbols a search for a routine's symbol considers.
  enum class TFindMode {
    Any,       // every operation symbol of the scope
    Declared,  // only those that hold a declaration that may still take a body
  };

  // ---- class-level operations

  // Empty without parameters; else " (" + the parameter types with characters not allowed in
  // Delphi replaced, joined by "; ", + ")".
  static std::string SignatureText(const rose::Operation& operation);
  // The symbol of a model operation, named with a unique identifier (default "Method") plus the
  // signature text; the operation is renamed to the identifier and its parameters get legal,
  // unique names.
  static TSourceSymbol* CreateOperationFromRose(const rose::Operation& operation, TSourceSymbol& parent,
                                                TSymbolSet& parentSet);
  // Every parameter of the operation gets a legal identifier (default "Arg") unique among its
  // parameters; each repair is reported.
  static void RepairParameterNames(const rose::Operation& operation);
  // The symbol of a routine declaration met in the code (or of a body written only in the
  // implementation section), found or made; none after "Duplicate symbol: ".
  static TSourceSymbol* CreateOperationForRoutine(delphi::TDelphiRoutineHeading* heading, TSourceSymbol& parent,
                                                  TSymbolSet& parentSet);
  // The operation symbol of the scope (a class or a unit symbol) that the declaration or body
  // belongs to: an exact match first, else the only symbol of the routine's plain name; none when
  // two share that name.
  static TOperationSymbol* FindOperation(delphi::TDelphiRoutineHeading* item, TSourceSymbol& scope, TFindMode mode);
  // Pairs a body of the unit's implementation section with its operation; answers a symbol only
  // when it made one (a routine of the implementation section alone). Errors are logged.
  static TSourceSymbol* AttachRoutineBody(delphi::TDelphiRoutineBody* body, TSourceSymbol& unitSymbol,
                                          TSymbolSet& parentSet);

  // ---- the two sides

  rose::Operation GetRoseOperation() const;
  // The declaration; for a routine of the implementation section alone, its body.
  delphi::TDelphiRoutineHeading* GetRoutineHeading() const;
  // The body that implements the declaration; none when there is none and when the declaration is
  // itself the body.
  delphi::TDelphiRoutineBody* GetRoutineBody() const { return RoutineBody_; }
  // Stores the body, pairs the parameters again (the body may be the documented piece) and
  // compares anew. Nothing for none.
  void AttachBody(delphi::TDelphiRoutineBody* body);
  // The declaration becomes the Delphi item: one progress step, the comparison, the parameters.
  void AttachHeading(delphi::TDelphiRoutineHeading* heading);

  // The name before its first blank: the routine's name without the signature.
  std::string PlainName() const;
  // Documentation travels with the body: the declaration has no comment and the body has one.
  bool IsBodyDocumented();
  // The piece whose documentation is exchanged with the model.
  delphi::TDelphiDefinition* DocumentedItem();
  // The parameter list the parameter symbols pair with: the body's when the body is documented and
  // has as many parameters as the declaration, else the declaration's (none without either).
  delphi::TDelphiParameterList* PairedParameterList();
  TNamespaceSymbol& Namespace() const;

  // Reverse: the directives of the declaration into the operation's "Delphi" model properties.
  void WriteOperationProperties();
  // Forward: the directives of the table rebuilt from the model properties, in table order, and
  // every other directive of the declaration kept after them with its own text; the list is
  // replaced only when its words change.
  void ReadOperationDirectives();

  // ---- overrides

  int32_t ChildCount() const override { return Parameters.Count(); }
  TSourceSymbol* ChildAt(int32_t index) const override { return Parameters.GetItem(index); }
  // The declaration's signature; the name without a Delphi item.
  std::string DelphiName() const override;
  void RefreshNameFromRose() override;
  void UpdateDiffers() override;
  void AddRoseChildren() override;
  void AddDelphiChildren() override;
  void ClearChildren() override { Parameters.Clear(); }
  void DeleteRoseItem() override;
  void CommentOutDelphiItem() override;
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void CreateDelphiItem() override;
  void UpdateDelphiItem() override;

  TSymbolSet Parameters;

 private:
  // The parent is a class symbol of an interface or dispinterface: its routines have no bodies.
  bool ParentIsInterface() const;
  // A new body in the implementation section of the routine's unit, qualified for a method.
  delphi::TDelphiRoutineBody* AddBody(const std::string& plainName);
  // The body takes the declaration's name, kind, result type and parameters.
  void UpdateBody(const std::string& plainName, const std::string& resultType, bool bodyDocumented);

  delphi::TDelphiRoutineBody* RoutineBody_ = nullptr;
};

}  // namespace tw::symbols
