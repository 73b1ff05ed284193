/*
 * Passes warning texts to the platform's message boxes, with the caption fixed in the header.
 */
#include "core/TarnwickMessage.h"

#include "platform/dialogs/MessageBoxes.h"

namespace tw::core {

void ShowWarningBox(const std::string& text) {
  plat::MessageBoxes().Show(kWarningBoxCaption, text, plat::TMsgDlgType::mtWarning, {plat::TMsgDlgBtn::mbOK});
}

}  // namespace tw::core
