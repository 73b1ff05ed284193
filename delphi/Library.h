#pragma once
// A library file: "library Name;", the declaration part and the main block.

#include "delphi/Project.h"

namespace tw::delphi {

class TDelphiLibrary : public TDelphiProject {
 public:
  using TDelphiProject::TDelphiProject;
  const char* ClassName() const override { return "TDelphiLibrary"; }
  static core::TDelphiUnitKind ClassKind() { return core::TDelphiUnitKind::Library; }
  core::TDelphiUnitKind Kind() const override { return ClassKind(); }
};

}  // namespace tw::delphi
