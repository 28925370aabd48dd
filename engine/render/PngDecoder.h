#pragma once
// A fast PNG decoder for the formats the game's own pictures use: 8-bit RGB and RGBA, not
// interlaced, with no chunk that would change their colours. It walks the chunks itself,
// inflates all image data in one call to libdeflate and undoes the row filters, giving exactly
// the pixels libpng's simplified reader gives (premultiplied RGBA).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace eng {

// Decodes `data` into `out` when the file is one of those formats and entirely well formed
// (every chunk's CRC, the zlib stream and its checksum, exactly the expected amount of image
// data, valid filter types). Otherwise returns false without logging and leaves `out` empty:
// the caller then hands the file to libpng, which decodes what it can and says why it fails.
bool decodeCommonPng(const uint8_t* data, size_t size, Image& out);

// Whether the chunk lengths a PNG declares are ones a reader may act on: no chunk but image
// data longer than 8 MB, none running past the end of the file. libpng allocates a chunk's
// declared length before reading it, so a 70-byte file declaring a 2 GB text chunk would cost
// 2 GB; such files are refused here with the reason in `why`.
bool pngChunkLengthsPlausible(const uint8_t* data, size_t size, std::string& why);

}  // namespace eng
