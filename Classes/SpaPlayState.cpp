/*
 * Turns the spa's play state into one map of engine values for the automation dump. registerDump
 * stores a closure under a global name; when it runs, it asks the source for the current state,
 * lets the source fill in the blemishes, and passes both through toValue.
 */
#include "SpaPlayState.h"

#include <algorithm>

#include "engine/data/StateRegistry.h"

namespace {
// Keeps one entry per cell, so a cell's position in the list is its index: {false, true} gives
// [false, true].
template <size_t N>
eng::Value flags(const std::array<bool, N>& a) {
    eng::ValueVector v;
    for (bool b : a) v.emplace_back(b);
    return v;
}

// Lists only the positions that hold true, in ascending order: {true, false, true} gives [0, 2],
// and an array with none set gives an empty list.
template <size_t N>
eng::Value indicesSet(const std::array<bool, N>& a) {
    eng::ValueVector v;
    for (size_t i = 0; i < N; ++i)
        if (a[i]) v.emplace_back(int(i));
    return v;
}
}  // namespace

int SpaPlayState::coverageCount() const {
    return int(std::count(coverageHit.begin(), coverageHit.end(), true));
}

eng::Value SpaPlayState::toValue(const Blemishes& left) const {
    eng::ValueMap m;
    m["currentTool"] = currentTool;
    m["currentPage"] = currentPage;
    m["previousPage"] = previousPage;
    m["isToolHeld"] = isToolHeld;
    m["needsSnapshot"] = needsSnapshot;
    m["isMaskApplied"] = isMaskApplied;
    m["isRinseDone"] = isRinseDone;
    m["isShowerUsed"] = isShowerUsed;
    m["isLeftEyeCovered"] = isLeftEyeCovered;
    m["isRightEyeCovered"] = isRightEyeCovered;
    m["isCucumberPlaced"] = flags(isCucumberPlaced);
    m["isEyeMaskOn"] = isEyeMaskOn;
    m["isSteamTimerRunning"] = isSteamTimerRunning;
    m["isSteamDone"] = isSteamDone;
    m["vocalOnce"] = flags(vocalOnce);
    m["isOuchPlayed"] = isOuchPlayed;
    // The unsigned sound ids are widened to 64 bits, so one above 2147483647 stays positive.
    m["toolSoundId"] = int64_t(toolSoundId);
    m["showerSoundId"] = int64_t(showerSoundId);
    m["voiceId"] = int64_t(voiceId);
    m["isToolSoundPlaying"] = isToolSoundPlaying;
    m["forcedAppreciation"] = forcedAppreciation;
    m["coverage"] = coverageCount();
    m["coverageHit"] = indicesSet(coverageHit);
    eng::ValueMap b;
    b["faceDirt"] = left.faceDirt;
    b["blackDots"] = left.blackDots;
    b["hairs"] = indicesSet(left.hairs);
    b["pimples"] = indicesSet(left.pimples);
    b["darkCircles"] = indicesSet(left.darkCircles);
    m["blemishesLeft"] = eng::Value(b);
    return m;
}

void SpaPlayState::registerDump(Source source) {
    eng::StateRegistry::instance().registerGlobal("spaPlayState", [source]() {
        Blemishes left;
        const SpaPlayState* state = source(left);
        return state ? state->toValue(left) : eng::Value();
    });
}
