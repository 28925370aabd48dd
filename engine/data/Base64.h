#pragma once
// Base64 as used by property lists (<data>) and particle files (textureImageData).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Base64 {
public:
    // Standard alphabet with '=' padding, one line.
    static std::string encode(const std::vector<uint8_t>& bytes);
    // Skips whitespace and any other character outside the alphabet, as plist readers do;
    // decoding stops at the first '='.
    static std::vector<uint8_t> decode(const std::string& text);
};

}  // namespace eng
