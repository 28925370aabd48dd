// JSON documents (skeletons, automation).
#include "FuzzSupport.h"
#include "engine/data/Json.h"

// Parses the input as JSON and aborts, which libFuzzer records as a crash, if the rewritten value
// fails to parse again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    eng::Value v;
    if (eng::parseJson(std::string(reinterpret_cast<const char*>(data), size), v)) {
        eng::Value again;
        if (!eng::parseJson(eng::writeJson(v), again)) std::abort();
    }
    fuzz::forgetLog();
    return 0;
}
