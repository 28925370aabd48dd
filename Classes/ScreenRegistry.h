#pragma once
// Every screen of the game declares itself with one row, in its own source file:
//     const ScreenRegistry::Entry kScreenRow({kClassName, &scene, startUp, {overlaySlot(...)}});
// The row gives its class name, its scene factory, its start-up values and the
// overlay globals it fills (SceneOverlays). The story table opens screens by their rows, the
// start-up steps and the dump read them, and the screen exit test and the monkey go through
// them all; none of these names a screen's class. (The game library is linked whole so that
// every row is there, whether or not anything calls its screen.)
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
}  // namespace eng

// The values that set one screen apart in the common start-up steps (GameScreen::init): its
// analytics name, when its back key comes on, and the order of its first host calls. Back-key
// handling differs per screen too; each screen's own keyBackClicked says how.
struct ScreenValues {
    const char* className;
    // Sent with GoogleAnalytics::sendScreen when the screen is created.
    const char* analyticsName;
    // Seconds after creation at which back-key delivery is switched on.
    float backKeyDelay;
    // Whether the back-key enabler also switches touch on (the main screen).
    bool enablerTurnsTouchOn;
    // Whether creation tells the host that this is not the main screen (mainScreenFalse).
    bool tellsNotMainScreen;
    // Whether that call comes after the back-key enabler is scheduled instead of before the
    // analytics name (the car ride).
    bool tellsAfterEnabler;
};

// A global pointer a screen keeps one of its overlays in, by the name the dump shows.
struct OverlaySlot {
    const char* name;
    std::function<const eng::Node*()> read;
};

// `slot`'s overlay class must be complete where the row is written (its header included).
template <class T>
OverlaySlot overlaySlot(const char* name, T* const* slot) {
    return {name, [slot]() -> const eng::Node* { return *slot; }};
}

struct ScreenRow {
    const char* className;
    // A new scene holding the screen; null for one that lives only inside another (the phone).
    eng::Scene* (*scene)();
    // The common start-up steps' values; none for a screen that runs no such steps (the splash,
    // the overlays without an analytics name have no row at all).
    std::optional<ScreenValues> startUp;
    std::vector<OverlaySlot> overlays;
};

class ScreenRegistry {
public:
    // Adds `row` when the program starts (a static object beside the screen's code).
    class Entry {
    public:
        explicit Entry(ScreenRow row);
    };

    // Every row, by class name.
    static const std::vector<ScreenRow>& rows();
    // The row of a class name; null when no screen declared it.
    static const ScreenRow* find(const std::string& className);
    // The start-up values of a class name; null when it has none.
    static const ScreenValues* startUpOf(const std::string& className);
};
