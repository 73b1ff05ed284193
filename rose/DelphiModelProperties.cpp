/*
 * Converts between property texts and typed values, and funnels property writes through one
 * compare-then-override step. Booleans and parameter modes have their words here, while the other
 * conversions hand over to core::theDelphiUtilities, which must therefore exist before they are
 * called. Parameter modes also use its lookup, but with the local word table that serves both
 * directions. No state is kept between calls.
 */
#include "rose/DelphiModelProperties.h"

#include "platform/text/AsciiText.h"

namespace tw::rose::DelphiModelProperties {

std::string GetToolProperty(const Item& item, const std::string& propertyName) {
  return item.GetPropertyValue(kToolName, propertyName);
}

void SetToolProperty(Item& item, const std::string& propertyName, const std::string& value) {
  // The comparison is exact, so a stored "true" is still overridden by "True" although TextToBool
  // reads both alike. An equal text skips the call and leaves the item untouched.
  if (item.GetPropertyValue(kToolName, propertyName) != value) item.OverrideProperty(kToolName, propertyName, value);
}

void SetToolBoolProperty(Item& item, const std::string& propertyName, bool value) {
  SetToolProperty(item, propertyName, BoolToText(value));
}

std::string BoolToText(bool value) { return value ? "True" : "False"; }

// Any other text, the empty one included, reads as false; nothing is reported for an unknown word.
bool TextToBool(std::string_view text) { return plat::AsciiSameText(text, "True"); }

core::TDelphiBinding TextToBinding(std::string_view text) { return core::theDelphiUtilities->StrToBinding(text); }
std::string BindingToText(core::TDelphiBinding value) { return core::theDelphiUtilities->BindingToStr(value); }

core::TDelphiCallingConvention TextToCallingConvention(std::string_view text) {
  return core::theDelphiUtilities->StrToCallingConvention(text);
}
std::string CallingConventionToText(core::TDelphiCallingConvention value) {
  return core::theDelphiUtilities->CallingConventionToStr(value);
}

core::TDelphiClassKind TextToClassKind(std::string_view text) { return core::theDelphiUtilities->StrToClassKind(text); }
std::string ClassKindToText(core::TDelphiClassKind value) { return core::theDelphiUtilities->ClassKindToStr(value); }

core::TDelphiRoutineKind TextToRoutineKind(std::string_view text) {
  return core::theDelphiUtilities->StrToRoutineKind(text);
}
std::string RoutineKindToText(core::TDelphiRoutineKind value) {
  return core::theDelphiUtilities->RoutineKindToStr(value);
}

core::TWordTable ParameterModeNames() {
  // The position of a word is its enum value, so the order must follow TDelphiParameterMode: "var"
  // at index 2 is Var.
  static constexpr std::string_view kNames[] = {"", "const", "var", "out"};
  return kNames;
}

TDelphiParameterMode TextToParameterMode(std::string_view text) {
  if (text.empty()) return TDelphiParameterMode::None;
  // 0 and 3 are the first and last positions of the table; a fifth mode needs a new word, a new
  // enumerator and a higher upper bound.
  return static_cast<TDelphiParameterMode>(
      core::theDelphiUtilities->LookupName(text, "parameter mode", ParameterModeNames(), 0, 3));
}
std::string ParameterModeToText(TDelphiParameterMode value) {
  // The value is used as an index without a range check, so it must be one of the declared
  // enumerators.
  return std::string(ParameterModeNames()[static_cast<std::size_t>(value)]);
}

core::TDelphiPropertyDefault TextToPropertyDefault(std::string_view text) {
  return core::theDelphiUtilities->StrToPropertyDefault(text);
}
std::string PropertyDefaultToText(core::TDelphiPropertyDefault value) {
  return core::theDelphiUtilities->PropertyDefaultToStr(value);
}

core::TDelphiUnitKind TextToUnitKind(std::string_view text) { return core::theDelphiUtilities->StrToUnitKind(text); }
std::string UnitKindToText(core::TDelphiUnitKind value) { return core::theDelphiUtilities->UnitKindToStr(value); }

}  // namespace tw::rose::DelphiModelProperties
