// Particle Designer files: the property list, its embedded (gzip'd TIFF or PNG) image, and the
// system that runs and draws from them.
#include "FuzzSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    // Each input is a new file name: loaded textures are cached by name.
    static unsigned long n = 0;
    std::string name = "p" + std::to_string(n++ % 64) + ".plist";
    std::string path = fuzz::scratchDir() + "/" + name;
    fuzz::writeFile(path, data, size);
    eng::TextureCache::instance().removeAll();
    eng::ParticleSystem* p = eng::ParticleSystem::create(path);
    p->retain();
    if (p->isLoaded()) {
        p->setPosition(64, 64);
        for (int i = 0; i < 20; ++i) {
            p->update(i < 10 ? 1.0f / 60 : 0.5f);
            fuzz::drawNode(p);
        }
    }
    p->release();
    eng::AutoreleasePool::instance().drain();
    fuzz::forgetLog();
    return 0;
}
