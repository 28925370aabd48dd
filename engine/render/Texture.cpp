#include "engine/render/Texture.h"

#include <utility>

namespace eng {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

}  // namespace eng
