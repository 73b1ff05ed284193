/*
 * Moves a property's specifiers between the parsed Delphi declaration and the tool properties of
 * its model operation. Towards the model, each specifier is written by its own call, text
 * specifiers through the symbol's encoding conversion and flags as Booleans. Towards the code, a
 * complete directive list is assembled first, takes over the hint directives of the old list, and
 * is compared with that list as plain words. Only a real difference replaces the list, so a run
 * without changes leaves the source text alone.
 */
#include "symbols/PropertyAccessClauses.h"

#include <memory>
#include <string>

#include "core/DelphiUtilities.h"
#include "delphi/Property.h"
#include "delphi/Tokens.h"
#include "rose/DelphiModelProperties.h"
#include "symbols/SourceSymbol.h"

namespace tw::symbols::PropertySymbol {

namespace {

namespace props = rose::DelphiModelProperties;

// The hint directives that follow the specifiers («; deprecated»): the tokens from the first ";" of
// the list on, copied with fresh layout.
void CopyHints(const delphi::TDelphiDirectives* from, delphi::TDelphiDirectives& to) {
  if (from == nullptr) return;
  // Positions in the list count from 1, so a result below 1 means that there is no ";" and hence
  // no hint to carry over.
  const int32_t first = from->IndexOfText(";");
  if (first < 1) return;
  to.AddToken(std::make_unique<delphi::TDelphiSourceToken>(";"));
  // Each token after the ";" gets a single blank before it, so «;deprecated» is copied as «;
  // deprecated». The original tokens stay untouched in the old list.
  for (int32_t index = first + 1; index <= from->Count(); ++index) {
    to.AddToken(std::make_unique<delphi::TDelphiSourceToken>(" ", from->TokenAt(index)->GetText()));
  }
}

// The texts of the list's tokens joined by blanks: the list as it reads whatever its layout.
std::string Words(const delphi::TDelphiDirectives* list) {
  // Both sides of the comparison in ReadPropertySpecifiers go through here. A missing list gives
  // an empty text and so equals a list without tokens: a property without specifiers on either
  // side keeps having no list.
  std::string words;
  if (list == nullptr) return words;
  for (int32_t index = 1; index <= list->Count(); ++index) {
    if (index > 1) words += ' ';
    words += list->TokenAt(index)->GetText();
  }
  return words;
}

}  // namespace

void WritePropertySpecifiers(TSourceSymbol& symbol, rose::Item operation, const delphi::TDelphiProperty& property) {
  auto text = [&](const std::string& delphiText) { return symbol.ToModelText(delphiText); };
  const core::TDelphiPropertyDefault defaultSpecifier = property.GetDefaultSpecifier();
  props::SetToolProperty(operation, props::kPropertyIndex, text(property.GetIndexSpecifier()));
  props::SetToolProperty(operation, props::kPropertyRead, text(property.GetReadSpecifier()));
  props::SetToolBoolProperty(operation, props::kPropertyReadOnly, property.IsReadOnly());
  props::SetToolProperty(operation, props::kPropertyWrite, text(property.GetWriteSpecifier()));
  props::SetToolBoolProperty(operation, props::kPropertyWriteOnly, property.IsWriteOnly());
  props::SetToolProperty(operation, props::kPropertyStored, text(property.GetStoredSpecifier()));
  props::SetToolProperty(operation, props::kPropertyDefaultSpecifier, props::PropertyDefaultToText(defaultSpecifier));
  // With "nodefault" or no specifier, a default value written earlier stays in the model. It does
  // no harm there, since ReadPropertySpecifiers looks at it only in the Default case.
  if (defaultSpecifier == core::TDelphiPropertyDefault::Default) {
    props::SetToolProperty(operation, props::kPropertyDefaultValue, text(property.GetDefaultValue()));
  }
  props::SetToolProperty(operation, props::kDispid, text(property.GetDispId()));
  props::SetToolProperty(operation, props::kPropertyImplements, text(property.GetImplements()));
  props::SetToolBoolProperty(operation, props::kPropertyIsDefaultProperty, property.IsDefaultProperty());
}

void ReadPropertySpecifiers(TSourceSymbol& symbol, const rose::Item& operation, delphi::TDelphiProperty& property) {
  auto value = [&](const char* name) { return symbol.ToDelphiText(props::GetToolProperty(operation, name)); };
  auto flag = [&](const char* name) { return props::TextToBool(props::GetToolProperty(operation, name)); };

  // The order of these calls is the order in the source. A model with read "FCount", write
  // "SetCount" and default value "0" gives «read FCount write SetCount default 0».
  auto list = std::make_unique<delphi::TDelphiDirectives>();
  list->AddSpecifierValue("index", value(props::kPropertyIndex));
  list->AddSpecifierValue("read", value(props::kPropertyRead));
  list->AddSpecifier("readOnly", flag(props::kPropertyReadOnly));
  list->AddSpecifierValue("write", value(props::kPropertyWrite));
  list->AddSpecifier("writeOnly", flag(props::kPropertyWriteOnly));
  list->AddSpecifierValue("stored", value(props::kPropertyStored));
  switch (props::TextToPropertyDefault(props::GetToolProperty(operation, props::kPropertyDefaultSpecifier))) {
    case core::TDelphiPropertyDefault::Default:
      list->AddSpecifierValue("default", value(props::kPropertyDefaultValue));
      break;
    case core::TDelphiPropertyDefault::NoDefault:
      list->AddSpecifier("nodefault", true);
      break;
    case core::TDelphiPropertyDefault::None:
      break;
  }
  list->AddSpecifierValue("dispid", value(props::kDispid));
  list->AddSpecifierValue("implements", value(props::kPropertyImplements));
  const delphi::TDelphiDirectives* current = property.DirectivesField();
  // The hints must be in the new list before the comparison, otherwise a property with «;
  // deprecated» would differ on every run and lose its hint.
  CopyHints(current, *list);

  // Unchanged specifiers keep their layout, comments and letter case («Read FBF»).
  if (!core::theDelphiUtilities->SameText(Words(list.get()), Words(current))) property.SetDirectives(std::move(list));
  // The mark is kept outside the directive list, so it is set even when the list was left as it
  // is.
  property.SetDefaultProperty(flag(props::kPropertyIsDefaultProperty));
}

}  // namespace tw::symbols::PropertySymbol
