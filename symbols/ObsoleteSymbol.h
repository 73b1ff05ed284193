#pragma once
// The failure meaning that the symbol tree no longer matches the model or the source files. The
// engineering walks let it pass; the drivers catch it and build the tree anew.

#include "platform/sysutils/Exception.h"

namespace tw::symbols {

class EObsoleteSymbol : public tw::Exception {
 public:
  using tw::Exception::Exception;
};

}  // namespace tw::symbols
