#pragma once
// The tool property sets a model knows: per tool, its property names with their default texts, in
// registration order. The built-in set of the tool "Delphi" is registered for every model.

#include <string>
#include <vector>

namespace tw::plat::rosehost {

class ToolProperties {
 public:
  struct Property {
    std::string name;
    std::string defaultValue;
  };
  struct Tool {
    std::string name;
    std::vector<Property> properties;
  };

  ToolProperties();  // the built-in "Delphi" set

  // Adds the tool or property when missing, else changes the default.
  void SetDefault(const std::string& tool, const std::string& name, const std::string& value);
  // The default text; raises for an unknown tool or property.
  const std::string& Default(const std::string& tool, const std::string& name) const;
  // The registered spelling of a known property (names matched without case); raises when unknown.
  const Property& Find(const std::string& tool, const std::string& name) const;
  const Tool& FindTool(const std::string& tool) const;
  const std::vector<Tool>& Tools() const { return tools_; }
  static const ToolProperties& BuiltIn();

 private:
  std::vector<Tool> tools_;
};

}  // namespace tw::plat::rosehost
