#pragma once
// What the fuzz targets share: the core objects made once, a scratch file for written copies, and
// the stop that a finding ends with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::fuzz {

// Makes the core's process-wide objects (the event log without a display) once.
void StartCore();

// A file of its own in a fresh temporary folder, removed when the process ends normally.
const std::string& ScratchFile();

// The file's bytes; empty when it cannot be read.
std::string ReadBack(const std::string& file);

// Prints what differs between the input and its copy and aborts, so the fuzzer keeps the input.
[[noreturn]] void Differs(std::string_view what, std::string_view input, std::string_view copy);

}  // namespace tw::fuzz
