/*
 * Builds the language list over the title and carries a tap on a row through to a rebuilt title.
 * Each row holds its language index in its tag, which scrollTouchHandler turns back into the index
 * it stores. There are two ways out, a chosen row and the close button; both clear
 * isMultiLanguagePopupOpen, which init sets, and remove the widget. Once a row is chosen, neither
 * reacts to further taps.
 */
#include "LanguageSelection.h"

#include "GameApplication.h"
#include "GameGlobals.h"
#include "ScreenKit.h"
#include "StoryTable.h"
#include "VEScrollView.h"
#include "WrapText.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontLibrary.h"

bool isMultiLanguagePopupOpen = false;

using namespace eng;

namespace {

const char* const kClick = "Other button.mp3";
const Color3B kRowTint{27, 181, 247};
const Color3B kBlack{0, 0, 0};
// The name is centred at w / 1.8 of a row: wider than this it would run into the code.
const float kNameWidth = 270;

// The strings of `array`, `count` of them; an entry that is missing or not text stays empty.
std::vector<std::string> texts(const Value& array, int count) {
    // Sized to `count` up front, so makeRow can index any language however short or broken the
    // file's array is.
    std::vector<std::string> out(static_cast<size_t>(count));
    if (array.type() != Value::Type::Array) return out;
    for (size_t i = 0; i < out.size() && i < array.size(); ++i)
        if (array[i].type() == Value::Type::String) out[i] = array[i].asString();
    return out;
}

}  // namespace

bool LanguageSelection::init() {
    if (!GameWidget::init()) return false;
    setTouchEnabled(true);
    // Set only after the base init has succeeded; a failed init leaves the flag as it was.
    isMultiLanguagePopupOpen = true;
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    addBackground();
    addCloseButton();
    addList();
    return true;
}

void LanguageSelection::addBackground() {
    background = ScreenKit::addSprite(this, "Complete_PopupBg_new.png", {512, 384}, 0, "background");
    // Each axis is stretched on its own from the 1024 x 768 design size: a 1280 x 768 screen gives
    // 1.25 by 1. The box added below is a child, so it stretches too and is placed in the
    // picture's own coordinates.
    background->setScale(My_ScreenSize.width / 1024, My_ScreenSize.height / 768);
    background->setTag(kBackgroundTag);
    Size bg = background->getContentSize();
    ScreenKit::addSprite(background, "PopUp_Box.png", {bg.width / 2, bg.height / 2}, 0, "box")->setRotation(90);
}

void LanguageSelection::addCloseButton() {
    closeButton = ScreenKit::addSprite(this, "PopUp_Close.png", {850, 680}, 25, "closeButton");
    closeButton->setScale(1);
    closeButton->setTag(kCloseTag);
}

LanguageSelection::LanguageNames LanguageSelection::loadLanguageNames() {
    const int n = GameApplication::kLanguageCount;
    Value file = loadPlistFile("LanguageName.plist");
    LanguageNames out{texts(file["Name"], n), texts(file["LanguageCode"], n)};
    // Without its code from the file a row still shows the language table's.
    for (int i = 0; i < n; ++i)
        if (out.codes[static_cast<size_t>(i)].empty()) out.codes[static_cast<size_t>(i)] = GameApplication::languageCode(i);
    if (file.type() != Value::Type::Map) return out;  // the loader has said why
    // Checks only type and length, one report per key. Entries past the 55th are ignored by
    // texts().
    for (const char* key : {"Name", "LanguageCode"})
        if (file[key].type() != Value::Type::Array || file[key].size() < static_cast<size_t>(n))
            logOnce(std::string("LanguageName.plist:") + key,
                    std::string("LanguageName.plist: \"") + key + "\" should hold 55 texts; the rows without one show none");
    return out;
}

void LanguageSelection::addList() {
    scrollView = VEScrollView::create();
    scrollView->setName("scrollView");
    scrollView->setPosition(512, 384);
    scrollView->setViewSize(Size(600, 568));
    scrollView->scrollType = VEScrollView::kVertical;
    scrollView->tapCallback = [this](Node* cell) { scrollTouchHandler(cell); };
    LanguageNames names = loadLanguageNames();
    for (int i = 0; i < GameApplication::kLanguageCount; ++i) scrollView->addCell(makeRow(i, names));
    // Order 20 lies above the background (0) and below the close button (25), which therefore
    // stays visible over the list.
    addChild(scrollView, 20);
}

Sprite* LanguageSelection::makeRow(int index, const LanguageNames& names) {
    Sprite* row = Sprite::create("RoundBox.png");
    row->setName("row");
    row->setScale(My_ScreenSize.width / 1024, My_ScreenSize.height / 768);
    row->setTag(kFirstRowTag + index);
    row->setColor(kRowTint);
    Size s = row->getContentSize();
    // The flag pictures count from 1 and the indices from 0: index 13 shows FlagNo_14.png.
    Sprite* flag = ScreenKit::addSprite(row, "FlagNo_" + std::to_string(index + 1) + ".png", {s.width / 7.5f, s.height / 2},
                                        0, "flag");
    flag->setScale(0.7f);
    Label* code = Label::create(names.codes[static_cast<size_t>(index)], "Arial Bold", 30);
    code->setName("code");
    code->setColor(kBlack);
    code->setPosition(s.width / 3.8f, s.height / 2);
    row->addChild(code);
    Label* name = Label::create(names.names[static_cast<size_t>(index)], "Arial", 30);
    name->setName("name");
    name->setColor(kBlack);
    name->setPosition(s.width / 1.8f, s.height / 2);
    wrapText(name, Size(kNameWidth, 0));
    row->addChild(name);
    return row;
}

void LanguageSelection::scrollTouchHandler(Node* cell) {
    int index = cell->getTag() - kFirstRowTag;
    // A second tap during the wait for fonts would queue another callback and open the title
    // twice. The range check drops cells whose tag is no row's: 10055 gives 55, one past the last
    // language.
    if (chosen || index < 0 || index >= GameApplication::kLanguageCount) return;
    AudioEngine::instance().playEffect(kClick);
    LanguageID = index;
    UserDefaults& store = UserDefaults::instance();
    store.setBoolForKey("IsLocalAppLanguage", true);
    store.flush();
    store.setIntegerForKey("MyMultiLanguageID", index);
    store.flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    // The host may be fetching the language's fonts now (the browser does): the list stays, taking
    // no touches, until they are in, so that the new title is laid out in its own script.
    chosen = true;
    // Keeps this widget alive until the callback has run, even if its parent lets go of it during
    // the wait. The release at the callback's end pairs with it.
    retain();
    FontLibrary::shared().whenFontsArrive([this] {
        // Cleared before the new title opens, so that the title doesn't start out ignoring its own
        // touches.
        isMultiLanguagePopupOpen = false;
        removeFromParent();
        StoryTable::open(StoryTable::kTitle, SceneChange{SceneChange::Fade::None, 0});
        // May destroy this widget, so nothing after it may use a member.
        release();
    });
}

void LanguageSelection::onTouchesEnded(const std::vector<Touch*>& touches) {
    // The close button is dead during the wait as well: closing then would still leave the queued
    // callback to open a new title.
    if (chosen) return;
    storeTouchPoint(touches);
    if (touchHits(closeButton)) close();
}

// Stores nothing, so the earlier language stays in force and the title underneath is kept as it
// is.
void LanguageSelection::close() {
    AudioEngine::instance().playEffect(kClick);
    demoClass::ORBPromotion_ShowMoreButton();
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
    isMultiLanguagePopupOpen = false;
    // Comes last because the parent may hold the final reference to this widget.
    removeFromParent();
}
