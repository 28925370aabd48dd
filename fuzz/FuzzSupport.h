#pragma once
// Shared by the fuzz targets: quiet logging, a scratch directory for loaders that read files,
// and drawing a node into a small frame so that what a loader produced also reaches the
// rasteriser.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace fuzz {

inline void quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogToStderr(false);
}

// The engine keeps every log line in memory; a long run must not grow without end.
inline void forgetLog() {
    if (eng::logLines().size() > 1000) eng::clearLogLines();
}

// A directory of this process, for inputs that must be files.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string d = "/tmp/td-fuzz-" + std::to_string(::getpid());
        std::string cmd = "mkdir -p '" + d + "'";
        if (std::system(cmd.c_str()) != 0) std::abort();
        return d;
    }();
    return dir;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 std::streamsize(size));
}

// Draws the node (and its children) into a 128 x 128 frame.
inline void drawNode(eng::Node* node) {
    static eng::Image frame(128, 128);
    eng::Renderer& r = eng::Renderer::instance();
    r.beginFrame(frame);
    node->visit(r, eng::Affine::identity(), 255, eng::Color3B{});
    r.endFrame();
}

}  // namespace fuzz
