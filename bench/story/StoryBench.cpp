// Plays the story and reports, for each screen shown, the longest gap between two finished
// frames around its arrival, the longest gap and the heaviest frame (main thread CPU) while it
// is shown, the main thread's CPU time per frame (its work, not the wait for the next tick), the
// time spent decoding pictures, and resident memory; then the figures over the whole run.
//
//   bench_story [--walk [--from STEP] [--to STEP] | --script FILE] [--resources DIR] [--unpaced]
//               [--window] [--whole] [--scale N] [--csv FILE]
//
// --walk (the default) plays the story walk of the tests: every scene from launch to the
// proposal and the replay into room one, by touches (tests/game/walk/StoryWalk.h). --from opens
// the screen of a step of the walk (room2, riverside, ...) with the keys a player arrives with
// and plays on from there; --to stops 3 s after the screen of that step has arrived. --script
// plays a script instead (bench/story/story.script: the title to the first car ride).
//
// Every frame is drawn, as in the window. By default the loop keeps to real time (60 frames a
// second, sleeping out what is left of each frame), which is what a player sees and what gives
// worker threads the time of the fades; --unpaced runs frames back to back. --window presents
// each frame in an SDL window as the desktop runner does (only what changed). Frames are drawn
// only where they changed, as in the game; --whole draws every frame whole. The "drawn %" column
// is the share of the screen's frame pixels drawn. --scale draws the frame at N times the design
// size (the browser's frame on a dense screen). Run it on two cores with
// `taskset -c 0,1 build/bench_story`.
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AutomationScript.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/DecodeStats.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "tests/game/walk/StoryWalk.h"

#ifdef TD_HAVE_DESKTOP
#include <SDL.h>

#include "engine/platform/desktop/DesktopWindow.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The main thread's voluntary and involuntary context switches so far.
void contextSwitches(long& voluntary, long& involuntary) {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    voluntary = ru.ru_nvcsw;
    involuntary = ru.ru_nivcsw;
}

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024.0;
}

// One finished frame.
struct FrameRecord {
    std::string screen;   // the screen shown (the incoming one during a transition)
    bool transition;
    double gapMs;         // since the previous frame was finished
    double cpuMs;         // process CPU time from the frame's start to its end, all threads
    double mainMs;        // CPU time of the main thread for the frame (not the wait for the next)
    double decodeMs;      // decoding done during the frame, all threads
    double waitMs;        // the main thread waiting for pictures a worker was still decoding
    uint64_t decoded;     // pictures decoded during the frame
    double rssMb;
    long blocked;         // the main thread's voluntary context switches in the frame (it waited)
    long preempted;       // and involuntary ones (another thread or process took its core)
    double drawnShare;    // of the frame's pixels, the share drawn
};

// The frames from one screen's arrival (the frame that built it) to the next one's.
struct Segment {
    std::string screen;
    size_t first = 0, end = 0;
};

std::string shownScreen() {
    eng::Scene* s = eng::Director::instance().getShownScene();
    eng::Node* l = s ? s->screenLayer() : nullptr;
    return l ? l->className() : "-";
}

std::vector<Segment> segments(const std::vector<FrameRecord>& frames) {
    std::vector<Segment> out;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (out.empty() || frames[i].screen != out.back().screen) {
            if (!out.empty()) out.back().end = i;
            out.push_back({frames[i].screen, i, i});
        }
    }
    if (!out.empty()) out.back().end = frames.size();
    return out;
}

struct Options {
    std::string script;  // "" = the story walk
    std::string from, to;  // steps of the walk ("" = its start and its end)
    std::string resources = std::string(TD_BINARY_DIR) + "/assets";
    std::string csv;
    bool paced = true;
    bool window = false;
    bool whole = false;
    float scale = 1;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        if (a == "--script" && value(o.script)) continue;
        if (a == "--from" && value(o.from)) continue;
        if (a == "--to" && value(o.to)) continue;
        if (a == "--walk") {
            o.script.clear();
            continue;
        }
        if (a == "--resources" && value(o.resources)) continue;
        if (a == "--csv" && value(o.csv)) continue;
        std::string scale;
        if (a == "--scale" && value(scale)) {
            o.scale = std::strtof(scale.c_str(), nullptr);
            if (!(o.scale > 0)) return false;
            continue;
        }
        if (a == "--unpaced") o.paced = false;
        else if (a == "--window") o.window = true;
        else if (a == "--whole") o.whole = true;
        else return false;
    }
    return true;
}

