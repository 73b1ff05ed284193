#pragma once
// One declaration of one or more names that share a modifier, a type, a value and a terminator:
// "var A, B: Integer", "C = 3;", "X, Y: Double;". Its names are its items (TDelphiValueName).
// Parameter declarations and fields are value bindings.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DefinitionSection.h"
#include "delphi/Names.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"
#include "delphi/TypeExpressions.h"
#include "delphi/ValueName.h"

namespace tw::delphi {

class TDelphiValueBinding : public TDelphiDefinitionSection {
 public:
  // No modifier, names, type, value or terminator.
  TDelphiValueBinding();
  // Parser: the parsed parts, each may be none. The first parsed name becomes a value name, every
  // further one is added with the separator before it; the parsed list is freed.
  TDelphiValueBinding(std::unique_ptr<TDelphiSourceToken> modifier, std::unique_ptr<TDelphiSimpleNameList> names,
                      std::unique_ptr<TDelphiSourceToken> colon, std::unique_ptr<TDelphiType> type,
                      std::unique_ptr<TDelphiSourceToken> equals, std::unique_ptr<TDelphiSourceToken> value);
  ~TDelphiValueBinding() override;
  // Fresh: one new name, then SetModifier, the type made from typeName and SetValue; empty texts
  // leave their parts out.
  static std::unique_ptr<TDelphiValueBinding> Create(std::string_view modifier, std::string_view name,
                                                     std::string_view typeName, std::string_view value);
  // The same on the actual class, for code that holds only a binding (Split).
  virtual std::unique_ptr<TDelphiValueBinding> NewBinding(std::string_view modifier, std::string_view name,
                                                          std::string_view typeName, std::string_view value) const;

  const char* ClassName() const override { return "TDelphiValueBinding"; }
  TDelphiChildren Children() const override;
  bool CanHaveDocumentation() const override { return true; }

  TDelphiValueName* NameAt(int32_t index) const;
  // A new name for the token; the name that was last takes the separator.
  void AddNameWithSeparator(std::unique_ptr<TDelphiSourceToken> separator, std::unique_ptr<TDelphiSimpleName> nameToken);

  std::string GetModifier() const { return TextOf(Modifier_.get()); }
  std::string GetTypeText() const { return TextOf(Type_.get()); }
  std::string GetValue() const { return TextOf(Value_.get()); }
  TDelphiType* GetType() const { return Type_.get(); }
  void SetType(std::unique_ptr<TDelphiType> type) { TDelphiType::SetType(std::move(type), Colon_, Type_); }
  // An empty text removes the modifier (the first name takes over its leading whitespace); a new
  // modifier takes the first name's place and the name follows it after one blank.
  void SetModifier(std::string_view text);
  // An empty text removes "=" and the value; else the value is rewritten or " = value" is added.
  void SetValue(std::string_view text);

  TDelphiSourceToken* GetModifierToken() const { return Modifier_.get(); }
  TDelphiSourceToken* GetColon() const { return Colon_.get(); }
  TDelphiSourceToken* GetEquals() const { return Equals_.get(); }
  TDelphiSourceToken* GetValueToken() const { return Value_.get(); }
  TDelphiSourceToken* GetTerminator() const { return Terminator_.get(); }
  void SetTerminator(std::unique_ptr<TDelphiSourceToken> token) { Terminator_ = std::move(token); }
  void SetModifierToken(std::unique_ptr<TDelphiSourceToken> token) { Modifier_ = std::move(token); }

  // Gives the name a declaration of its own, right after this one, and every later name one too, in
  // source order. Nothing when doIt is false or the name is the only one.
  void Split(bool doIt, TDelphiValueName* name);

  // The section operations work on the names.
  int32_t Count() const override { return Names_.Count(); }
  void Insert(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  void DeleteAndFree(int32_t index) override;
  // Takes the name out; the remaining list then ends without a comma.
  std::unique_ptr<TDelphiDefinition> Extract(int32_t index) override;
  std::unique_ptr<TDelphiDefinition> Remove(const TDelphiDefinition* definition) override;
  TDelphiDefinition* GetItem(int32_t index) const override;
  void Replace(int32_t index, std::unique_ptr<TDelphiDefinition> definition) override;
  int32_t IndexOf(const TDelphiDefinition* definition) const override { return Names_.IndexOf(definition); }
  void ForEach(TDelphiSourceItemVisitor& visitor) const override { Names_.ForEach(visitor); }
  // Names inserted into a binding keep their whitespace.
  void LayoutInserted(TDelphiDefinition* definition, int32_t index) override;

 protected:
  // The fresh parts of Create, on a binding made empty.
  void InitFresh(std::string_view modifier, std::string_view name, std::string_view typeName, std::string_view value);
  TDelphiSourceItemCollection& Names() const { return Names_; }

 private:
  std::unique_ptr<TDelphiValueBinding> SplitOff(std::string_view modifier, TDelphiValueName* name,
                                                std::string_view typeText, std::string_view value);

  std::unique_ptr<TDelphiSourceToken> Modifier_;
  mutable TDelphiSourceItemCollection Names_;
  std::unique_ptr<TDelphiSourceToken> Colon_;
  std::unique_ptr<TDelphiType> Type_;
  std::unique_ptr<TDelphiSourceToken> Equals_;
  std::unique_ptr<TDelphiSourceToken> Value_;
  std::unique_ptr<TDelphiSourceToken> Terminator_;
};

}  // namespace tw::delphi
