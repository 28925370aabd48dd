// Spine skeleton JSON with an atlas: read, posed, animated and drawn. The input is the JSON,
// optionally followed by a NUL byte and the atlas text; without one a fixed atlas is used.
#include <cstring>

#include "FuzzSupport.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"

namespace {

// The page name and its 64,64 size must agree with the image setUp() saves. The regions differ on
// purpose: body is plain, head is a 16x16 cut of a 20x20 original at offset 2,2, and arm is stored
// rotated.
const char* kDefaultAtlas =
    "page.png\nsize: 64,64\nfilter: Linear,Linear\n"
    "body\nbounds: 0,0,32,32\nhead\nbounds: 32,0,16,16\noffsets: 2,2,20,20\n"
    "arm\nbounds: 32,16,8,16\nrotate: 90\n";

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Image page(64, 64, eng::packRGBA(10, 200, 30, 255));
    // Without the page no atlas could be drawn, so failing to save it stops the run at once.
    if (!eng::savePng(page, fuzz::scratchDir() + "/page.png")) std::abort();
    eng::FileUtils::instance().setSearchPaths({fuzz::scratchDir()});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    setUp();
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(data, 0, size));
    size_t jsonSize = nul ? size_t(nul - data) : size;
    std::string dir = fuzz::scratchDir();
    fuzz::writeFile(dir + "/s.json", data, jsonSize);
    // The NUL itself belongs to neither file: with 10 bytes and the NUL at index 6, the JSON gets
    // 6 bytes and the atlas 3.
    if (nul) fuzz::writeFile(dir + "/s.atlas", nul + 1, size - jsonSize - 1);
    else fuzz::writeFile(dir + "/s.atlas", reinterpret_cast<const uint8_t*>(kDefaultAtlas), strlen(kDefaultAtlas));

    eng::SkeletonNode* node = eng::SkeletonNode::create("s.json", "s.atlas", 0.5f);
    node->retain();
    node->setPosition(64, 64);
    if (node->isLoaded()) {
        fuzz::drawNode(node);
        for (const auto& anim : node->skeleton()->data().animations) {
            node->setAnimation(0, anim.name, true);
            // A step of no time, two ordinary ones and a long one, 3.8 s in all for each
            // animation.
            for (float dt : {0.0f, 0.1f, 0.7f, 3.0f}) {
                node->update(dt);
                fuzz::drawNode(node);
            }
        }
    }
    node->release();
    eng::AutoreleasePool::instance().drain();
    fuzz::forgetLog();
    return 0;
}
