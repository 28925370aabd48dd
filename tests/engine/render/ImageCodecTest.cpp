// Decoding and encoding: PNG round trips, JPEG, gzip'd TIFF as particle files embed it,
// premultiplied alpha, and bad data that must fail with a log line.
#include <gtest/gtest.h>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "RasterTestUtil.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"

namespace eng {
namespace {

// Creating a directory that already exists is no error, so each caller may ask again. The
// directory is shared, which is why the tests use different file names in it.
std::string tempDir() {
    std::string dir = std::string(TD_BINARY_DIR) + "/test-render-tmp";
    std::filesystem::create_directories(dir);
    return dir;
}

// Searches all the lines kept since the last clearLogLines, so a caller must clear first or an
// older message may satisfy it.
bool logged(const std::string& part) {
    for (const auto& l : logLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(ImageCodec, PremultiplyRoundsAndUnpremultiplyInverts) {
    // Here 128 * 128 / 255 = 64.25 goes down to 64, and on the way back 64 * 255 / 128 = 127.5
    // goes up to 128. With alpha 0 the colour is lost, so both directions give 0.
    EXPECT_EQ(premultiply(packRGBA(255, 128, 0, 128)), packRGBA(128, 64, 0, 128));
    EXPECT_EQ(premultiply(packRGBA(200, 10, 3, 0)), 0u);
    EXPECT_EQ(unpremultiply(packRGBA(64, 32, 0, 128)), packRGBA(128, 64, 0, 128));
    EXPECT_EQ(unpremultiply(packRGBA(9, 9, 9, 0)), 0u);
    // Every valid premultiplied value survives the trip through straight alpha.
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c <= a; ++c) {
            // A premultiplied channel is never above its alpha, and c, a - c and c / 2 all keep to
            // that.
            uint32_t p = packRGBA(uint8_t(c), uint8_t(a - c), uint8_t(c / 2), uint8_t(a));
            // Rounding puts the straight value off by at most a half, and multiplying by a / 255
            // shrinks that error, so rounding again lands on the starting value. The opposite trip
            // loses detail at low alpha.
            ASSERT_EQ(premultiply(unpremultiply(p)), p) << c << "/" << a;
        }
}

TEST(ImageCodec, PngRoundTripKeepsPremultipliedPixels) {
    Image img = test::randomImage(23, 7, 42);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodePng(img, bytes));
    Image back;
    ASSERT_TRUE(decodeImage(bytes, back));
    EXPECT_EQ(back.width, 23);
    EXPECT_EQ(back.height, 7);
    // Exact equality can be asked for because PNG is lossless and its straight alpha converts back
    // to the same premultiplied values.
    EXPECT_EQ(back.pixels, img.pixels);

    std::string path = tempDir() + "/roundtrip.png";
    ASSERT_TRUE(savePng(img, path));
    Image fromFile;
    ASSERT_TRUE(loadImageFile(path, fromFile));
    EXPECT_EQ(fromFile.pixels, img.pixels);
}

TEST(ImageCodec, PngSizeComesFromTheHeaderAlone) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(Image(37, 5, packRGBA(1, 2, 3, 255)), png));
    int w = 0, h = 0;
    // The 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for
    // width and height.
    ASSERT_TRUE(readPngSize(png.data(), 24, w, h)) << "signature and image header are enough";
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 5);

    auto withByte = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> b(png.begin(), png.begin() + 24);
        b[at] = v;
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each entry spoils one thing in a header that otherwise passes. Width lies in bytes 16 to 19,
    // highest first, so clearing 18 and 19 turns 37 into 0; setting byte 20 makes the height
    // 0x7F000005.
    const Case bad[] = {
        {"cut inside the header", std::vector<uint8_t>(png.begin(), png.begin() + 23)},
        {"not a PNG signature", withByte(1, 'X')},
        {"first chunk not the image header", withByte(12, 'X')},
        {"width 0", [&] { auto b = withByte(18, 0); b[19] = 0; return b; }()},
        {"height beyond any picture", withByte(20, 0x7F)},
    };
    for (const Case& c : bad) EXPECT_FALSE(readPngSize(c.bytes.data(), c.bytes.size(), w, h)) << c.what;
}

