/*
 * Flattens a label to opaque RGB rows, packs them into a PNG held in memory and writes that to
 * disk in one go. The helpers append to a byte vector, so the order of the calls is the order of
 * bytes in the file: signature, header, image data, end chunk.
 */
#include "SamplePng.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sample {
namespace {

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The bracketed term is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBE32(out, uint32_t(data.size()));
    // Taken after the length, because the CRC covers the type and data but not the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBE32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compression library needed.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465.
        // Empty input still gets one final block.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBE32(z, (b << 16) | a);
    return z;
}

uint8_t over(uint8_t premultipliedInk, uint8_t alpha, uint8_t paper) {
    return uint8_t(premultipliedInk + (255 - alpha) * paper / 255);
}

}  // namespace

bool writeOnBackground(const eng::Image& image, Rgb ink, Rgb paper, const std::string& path) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.width * 3 + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no row filter
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            uint8_t a = eng::pixelA(p);
            // Half-covered white, 128, with ink 161 gives 80; over paper 250 at alpha 128 that
            // adds 124, making 204.
            raw.push_back(over(uint8_t(eng::pixelR(p) * ink.r / 255), a, paper.r));
            raw.push_back(over(uint8_t(eng::pixelG(p) * ink.g / 255), a, paper.g));
            raw.push_back(over(uint8_t(eng::pixelB(p) * ink.b / 255), a, paper.b));
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBE32(header, uint32_t(image.width));
    putBE32(header, uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace sample
