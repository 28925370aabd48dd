// Image decoding: PNG, JPEG and TIFF by their signatures, and gzip'd data as particle files
// embed it. The first byte picks the path so that each decoder also sees arbitrary data.
// Two paths check the fast PNG decoder against libpng: a PNG whose chunk CRCs are made right
// (so mutations reach the image data), and a valid PNG built around the input as filtered rows.
// Whenever the fast decoder takes a file, libpng must decode it to the same pixels.
#include <zlib.h>

#include <algorithm>

#include "FuzzSupport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PngDecoder.h"

namespace {

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Rewrites the CRC of every whole chunk after the signature.
void fixCrcs(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (png.size() >= at + 12) {
        uint32_t length = get32(&png[at]);
        if (length > png.size() - at - 12) break;
        put32(&png[at + 8 + length], uint32_t(crc32(0, &png[at + 4], uInt(length + 4))));
        at += size_t(length) + 12;
    }
}

void appendChunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data, size_t n) {
    size_t at = png.size();
    png.resize(at + 12 + n);
    put32(&png[at], uint32_t(n));
    std::copy(type, type + 4, &png[at + 4]);
    if (n) std::copy(data, data + n, &png[at + 8]);
    put32(&png[at + 8 + n], uint32_t(crc32(0, &png[at + 4], uInt(n + 4))));
}

// Header bytes: width, height, colour type, compression level, IDAT size; then the rows.
std::vector<uint8_t> pngAround(const uint8_t* d, size_t n) {
    if (n < 5) return {};
    uint32_t w = 1 + d[0] % 64, h = 1 + d[1] % 32;
    uint8_t colour = d[2] & 1 ? 6 : 2;
    int level = d[3] % 10;
    size_t idatSize = 1 + size_t(d[4]) * 16;
    size_t stride = 1 + size_t(w) * (colour == 6 ? 4 : 3);
    std::vector<uint8_t> rows(d + 5, d + n);
    rows.resize(stride * h, 0);
    for (size_t y = 0; y < h; ++y) rows[y * stride] %= 6;  // now and then a filter type PNG lacks
    std::vector<uint8_t> z(compressBound(uLong(rows.size())));
    uLongf zn = uLongf(z.size());
    if (compress2(z.data(), &zn, rows.data(), uLong(rows.size()), level) != Z_OK) return {};
    z.resize(zn);
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t ihdr[13] = {0, 0, 0, 0, 0, 0, 0, 0, 8, colour, 0, 0, 0};
    put32(ihdr, w);
    put32(ihdr + 4, h);
    appendChunk(png, "IHDR", ihdr, sizeof ihdr);
    for (size_t at = 0; at < z.size(); at += idatSize)
        appendChunk(png, "IDAT", z.data() + at, std::min(idatSize, z.size() - at));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

// The fast decoder and libpng agree wherever the fast decoder takes the file.
void compareWithLibpng(const std::vector<uint8_t>& png) {
    eng::Image fast, reference, decoded;
    if (eng::decodeCommonPng(png.data(), png.size(), fast)) {
        if (!eng::decodePngWithLibpng(png.data(), png.size(), reference)) std::abort();
        if (fast.width != reference.width || fast.height != reference.height || fast.pixels != reference.pixels)
            std::abort();
    }
    eng::decodePng(png.data(), png.size(), decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    size_t n = size - 1;
    eng::Image img;
    switch (data[0] % 7) {
        case 0: eng::decodeImage(std::vector<uint8_t>(body, body + n), img); break;
        case 1: eng::decodePng(body, n, img); break;
        case 2: eng::decodeJpeg(body, n, img); break;
        case 3: eng::decodeTiff(body, n, img); break;
        case 4: {
            std::vector<uint8_t> out;
            if (eng::gunzip(std::vector<uint8_t>(body, body + n), out)) eng::decodeImage(out, img);
            break;
        }
        case 5: {
            std::vector<uint8_t> png(body, body + n);
            fixCrcs(png);
            compareWithLibpng(png);
            break;
        }
        case 6: compareWithLibpng(pngAround(body, n)); break;
    }
    if (!img.empty() && img.pixels.size() != size_t(img.width) * size_t(img.height)) std::abort();
    fuzz::forgetLog();
    return 0;
}
