/*
 * Keeps a small registry of tools and their properties in nested vectors, searched linearly with
 * AsciiSameText, so "delphi" finds "Delphi". The constructor registers the built-in set,
 * SetDefault extends or changes it, and the lookups build on each other: Default calls Find, which
 * calls FindTool. The lookups return references into the vectors, so a reference must not be kept
 * across a SetDefault call that may add an entry and move the storage.
 */
#include "platform/rosehost/ToolProperties.h"

#include "platform/rosehost/HostObject.h"
#include "platform/text/AsciiText.h"

namespace tw::plat::rosehost {

ToolProperties::ToolProperties() {
  // These names get the default "False"; the other names in kNames get an empty text. The
  // comparison below is case-sensitive, so an entry must be spelt exactly as in kNames or it has
  // no effect.
  static const char* const kBooleans[] = {"ProcedureType_ofObject", "Operation_Abstract", "Operation_Overload",
                                          "Property_ReadOnly",      "Property_WriteOnly", "Property_IsDefaultProperty",
                                          "Published"};
  // The order here is the registration order that Tools() exposes.
  static const char* const kNames[] = {"ClassDiagram",
                                       "ComponentKind",
                                       "Kind",
                                       "ProcedureType_ofObject",
                                       "Operation_Kind",
                                       "Operation_Abstract",
                                       "Operation_Binding",
                                       "Operation_CallingConvention",
                                       "Operation_Message",
                                       "Operation_Overload",
                                       "Property_Index",
                                       "Property_Read",
                                       "Property_ReadOnly",
                                       "Property_Write",
                                       "Property_WriteOnly",
                                       "Property_Stored",
                                       "Property_DefaultSpecifier",
                                       "Property_DefaultValue",
                                       "Property_Implements",
                                       "Property_IsDefaultProperty",
                                       "Dispid",
                                       "Mode",
                                       "Published",
                                       "Array_Range"};
  Tool delphi{"Delphi", {}};
  for (const char* name : kNames) {
    std::string value;
    for (const char* b : kBooleans)
      if (std::string(b) == name) value = "False";
    delphi.properties.push_back({name, value});
  }
  tools_.push_back(std::move(delphi));
}

const ToolProperties& ToolProperties::BuiltIn() {
  // Built once, at the first call, and const, so SetDefault on a model's own set cannot change it.
  static const ToolProperties builtIn;
  return builtIn;
}

// An entry that already exists keeps its first spelling: setting "KIND" on tool "delphi" changes
// the default of "Kind" and adds nothing. This also keeps names unique under case folding.
void ToolProperties::SetDefault(const std::string& tool, const std::string& name, const std::string& value) {
  Tool* found = nullptr;
  for (Tool& t : tools_)
    if (AsciiSameText(t.name, tool)) found = &t;
  if (!found) {
    tools_.push_back({tool, {}});
    // The pointer is taken after push_back, because growing the vector may move all its tools.
    found = &tools_.back();
  }
  for (Property& p : found->properties) {
    if (AsciiSameText(p.name, name)) {
      p.defaultValue = value;
      return;
    }
  }
  found->properties.push_back({name, value});
}

const ToolProperties::Tool& ToolProperties::FindTool(const std::string& tool) const {
  for (const Tool& t : tools_)
    if (AsciiSameText(t.name, tool)) return t;
  throw HostError("unknown tool \"" + tool + "\"");
}

const ToolProperties::Property& ToolProperties::Find(const std::string& tool, const std::string& name) const {
  const Tool& t = FindTool(tool);
  for (const Property& p : t.properties)
    if (AsciiSameText(p.name, name)) return p;
  // The message shows the tool in its registered spelling but the property as the caller wrote it.
  throw HostError("unknown property \"" + name + "\" of tool \"" + t.name + "\"");
}

const std::string& ToolProperties::Default(const std::string& tool, const std::string& name) const {
  return Find(tool, name).defaultValue;
}

}  // namespace tw::plat::rosehost
