#pragma once
// The bracket-and-type part of a property declaration («[I: Integer]: TItem») as the grammar builds it;
// it lives only until the property node takes its parts over. It has no children.

#include <memory>

#include "delphi/ParameterList.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiPropertyInterface : public TDelphiSourceItem {
 public:
  // The parts in the order the grammar actions hand them over; each may be none.
  TDelphiPropertyInterface(std::unique_ptr<TDelphiParameterList> parameters, std::unique_ptr<TDelphiType> propertyType,
                           std::unique_ptr<TDelphiSourceToken> colonToken);
  ~TDelphiPropertyInterface() override;

  const char* ClassName() const override { return "TDelphiPropertyInterface"; }

  // Hand the parts over to the property.
  std::unique_ptr<TDelphiParameterList> TakeParameters() { return std::move(Parameters_); }
  std::unique_ptr<TDelphiType> TakeType() { return std::move(Type_); }
  std::unique_ptr<TDelphiSourceToken> TakeColon() { return std::move(Colon_); }

 private:
  std::unique_ptr<TDelphiParameterList> Parameters_;
  std::unique_ptr<TDelphiSourceToken> Colon_;
  std::unique_ptr<TDelphiType> Type_;
};

}  // namespace tw::delphi
