#pragma once
// A unit parsed from a text through the real parser, made current while a test reads it.

#include <filesystem>
#include <memory>
#include <string>

#include "delphi/CompilationUnit.h"
#include "delphi/Unit.h"
#include "tests/support/TempFolder.h"

namespace tw::test {

class TParsedUnit {
 public:
  explicit TParsedUnit(const std::string& text, const std::string& name = "Sample.pas");
  ~TParsedUnit();

  delphi::TDelphiCompilationUnit* Get() const { return unit_.get(); }
  delphi::TDelphiUnit* Unit() const { return dynamic_cast<delphi::TDelphiUnit*>(unit_.get()); }
  const std::filesystem::path& Path() const { return path_; }
  // The tree written back to a file.
  std::string Written();

 private:
  TempFolder folder_;
  std::filesystem::path path_;
  std::unique_ptr<delphi::TDelphiCompilationUnit> unit_;
  std::unique_ptr<delphi::TCurrentSourceFile> current_;
};

// A unit with the given interface and implementation parts.
std::string UnitText(const std::string& interfacePart, const std::string& implementationPart = "");

}  // namespace tw::test
