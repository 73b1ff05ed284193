#pragma once
// The code preview of one model item, as the host shows it beside the item.

#include <string>

#include "rose/RoseItems.h"

namespace tw::addin {

// The Delphi declaration the item would get. Needs the add-in started (the preview is written
// through the source-file stack).
std::string PreviewImageOf(const rose::Item& item);

}  // namespace tw::addin
