/*
 * Restores and stores a form's bounds under a per-user value, both only while one setting is on,
 * which is read afresh at each call.
 */
#include "ui/FormPlacement.h"

#include "core/AppRegistry.h"

namespace tw::ui {
namespace {

constexpr char kSaveWindowPositions[] = "SaveWindowPositions";

}  // namespace

bool LoadFormPlacement(plat::TCustomForm& form, const char* valueName) {
  const auto settings = core::TAppRegistry::CreateCurrentUser();
  if (settings->ReadBool(kSaveWindowPositions) && settings->ValueExists(valueName)) {
    // With poDesigned the form keeps the bounds loaded next, instead of being placed afresh when
    // it is shown.
    form.SetPosition(plat::TPosition::poDesigned);
    TFormPlacement placement(form);
    settings->LoadFormPosition(valueName, placement);
    return true;
  }
  form.SetPosition(plat::TPosition::poScreenCenter);
  form.CenterOnScreen();
  return false;
}

void SaveFormPlacement(plat::TCustomForm& form, const char* valueName) {
  const auto settings = core::TAppRegistry::CreateCurrentUser();
  if (!settings->ReadBool(kSaveWindowPositions)) return;
  const TFormPlacement placement(form);
  settings->SaveFormPosition(valueName, placement);
}

}  // namespace tw::ui
