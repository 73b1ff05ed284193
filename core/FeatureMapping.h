#pragma once
// The nine per-user feature switches: all on unless named in the registry value "IgnoredFeatures".

#include <array>
#include <memory>
#include <string_view>

namespace tw::core {

enum class TFeature {
  DOCUMENTATION,
  CLASS_ATTRIBUTES,
  CLASS_OPERATIONS,
  CLASS_PROPERTIES,
  UNIT_ATTRIBUTES,
  UNIT_OPERATIONS,
  UNIT_IMPLEMENTATION,
  NON_CLASS_TYPES,
  CLASS_DIAGRAMS
};

inline constexpr int kFeatureCount = 9;

// The name of a feature as the registry text spells it.
std::string_view FeatureName(TFeature feature) noexcept;

class TFeatureMapping {
 public:
  // All switches on, then the per-user "IgnoredFeatures" read.
  TFeatureMapping();

  bool IsEnabled(TFeature feature) const { return Enabled[static_cast<std::size_t>(feature)]; }

  // Made at the add-in's start, freed at its stop.
  static void Initialize();
  static void Finalize();

  std::array<bool, kFeatureCount> Enabled{};

 private:
  void ReadIgnoredFeatures();
};

// Exists while the add-in is started; empty otherwise.
extern std::unique_ptr<TFeatureMapping> theFeatureMapping;

}  // namespace tw::core
