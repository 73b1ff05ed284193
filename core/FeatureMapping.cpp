/*
 * Works out which features are switched on by searching one per-user registry text for each
 * feature's name. Initialize builds the shared object, whose constructor does the reading, so a
 * changed registry text takes effect at the next Initialize.
 */
#include "core/FeatureMapping.h"

#include <string>

#include "core/AppRegistry.h"
#include "platform/text/AsciiText.h"

namespace tw::core {

std::unique_ptr<TFeatureMapping> theFeatureMapping;

namespace {
// The order must match TFeature, whose value indexes both this table and Enabled.
constexpr std::array<std::string_view, kFeatureCount> kFeatureNames = {
    "DOCUMENTATION",   "CLASS_ATTRIBUTES", "CLASS_OPERATIONS",    "CLASS_PROPERTIES", "UNIT_ATTRIBUTES",
    "UNIT_OPERATIONS", "UNIT_IMPLEMENTATION", "NON_CLASS_TYPES", "CLASS_DIAGRAMS"};
}  // namespace

std::string_view FeatureName(TFeature feature) noexcept { return kFeatureNames[static_cast<std::size_t>(feature)]; }

TFeatureMapping::TFeatureMapping() {
  // Must come first, because ReadIgnoredFeatures returns early when the value is missing.
  Enabled.fill(true);
  ReadIgnoredFeatures();
}

void TFeatureMapping::ReadIgnoredFeatures() {
  const auto key = TAppRegistry::CreateCurrentUser();
  if (!key->ValueExists("IgnoredFeatures")) return;
  // A substring test: the names may be separated by anything.
  const std::string ignored = plat::AsciiLowerCase(key->plat::TRegistry::ReadString("IgnoredFeatures"));
  for (std::size_t i = 0; i < kFeatureNames.size(); ++i) {
    Enabled[i] = ignored.find(plat::AsciiLowerCase(kFeatureNames[i])) == std::string::npos;
  }
}

void TFeatureMapping::Initialize() {
  // If construction throws, the pointer stays empty.
  theFeatureMapping.reset();
  theFeatureMapping = std::make_unique<TFeatureMapping>();
}

void TFeatureMapping::Finalize() {
  theFeatureMapping.reset();
}

}  // namespace tw::core
