#include "engine/render/TextureCache.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/DecodeStats.h"
#include "engine/render/ImageCodec.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = find(name)) return t;
    if (undecodable_.count(name)) return nullptr;
    std::string path = FileUtils::instance().fullPathFor(name);
    Image image;
    bool found = !path.empty();
    auto start = std::chrono::steady_clock::now();
    bool decoded = found && loadImageFile(path, image);
    DecodeStats& stats = decodeStats();
    stats.nanoseconds += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::steady_clock::now() - start).count());
    stats.images += decoded ? 1 : 0;
    stats.pixels += image.pixels.size();
    if (!decoded) {
        // A broken file is not read again; a missing one may still appear (a saved picture).
        if (found) undecodable_.insert(name);
        logOnce("missing image: " + name, "missing image: " + name);
        return nullptr;
    }
    auto* texture = new Texture(std::move(image), name);
    textures_[name] = texture;  // the creator's reference becomes the cache's
    return texture;
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, Texture* texture) {
    if (!texture) return;
    texture->retain();
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[name] = texture;
    }
}

void TextureCache::removeTexture(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAll() {
    // Swap first: a texture's destructor must not see a half-emptied map.
    std::unordered_map<std::string, Texture*> old;
    old.swap(textures_);
    undecodable_.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace eng
