#include "parser/DelphiLexTable.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/EventLogger.h"
#include "parser/DelphiLexTableFingerprint.h"
#include "parser/DelphiScannerApi.h"
#include "parser/Sha256.h"

namespace tw::parser {

namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(content).str();
  return true;
}

}  // namespace

std::string TDelphiLexTable::PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / FileName).string();
}

void TDelphiLexTable::Load(const std::string& folder) {
  const std::string path = PathIn(folder);
  std::string bytes;
  core::InternalCheck(ReadFile(path, bytes), "lex table not found: " + path);
  core::InternalCheck(bytes.size() == kLexTableSize && Sha256Hex(bytes) == kLexTableSha256,
                      "lex table damaged or foreign: " + path);
  std::array<char, 256> message{};
  if (twdelphi_scanner_load_tables(bytes.data(), bytes.size(), message.data(), message.size()) != 0) {
    core::RaiseInternalError("lex table not loaded: " + path + ": " + message.data());
  }
}

void TDelphiLexTable::Free() {
  core::InternalCheck(twdelphi_scanner_free_tables() == 0, "lex table in use: not freed");
}

bool TDelphiLexTable::IsLoaded() { return twdelphi_scanner_tables_loaded() != 0; }

}  // namespace tw::parser
