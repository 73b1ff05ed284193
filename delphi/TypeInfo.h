#pragma once
// The tail of a declaration after its names, as one grammar rule builds it: the type expression, the
// ";" token, and for a typed constant the value token and the "=" token. It lives only between grammar
// reductions: the node that takes the parts over frees the emptied info. It has no children.

#include <memory>

#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"

namespace tw::delphi {

class TDelphiTypeInfo : public TDelphiSourceItem {
 public:
  // The parts in the order the grammar actions hand them over; each may be none.
  explicit TDelphiTypeInfo(std::unique_ptr<TDelphiType> type, std::unique_ptr<TDelphiSourceToken> semicolon = nullptr,
                           std::unique_ptr<TDelphiSourceToken> value = nullptr,
                           std::unique_ptr<TDelphiSourceToken> equals = nullptr);
  ~TDelphiTypeInfo() override;

  const char* ClassName() const override { return "TDelphiTypeInfo"; }

  TDelphiType* GetType() const { return Type_.get(); }
  // Replaces the type (the old one is freed): "file of" and array heads wrap the tail's type.
  void SetType(std::unique_ptr<TDelphiType> type) { Type_ = std::move(type); }

  // Hand the parts over to the node that takes them.
  std::unique_ptr<TDelphiType> TakeType() { return std::move(Type_); }
  std::unique_ptr<TDelphiSourceToken> TakeSemicolon() { return std::move(Semicolon_); }
  std::unique_ptr<TDelphiSourceToken> TakeValue() { return std::move(Value_); }
  std::unique_ptr<TDelphiSourceToken> TakeEquals() { return std::move(Equals_); }

 private:
  std::unique_ptr<TDelphiType> Type_;
  std::unique_ptr<TDelphiSourceToken> Semicolon_;
  std::unique_ptr<TDelphiSourceToken> Value_;
  std::unique_ptr<TDelphiSourceToken> Equals_;
};

}  // namespace tw::delphi