void report(const std::vector<FrameRecord>& frames, const Options& o) {
    cpu_set_t set;
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    std::printf("story run: %zu frames, %s, %s, %s, %d x %d frame, on %d CPUs\n", frames.size(),
                o.paced ? "paced at 60 per second" : "unpaced", o.window ? "window" : "headless",
                o.whole ? "every frame drawn whole" : "frames drawn where they changed",
                eng::Director::instance().frame().width, eng::Director::instance().frame().height, cpus);
    std::printf("launch (building the first screen): %.1f ms\n", frames.empty() ? 0.0 : frames[0].gapMs);
    std::printf("%-24s %6s %9s %9s %9s %9s %7s %8s %9s %8s %8s %8s\n", "screen", "frames", "gap@in ms", "gap max",
                "main max", "main ms/f", "drawn %", "decoded", "decode ms", "wait ms", "rss MB", "peak MB");
    double longest = 0, decodeTotal = 0, peak = 0;
    uint64_t decodedTotal = 0;
    for (const Segment& s : segments(frames)) {
        // The arrival: from a few frames before the screen was built to 2 s after it.
        // The launch frame is reported on its own, not as a gap.
        double atArrival = 0, gapMax = 0, mainMax = 0, cpu = 0, decodeMs = 0, waitMs = 0, rssPeak = 0, drawn = 0;
        uint64_t decoded = 0;
        size_t from = s.first >= 3 ? s.first - 3 : 1, to = std::min(frames.size(), s.first + 120);
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i) atArrival = std::max(atArrival, frames[i].gapMs);
        for (size_t i = s.first; i < s.end; ++i) {
            if (i > 0) gapMax = std::max(gapMax, frames[i].gapMs);
            if (i > 0) mainMax = std::max(mainMax, frames[i].mainMs);
            cpu += frames[i].mainMs;
            drawn += frames[i].drawnShare;
            decodeMs += frames[i].decodeMs;
            waitMs += frames[i].waitMs;
            decoded += frames[i].decoded;
            rssPeak = std::max(rssPeak, frames[i].rssMb);
        }
        size_t n = s.end - s.first;
        std::printf("%-24s %6zu %9.1f %9.1f %9.1f %9.2f %7.1f %8llu %9.1f %8.1f %8.1f %8.1f\n", s.screen.c_str(), n,
                    atArrival, gapMax, mainMax, n ? cpu / n : 0.0, n ? 100 * drawn / n : 0.0,
                    (unsigned long long)decoded, decodeMs, waitMs,
                    frames[s.end - 1].rssMb, rssPeak);
        longest = std::max(longest, gapMax);
        decodeTotal += decodeMs;
        decodedTotal += decoded;
        peak = std::max(peak, rssPeak);
    }
    std::printf("longest frame gap after the launch %.1f ms; %llu pictures decoded in %.1f ms; peak resident %.1f MB (sampled %.1f MB)\n",
                longest, (unsigned long long)decodedTotal, decodeTotal, peakResidentMb(), peak);
    const eng::DecodeStats& stats = eng::decodeStats();
    std::printf("pictures given back while not shown %llu, read again %llu (%llu only once needed)\n",
                (unsigned long long)stats.givenBack.load(), (unsigned long long)stats.readAgain.load(),
                (unsigned long long)stats.readAgainWhenNeeded.load());
    if (!o.csv.empty()) {
        if (FILE* f = std::fopen(o.csv.c_str(), "w")) {
            std::fprintf(f, "frame,screen,transition,gap_ms,cpu_ms,main_ms,decode_ms,wait_ms,decoded,rss_mb,blocked,preempted,drawn\n");
            for (size_t i = 0; i < frames.size(); ++i) {
                const FrameRecord& r = frames[i];
                std::fprintf(f, "%zu,%s,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%llu,%.1f,%ld,%ld,%.4f\n", i + 1, r.screen.c_str(),
                             r.transition ? 1 : 0, r.gapMs, r.cpuMs, r.mainMs, r.decodeMs, r.waitMs,
                             (unsigned long long)r.decoded, r.rssMb, r.blocked, r.preempted, r.drawnShare);
            }
            std::fclose(f);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: bench_story [--walk [--from STEP] [--to STEP] | --script FILE] [--resources DIR] [--unpaced] [--window] [--whole] [--scale N] [--csv FILE]\n");
        return 2;
    }
    eng::setLogToStderr(false);
    eng::AutomationScript script;
    std::string error;
    if (!o.script.empty() && !script.loadFile(o.script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
#ifdef TD_HAVE_DESKTOP
    std::unique_ptr<eng::DesktopWindow> window;
    if (o.window) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
            return 2;
        }
        window = std::make_unique<eng::DesktopWindow>();
        if (!window->open("Tiara Dash", 1024, 768, error)) {
            std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
            return 2;
        }
        std::printf("window frames presented through SDL's %s renderer\n", window->presenter().c_str());
    }
#else
    if (o.window) {
        std::fprintf(stderr, "built without SDL: no window\n");
        return 2;
    }
#endif
    // A data folder of the run's own (under TMPDIR), so a run never touches a player's store.
    std::error_code tmpError;
    std::string dir = (std::filesystem::temp_directory_path(tmpError) / "story-bench-XXXXXX").string();
    eng::LaunchOptions options;
    options.headless = !o.window;
    options.resources = o.resources;
    const bool ownDataDir = mkdtemp(dir.data()) != nullptr;
    options.dataDir = ownDataDir ? dir : "/tmp";
    eng::Director& d = eng::Director::instance();
    d.setDrawEveryFrame(true);
    eng::Renderer& renderer = eng::Renderer::instance();
    renderer.setDamageTracking(!o.whole);
    if (!eng::GameLauncher::prepare(options, 1024, 768)) return 2;
    d.setRenderScale(o.scale);

    std::vector<FrameRecord> frames;
    frames.reserve(20000);
    eng::DecodeStats& stats = eng::decodeStats();
    auto last = Clock::now();
    double cpuLast = processCpuMs(), mainLast = threadCpuMs();
    long blockedLast = 0, preemptedLast = 0;
    contextSwitches(blockedLast, preemptedLast);
    uint64_t nsLast = stats.nanoseconds, imagesLast = stats.images, waitLast = stats.waitNanoseconds;
    long long drawnLast = renderer.framePixelsDrawn();
    // The frame's work starts here (after the wait for its tick).
    auto startFrame = [&] {
        cpuLast = processCpuMs();
        mainLast = threadCpuMs();
        contextSwitches(blockedLast, preemptedLast);
    };
    // Between frames the walk may look at the game (dumps, pictures read back): that time is no
    // frame's, so a frame starts when the game's own work (a touch or the step) does.
    bool started = false;
    Clock::duration notTheGame{};
    auto tick = Clock::now();
    auto beginGameWork = [&] {
        if (started) return;
        started = true;
        notTheGame += Clock::now() - tick;
        startFrame();
    };
    auto record = [&] {
        auto now = Clock::now();
        double cpu = processCpuMs(), main = threadCpuMs();
        uint64_t ns = stats.nanoseconds, images = stats.images, wait = stats.waitNanoseconds;
        long blocked = 0, preempted = 0;
        contextSwitches(blocked, preempted);
        const long long drawn = renderer.framePixelsDrawn();
        const double framePixels = double(d.frame().width) * d.frame().height;
        frames.push_back({shownScreen(), d.isInTransition(), std::chrono::duration<double, std::milli>(now - last - notTheGame).count(),
                          cpu - cpuLast, main - mainLast, (ns - nsLast) / 1e6, (wait - waitLast) / 1e6,
                          images - imagesLast, residentMb(), blocked - blockedLast, preempted - preemptedLast,
                          framePixels > 0 ? double(drawn - drawnLast) / framePixels : 0.0});
        drawnLast = drawn;
        waitLast = wait;
        notTheGame = {};
        last = now;
        cpuLast = cpu;
        mainLast = main;
        nsLast = ns;
        imagesLast = images;
    };

    // The launch builds the first screen: it counts as the first frame.
    eng::GameLauncher::launch();
    d.drawScene();
    record();
    script.setHooks({[]() { eng::GameLauncher::enterBackground(); }, []() { eng::GameLauncher::enterForeground(); },
                     [](const std::string& file) { return eng::writeShot(file); }});
    const auto period = std::chrono::microseconds(16667);
    auto next = Clock::now() + period;
    // After each step: present, record, keep to real time, and start the next frame's clock.
    auto finishFrame = [&] {
#ifdef TD_HAVE_DESKTOP
        if (window) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            const eng::PixelRegion changed = renderer.takeDamage();
            window->present(d.frame(), &changed);
        }
#endif
        record();
        if (o.paced) {
            // Sleep to a millisecond before the tick and spin the rest: sleeping to the tick
            // itself overshoots by several milliseconds on a busy machine.
            auto now = Clock::now();
            if (now + std::chrono::milliseconds(1) < next) std::this_thread::sleep_until(next - std::chrono::milliseconds(1));
            while (Clock::now() < next) {
            }
            if (now - next > period * 15) next = now;
            next += period;
        }
        startFrame();
        tick = Clock::now();
        started = false;
    };
    bool failed = false;
    if (o.script.empty()) {
        walk::WalkOptions wo;
        wo.resources = o.resources;
        walk::Player player(wo);
        player.afterFrame = finishFrame;
        player.beforeGameWork = beginGameWork;
        player.attach();
        startFrame();
        const std::vector<walk::Step> table = walk::storySteps();
        auto stepNamed = [&](const std::string& name, size_t none) {
            if (name.empty()) return none;
            for (size_t i = 0; i < table.size(); ++i)
                if (name == table[i].name) return i;
            std::fprintf(stderr, "no step %s\n", name.c_str());
            std::exit(2);
        };
        const size_t from = stepNamed(o.from, 0), to = stepNamed(o.to, table.size());
        if (from > 0) walk::openAtStep(player, from);
        walk::play(player, table, from, to);
        if (to < table.size() && player.ok() && player.waitForScreen(table[to].screen, 8)) player.wait(3);
        if (!player.ok()) {
            std::fprintf(stderr, "walk: %s\n", player.error().c_str());
            failed = true;
        }
    } else {
        while (script.beforeFrame()) {
            startFrame();
            d.step(1.0 / 60.0);
            finishFrame();
        }
        if (script.failed()) {
            std::fprintf(stderr, "%s\n", script.error().c_str());
            failed = true;
        }
    }
    report(frames, o);
    eng::GameLauncher::shutdown();
    // The store and the saved picture are written by now; the run's data folder is not kept.
    if (ownDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
#ifdef TD_HAVE_DESKTOP
    window.reset();
    if (o.window) SDL_Quit();
#endif
    return failed ? 2 : 0;
}
