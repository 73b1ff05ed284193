#pragma once
// The model properties of the tool "Delphi": what a Delphi declaration says that UML has no place
// for, stored on the model item. The names of the properties, the one way they are read and
// written, and the conversions between their texts and the values of the language tables.

#include <string>
#include <string_view>

#include "core/DelphiUtilities.h"
#include "rose/RoseItems.h"

namespace tw::rose {

// The mode of a parameter, as the "Mode" property holds it.
enum class TDelphiParameterMode { None, Const, Var, Out };

namespace DelphiModelProperties {

inline constexpr char kToolName[] = "Delphi";

inline constexpr char kClassDiagram[] = "ClassDiagram";
inline constexpr char kComponentKind[] = "ComponentKind";
inline constexpr char kKind[] = "Kind";
inline constexpr char kProcedureTypeOfObject[] = "ProcedureType_ofObject";
inline constexpr char kOperationKind[] = "Operation_Kind";
inline constexpr char kOperationAbstract[] = "Operation_Abstract";
inline constexpr char kOperationBinding[] = "Operation_Binding";
inline constexpr char kOperationCallingConvention[] = "Operation_CallingConvention";
inline constexpr char kOperationMessage[] = "Operation_Message";
inline constexpr char kOperationOverload[] = "Operation_Overload";
inline constexpr char kPropertyIndex[] = "Property_Index";
inline constexpr char kPropertyRead[] = "Property_Read";
inline constexpr char kPropertyReadOnly[] = "Property_ReadOnly";
inline constexpr char kPropertyWrite[] = "Property_Write";
inline constexpr char kPropertyWriteOnly[] = "Property_WriteOnly";
inline constexpr char kPropertyStored[] = "Property_Stored";
inline constexpr char kPropertyDefaultSpecifier[] = "Property_DefaultSpecifier";
inline constexpr char kPropertyDefaultValue[] = "Property_DefaultValue";
inline constexpr char kPropertyImplements[] = "Property_Implements";
inline constexpr char kPropertyIsDefaultProperty[] = "Property_IsDefaultProperty";
inline constexpr char kDispid[] = "Dispid";
inline constexpr char kMode[] = "Mode";
inline constexpr char kPublished[] = "Published";
inline constexpr char kArrayRange[] = "Array_Range";

// The stereotype of an operation that stands for a Delphi property.
inline constexpr char kPropertyStereotype[] = "Property";

// The item's property of the tool "Delphi"; failures of the host reach the caller.
std::string GetToolProperty(const Item& item, const std::string& propertyName);
// Overrides the property only when its current text differs from value in any character.
void SetToolProperty(Item& item, const std::string& propertyName, const std::string& value);
void SetToolBoolProperty(Item& item, const std::string& propertyName, bool value);

std::string BoolToText(bool value);
// True exactly when the text is "True" without regard to case.
bool TextToBool(std::string_view text);

// Text to value: trimmed, looked up without case, an empty text giving the table's first value; a
// word outside the table is the internal error "unknown <kind word>: <text>".
core::TDelphiBinding TextToBinding(std::string_view text);
std::string BindingToText(core::TDelphiBinding value);
core::TDelphiCallingConvention TextToCallingConvention(std::string_view text);
std::string CallingConventionToText(core::TDelphiCallingConvention value);
core::TDelphiClassKind TextToClassKind(std::string_view text);
std::string ClassKindToText(core::TDelphiClassKind value);
core::TDelphiRoutineKind TextToRoutineKind(std::string_view text);
std::string RoutineKindToText(core::TDelphiRoutineKind value);
TDelphiParameterMode TextToParameterMode(std::string_view text);
std::string ParameterModeToText(TDelphiParameterMode value);
core::TDelphiPropertyDefault TextToPropertyDefault(std::string_view text);
std::string PropertyDefaultToText(core::TDelphiPropertyDefault value);
core::TDelphiUnitKind TextToUnitKind(std::string_view text);
std::string UnitKindToText(core::TDelphiUnitKind value);

// The parameter-mode words in value order: "", "const", "var", "out".
core::TWordTable ParameterModeNames();

}  // namespace DelphiModelProperties
}  // namespace tw::rose
