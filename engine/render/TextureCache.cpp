#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/DecodeStats.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageDecodeQueue.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

namespace {

// Decodes on this thread (pictures whose size their header does not give at once).
bool decodeNow(const std::string& path, const std::vector<uint8_t>& bytes, Image& image) {
    auto start = std::chrono::steady_clock::now();
    bool ok = decodeImage(bytes, image);
    DecodeStats& stats = decodeStats();
    stats.nanoseconds += uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    stats.images += ok ? 1 : 0;
    stats.pixels += image.pixels.size();
    if (!ok) log("cannot decode image %s", path.c_str());
    return ok;
}

}  // namespace

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = find(name)) {
        // Pixels given back while another scene was left come back off this thread.
        t->queueReload();
        return t;
    }
    if (undecodable_.count(name)) return nullptr;
    std::string path = FileUtils::instance().fullPathFor(name);
    std::vector<uint8_t> bytes;
    if (path.empty() || !FileUtils::readFile(path, bytes)) {
        // A missing file may still appear (a saved picture), so it is looked for again; an
        // unreadable one is not.
        if (!path.empty()) {
            log("cannot read image %s", path.c_str());
            undecodable_.insert(name);
        }
        logOnce("missing image: " + name, "missing image: " + name);
        return nullptr;
    }
    Texture* texture = nullptr;
    int w = 0, h = 0;
    if (readPngSize(bytes.data(), bytes.size(), w, h)) {
        // The size is known from the header; the pixels are decoded off this thread.
        auto job = std::make_shared<ImageDecodeJob>(path, std::move(bytes));
        texture = new Texture(w, h, job, name);
        ImageDecodeQueue::instance().push(job);
    } else {
        Image image;
        if (!decodeNow(path, bytes, image)) {
            undecodable_.insert(name);  // a broken file is not read again
            logOnce("missing image: " + name, "missing image: " + name);
            return nullptr;
        }
        texture = new Texture(std::move(image), name);
    }
    texture->setSourceFile(path);
    textures_[name] = texture;  // the creator's reference becomes the cache's
    fromFiles_.insert(name);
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
    fromFiles_.erase(name);
}

size_t TextureCache::removeUnused(size_t maxBytes) {
    std::vector<std::string> unused;
    for (const std::string& name : fromFiles_) {
        auto it = textures_.find(name);
        if (it != textures_.end() && it->second->refCount() == 1) unused.push_back(name);
    }
    std::sort(unused.begin(), unused.end());
    size_t removed = 0, bytes = 0;
    for (const std::string& name : unused) {
        if (removed > 0 && bytes >= maxBytes) break;
        const Texture* t = textures_[name];
        bytes += size_t(t->pixelsWide()) * size_t(t->pixelsHigh()) * 4;
        removeTexture(name);
        ++removed;
    }
    return removed;
}

void TextureCache::removeAll() {
    // Swap first: a texture's destructor must not see a half-emptied map.
    std::unordered_map<std::string, Texture*> old;
    old.swap(textures_);
    undecodable_.clear();
    fromFiles_.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace eng
