#pragma once
// A fresh engine and game state per test: the director on a fixed 1/60 s clock, a resource
// directory of the test's own (solid-colour pictures it writes), a writable directory, the
// recording audio engine and host, and the game's globals at their start values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AppDelegate.h"
#include "Host.h"
#include "StoryProgress.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/GameLauncher.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Input.h"

namespace widgets {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolutionSize(1024, 768);
        d.setFrameSize(1024, 768);
        My_ScreenSize = eng::Size(1024, 768);
        musicBG = 1;
        musicVocal = 1;
        whichLevel = 0;
        eng::AudioEngine::instance().reset();
        Host::clearCalls();
        eng::TextureCache::instance().removeAll();
        eng::UserDefaults::instance().reset();
        eng::GameLauncher::applySettings(eng::applicationSettings());

        namespace fs = std::filesystem;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = (fs::temp_directory_path() / ("td-widgets-" + std::to_string(::getpid()) + "-" + name)).string();
        fs::remove_all(root);
        resources = (fs::path(root) / "res").string();
        data = (fs::path(root) / "data").string();
        fs::create_directories(resources);
        eng::FileUtils::instance().setSearchPaths({resources});
        eng::FileUtils::instance().setWritablePath(data);
    }

    void TearDown() override {
        // A picture still being written lands before its directory goes.
        eng::ImageSaveQueue::instance().waitAll();
        eng::Director::instance().reset();
        eng::Scheduler::instance().clear();
        eng::ActionManager::instance().removeAllActions();
        eng::AutoreleasePool::instance().drain();
        eng::TextureCache::instance().removeAll();
        std::filesystem::remove_all(root);
    }

    // A solid picture in the test's resource directory (straight RGBA).
    void writePicture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        eng::Image img(w, h, eng::premultiply(eng::packRGBA(r, g, b, a)));
        ASSERT_TRUE(eng::savePng(img, resources + "/" + name));
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().step(1.0 / 60.0);
    }
    // Whole frames of 1/60 s.
    static void seconds(double s) { frames(int(std::lround(s * 60.0))); }

    // A scene holding `layer` becomes the running scene.
    static void run(eng::Node* layer) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        eng::Director::instance().runWithScene(scene);
        frames(1);
    }

    // A touch that begins and ends at a design point.
    static void tap(eng::Vec2 p) {
        eng::Input::down(p);
        eng::Input::up(p);
    }

    static int audioCount(const std::string& call, const std::string& file = {}) {
        int n = 0;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.call == call && (file.empty() || c.file == file)) ++n;
        return n;
    }

    static int hostCount(const std::string& method, const std::string& arg = {}) {
        int n = 0;
        for (const Host::Call& c : Host::calls())
            if (c.call == method && (arg.empty() || (!c.args.empty() && c.args[0] == arg))) ++n;
        return n;
    }

    static bool logged(const std::string& part) {
        for (const std::string& line : eng::logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // The premultiplied pixel of an image at a design point (origin bottom-left).
    static uint32_t pixelAt(const eng::Image& img, int x, int y) { return img.at(x, img.height - 1 - y); }

    std::string root, resources, data;
};

// Pixel channels, for readable expectations.
struct Rgba {
    int r, g, b, a;
    static Rgba of(uint32_t p) { return {eng::pixelR(p), eng::pixelG(p), eng::pixelB(p), eng::pixelA(p)}; }
    bool near(const Rgba& o, int tol = 2) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol &&
               std::abs(a - o.a) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace widgets
