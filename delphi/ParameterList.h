#pragma once
// A bracketed parameter list: "(...)" of a routine, "[...]" of an array property. Its items are the
// parameter declarations (groups); every group but the last carries the ";" that separates it from the
// next one as its terminator. A list without declarations writes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DefinitionSection.h"
#include "delphi/ParameterDeclaration.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"
#include "delphi/ValueName.h"

namespace tw::delphi {

class TDelphiParameterizedItem;

class TDelphiParameterList : public TDelphiDefinitionSection {
 public:
  // No brackets, no declarations.
  TDelphiParameterList();
  // Fresh: the open bracket with one leading blank (" (" or " ["), the close bracket without whitespace.
  TDelphiParameterList(std::string_view openText, std::string_view closeText);
  // Parser: a list holding its first declaration; the brackets are set afterwards (SetBrackets).
  explicit TDelphiParameterList(std::unique_ptr<TDelphiParameterDeclaration> firstDeclaration);
  ~TDelphiParameterList() override;

  const char* ClassName() const override { return "TDelphiParameterList"; }
  TDelphiChildren Children() const override;
  // The close bracket: a comment after the last parameter sits in its leading whitespace.
  TDelphiSourceItem* FollowingItem() const override;
  // The brackets too, also while the list is empty and does not write them.
  void DetachFromFile() override;

  TDelphiParameterizedItem* GetOwner() const { return Owner_; }
  void SetOwner(TDelphiParameterizedItem* owner) { Owner_ = owner; }

  // The number of parameter names over all declarations (a group of two names counts 2).
  int32_t GetParameterCount() const;
  // The index-th name (1-based across the declarations); none when out of range.
  TDelphiValueName* GetParameter(int32_t index) const;
  TDelphiParameterDeclaration* DeclarationAt(int32_t index) const;
  // Appends a declaration of one name; the declaration that was last first gets a ";" terminator.
  // Empty texts leave their parts out.
  void AddParameter(std::string_view modifier, std::string_view name, std::string_view typeName,
                    std::string_view defaultValue);
  // Removes and frees the index-th name; a declaration left without names is removed and freed.
  void DeleteParameter(int32_t index);
  // Lays a list of two or more declarations out one per line, one indentation unit deeper than the
  // owner; a list of one declaration is left as it is.
  void AlignParameters();

  // Parser operations.
  void SetBrackets(std::unique_ptr<TDelphiSourceToken> openBracket, std::unique_ptr<TDelphiSourceToken> closeBracket);
  // Appends a declaration; the declaration that was last takes the ";" as its terminator.
  void AddDeclaration(std::unique_ptr<TDelphiSourceToken> semicolon,
                      std::unique_ptr<TDelphiParameterDeclaration> declaration);
  TDelphiSourceToken* GetOpenBracket() const { return OpenBracket_.get(); }
  TDelphiSourceToken* GetCloseBracket() const { return CloseBracket_.get(); }

  // The section operations work on the declarations.
  int32_t Count() const override { return Declarations_.Count(); }
  void Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  // Declarations are laid out by AlignParameters only.
  void LayoutInserted(TDelphiDefinition* definition, int32_t index) override;
  void DeleteAndFree(int32_t index) override;
  // After the removal the declaration that is now last loses its terminator.
  std::unique_ptr<TDelphiDefinition> Extract(int32_t index) override;
  std::unique_ptr<TDelphiDefinition> Remove(const TDelphiDefinition* definition) override;
  TDelphiDefinition* GetItem(int32_t index) const override;
  void Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  int32_t IndexOf(const TDelphiDefinition* definition) const override { return Declarations_.IndexOf(definition); }
  void ForEach(TDelphiSourceItemVisitor& visitor) const override { Declarations_.ForEach(visitor); }

 private:
  TDelphiParameterizedItem* Owner_ = nullptr;
  std::unique_ptr<TDelphiSourceToken> OpenBracket_;
  mutable TDelphiSourceItemCollection Declarations_;
  std::unique_ptr<TDelphiSourceToken> CloseBracket_;
  // The parsed text had the brackets without anything between them ("()"): they are written back.
  bool WriteEmptyBrackets_ = false;
};

// The list of a routine: " (" and ")".
class TDelphiFormalParameterList : public TDelphiParameterList {
 public:
  TDelphiFormalParameterList() : TDelphiParameterList("(", ")") {}
  const char* ClassName() const override { return "TDelphiFormalParameterList"; }
};

// The index parameters of an array property: " [" and "]".
class TDelphiPropertyParameterList : public TDelphiParameterList {
 public:
  TDelphiPropertyParameterList() : TDelphiParameterList("[", "]") {}
  const char* ClassName() const override { return "TDelphiPropertyParameterList"; }
};

}  // namespace tw::delphi
