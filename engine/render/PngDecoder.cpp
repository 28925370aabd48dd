#include "engine/render/PngDecoder.h"

#include <cstdio>

#include <libdeflate.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/PngRowFilters.h"
#include "engine/render/Premultiply.h"

namespace eng {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

struct Chunk {
    uint32_t length = 0;
    const uint8_t* type = nullptr;
    const uint8_t* data = nullptr;
    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// Steps through the chunks after the signature; a chunk that runs past the end of the data,
// is longer than PNG allows or fails its CRC ends the walk.
class ChunkWalker {
public:
    ChunkWalker(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool next(Chunk& chunk) {
        if (size_ - pos_ < 12) return false;
        uint32_t length = be32(data_ + pos_);
        if (length > 0x7FFFFFFFu || length > size_ - pos_ - 12) return false;
        const uint8_t* type = data_ + pos_ + 4;
        if (libdeflate_crc32(0, type, size_t(length) + 4) != be32(type + 4 + length)) return false;
        chunk = {length, type, type + 4};
        pos_ += size_t(length) + 12;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = sizeof kSignature;
};

// Ancillary chunks that never change the RGBA pixels libpng's simplified reader gives.
// Colour information (gAMA, sRGB, iCCP, cHRM, sBIT), transparency (tRNS) and anything unknown
// send the file to libpng.
bool keepsPixels(const Chunk& c) {
    return c.is("bKGD") || c.is("pHYs") || c.is("tIME") || c.is("tEXt") || c.is("zTXt") ||
           c.is("iTXt");
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;  // 3 for RGB, 4 for RGBA
};

bool readHeader(const Chunk& c, Header& h) {
    if (!c.is("IHDR") || c.length != 13) return false;
    const uint8_t* d = c.data;
    h.width = be32(d);
    h.height = be32(d + 4);
    uint8_t depth = d[8], colour = d[9], compression = d[10], filter = d[11], interlace = d[12];
    if (depth != 8 || (colour != 2 && colour != 6) || compression || filter || interlace) return false;
    h.channels = colour == 6 ? 4 : 3;
    return h.width > 0 && h.height > 0 && h.width <= kMaxImageSide && h.height <= kMaxImageSide &&
           uint64_t(h.width) * h.height <= kMaxImagePixels;
}

// The zlib stream of all IDAT chunks: in place when there is one, joined otherwise.
struct ImageData {
    int chunks = 0;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    std::vector<uint8_t> joined;

    void add(const Chunk& c) {
        if (chunks++ == 0) {
            bytes = c.data;
            size = c.length;
            return;
        }
        if (chunks == 2) joined.assign(bytes, bytes + size);
        joined.insert(joined.end(), c.data, c.data + c.length);
        bytes = joined.data();
        size = joined.size();
    }
};

// libpng refuses chunks longer than these before reading them: image data beyond what the
// rows could take even stored uncompressed, and 8 MB for any other chunk.
bool lengthLibpngTakes(const Chunk& c, const Header& h) {
    if (!c.is("IDAT")) return c.length <= 8000000;
    uint64_t stride = uint64_t(h.width) * h.channels + 1;
    uint64_t raw = stride * h.height;
    uint64_t limit = raw + 6 + 5 * (raw / std::min<uint64_t>(stride, 32566) + 1);
    return c.length <= limit;
}

// Reads the chunks up to IEND; false for anything this decoder leaves to libpng.
bool readChunks(const uint8_t* data, size_t size, Header& header, ImageData& image) {
    ChunkWalker walker(data, size);
    Chunk c;
    if (!walker.next(c) || !readHeader(c, header)) return false;
    bool dataEnded = false;
    while (walker.next(c)) {
        if (!lengthLibpngTakes(c, header)) return false;
        if (c.is("IDAT")) {
            if (dataEnded) return false;
            image.add(c);
        } else if (c.is("IEND")) {
            return c.length == 0 && image.chunks > 0;
        } else {
            if (image.chunks > 0) dataEnded = true;
            if (!keepsPixels(c)) return false;
        }
    }
    return false;
}

// zlib's inflate refuses distances beyond the window its header declares, libdeflate does not;
// only streams with the full 32 KiB window are taken, so both accept the same streams.
bool fullWindowZlib(const ImageData& image) {
    return image.size >= 2 && image.bytes[0] == 0x78;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* threadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
    return d.get();
}

// Sizes a picture's memory to `words` zeroed words. A picture of a megabyte or more gets fresh
// pages of its own from the system (see FreedMemory.cpp), and faulting them in one 4 KiB page at
// a time costs more than decoding into them. Where the system hands out 2 MiB pages on request,
// the ones that lie wholly inside the block ask for them (its first page is already in: the
// allocator wrote its header there); the rest of the block is faulted in with one call. The
// picture is written in full right after, so neither holds more memory than the writes would.
void sizePictureMemory(std::vector<uint32_t>& pixels, size_t words) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kHugePage = size_t(2) << 20, kPage = 4096;
    const size_t bytes = words * 4;
    if (bytes >= (size_t(1) << 20) && pixels.capacity() < words) {
        pixels.reserve(words);
        const uintptr_t begin = reinterpret_cast<uintptr_t>(pixels.data()), end = begin + bytes;
        const uintptr_t first = (begin + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
        const uintptr_t last = end & ~uintptr_t(kHugePage - 1);
        const bool huge = last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
#if defined(MADV_POPULATE_WRITE)
        // Populating would fault the 2 MiB part in small pages: only the parts around it.
        const auto populate = [](uintptr_t from, uintptr_t to) {
            if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        };
        const uintptr_t pageIn = (begin + kPage - 1) & ~uintptr_t(kPage - 1), pageOut = end & ~uintptr_t(kPage - 1);
        if (huge) {
            populate(pageIn, first);
            populate(last, pageOut);
        } else {
            populate(pageIn, pageOut);
        }
#else
        (void)huge;
#endif
    }
#endif
    pixels.resize(words);
}

}  // namespace

bool decodeCommonPng(const uint8_t* data, size_t size, Image& out) {
    out = Image();
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;
    Header header;
    ImageData image;
    if (!readChunks(data, size, header, image) || !fullWindowZlib(image)) return false;
    libdeflate_decompressor* inflater = threadDecompressor();
    if (!inflater) return false;

    // The filtered rows (each its filter type, then its bytes) are inflated into the end of the
    // image's own pixel memory, made large enough for both; the stream must fill them exactly.
    // Row y is then unfiltered through two scratch rows and written to its place, which ends
    // before row y + 1 starts, so no row is overwritten before it is read.
    const size_t width = header.width, height = header.height;
    const size_t rowBytes = width * size_t(header.channels);
    const size_t stride = rowBytes + 1;
    const size_t pixelBytes = width * height * 4;
    Image img;
    sizePictureMemory(img.pixels, (std::max(pixelBytes, stride * height) + 3) / 4);
    uint8_t* memory = reinterpret_cast<uint8_t*>(img.pixels.data());
    uint8_t* rows = memory + img.pixels.size() * 4 - stride * height;
    if (libdeflate_zlib_decompress(inflater, image.bytes, image.size, rows, stride * height, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return false;

    std::vector<uint8_t> scratch(2 * rowBytes, 0);
    uint8_t* current = scratch.data();
    uint8_t* prior = scratch.data() + rowBytes;  // zeros above the first row
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = rows + y * stride;
        if (!unfilterPngRow(row[0], row + 1, current, prior, rowBytes, header.channels)) return false;
        uint32_t* target = reinterpret_cast<uint32_t*>(memory + y * width * 4);
        if (header.channels == 4)
            premultiplyPixels(current, target, width);
        else
            opaquePixels(current, target, width);
        std::swap(current, prior);
    }
    img.pixels.resize(width * height);
    img.width = int(width);
    img.height = int(height);
    out = std::move(img);
    return true;
}

bool pngChunkLengthsPlausible(const uint8_t* data, size_t size, std::string& why) {
    constexpr uint32_t kMaxChunk = 8000000;  // libpng's own default limit for one chunk
    size_t pos = sizeof kSignature;
    while (size >= 12 && pos <= size - 12) {
        const uint32_t length = be32(data + pos);
        const std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        if (type == "IEND") return true;
        const bool imageData = type == "IDAT";
        char text[160];
        if (!imageData && length > kMaxChunk) {
            std::snprintf(text, sizeof text, "a %s chunk declares %u bytes, more than the %u a chunk may hold",
                          type.c_str(), length, kMaxChunk);
            why = text;
            return false;
        }
        if (length > size - pos - 12) {
            if (imageData) return true;  // cut-off image data: libpng reads what there is
            std::snprintf(text, sizeof text, "a %s chunk declares %u bytes, but the file ends %zu bytes later",
                          type.c_str(), length, size - pos - 12);
            why = text;
            return false;
        }
        pos += size_t(length) + 12;
    }
    return true;
}

}  // namespace eng
