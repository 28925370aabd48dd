// The fast PNG path against libpng: files built chunk by chunk (any filter type on any row,
// formats the fast path takes and those it leaves to libpng), and broken files that must fail
// safely with a log line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RasterTestUtil.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngRowFilters.h"
#include "engine/render/Premultiply.h"

namespace eng {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends v with its highest byte first, the order PNG uses for lengths, sizes and CRCs.
void put32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

struct Chunk {
    std::string type;
    Bytes data;
    // Last and defaulted, so most chunks are written as just a type and data.
    bool goodCrc = true;
};

Bytes assemble(const std::vector<Chunk>& chunks) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& c : chunks) {
        put32(png, uint32_t(c.data.size()));
        // Taken after the length is written, because a chunk's CRC covers its type and data but
        // not its length.
        size_t start = png.size();
        png.insert(png.end(), c.type.begin(), c.type.end());
        png.insert(png.end(), c.data.begin(), c.data.end());
        uint32_t crc = uint32_t(crc32(0, png.data() + start, uInt(png.size() - start)));
        // The complement differs from the right CRC in every bit, so a chunk marked bad can never
        // match by chance.
        put32(png, c.goodCrc ? crc : ~crc);
    }
    return png;
}

// The fields of the PNG header that vary here; colour is PNG's colour type: 0 grey, 2 RGB, 3
// palette, 4 grey with alpha, 6 RGBA.
struct Format {
    uint32_t width, height;
    uint8_t depth, colour, interlace;
};

// Grey and palette images both end up at 1, since a palette pixel is a single index.
int channelsOf(uint8_t colour) { return colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1; }

Chunk header(const Format& f) {
    Bytes d;
    put32(d, f.width);
    put32(d, f.height);
    // Completes the 13 bytes of IHDR in their fixed order. The two zeros are the compression and
    // filter methods, for which PNG defines only 0.
    d.insert(d.end(), {f.depth, f.colour, 0, 0, f.interlace});
    return {"IHDR", d};
}

// Random filtered rows (each a filter type, then random bytes) for every pass of the image;
// `filter` < 0 gives every row a random type.
Bytes filteredRows(const Format& f, int filter, uint32_t seed) {
    std::mt19937 rng(seed);
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    // An image that is not interlaced is one pass over all its pixels; an interlaced one has
    // Adam7's seven passes, which must stay in this order because the stream holds them one after
    // another.
    std::vector<Pass> passes{{0, 0, 1, 1}};
    if (f.interlace) passes = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Bytes rows;
    for (const Pass& p : passes) {
        // The pass's width rounded up: 37 pixels from x0 4 in steps of 8 give (33 + 7) / 8 = 5.
        // The comparison comes first because the unsigned subtraction would wrap for an image that
        // ends before x0.
        uint32_t w = f.width > p.x0 ? (f.width - p.x0 + p.dx - 1) / p.dx : 0;
        uint32_t h = f.height > p.y0 ? (f.height - p.y0 + p.dy - 1) / p.dy : 0;
        // A pass without columns has no rows in the stream, not even their filter bytes.
        if (w == 0) continue;
        // Bits rounded up to whole bytes; 11 RGBA pixels of 16 bits take 88 bytes.
        size_t rowBytes = (size_t(w) * channelsOf(f.colour) * f.depth + 7) / 8;
        for (uint32_t y = 0; y < h; ++y) {
            // Types 0 to 4 are the valid ones. Unfiltering works modulo 256, so random bytes after
            // them still make a decodable row.
            rows.push_back(uint8_t(filter < 0 ? rng() % 5 : filter));
            for (size_t i = 0; i < rowBytes; ++i) rows.push_back(uint8_t(rng()));
        }
    }
    return rows;
}

Bytes zlibOf(const Bytes& raw) {
    Bytes z(compressBound(uLong(raw.size())));
    // Goes in as the buffer's capacity and comes back as the number of bytes written, to which z
    // is then cut. compressBound() makes the buffer large enough for the worst case.
    uLongf n = uLongf(z.size());
    compress2(z.data(), &n, raw.data(), uLong(raw.size()), 6);
    z.resize(n);
    return z;
}

