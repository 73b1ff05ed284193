#pragma once
// A named item that may have a bracketed parameter list: routine headings, routine bodies and
// properties. The list is created empty on first use, so callers always get one.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DesignItem.h"
#include "delphi/ParameterList.h"

namespace tw::delphi {

class TDelphiParameterizedItem : public TDelphiDesignItem {
 public:
  TDelphiParameterizedItem();
  // Fresh: the name token with leadingText (when not empty) as its leading whitespace; no list.
  TDelphiParameterizedItem(std::string_view leadingText, std::string_view name);
  // Parser: the parsed name token and parameter list (each may be none).
  TDelphiParameterizedItem(std::unique_ptr<TDelphiSimpleName> nameToken, std::unique_ptr<TDelphiParameterList> parameters);
  ~TDelphiParameterizedItem() override;

  const char* ClassName() const override { return "TDelphiParameterizedItem"; }

  // The list; an empty routine list (" (" ... ")") is created on first use.
  TDelphiParameterList& GetParameters();
  // The list as it is, none while not yet created.
  TDelphiParameterList* ParametersField() const { return Parameters_.get(); }
  // Frees the old list, takes the new one and makes this item its owner.
  void SetParameters(std::unique_ptr<TDelphiParameterList> list);
  // Hands the list over to a new owner, leaving none.
  std::unique_ptr<TDelphiParameterList> ExtractParameters();

  // The name; with parameters, " ", the open bracket, the type of every parameter name joined by "; "
  // and the close bracket: "Name (Integer; Integer; string)".
  std::string GetSignature() const;
  // Detaches the name, the brackets and the parameter types from the file, so that the signature can
  // be read after the file's lines are unloaded.
  void DetachSignature();

  // A line feed and the whitespace as wide as the text from the start of the line through the open
  // bracket: where wrapped parameters line up.
  virtual std::string GetParameterIndent() = 0;

 protected:
  // IndentBefore over the items in front of the parameters, the open bracket last.
  std::string ParameterIndentAfter(std::initializer_list<TDelphiSourceItem*> itemsBeforeBracket);

 private:
  std::unique_ptr<TDelphiParameterList> Parameters_;
};

}  // namespace tw::delphi
