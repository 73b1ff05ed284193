#pragma once
// A procedural type: a nameless routine heading, optionally followed by " of object".

#include <memory>

#include "delphi/RoutineHeading.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiProcedureType : public TDelphiType {
 public:
  // Parser: takes the parsed heading and gives it an empty name token.
  explicit TDelphiProcedureType(std::unique_ptr<TDelphiRoutineHeading> heading);
  ~TDelphiProcedureType() override;
  // Fresh: " procedure", a heading of kind procedure without name, parameters or ";".
  static std::unique_ptr<TDelphiProcedureType> Create();

  const char* ClassName() const override { return "TDelphiProcedureType"; }
  TDelphiChildren Children() const override;
  // The result type first, then the parameter types, stopping when the visitor is done.
  void VisitNames(TDelphiNameVisitor& visitor) override;

  TDelphiRoutineHeading* GetHeading() const { return Heading_.get(); }
  bool IsOfObject() const { return OfObjectToken_ != nullptr; }
  // Only for a change: adds the single token " of object" (the blank inside its text) or frees it.
  // The heading's calling convention stays behind " of object" both ways.
  void SetOfObject(bool value);
  // Parser: installs the merged "of object" token.
  void SetOfObjectToken(std::unique_ptr<TDelphiSourceToken> token) { OfObjectToken_ = std::move(token); }

 private:
  std::unique_ptr<TDelphiRoutineHeading> Heading_;
  std::unique_ptr<TDelphiSourceToken> OfObjectToken_;
};

}  // namespace tw::delphi
