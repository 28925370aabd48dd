// XML property lists (particle files, panel configuration, language tables, the store).
#include "FuzzSupport.h"
#include "engine/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    eng::Value v;
    std::string error;
    if (eng::parsePlist(std::string(reinterpret_cast<const char*>(data), size), v, &error)) {
        // What was read writes back and reads again.
        eng::Value again;
        if (!eng::parsePlist(eng::writePlist(v), again, &error)) std::abort();
    }
    fuzz::forgetLog();
    return 0;
}