TEST(ImageCodec, JpegDecodesOpaqueCloseToTheSource) {
    Image img(40, 24);
    // The factors keep the ramps within a byte, at most 39 * 6 = 234 and 23 * 10 = 230. A wrap to
    // 0 would make a hard edge, which JPEG reproduces poorly.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            img.pixels[size_t(y) * 40 + x] = packRGBA(uint8_t(x * 6), uint8_t(y * 10), 128, 255);
    std::string path = tempDir() + "/picture.jpg";
    ASSERT_TRUE(saveJpeg(img, path, 95));
    Image back;
    ASSERT_TRUE(loadImageFile(path, back));
    ASSERT_EQ(back.width, 40);
    ASSERT_EQ(back.height, 24);
    // Holds the largest error of any colour channel in the picture, so one bad pixel is enough to
    // fail and cannot hide in an average.
    int worst = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        EXPECT_EQ(pixelA(back.pixels[i]), 255);
        worst = std::max({worst, std::abs(pixelR(back.pixels[i]) - pixelR(img.pixels[i])),
                          std::abs(pixelG(back.pixels[i]) - pixelG(img.pixels[i])),
                          std::abs(pixelB(back.pixels[i]) - pixelB(img.pixels[i]))});
    }
    EXPECT_LE(worst, 8);
}

std::vector<uint8_t> gzipBytes(const std::vector<uint8_t>& in) {
    z_stream zs{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer instead of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after deflateInit2 because it depends on the stream's settings. A
    // buffer this large lets the single Z_FINISH call below write the whole stream.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A straight-alpha RGBA TIFF, the way particle editors write their textures.
std::vector<uint8_t> makeTiff(int w, int h, const std::vector<uint8_t>& rgba) {
    std::string path = tempDir() + "/particle.tiff";
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Samples are interleaved, so one scanline is w * 4 bytes, the step used when the rows are
    // written.
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Declares the fourth sample to be alpha not yet multiplied into the colours, which tells a
    // reader that it has to premultiply.
    uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    for (int y = 0; y < h; ++y)
        TIFFWriteScanline(tif, const_cast<uint8_t*>(rgba.data() + size_t(y) * w * 4), uint32_t(y), 0);
    // Closing writes out the directory and what is still buffered, so it must come before the file
    // is read back.
    TIFFClose(tif);
    std::vector<uint8_t> bytes;
    FileUtils::readFile(path, bytes);
    return bytes;
}

TEST(ImageCodec, GzippedTiffDecodesToPremultiplied) {
    // Six pixels covering opaque, half, faint and zero alpha. Green 255 at alpha 128 should come
    // out near 128, and blue at alpha 0 as nothing.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                 10, 20, 30, 255, 255, 255, 255, 64, 1, 2, 3, 4};
    std::vector<uint8_t> gz = gzipBytes(makeTiff(3, 2, rgba));
    ASSERT_TRUE(isGzip(gz));
    Image img;
    ASSERT_TRUE(decodeImage(gz, img));
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    for (int i = 0; i < 6; ++i) {
        uint32_t straight = packRGBA(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]);
        uint32_t got = img.pixels[size_t(i)];
        uint32_t want = premultiply(straight);
        for (int c = 0; c < 4; ++c)  // libtiff rounds its own premultiply
            EXPECT_NEAR(int((got >> (8 * c)) & 0xFF), int((want >> (8 * c)) & 0xFF), 1) << i;
    }
}

TEST(ImageCodec, BadDataFailsWithALogLine) {
    // The failures below are expected, so their messages are kept off stderr; logged() still finds
    // them among the kept lines.
    setLogToStderr(false);
    // out starts with pixels in it, so finding it empty after the first failure shows that a
    // failed decode clears its result.
    Image img = test::randomImage(8, 8, 3), out(2, 2);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(img, png));
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(encodeJpeg(Image(8, 8, 0xFF336699u), 80, jpeg));
    // The gzip wraps a good PNG, so cutting it must be reported by the unpacking step, before any
    // PNG decoding.
    std::vector<uint8_t> gz = gzipBytes(png);

    // The TIFF entry is a little-endian header whose directory offset, 8, points just past its own
    // 8 bytes.
    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logPart;
    } cases[] = {
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), "PNG"},
        {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20), "JPEG"},
        {"truncated gzip", std::vector<uint8_t>(gz.begin(), gz.begin() + gz.size() / 2), "gunzip"},
        {"tiff header only", {'I', 'I', '*', 0, 8, 0, 0, 0}, "TIFF"},
        {"unknown", {'G', 'I', 'F', '8', '9', 'a'}, "unknown format"},
        {"empty", {}, "unknown format"},
    };
    for (const BadCase& c : cases) {
        clearLogLines();
        EXPECT_FALSE(decodeImage(c.bytes, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_TRUE(logged(c.logPart)) << c.name;
    }
    clearLogLines();
    EXPECT_FALSE(loadImageFile(tempDir() + "/no-such-file.png", out));
    EXPECT_TRUE(logged("no-such-file.png"));
    EXPECT_FALSE(savePng(Image(), tempDir() + "/empty.png"));
    EXPECT_FALSE(savePng(img, tempDir() + "/no-such-dir/x.png"));
    setLogToStderr(true);
}

std::vector<uint8_t> withChunk(const std::vector<uint8_t>& png, const char* type, uint32_t declared,
                               size_t present) {
    // Inserted after IHDR (8 + 25 bytes), with `present` bytes of its data and no CRC when cut.
    std::vector<uint8_t> out(png.begin(), png.begin() + 33);
    // A PNG chunk is its length, type, data and CRC, with numbers stored highest byte first:
    // 0x7FFFFF00 goes out as 7F FF FF 00.
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(declared >> (8 * i)));
    out.insert(out.end(), type, type + 4);
    std::vector<uint8_t> data(present, 'k');
    out.insert(out.end(), data.begin(), data.end());
    // Only a chunk with all its data gets a CRC, taken over type and data but not the length, and
    // then the rest of the picture. Otherwise the file stops inside the chunk.
    if (present == declared) {
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        crc = crc32(crc, data.data(), uInt(data.size()));
        for (int i = 3; i >= 0; --i) out.push_back(uint8_t(crc >> (8 * i)));
        out.insert(out.end(), png.begin() + 33, png.end());
    }
    return out;
}

