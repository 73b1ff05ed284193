#pragma once
// A named declaration of the tree: its name is a token that the symbol layer reads and renames.

#include <memory>
#include <string>
#include <string_view>

#include "delphi/Definition.h"
#include "delphi/SimpleName.h"

namespace tw::delphi {

class TDelphiDesignItem : public TDelphiDefinition {
 public:
  TDelphiDesignItem();
  // Takes the parser's name token.
  explicit TDelphiDesignItem(std::unique_ptr<TDelphiSimpleName> nameToken);
  // A fresh item: SetName(name), then leadingText (when not empty) in front of the name token.
  TDelphiDesignItem(std::string_view leadingText, std::string_view name);
  ~TDelphiDesignItem() override;

  const char* ClassName() const override { return "TDelphiDesignItem"; }
  // Its leading documentation and the name token; node classes with more parts define their own.
  TDelphiChildren Children() const override;

  // The text of the name token; empty when there is none.
  std::string GetName() const;
  // A non-empty text becomes the name token's image (the token keeps its whitespace), or a new name
  // token; an empty text frees the name token.
  void SetName(std::string_view text);
  TDelphiSimpleName* GetNameToken() const { return NameToken_.get(); }
  void SetNameToken(std::unique_ptr<TDelphiSimpleName> token);
  // Hands the name token to a new owner, leaving none.
  std::unique_ptr<TDelphiSimpleName> ExtractNameToken() { return std::move(NameToken_); }

 private:
  std::unique_ptr<TDelphiSimpleName> NameToken_;
};

}  // namespace tw::delphi
