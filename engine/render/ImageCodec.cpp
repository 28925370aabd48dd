/*
 * Turns encoded picture bytes into premultiplied pixels and back, with libpng, libjpeg, libtiff
 * and zlib doing the format work. Reading runs from loadImageFile to decodeImage, which picks a
 * decoder by the leading bytes and sends gzip data through gunzip first. Writing goes the other
 * way: pixels are un-premultiplied, compressed into a byte vector and, for the save functions,
 * handed to writeBytes. The decoders written here check the size a header claims before they
 * allocate the pixels. The TIFF message handlers are process-wide; the rest of the working state
 * lives within one call.
 */
#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Premultiply.h"

namespace eng {

namespace {

constexpr uint64_t kMaxSide = kMaxImageSide;
constexpr uint64_t kMaxPixels = kMaxImagePixels;

bool sizeAcceptable(uint64_t w, uint64_t h, const char* format) {
    // The sides are tested before the product, so w * h cannot overflow and both values fit an int
    // afterwards. 16384 x 4096 is exactly 64 << 20 pixels and passes; 16384 x 4097 does not.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
        log("%s image has an unusable size %llux%llu", format, (unsigned long long)w,
            (unsigned long long)h);
        return false;
    }
    return true;
}

// The length is passed in because the TIFF signatures contain a zero byte, at which strlen would
// stop.
bool hasPrefix(const uint8_t* data, size_t size, const char* sig, size_t n) {
    return size >= n && std::memcmp(data, sig, n) == 0;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // errno is kept before fclose, which may overwrite it. Buffered bytes may reach the disk only
    // in fclose, so its failure counts as a failed write too, but it does not replace an earlier
    // error.
    int saved = errno;
    if (f && std::fclose(f) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) log("cannot write %s: %s", path.c_str(), std::strerror(saved));
    return ok;
}

// ---- JPEG: libjpeg reports fatal errors through error_exit, which must not return.
struct JpegError {
    // Must stay the first member: jpegErrorExit gets a pointer to this part and casts it back to
    // the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the message while cinfo is still intact, then jumps back to the setjmp in runJpegDecode
// or runJpegEncode, which destroys the libjpeg object and returns false.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

// Takes the place of emit_message, which carries libjpeg's warnings as well as its traces: damage
// the library can work around leaves no line in the log.
void jpegSilence(j_common_ptr, int) {}

// ---- TIFF: reads from a memory buffer through libtiff's client I/O.
struct TiffMemory {
    const uint8_t* data;
    toff_t size;
    toff_t pos;
};

// Copies at most what is left after pos and returns that count, so a read at or past the end
// yields 0 and libtiff sees a short read.
tsize_t tiffRead(thandle_t h, tdata_t buf, tsize_t n) {
    auto* m = static_cast<TiffMemory*>(h);
    toff_t avail = m->pos < m->size ? m->size - m->pos : 0;
    toff_t count = std::min<toff_t>(avail, toff_t(n));
    std::memcpy(buf, m->data + m->pos, size_t(count));
    m->pos += count;
    return tsize_t(count);
}
tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return 0; }
// A position beyond the end is accepted, since tiffRead then finds nothing to copy; one before the
// start is refused and leaves pos as it was.
toff_t tiffSeek(thandle_t h, toff_t off, int whence) {
    auto* m = static_cast<TiffMemory*>(h);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m->pos) : int64_t(m->size);
    int64_t p = base + int64_t(off);
    if (p < 0) return toff_t(-1);
    m->pos = toff_t(p);
    return m->pos;
}
// Nothing to release: the bytes belong to decodeTiff's caller.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffMemory*>(h)->size; }
// Returning 0 says the data cannot be mapped, so libtiff goes through tiffRead.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff prints warnings and errors to stderr by default; route errors to our log instead.
void tiffErrorHandler(const char* module, const char* fmt, va_list ap) {
    char buf[512];
    vsnprintf(buf, sizeof buf, fmt, ap);
    log("TIFF error: %s", buf);
}
void tiffWarningHandler(const char*, const char*, va_list) {}

