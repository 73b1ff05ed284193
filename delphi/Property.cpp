/*
 * Builds property nodes, lists their tokens in source order and answers questions about the access
 * specifiers by searching the flat token list in Directives_. One constructor makes a complete
 * declaration; the other takes over parsed parts and leaves the specifiers, the default mark and
 * the final ";" to later setter calls. The specifier getters all rest on SpecifierIndex, which
 * steps over the values so that they are not mistaken for specifier words.
 */
#include "delphi/Property.h"

#include "delphi/Documentation.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

TDelphiProperty::TDelphiProperty(std::string_view name, std::string_view typeName)
    : TDelphiParameterizedItem(" ", name),
      PropertyToken_(std::make_unique<TDelphiSourceToken>("property")),
      Directives_(std::make_unique<TDelphiDirectives>()),
      SemicolonToken_(std::make_unique<TDelphiSourceToken>(";")) {
  SetTypeName(typeName);
  SetParameters(std::make_unique<TDelphiPropertyParameterList>());
}

TDelphiProperty::TDelphiProperty(std::unique_ptr<TDelphiSourceToken> propertyToken,
                                 std::unique_ptr<TDelphiPropertyInterface> propertyInterface,
                                 std::unique_ptr<TDelphiSimpleName> nameToken)
    : TDelphiParameterizedItem(std::move(nameToken), nullptr), PropertyToken_(std::move(propertyToken)) {
  std::unique_ptr<TDelphiParameterList> parameters;
  if (propertyInterface) {
    parameters = propertyInterface->TakeParameters();
    Colon_ = propertyInterface->TakeColon();
    Type_ = propertyInterface->TakeType();
  }
  // A redeclaration or a property without brackets still gets an empty list, just as a fresh
  // property does.
  if (!parameters) parameters = std::make_unique<TDelphiPropertyParameterList>();
  SetParameters(std::move(parameters));
}

TDelphiProperty::~TDelphiProperty() = default;

TDelphiChildren TDelphiProperty::Children() const {
  // This is the order of the source text: for «read F; default;» the specifiers come first, then
  // DefaultSemicolon_, DefaultToken_ and last SemicolonToken_.
  return MakeChildren({LeadingDocumentationOf(), PropertyToken_.get(), GetNameToken(), ParametersField(), Colon_.get(),
                       Type_.get(), Directives_.get(), DefaultSemicolon_.get(), DefaultToken_.get(),
                       SemicolonToken_.get(), TrailingDocumentationOf()});
}

std::string TDelphiProperty::GetParameterIndent() {
  return ParameterIndentAfter({LeadingDocumentationOf(), PropertyToken_.get(), GetNameToken()});
}

void TDelphiProperty::SetTypeName(std::string_view typeName) { TDelphiType::SetTypeText(typeName, Colon_, Type_); }

TDelphiDirectives& TDelphiProperty::GetDirectives() {
  // The list is missing after the parser's constructor or after SetDirectives with null. The const
  // queries accept that state and do not create a list.
  if (!Directives_) Directives_ = std::make_unique<TDelphiDirectives>();
  return *Directives_;
}

void TDelphiProperty::SetDirectives(std::unique_ptr<TDelphiDirectives> directives) {
  Directives_ = std::move(directives);
}

void TDelphiProperty::SetDefaultProperty(bool value) {
  // Leaving early keeps the existing mark, with whatever text leads its tokens, instead of
  // replacing it by fresh ones.
  if (value == IsDefaultProperty()) return;
  if (value) {
    DefaultSemicolon_ = std::make_unique<TDelphiSourceToken>(";");
    DefaultToken_ = std::make_unique<TDelphiSourceToken>(" ", "default");
  } else {
    DefaultSemicolon_.reset();
    DefaultToken_.reset();
  }
}

void TDelphiProperty::SetDefaultMark(std::unique_ptr<TDelphiSourceToken> semicolon,
                                     std::unique_ptr<TDelphiSourceToken> defaultToken) {
  // IsDefaultProperty looks at the default token alone, so both tokens should be given or both
  // left null.
  DefaultSemicolon_ = std::move(semicolon);
  DefaultToken_ = std::move(defaultToken);
}

namespace {

// The specifier words followed by a value.
bool TakesValue(std::string_view word) {
  for (const char* valued : {"index", "read", "write", "stored", "default", "dispid", "implements"}) {
    if (plat::AsciiSameText(word, valued)) return true;
  }
  return false;
}

}  // namespace

int32_t TDelphiProperty::SpecifierIndex(std::string_view word) const {
  if (!Directives_) return -1;
  const int32_t count = Directives_->Count();
  // In «read Default write SetX» a search for "default" tests "read" at 1, skips its value at 2,
  // tests "write" at 3, skips 4 and ends with -1. The comparison comes before the skip, so a word
  // that takes a value can itself be found.
  for (int32_t i = 1; i <= count; ++i) {
    const std::string text = Directives_->TokenAt(i)->GetText();
    if (plat::AsciiSameText(text, word)) return i;
    if (TakesValue(text)) ++i;
  }
  return -1;
}

std::string TDelphiProperty::SpecifierValue(std::string_view word) const {
  const int32_t index = SpecifierIndex(word);
  // An index equal to Count() means that the word is the last token, so there is no value at index
  // + 1 to read.
  if (index < 0 || index >= Directives_->Count()) return {};
  return Directives_->TokenAt(index + 1)->GetText();
}

bool TDelphiProperty::HasSpecifier(std::string_view word) const { return SpecifierIndex(word) > 0; }

std::string TDelphiProperty::GetIndexSpecifier() const { return SpecifierValue("index"); }
std::string TDelphiProperty::GetReadSpecifier() const { return SpecifierValue("read"); }
std::string TDelphiProperty::GetWriteSpecifier() const { return SpecifierValue("write"); }
std::string TDelphiProperty::GetDefaultValue() const { return SpecifierValue("default"); }
std::string TDelphiProperty::GetStoredSpecifier() const { return SpecifierValue("stored"); }
std::string TDelphiProperty::GetDispId() const { return SpecifierValue("dispid"); }
std::string TDelphiProperty::GetImplements() const { return SpecifierValue("implements"); }
bool TDelphiProperty::IsReadOnly() const { return HasSpecifier("readOnly"); }
bool TDelphiProperty::IsWriteOnly() const { return HasSpecifier("writeOnly"); }

core::TDelphiPropertyDefault TDelphiProperty::GetDefaultSpecifier() const {
  // Only the specifier list is searched, so the «; default» mark set by SetDefaultProperty has no
  // influence here; IsDefaultProperty answers for that one.
  if (HasSpecifier("default")) return core::TDelphiPropertyDefault::Default;
  if (HasSpecifier("nodefault")) return core::TDelphiPropertyDefault::NoDefault;
  return core::TDelphiPropertyDefault::None;
}

}  // namespace tw::delphi
