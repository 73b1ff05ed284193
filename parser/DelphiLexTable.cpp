/*
 * Reads the table file of a folder, checks its size and SHA-256 against the built-in fingerprint,
 * and hands the bytes to the scanner. The loaded table is state inside the scanner, not in this
 * class, so the static methods work without an object. A failure in loading or freeing ends in an
 * internal error.
 */
#include "parser/DelphiLexTable.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/EventLogger.h"
#include "platform/files/Paths.h"
#include "parser/DelphiLexTableFingerprint.h"
#include "parser/DelphiScannerApi.h"
#include "parser/Sha256.h"

namespace tw::parser {

namespace {

// The table file's bytes. A missing file is "not found"; one that exists but cannot be read (a
// folder, no permission, an I/O error) says why.
std::string ReadTableFile(const std::string& path) {
  plat::TReadResult read = plat::TryReadFileBytes(path);
  if (read.Problem == plat::TReadProblem::Missing) core::RaiseInternalError("lex table not found: " + path);
  if (!read) core::RaiseInternalError("lex table cannot be read: " + path + ": " + read.Reason);
  return std::move(read.Bytes);
}

}  // namespace

std::string TDelphiLexTable::PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / FileName).string();
}

void TDelphiLexTable::Load(const std::string& folder) {
  const std::string path = PathIn(folder);
  const std::string bytes = ReadTableFile(path);
  // The size is compared first, so a file of the wrong length is refused without being hashed.
  core::InternalCheck(bytes.size() == kLexTableSize && Sha256Hex(bytes) == kLexTableSha256,
                      "lex table damaged or foreign: " + path);
  // Zero-filled, so the text appended to the error below is empty if the loader writes no message.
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
