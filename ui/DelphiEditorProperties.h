#pragma once
// How the item editor writes "Delphi" model properties whose texts name a value: only when the
// value chosen differs from the value the property holds now. An empty text stands for the first
// value of its table, so choosing that value over an empty property, or choosing a word that the
// property holds in other letter case, leaves the model unchanged.

#include <string>

#include "rose/DelphiModelProperties.h"
#include "rose/RoseItems.h"

namespace tw::ui {

// Writes text unless the property's current text reads as the same value; a current text that
// names no value is replaced.
template <class Convert>
void SetChoiceProperty(rose::Item& item, const char* name, const std::string& text, Convert convert) {
  const std::string current = rose::DelphiModelProperties::GetToolProperty(item, name);
  bool same = false;
  try {
    same = convert(current) == convert(text);
  } catch (const std::exception&) {
    same = false;
  }
  if (!same) rose::DelphiModelProperties::SetToolProperty(item, name, text);
}

// Writes "True" or "False" unless the property already reads as that value.
inline void SetBoolChoice(rose::Item& item, const char* name, bool value) {
  const std::string current = rose::DelphiModelProperties::GetToolProperty(item, name);
  if (rose::DelphiModelProperties::TextToBool(current) != value) {
    rose::DelphiModelProperties::SetToolBoolProperty(item, name, value);
  }
}

}  // namespace tw::ui
