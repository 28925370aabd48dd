#pragma once
// The language chooser the title's language button opens: a list of all 55 languages of the
// language table, each row with its flag, code and name (from "LanguageName.plist", in the
// language's own script), in a scrolling window over a dimmed title.
//
// Tapping a row makes that language the player's choice: it is stored ("IsLocalAppLanguage",
// "MyMultiLanguageID"), the host is told, and a new title is built in it (once the language's
// fonts are in, where the host fetches them then). The close button
// dismisses the chooser without a choice and brings the host's promotion button back. The
// title's back key closes it the same way (MainScreen::keyBackClicked).
#include <string>
#include <vector>

#include "Screen.h"

namespace eng {
class Sprite;
}
class VEScrollView;

// True while the language chooser is shown over the main screen; the main screen then ignores
// its own touches and its back key closes the chooser.
extern bool isMultiLanguagePopupOpen;

class LanguageSelection : public Widget<LanguageSelection> {
public:
    static constexpr const char* kClassName = "LanguageSelection";

    enum Tag {
        kBackgroundTag = 1000,
        kCloseTag = 1001,
        // Row i (the language index) carries tag kFirstRowTag + i.
        kFirstRowTag = 10000,
    };

    bool init() override;

    // The scroll view's tap callback: chooses the language of the tapped row.
    void scrollTouchHandler(eng::Node* cell);

    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    VEScrollView* getScrollView() const { return scrollView; }

private:
    struct LanguageNames {
        std::vector<std::string> names, codes;
    };
    static LanguageNames loadLanguageNames();

    void addBackground();
    void addCloseButton();
    void addList();
    eng::Sprite* makeRow(int index, const LanguageNames& names);
    void close();

    eng::Sprite* background = nullptr;
    eng::Sprite* closeButton = nullptr;
    VEScrollView* scrollView = nullptr;
    bool chosen = false;  // a row was tapped; the new title opens once its fonts are in
};
