#pragma once
// The title screen. For now it holds only what every visit needs: the start-up steps (analytics
// name, back key and touch on after 2.0 s, no "not the main screen" call), the story restart and
// the host call of its back key. Its pictures, buttons and the language chooser come with the
// title screen itself.
#include "Screen.h"

// True while the language chooser is shown over the main screen; the main screen then ignores
// its own touches.
extern bool isMultiLanguagePopupOpen;

class MainScreen : public Screen<MainScreen> {
public:
    static constexpr const char* kClassName = "MainScreen";

    bool init() override;
    // The main screen never leaves by its back key: it asks the host activity ("getInstance").
    void keyBackClicked() override;
};