// A whole file: header, `before` chunks, the image data split into IDATs of `idatSize` bytes,
// `after` chunks, IEND.
Bytes pngFile(const Format& f, const Bytes& zdata, std::vector<Chunk> before = {}, size_t idatSize = 1 << 20) {
    std::vector<Chunk> chunks{header(f)};
    chunks.insert(chunks.end(), before.begin(), before.end());
    // The last chunk takes what remains. The default size puts the small images here into a single
    // IDAT, while 7 splits the zlib stream at arbitrary points.
    for (size_t at = 0; at < zdata.size(); at += idatSize)
        chunks.push_back({"IDAT", Bytes(zdata.begin() + at, zdata.begin() + std::min(zdata.size(), at + idatSize))});
    chunks.push_back({"IEND", {}});
    return assemble(chunks);
}

Chunk palette() {
    Bytes d;
    // All 256 entries are present, so any random index byte refers to a colour; i * 7 simply wraps
    // to a byte.
    for (int i = 0; i < 256; ++i) d.insert(d.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    return {"PLTE", d};
}

TEST(PngDecoder, GivesLibpngsPixelsAndTakesOnlyTheCommonFormats) {
    test::SimdLevelGuard guard;
    const Format rgba{37, 9, 8, 6, 0}, rgb{37, 9, 8, 2, 0};
    struct Case {
        std::string name;
        Bytes file;
        bool fastPath;
    };
    std::vector<Case> cases;
    for (int filter = -1; filter <= 4; ++filter) {
        std::string n = filter < 0 ? "mixed" : std::to_string(filter);
        cases.push_back({"rgba filter " + n, pngFile(rgba, zlibOf(filteredRows(rgba, filter, 7 + filter))), true});
        cases.push_back({"rgb filter " + n, pngFile(rgb, zlibOf(filteredRows(rgb, filter, 17 + filter))), true});
    }
    // Mixed filter types, with a seed made from the format so that each run builds the same file.
    auto plain = [](const Format& f, std::vector<Chunk> before = {}, size_t idat = 1 << 20) {
        return pngFile(f, zlibOf(filteredRows(f, -1, f.width * 31 + f.colour)), before, idat);
    };
    // The files marked false are still ones libpng must decode; the fast path has to turn them
    // down so that decodePng() gets their pixels from libpng.
    cases.insert(cases.end(), {
        {"one pixel wide", plain({1, 5, 8, 6, 0}), true},
        {"tails of 13", plain({13, 4, 8, 6, 0}), true},
        {"rgb one pixel", plain({1, 1, 8, 2, 0}), true},
        {"image data in 7-byte chunks", plain(rgba, {}, 7), true},
        {"text, size and time chunks", plain(rgba, {{"tEXt", {'a', 0, 'b'}}, {"pHYs", Bytes(9, 1)}, {"tIME", Bytes(7, 1)}}), true},
        {"interlaced", plain({37, 9, 8, 6, 1}), false},
        {"16-bit", plain({11, 5, 16, 6, 0}), false},
        {"grey", plain({11, 5, 8, 0, 0}), false},
        {"grey and alpha", plain({11, 5, 8, 4, 0}), false},
        {"palette", plain({11, 5, 8, 3, 0}, {palette()}), false},
        {"transparent colour", plain(rgb, {{"tRNS", {0, 10, 0, 20, 0, 30}}}), false},
        {"gamma", plain(rgba, {{"gAMA", {0, 0, 0x9C, 0x40}}}), false},
        {"unknown chunk", plain(rgba, {{"prVt", {1, 2, 3}}}), false},
        {"bad ancillary CRC", plain(rgba, {{"tEXt", {'a', 0, 'b'}, false}}), false},
    });
    for (SimdLevel level : test::availableSimdLevels()) {
        setSimdLevel(level);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " " + simdLevelName(level));
            Image expected, fast, decoded;
            ASSERT_TRUE(decodePngWithLibpng(c.file.data(), c.file.size(), expected));
            EXPECT_EQ(decodeCommonPng(c.file.data(), c.file.size(), fast), c.fastPath);
            // A refusal must leave the image empty, with no partly decoded rows.
            EXPECT_EQ(fast.empty(), !c.fastPath);
            ASSERT_TRUE(decodePng(c.file.data(), c.file.size(), decoded));
            // Checked on decodePng(), so the result must equal libpng's whichever path produced
            // it.
            EXPECT_EQ(decoded.width, expected.width);
            EXPECT_EQ(decoded.height, expected.height);
            EXPECT_EQ(decoded.pixels, expected.pixels);
        }
    }
}

