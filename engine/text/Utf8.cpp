/*
 * Converts between UTF-8 bytes and code points. Decoding reads a lead byte for the length, gathers
 * continuation bytes, then checks the finished value, since some well-shaped sequences are still
 * not allowed. Malformed input never stops either direction; U+FFFD takes its place.
 */
#include "engine/text/Utf8.h"

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a bad lead.
int sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) { bits = lead; return 1; }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, and leads
    // above 0xF4 because their values would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) { bits = lead & 0x1F; return 2; }
    if (lead >= 0xE0 && lead <= 0xEF) { bits = lead & 0x0F; return 3; }
    if (lead >= 0xF0 && lead <= 0xF4) { bits = lead & 0x07; return 4; }
    return 0;
}

bool isValidScalar(char32_t cp, int length) {
    // Smallest value that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    static const char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length]) return false;  // overlong form
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    return cp <= 0x10FFFF;
}

}  // namespace

std::u32string decodeUtf8(const std::string& utf8, int* invalidCount) {
    std::u32string out;
    out.reserve(utf8.size());
    int invalid = 0;
    size_t i = 0, n = utf8.size();
    while (i < n) {
        char32_t cp = 0;
        int length = sequenceLength(static_cast<unsigned char>(utf8[i]), cp);
        int taken = 1;
        bool ok = length > 0;
        for (; ok && taken < length; ++taken) {
            // The offending byte is not counted in taken, so it is read again as a lead: E2 82 41
            // gives one U+FFFD and then 'A'.
            if (i + taken >= n || !isContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
                ok = false;
                break;
            }
            // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
        }
        if (ok && isValidScalar(cp, length)) {
            out.push_back(cp);
        } else {
            // Skip the bad lead and any continuation bytes it had gathered, as one error.
            out.push_back(kReplacement);
            ++invalid;
            if (taken < 1) taken = 1;
        }
        i += taken;
    }
    if (invalidCount) *invalidCount = invalid;
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Replaced before the length is chosen, so the output is valid UTF-8 for any input value.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace eng
