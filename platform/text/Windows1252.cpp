/*
 * Converts whole texts between UTF-8 and Windows-1252 and picks the encoding of raw bytes.
 * DetectEncoding chooses the TextEncoding, EncodedToUtf8 uses it on the way in, and Utf8ToEncoded
 * takes it on the way back out. Malformed input raises no error: it is replaced, one mark for each
 * byte skipped.
 */
#include "platform/text/Windows1252.h"

#include <cstdint>
#include <cstring>

#include "platform/text/Unicode.h"

namespace tw::plat {

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8At(utf8, i, cp);
    if (n == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += n;
    const int byte = Windows1252ByteOf(cp);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(c)));
  return out;
}

bool IsValidUtf8(std::string_view s) noexcept {
  // Marks the top bit of each of the eight bytes, so the byte order of the machine does not
  // matter.
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  for (std::size_t i = 0; i < s.size();) {
    // Plain ASCII, most of any source text, needs no decoding: eight bytes are checked at once.
    if (uint64_t word = 0; i + sizeof word <= s.size()) {
      // memcpy allows the read at any alignment; the size check above keeps it inside the text.
      std::memcpy(&word, s.data() + i, sizeof word);
      if ((word & kHighBits) == 0) {
        i += sizeof word;
        continue;
      }
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8At(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

TextEncoding DetectEncoding(std::string_view bytes) noexcept {
  // The byte-order mark decides first, so a marked file counts as UTF-8 even if later bytes are
  // malformed; EncodedToUtf8 then repairs those. The mark itself stays in the text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" || IsValidUtf8(bytes)) return TextEncoding::Utf8;
  return TextEncoding::Windows1252;
}

namespace {
std::string RepairedUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8At(s, i, cp);
    if (n == 0) {
      AppendUtf8(out, U'\uFFFD');
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}
}  // namespace

std::string EncodedToUtf8(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return Windows1252ToUtf8(text);
  // Valid text is copied unchanged; the slower rebuild runs only when a check has failed.
  return IsValidUtf8(text) ? std::string(text) : RepairedUtf8(text);
}

std::string Utf8ToEncoded(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1252) return Utf8ToWindows1252(utf8);
  return std::string(utf8);
}

}  // namespace tw::plat