bool logged(const std::string& part) {
    for (const auto& l : logLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(PngDecoder, BrokenFilesFailWithALogLine) {
    setLogToStderr(false);
    const Format f{29, 6, 8, 6, 0};
    const Bytes raw = filteredRows(f, -1, 5);
    const Bytes good = pngFile(f, zlibOf(raw));
    // A row is a filter byte and 29 * 4 colour bytes, 117 in all, so 585 of the 702 bytes stay:
    // five rows out of six.
    Bytes oneRowShort(raw.begin(), raw.end() - 29 * 4 - 1);
    Bytes badFilter = raw;
    // Byte 351 is the filter type of the fourth row, so three good rows come before the error.
    badFilter[(29 * 4 + 1) * 3] = 5;
    Bytes badChecksum = zlibOf(raw);
    // A zlib stream ends with its checksum, so this bit spoils the check while the pixel data
    // still inflates as before.
    badChecksum.back() ^= 1;
    Bytes cutStream = zlibOf(raw);
    // Cut before pngFile() wraps it, so the chunk's length and CRC fit the shorter data and only
    // the stream itself is incomplete.
    cutStream.resize(cutStream.size() / 2);
    // Assembled by hand, because pngFile() gives its IDAT chunks good CRCs.
    std::vector<Chunk> badIdatCrc{header(f), {"IDAT", zlibOf(raw), false}, {"IEND", {}}};
    Bytes longIdat = good;
    longIdat[33 + 3] += 100;  // the IDAT's length now runs past the end
    // The last two cases pair a huge size in the header with the data of the 29 x 6 image: 16384 x
    // 8193 is 134,234,112 pixels, just one row more than 2^27.
    struct Case {
        const char* name;
        Bytes file;
        const char* logPart;
    } cases[] = {
        {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2), "PNG decode failed"},
        {"IDAT length past the end", longIdat, "PNG decode failed"},
        {"IDAT CRC wrong", assemble(badIdatCrc), "PNG decode failed"},
        {"one row short", pngFile(f, zlibOf(oneRowShort)), "PNG decode failed"},
        {"stream cut short", pngFile(f, cutStream), "PNG decode failed"},
        {"filter type 5", pngFile(f, zlibOf(badFilter)), "PNG decode failed"},
        {"huge", pngFile({20000, 20000, 8, 6, 0}, zlibOf(raw)), "unusable size"},
        {"too many pixels", pngFile({16384, 8193, 8, 6, 0}, zlibOf(raw)), "unusable size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a line logged by an earlier case could satisfy the check below.
        clearLogLines();
        // Starts with pixels in it, and is refilled before the second decoder, so a failing decode
        // has to empty the image rather than merely leave it alone.
        Image out(2, 2);
        EXPECT_FALSE(decodeCommonPng(c.file.data(), c.file.size(), out));
        EXPECT_TRUE(out.empty());
        out = Image(2, 2);
        EXPECT_FALSE(decodePng(c.file.data(), c.file.size(), out));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(logged(c.logPart));
    }
    // What libpng forgives (a wrong checksum at the end of the data, data beyond the last row,
    // no IEND) the fast path leaves to it, so the pixels stay libpng's.
    Bytes oneRowMore = raw;
    // Repeats the first row at the end. The iterators point into raw, not into the vector being
    // grown, so they stay valid.
    oneRowMore.insert(oneRowMore.end(), raw.begin(), raw.begin() + 29 * 4 + 1);
    // The last 12 bytes are the whole IEND chunk: length, type and CRC of 4 bytes each, and no
    // data.
    for (const Bytes& file : {pngFile(f, badChecksum), pngFile(f, zlibOf(oneRowMore)), Bytes(good.begin(), good.end() - 12)}) {
        Image fast, decoded, expected;
        EXPECT_FALSE(decodeCommonPng(file.data(), file.size(), fast));
        // Compares the two return values rather than expecting success, so libpng alone decides
        // whether such a file is accepted.
        EXPECT_EQ(decodePng(file.data(), file.size(), decoded),
                  decodePngWithLibpng(file.data(), file.size(), expected));
        EXPECT_EQ(decoded.pixels, expected.pixels);
    }
    setLogToStderr(true);
}

// Every colour and alpha byte pair, at every vector level, as the per-pixel premultiply().
// Rows unfiltered by the vector forms and the scalar ones, at every pixel count up to 40 (odd
// ones end on a lone pixel), with bytes drawn from a few close values so that Paeth's ties and
// near-ties between its three neighbours come up often, and from all values.
TEST(PngDecoder, VectorRowFiltersGiveTheScalarBytes) {
    test::SimdLevelGuard guard;
    std::mt19937 rng(5);
    int differing = 0;
    for (int it = 0; it < 4000; ++it) {
        const int bpp = it % 2 ? 4 : 3, pixels = 1 + it % 40;
        const size_t n = size_t(pixels * bpp);
        // Two rounds in three use close values: filtered bytes 0 to 2 against a prior row of 100
        // to 104.
        const bool close = it % 3 != 0;
        Bytes in(n), prior(n), expected(n), got(n);
        for (auto& b : in) b = uint8_t(close ? rng() % 3 : rng());
        for (auto& b : prior) b = uint8_t(close ? 100 + rng() % 5 : rng());
        // Type 0 is left out, as it means the bytes are stored unfiltered.
        for (uint8_t filter = 1; filter <= 4; ++filter) {
            // Needed for every filter, since the loop below leaves the highest level set and
            // expected must come from the scalar form.
            setSimdLevel(SimdLevel::Scalar);
            ASSERT_TRUE(unfilterPngRow(filter, in.data(), expected.data(), prior.data(), n, bpp));
            for (SimdLevel level : test::availableSimdLevels()) {
                setSimdLevel(level);
                ASSERT_TRUE(unfilterPngRow(filter, in.data(), got.data(), prior.data(), n, bpp));
                // Adds 1 for each row that differs, so the test reports one total at the end
                // instead of a failure per row.
                differing += got != expected;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PngDecoder, PremultiplyingRowsIsExactForEveryPair) {
    test::SimdLevelGuard guard;
    std::vector<uint32_t> straight;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) straight.push_back(packRGBA(uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0x5A), uint8_t(a)));
    // 65,533 pixels leave 1 over in groups of four and 5 over in groups of eight, so the pixels
    // after the last full group are checked too.
    straight.resize(straight.size() - 3);  // a length no vector width divides
    for (SimdLevel level : test::availableSimdLevels()) {
        setSimdLevel(level);
        std::vector<uint32_t> out(straight.size());
        premultiplyPixels(reinterpret_cast<const uint8_t*>(straight.data()), out.data(), out.size());
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], premultiply(straight[i])) << i << " " << simdLevelName(level);
        // Source and destination are the same memory here, so a version that wrote over pixels it
        // had not yet read would give a different result.
        std::vector<uint32_t> inPlace = straight;
        premultiplyPixels(reinterpret_cast<const uint8_t*>(inPlace.data()), inPlace.data(), inPlace.size());
        EXPECT_EQ(inPlace, out);
    }
}

}  // namespace
}  // namespace eng
