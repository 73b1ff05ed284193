#pragma once
// SHA-256 of a byte string, as lower-case hexadecimal (the form CMake's file(SHA256) writes), used to
// recognise the table files the build made.

#include <string>
#include <string_view>

namespace tw::parser {

std::string Sha256Hex(std::string_view bytes);

}  // namespace tw::parser