// Runs the decoder; the objects that outlive a longjmp live in the caller's frame.
bool runJpegDecode(const uint8_t* data, size_t size, Image& img, std::vector<uint8_t>& line) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    // Comes before the first libjpeg call that can fail. A longjmp runs no destructors, so objects
    // that own memory must not be created in this function below this point; that is why img and
    // line are passed in.
    if (setjmp(err.jump)) {
        log("JPEG decode failed: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg converts YCCK to CMYK but not CMYK to RGB, so four-channel pictures are asked for as
    // CMYK and turned into RGB in the loop below.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (!sizeAcceptable(cinfo.output_width, cinfo.output_height, "JPEG")) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    img = Image(int(cinfo.output_width), int(cinfo.output_height));
    line.resize(size_t(cinfo.output_width) * cinfo.output_components);
    // jpeg_read_scanlines advances output_scanline, so the destination row has to be taken before
    // the call.
    while (cinfo.output_scanline < cinfo.output_height) {
        uint32_t* dst = img.row(int(cinfo.output_scanline));
        JSAMPROW rows[1] = {line.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        const uint8_t* s = line.data();
        for (int x = 0; x < img.width; ++x) {
            if (cmyk) {
                // Adobe writes CMYK inverted, so each channel is already (1 - c) * (1 - k).
                uint32_t k = s[4 * x + 3];
                // Adding 127 before dividing by 255 rounds to nearest: a channel of 200 with k =
                // 128 gives (25600 + 127) / 255 = 100.
                dst[x] = packRGBA(uint8_t((s[4 * x] * k + 127) / 255),
                                  uint8_t((s[4 * x + 1] * k + 127) / 255),
                                  uint8_t((s[4 * x + 2] * k + 127) / 255), 255);
            } else {
                dst[x] = packRGBA(s[3 * x], s[3 * x + 1], s[3 * x + 2], 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Runs the encoder into a buffer libjpeg allocates; `mem` lives in the caller's frame.
bool runJpegEncode(const Image& image, int quality, unsigned char*& mem, unsigned long& memSize,
                   std::vector<uint8_t>& line) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    if (setjmp(err.jump)) {
        log("JPEG encode failed: %s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that must be set first; the quality then replaces
    // the default tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    line.resize(size_t(image.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = image.row(int(cinfo.next_scanline));
        for (int x = 0; x < image.width; ++x) {
            // With the alpha dropped, a fully transparent pixel is written as black, because
            // unpremultiply returns 0 for it.
            uint32_t p = unpremultiply(src[x]);
            line[3 * x] = pixelR(p);
            line[3 * x + 1] = pixelG(p);
            line[3 * x + 2] = pixelB(p);
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

// Scales each colour by alpha and leaves alpha alone. With colour 200 and alpha 128 the result is
// (200 * 128 + 127) / 255 = 100.
uint32_t premultiply(uint32_t p) {
    uint32_t a = pixelA(p);
    if (a == 255) return p;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return packRGBA(uint8_t(mul(pixelR(p))), uint8_t(mul(pixelG(p))), uint8_t(mul(pixelB(p))),
                    uint8_t(a));
}

// Undoes premultiply only as far as 8 bits allow: colour 100 at alpha 128 gives (25500 + 64) / 128
// = 199, where 200 went in. Alpha 0 returns early to avoid dividing by zero. A colour larger than
// its alpha would pass 255, hence the cap.
uint32_t unpremultiply(uint32_t p) {
    uint32_t a = pixelA(p);
    if (a == 255) return p;
    if (a == 0) return 0;
    auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return packRGBA(uint8_t(div(pixelR(p))), uint8_t(div(pixelG(p))), uint8_t(div(pixelB(p))),
                    uint8_t(a));
}

void premultiplyImage(Image& image) {
    // Source and destination are the same buffer, so premultiplyPixels has to work in place.
    premultiplyPixels(reinterpret_cast<const uint8_t*>(image.pixels.data()), image.pixels.data(),
                      image.pixels.size());
}

bool decodePng(const uint8_t* data, size_t size, Image& out) {
    // The fast decoder goes first; whatever it turns down is decoded again from the start by
    // libpng, which has the last word.
    return decodeCommonPng(data, size, out) || decodePngWithLibpng(data, size, out);
}

bool decodePngWithLibpng(const uint8_t* data, size_t size, Image& out) {
    out = Image();
    std::string why;
    if (!pngChunkLengthsPlausible(data, size, why)) {
        log("PNG decode failed: %s", why.c_str());
        return false;
    }
    png_image png;
    // libpng's simplified interface requires a zeroed structure with its version set before the
    // read begins.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        log("PNG decode failed: %s", png.message);
        return false;
    }
    if (!sizeAcceptable(png.width, png.height, "PNG")) {
        png_image_free(&png);
        return false;
    }
    // Set after the header is read, it makes libpng convert whatever the file holds to 8-bit RGBA.
    // That alpha is straight, so the pixels are premultiplied below.
    png.format = PNG_FORMAT_RGBA;
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), int(png.width * 4), nullptr)) {
        log("PNG decode failed: %s", png.message);
        png_image_free(&png);
        return false;
    }
    premultiplyImage(img);
    out = std::move(img);
    return true;
}

// Leaves width and height untouched and logs nothing when it returns false. The 24 bytes it needs
// are the signature (0-7), chunk length (8), type (12), width (16) and height (20).
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    // Signature, then the first chunk: length 13, "IHDR", width and height big-endian.
    if (size < 24 || !hasPrefix(data, size, "\x89PNG\r\n\x1a\n", 8)) return false;
    auto be32 = [data](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               uint32_t(data[at + 3]);
    };
    if (be32(8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || uint64_t(w) * h > kMaxPixels) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, Image& out) {
    Image img;
    std::vector<uint8_t> line;
    bool ok = runJpegDecode(data, size, img, line);
    out = ok ? std::move(img) : Image();
    return ok;
}

bool decodeTiff(const uint8_t* data, size_t size, Image& out) {
    out = Image();
    // Installed before the file is opened, so that errors in opening it reach the log as well.
    TIFFSetErrorHandler(tiffErrorHandler);
    TIFFSetWarningHandler(tiffWarningHandler);
    TiffMemory mem{data, toff_t(size), 0};
    TIFF* tif = TIFFClientOpen("memory", "rm", &mem, tiffRead, tiffWrite, tiffSeek, tiffClose,
                               tiffSize, tiffMap, tiffUnmap);
    if (!tif) {
        log("TIFF decode failed: not a readable TIFF");
        return false;
    }
    // A missing tag leaves its zero in place, which sizeAcceptable refuses.
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    if (!sizeAcceptable(w, h, "TIFF")) {
        TIFFClose(tif);
        return false;
    }
    Image img{int(w), int(h)};
    // The RGBA interface hands back R,G,B,A bytes with associated (premultiplied) alpha, the
    // layout of our images.
    int ok = TIFFReadRGBAImageOriented(tif, w, h, img.pixels.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tif);
    if (!ok) {
        log("TIFF decode failed: unsupported sample layout");
        return false;
    }
    out = std::move(img);
    return true;
}

// Matches the gzip signature only. gunzip would also take a zlib stream, but decodeImage does not
// recognise one.
bool isGzip(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 0x1F && b[1] == 0x8B; }

bool decodeImage(const std::vector<uint8_t>& bytes, Image& out) {
    const uint8_t* d = bytes.data();
    size_t n = bytes.size();
    if (hasPrefix(d, n, "\x89PNG\r\n\x1a\n", 8)) return decodePng(d, n, out);
    if (hasPrefix(d, n, "\xFF\xD8\xFF", 3)) return decodeJpeg(d, n, out);
    if (hasPrefix(d, n, "II*\0", 4) || hasPrefix(d, n, "MM\0*", 4)) return decodeTiff(d, n, out);
    if (isGzip(bytes)) {
        std::vector<uint8_t> inner;
        if (!gunzip(bytes, inner)) return false;
        // Refusing gzip within gzip keeps the recursion below to a single level.
        if (isGzip(inner)) {
            log("image decode failed: nested gzip data");
            out = Image();
            return false;
        }
        return decodeImage(inner, out);
    }
    out = Image();
    log("image decode failed: unknown format (%zu bytes)", n);
    return false;
}

bool loadImageFile(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(path, bytes)) {
        out = Image();
        log("cannot read image %s", path.c_str());
        return false;
    }
    if (!decodeImage(bytes, out)) {
        // A second line after the decoder's own, because the decoders do not know the path.
        log("cannot decode image %s", path.c_str());
        return false;
    }
    return true;
}

bool encodePng(const Image& image, std::vector<uint8_t>& out, PngSpeed speed) {
    out.clear();
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) {
        log("PNG encode failed: empty image");
        return false;
    }
    std::vector<uint32_t> straight(image.pixels.size());
    for (size_t i = 0; i < straight.size(); ++i) straight[i] = unpremultiply(image.pixels[i]);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (speed == PngSpeed::Fast) png.flags = PNG_IMAGE_FLAG_FAST;
    // Compressed once into a buffer no PNG of these pixels can outgrow (the rows stored as they
    // are, with room for the block and chunk headers); asking for the size first would
    // compress everything twice.
    const size_t raw = size_t(image.height) * (1 + size_t(image.width) * 4);
    // For 1920 x 1080, raw is 1080 * 7681 = 8295480 and the buffer 8490632 bytes. The call takes
    // size as the room available and sets it to the bytes written, to which out is then cut.
    png_alloc_size_t size = raw + raw / 64 + 65536;
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, straight.data(), 0, nullptr)) {
        log("PNG encode failed: %s", png.message);
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

bool savePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    return encodePng(image, bytes) && writeBytes(path, bytes);
}

bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (image.empty() || image.pixels.size() != size_t(image.width) * image.height) {
        log("JPEG encode failed: empty image");
        return false;
    }
    // Null and zero make jpeg_mem_dest allocate the buffer itself, with malloc, hence free rather
    // than delete.
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<uint8_t> line;
    bool ok = runJpegEncode(image, quality, mem, memSize, line);
    if (ok) out.assign(mem, mem + memSize);
    free(mem);
    return ok;
}

bool saveJpeg(const Image& image, const std::string& path, int quality) {
    std::vector<uint8_t> bytes;
    return encodeJpeg(image, quality, bytes) && writeBytes(path, bytes);
}

bool gunzip(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    out.clear();
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // 15 + 32: accept both gzip and zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        log("gunzip failed: cannot initialise zlib");
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    // A first guess, doubled whenever it fills up: 3000 bytes in start with 12000 out, 100 bytes
    // with 4096.
    out.resize(std::max<size_t>(in.size() * 4, 4096));
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.total_out >= out.size()) {
            // A small input can inflate enormously, so a buffer already as large as the biggest
            // allowed picture's pixels (256 MiB) is not grown further.
            if (out.size() >= (kMaxPixels * 4)) {
                log("gunzip failed: data inflates beyond %llu bytes",
                    (unsigned long long)(kMaxPixels * 4));
                inflateEnd(&zs);
                out.clear();
                return false;
            }
            out.resize(out.size() * 2);
        }
        // Worked out anew on each pass, since resize may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_out > 0) break;  // input ended early
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    // Only a stream that reached its end counts, so truncated or empty input fails even if some
    // bytes came out. Anything after the end of the first stream is ignored.
    bool ok = rc == Z_STREAM_END;
    if (!ok) log("gunzip failed: %s", zs.msg ? zs.msg : "truncated or corrupt data");
    out.resize(ok ? zs.total_out : 0);
    inflateEnd(&zs);
    return ok;
}

}  // namespace eng
