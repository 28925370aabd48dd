#pragma once
// Where a player stands in the spa: the tool in hand, the page shown, the step flags, the
// coverage of the mask being painted and the blemishes still on the face. The spa keeps all of
// it here; the automation dump shows it under the global "spaPlayState" (null while no spa runs).
#include <array>

#include "SpaLayout.h"
#include "engine/data/Value.h"

struct SpaPlayState {
    int currentTool = SpaLayout::kNoTool;
    int currentPage = 0;
    int previousPage = 0;
    bool isToolHeld = false;      // blocks pick-ups from a pick-up until 0.5 s after its release
    bool needsSnapshot = true;    // the render texture must be refilled with the face
    bool isMaskApplied = false;   // the current page's mask is painted completely
    bool isRinseDone = false;     // the current page's water tool has finished
    bool isShowerUsed = false;    // the stream touched a mask since the last cream pick-up
    bool isLeftEyeCovered = false;
    bool isRightEyeCovered = false;
    std::array<bool, 2> isCucumberPlaced{};
    bool isEyeMaskOn = false;
    bool isSteamTimerRunning = false;
    bool isSteamDone = false;
    std::array<bool, SpaLayout::kStepFlags> vocalOnce{};
    bool isOuchPlayed = false;
    unsigned toolSoundId = 0;
    unsigned showerSoundId = 0;
    unsigned voiceId = 0;
    bool isToolSoundPlaying = false;
    int forcedAppreciation = 0;  // 0, or the appreciation line (1-6) the next one must be
    std::array<bool, SpaLayout::kCoverageCells> coverageHit{};

    // Which blemishes are left; filled in by the spa from its sprites when the dump asks.
    struct Blemishes {
        bool faceDirt = true;
        bool blackDots = true;
        std::array<bool, SpaLayout::kHairs> hairs{};
        std::array<bool, SpaLayout::kPimples> pimples{};
        std::array<bool, SpaLayout::kDarkCircles> darkCircles{};
    };

    int coverageCount() const;
    void clearCoverage() { coverageHit.fill(false); }
    bool allCovered() const { return coverageCount() == SpaLayout::kCoverageCells; }

    // The dump's object: every field above by name, the coverage as a count and the cells hit,
    // and the blemishes as flags and lists of the indices left.
    eng::Value toValue(const Blemishes& left) const;

    // Registers "spaPlayState" with the dump; `source` gives the running spa's state or null.
    using Source = const SpaPlayState* (*)(Blemishes& left);
    static void registerDump(Source source);
};
