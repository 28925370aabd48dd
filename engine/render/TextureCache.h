#pragma once
// Loads each image file once and shares it by name. The cache keeps one reference on every
// texture it holds; removing textures gives those references up, so a texture still shown by a
// sprite (which retained it) stays alive until the sprite lets go.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of a file, found through the file utilities' search paths and decoded on first
    // use. Null when the file is missing or cannot be decoded ("missing image: NAME", logged once).
    // A PNG's size comes from its header at once and its pixels are decoded on worker threads
    // until they are first needed (a PNG whose pixels then fail to decode is empty).
    // A cached texture whose pixels were given back (Texture::givePixelsBack) has them decoded
    // again. The returned texture belongs to the cache: retain it to keep it.
    Texture* addImage(const std::string& name);
    // A cached texture, or null.
    Texture* find(const std::string& name) const;
    // Caches a texture under a name (retaining it), replacing any texture of that name.
    void addTexture(const std::string& name, Texture* texture);
    void removeTexture(const std::string& name);
    // Gives up the pictures loaded from files that nothing but the cache holds (no sprite shows
    // them); they are loaded again when next asked for. Returns how many went. With a budget,
    // stops once the pictures given up come to `maxBytes` of pixels (one at least), in the
    // order of their names, so that the rest can go in later calls.
    size_t removeUnused(size_t maxBytes = SIZE_MAX);
    // Gives up every cached reference.
    void removeAll();
    size_t size() const { return textures_.size(); }

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    std::unordered_map<std::string, Texture*> textures_;
    std::unordered_set<std::string> undecodable_;
    std::unordered_set<std::string> fromFiles_;  // loaded by addImage, so they can be loaded again
};

}  // namespace eng
