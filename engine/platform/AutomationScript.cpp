#include "engine/platform/AutomationScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace eng {
namespace {
enum { kDown, kMove, kUp };

bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

long framesFor(float seconds) {
    double fps = 1.0 / Director::instance().getAnimationInterval();
    return std::max(0L, std::lround(seconds * fps));
}
}  // namespace

bool AutomationScript::loadFile(const std::string& fileOrDash, std::string& error) {
    std::stringstream ss;
    if (fileOrDash == "-") {
        ss << std::cin.rdbuf();
    } else {
        std::ifstream in(fileOrDash);
        if (!in) {
            error = "cannot read script: " + fileOrDash;
            return false;
        }
        ss << in.rdbuf();
    }
    loadText(ss.str());
    return true;
}

void AutomationScript::loadText(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
    next_ = 0;
}

void AutomationScript::fail(const std::string& message) {
    error_ = "script line " + std::to_string(lineNo_) + ": " + message;
    log("%s", error_.c_str());
}

void AutomationScript::touch(int phase, Vec2 point) {
    if (phase == kDown) Input::down(point);
    else if (phase == kMove) Input::move(point);
    else Input::up(point);
}

bool AutomationScript::beforeFrame() {
    if (failed()) return false;
    if (waitFrames_ > 0) {
        if (perFrame_) perFrame_(waitFrames_);
        --waitFrames_;
        return true;
    }
    if (afterWait_) {
        auto done = std::move(afterWait_);
        afterWait_ = nullptr;
        perFrame_ = nullptr;
        done();
    }
    while (next_ < lines_.size()) {
        lineNo_ = next_ + 1;
        std::string line = lines_[next_++];
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (!execute(words)) return false;
        if (waitFrames_ > 0) return beforeFrame();
    }
    return false;
}

bool AutomationScript::execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    std::vector<float> n;
    auto numbers = [&](size_t count) {
        n.clear();
        if (w.size() != count + 1) {
            fail(cmd + " takes " + std::to_string(count) + " number(s)");
            return false;
        }
        for (size_t i = 1; i < w.size(); ++i) {
            float f;
            if (!toFloat(w[i], f)) {
                fail("not a number: " + w[i]);
                return false;
            }
            n.push_back(f);
        }
        return true;
    };
    if (cmd == "wait") {
        if (!numbers(1)) return false;
        waitFrames_ = framesFor(n[0]);
    } else if (cmd == "frames") {
        if (!numbers(1)) return false;
        waitFrames_ = std::max(0L, std::lround(n[0]));
    } else if (cmd == "tap") {
        if (!numbers(2)) return false;
        Vec2 p(n[0], n[1]);
        touch(kDown, p);
        waitFrames_ = 1;
        afterWait_ = [this, p]() { touch(kUp, p); };
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!numbers(2)) return false;
        touch(cmd == "down" ? kDown : cmd == "move" ? kMove : kUp, Vec2(n[0], n[1]));
    } else if (cmd == "drag") {
        if (!numbers(5)) return false;
        Vec2 a(n[0], n[1]), b(n[2], n[3]);
        long total = std::max(1L, framesFor(n[4]));
        touch(kDown, a);
        waitFrames_ = total;
        perFrame_ = [this, a, b, total](long left) {
            float t = float(total - left + 1) / float(total);
            touch(kMove, a + (b - a) * t);
        };
        afterWait_ = [this, b]() { touch(kUp, b); };
    } else if (cmd == "back") {
        Input::backKey();
    } else if (cmd == "background" || cmd == "foreground") {
        auto& hook = cmd == "background" ? hooks_.background : hooks_.foreground;
        if (hook) hook();
    } else if (cmd == "random") {
        std::vector<uint32_t> values;
        for (size_t i = 1; i < w.size(); ++i) {
            char* end = nullptr;
            unsigned long long v = std::strtoull(w[i].c_str(), &end, 10);
            if (!end || *end || w[i][0] == '-' || v > 0xFFFFFFFFull) {
                fail("not an unsigned 32-bit value: " + w[i]);
                return false;
            }
            values.push_back(static_cast<uint32_t>(v));
        }
        Random::game().feed(values);
    } else if (cmd == "shot") {
        if (w.size() != 2) {
            fail("shot takes a file name");
            return false;
        }
        if (!hooks_.shot || !hooks_.shot(w[1])) {
            fail("cannot write shot: " + w[1]);
            return false;
        }
    } else if (cmd == "dump") {
        if (w.size() != 2) {
            fail("dump takes a file name or -");
            return false;
        }
        std::string json = StateDump::instance().dumpJson(false);
        if (w[1] == "-") {
            std::fwrite(json.data(), 1, json.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        } else {
            std::ofstream out(w[1], std::ios::binary);
            out << json << '\n';
            if (!out) {
                fail("cannot write dump: " + w[1]);
                return false;
            }
        }
    } else {
        fail("unknown command: " + cmd);
        return false;
    }
    return true;
}

}  // namespace eng
