// Image decoding: PNG, JPEG and TIFF by their signatures, and gzip'd data as particle files
// embed it. The first byte picks the path so that each decoder also sees arbitrary data.
#include "FuzzSupport.h"
#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    size_t n = size - 1;
    eng::Image img;
    switch (data[0] % 5) {
        case 0: eng::decodeImage(std::vector<uint8_t>(body, body + n), img); break;
        case 1: eng::decodePng(body, n, img); break;
        case 2: eng::decodeJpeg(body, n, img); break;
        case 3: eng::decodeTiff(body, n, img); break;
        case 4: {
            std::vector<uint8_t> out;
            if (eng::gunzip(std::vector<uint8_t>(body, body + n), out)) eng::decodeImage(out, img);
            break;
        }
    }
    if (!img.empty() && img.pixels.size() != size_t(img.width) * size_t(img.height)) std::abort();
    fuzz::forgetLog();
    return 0;
}
