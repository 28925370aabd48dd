#pragma once
// UTF-8 decoding for label text.
#include <string>

namespace eng {

// Decodes UTF-8 into code points. Each malformed sequence (bad lead or continuation byte,
// overlong form, surrogate, value past U+10FFFF, truncated tail) becomes one U+FFFD.
// `invalidCount`, when given, receives the number of replacements made.
std::u32string decodeUtf8(const std::string& utf8, int* invalidCount = nullptr);

// Encodes code points as UTF-8; values that are not Unicode scalars become U+FFFD.
std::string encodeUtf8(const std::u32string& text);

}  // namespace eng
