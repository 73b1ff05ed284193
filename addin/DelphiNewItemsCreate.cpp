#include "addin/DelphiNewItems.h"

#include "core/EventLogger.h"

namespace tw::addin {

void TDelphiNewItems::CreateNewItem(const rose::Item& /*item*/, const std::string& caption, rose::Item& newItem,
                                    rose::Item& context) {
  newItem = rose::Item();
  context = rose::Item();
  core::RaiseInternalError("CreateNewItem: new items of \"" + caption + "\" cannot be created yet");
}

}  // namespace tw::addin