// libpng allocates what a chunk declares before reading it: such declarations are refused first,
// and a file whose chunks are all plausible still decodes.
TEST(ImageCodec, PngChunksDeclaringMoreThanTheyMayHoldAreRefusedBeforeLibpng) {
    setLogToStderr(false);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(test::randomImage(4, 4, 7), png));
    // The first two also run past the end of the file, yet the size limit is the reason expected,
    // so it has to be checked first. The iCCP is within the limit with 100 bytes present; 96 is
    // that less the four of a CRC.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"70 bytes declaring a 2 GB zTXt", withChunk(png, "zTXt", 0x7FFFFF00u, 29),
         "a zTXt chunk declares 2147483392 bytes, more than the 8000000 a chunk may hold"},
        {"a 9 MB tEXt", withChunk(png, "tEXt", 9000000, 100), "more than the 8000000 a chunk may hold"},
        {"an iCCP past the end", withChunk(png, "iCCP", 5000, 100), "a iCCP chunk declares 5000 bytes, but the file ends 96 bytes later"},
    };
    for (const Case& c : cases) {
        clearLogLines();
        Image out;
        EXPECT_FALSE(decodeImage(c.bytes, out)) << c.name;
        EXPECT_TRUE(logged("PNG decode failed: ") && logged(c.reason)) << c.name << ": " << ::testing::PrintToString(logLines());
    }
    // Confirms the size in the case's name: 33 bytes up to the end of IHDR, 8 of length and type,
    // and 29 of data.
    EXPECT_EQ(withChunk(png, "zTXt", 0x7FFFFF00u, 29).size(), 70u);
    Image out;
    // The same 5000 bytes that were refused above when cut short are accepted here, where the data
    // and CRC are complete.
    EXPECT_TRUE(decodeImage(withChunk(png, "tEXt", 5000, 5000), out));
    EXPECT_EQ(out.width, 4);
    setLogToStderr(true);
}

}  // namespace
}  // namespace eng
