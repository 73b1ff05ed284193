/*
 * Parses a text by way of a temporary file, so a test can read the resulting tree and write it
 * back out.
 */
#include "tests/parser/ParsedUnit.h"

#include "parser/DelphiParser.h"

namespace tw::test {

TParsedUnit::TParsedUnit(const std::string& text, const std::string& name)
    : path_(folder_.Write(name, text)), unit_(parser::TDelphiParser::ParseFile(path_.string())) {
  // A text that does not parse leaves both unit_ and current_ null.
  if (unit_ != nullptr) current_ = std::make_unique<delphi::TCurrentSourceFile>(*unit_);
}

TParsedUnit::~TParsedUnit() { current_.reset(); }

// Call only after a successful parse, when Get() is not null.
std::string TParsedUnit::Written() {
  const std::filesystem::path written = folder_.Path() / "written.pas";
  unit_->OpenOutputAs(written.string());
  unit_->WriteSource();
  unit_->CloseOutput();
  return TempFolder::Read(written);
}

std::string UnitText(const std::string& interfacePart, const std::string& implementationPart) {
  return "unit Sample;\n\ninterface\n\n" + interfacePart + "\nimplementation\n\n" + implementationPart + "\nend.\n";
}

}  // namespace tw::test
