#pragma once
// Image file formats: decoding PNG, JPEG and TIFF into premultiplied RGBA8 images, encoding PNG
// and JPEG, and gunzip for the compressed images embedded in particle property lists.
// Failures return false and log one line saying why; the output image is then left empty.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

// Decodes PNG, JPEG or TIFF bytes, chosen by their signature.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out);
bool decodePng(const uint8_t* data, size_t size, Image& out);
// decodePng without its fast path for the common formats (PngDecoder.h): every PNG through libpng.
bool decodePngWithLibpng(const uint8_t* data, size_t size, Image& out);
bool decodeJpeg(const uint8_t* data, size_t size, Image& out);
bool decodeTiff(const uint8_t* data, size_t size, Image& out);
// A PNG's size from its header alone (no pixels decoded); false when the bytes do not start
// with a PNG signature and a usable image header.
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);
// Reads a whole file and decodes it.
bool loadImageFile(const std::string& path, Image& out);

// PNG with straight (un-premultiplied) alpha, as PNG files store it. Fast: rows unfiltered and
// a lighter compression, about four times quicker for a frame of the game and a fifth larger.
enum class PngSpeed { Small, Fast };
bool encodePng(const Image& image, std::vector<uint8_t>& out, PngSpeed speed = PngSpeed::Small);
bool savePng(const Image& image, const std::string& path);
// JPEG has no alpha: colours are un-premultiplied and written as they are; quality 1..100.
bool encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out);
bool saveJpeg(const Image& image, const std::string& path, int quality = 90);

// Inflates gzip (or zlib) data.
bool gunzip(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);
bool isGzip(const std::vector<uint8_t>& bytes);

// Straight-alpha pixel to premultiplied and back (rounded to nearest).
uint32_t premultiply(uint32_t straight);
uint32_t unpremultiply(uint32_t premultiplied);
void premultiplyImage(Image& image);

}  // namespace eng
