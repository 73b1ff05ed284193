#pragma once
// The ancestor list of a class type, «(TBase, IFoo)»: qualified names separated by ", " between two
// brackets. An empty heritage writes nothing, brackets included.

#include <memory>
#include <string>

#include "delphi/Names.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiHeritage : public TDelphiQualifiedNameList {
 public:
  // Parser: the brackets and the parsed names, which are taken over from the list (the list is freed).
  TDelphiHeritage(std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSourceToken> closeBracket,
                  std::unique_ptr<TDelphiQualifiedNameList> nameList);
  ~TDelphiHeritage() override;
  // Fresh: empty, with " (" and ")".
  static std::unique_ptr<TDelphiHeritage> Create();

  const char* ClassName() const override { return "TDelphiHeritage"; }

  // None while the list is empty, else the brackets.
  TDelphiSourceToken* FirstTokenOf() const override;
  TDelphiSourceToken* LastTokenOf() const override;
  // Nothing while the list is empty, else the brackets around the names.
  std::string GetText() const override;
  std::string GetSourceText() const override;
  void WriteSource() const override;
  void DetachFromFile() override;

  TDelphiSourceToken* GetOpenBracket() const { return OpenBracket_.get(); }
  TDelphiSourceToken* GetCloseBracket() const { return CloseBracket_.get(); }

 private:
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
};

}  // namespace tw::delphi
