#pragma once
// Support for the riverside tests: the scene in process with the built assets, the phone's last
// message closed as a player closes it, and the candle dragged by touches in design points.
#include <string>

#include "MobileView.h"
#include "RiverSideHiddenObject.h"
#include "tests/game/story/StoryTest.h"
#include "engine/scene/Input.h"

namespace riverside {

class RiversideTest : public story::StoryTest {
protected:
    static constexpr double kFrameTime = 1.0 / 60;
    // Where the phone's button sits for the last message, and where the candle stands once the
    // darkness has slid in.
    static constexpr eng::Vec2 kCloseButton{507, 155};
    static constexpr eng::Vec2 kCandle{512, 384};
    static constexpr eng::Vec2 kYes{525, 110};
    static constexpr eng::Vec2 kReplay{980, 720};

    // Opens the scene as the first scene with "MobileLevelNo" = `level`.
    RiverSideHiddenObject* openRiverside(int level = 4) {
        setKey("MobileLevelNo", level);
        river = open<RiverSideHiddenObject>();
        return river;
    }
    // Taps the phone's button once it shows (4.2 s after creation) and runs until the frame
    // after, when the scene has seen the message closed. Returns that frame: time 0 of the
    // scene's own timeline.
    long closePhone() {
        until(4.3);
        tap(kCloseButton);
        frames(1);
        return eng::Director::instance().getFrameCount();
    }
    // Runs until `seconds` after frame `from`.
    static void untilAfter(long from, double seconds) {
        while ((eng::Director::instance().getFrameCount() - from) / 60.0 < seconds - 1e-6) frames(1);
    }

    static void down(eng::Vec2 p) {
        eng::Input::down(p);
    }
    static void move(eng::Vec2 p) {
        eng::Input::move(p);
    }
    static void up(eng::Vec2 p) {
        eng::Input::up(p);
    }
    // Moves the held candle in a straight line from `a` to `b`, one move a frame.
    static void dragTo(eng::Vec2 a, eng::Vec2 b, int steps) {
        for (int i = 1; i <= steps; ++i) {
            move(a + (b - a) * (static_cast<float>(i) / steps));
            frames(1);
        }
    }
    // Finger points that put the lit square's lower-left corner (the darkness's centre) at `c`.
    static eng::Vec2 fingerFor(eng::Vec2 lightCorner) { return lightCorner + eng::Vec2(80, -100); }

    // Frames at which `file` was played as an effect.
    static std::vector<long> playedFrames(const std::string& file) {
        std::vector<long> out;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) out.push_back(c.frame);
        return out;
    }
    // The id the effect `file` was last played with, or 0.
    static unsigned idOf(const std::string& file) {
        unsigned id = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "playEffect" && c.file == file) id = c.id;
        return id;
    }
    static bool stopped(unsigned id) {
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.call == "stopEffect" && c.id == id) return true;
        return false;
    }

    RiverSideHiddenObject* river = nullptr;
};

}  // namespace riverside
