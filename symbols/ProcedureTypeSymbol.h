#pragma once
// A procedure-type symbol pairs a Delphi procedural type («TNotify = procedure(Sender: TObject) of
// object») with a model class of the kind "ProcType". The class has no attributes: the signature is
// carried by one operation of the class (its return type the function result, its parameters the
// procedure's parameters), and " of object" by the Boolean model property "ProcedureType_ofObject".
// The symbol keeps no parameter symbols and has no children: the signature's parameters are
// rewritten as a whole in both directions.

#include <memory>
#include <string>

#include "rose/RoseItems.h"
#include "symbols/TypeSymbol.h"

namespace tw::delphi {
class TDelphiProcedureType;
class TDelphiRoutineHeading;
}  // namespace tw::delphi

namespace tw::symbols {

class TProcedureTypeSymbol : public TTypeSymbol {
 public:
  using TTypeSymbol::TTypeSymbol;

  static const TSymbolClass& Class();
  const TSymbolClass& SymbolClass() const override { return Class(); }

  // A model class met while children are added brings its signature: its first operation, whatever
  // its name.
  void AttachRoseItem(const rose::Item& item) override;
  void UpdateDiffers() override;
  // A class found in the unit's category keeps its operation as the signature.
  void CreateRoseItem() override;
  void UpdateRoseItem() override;
  void UpdateDelphiItem() override;

  rose::Class GetRoseMemberClass() override { return GetRoseClass(); }
  rose::Module GetRoseModule() override;
  // A procedural type holds no members.
  delphi::TDelphiValueName* AddField(const std::string& name, const std::string& typeText,
                                     core::TDelphiVisibility visibility) override;
  core::TDelphiVisibility GetMemberVisibility(delphi::TDelphiDefinition* item) override;
  void SetMemberVisibility(TSourceSymbol& member, core::TDelphiVisibility visibility) override;

  // «Name = procedure».
  std::unique_ptr<delphi::TDelphiTypeDecl> NewTypeDecl() override;
  std::unique_ptr<delphi::TDelphiType> NewTypeDef() override;

  // The declaration's procedural type and its nameless routine heading; none without a declaration.
  delphi::TDelphiProcedureType* GetProcedureType() const;
  delphi::TDelphiRoutineHeading* GetHeading() const;

  // The operation that carries the signature; empty when the class has none.
  rose::Operation Signature;

 private:
  // Signature := the class's first operation, when it has one.
  void TakeFirstOperation();
  [[noreturn]] void NoMembers(const char* operation) const;
};

}  // namespace tw::symbols
