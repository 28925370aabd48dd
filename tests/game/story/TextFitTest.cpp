// In every language the fitted texts of the task popup, the phone messages, the story map and
// the car ride's popups stay inside their boxes and their pictures, and clear of the pictures
// beside them: measured on the glyphs each label draws. They are also readable: none is drawn
// smaller than 18 points of the frame, the pieces of one sentence share one size, and within
// one popup no text is more than 1.5 times as large as another. Each screen is also drawn in
// all 55 languages onto a contact sheet in <build>/text-sheets for a person to look at.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "CarRideView.h"
#include "GameApplication.h"
#include "HiddenView1.h"
#include "HiddenView2.h"
#include "LevelScreen.h"
#include "StoryTest.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/ImageCodec.h"
#include "engine/text/TextRenderer.h"
#include "tests/engine/text/InkBounds.h"

namespace story {
namespace {

constexpr int kLanguages = 55;

// Where a label's text must stay: inside `picture` (its drawn face, `inset` points in from the
// picture's edge, clear of its border) and off every node in `clearOf`.
struct Place {
    std::function<bool(const eng::Label*)> owns;
    std::function<const eng::Node*(eng::Node* screen, const eng::Label*)> picture;
    float inset;
    std::vector<std::string> clearOf;  // images of pictures the text must not run into
    float headroom = 0;                // how far glyphs may reach above the picture's top
};

// Every node under `n`, depth first.
void eachNode(eng::Node* n, const std::function<void(eng::Node*)>& f) {
    f(n);
    for (eng::Node* c : n->getChildren()) eachNode(c, f);
}

const eng::Node* findImage(eng::Node* root, const std::string& image) {
    const eng::Node* found = nullptr;
    eachNode(root, [&](eng::Node* n) {
        if (!found && n->inspectImage() == image) found = n;
    });
    return found;
}

bool shown(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The world box of the pixels a label draws.
eng::Rect inkInWorld(const eng::Label* label) {
    const eng::Image& img = label->rendered().image;
    sample::InkBounds ink = sample::inkBounds(img, 8);
    if (ink.empty()) return {};
    const float h = float(img.height);
    const eng::Vec2 corners[] = {{float(ink.minX), h - float(ink.maxY + 1)},
                                 {float(ink.maxX + 1), h - float(ink.maxY + 1)},
                                 {float(ink.minX), h - float(ink.minY)},
                                 {float(ink.maxX + 1), h - float(ink.minY)}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (eng::Vec2 c : corners) {
        eng::Vec2 w = label->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// For a label with a box: the rows its glyphs take when nothing is clipped, counted from the
// box's top, must lie within the box (a clipped line would fall outside it).
std::string clippedLines(const eng::Label* label) {
    eng::Size box = label->getDimensions();
    if (box.width <= 0 || box.height <= 0) return {};
    eng::TextStyle style;
    style.fontName = label->getFontName();
    style.fontSize = label->getFontSize();
    style.dimensions = eng::Size(box.width, 0);
    eng::RenderedText whole = eng::renderText(label->getString(), style);
    sample::InkBounds ink = sample::inkBounds(whole.image, 8);
    if (ink.empty()) return {};
    const float top = (box.height - whole.contentSize.height) / 2;  // centred in the box
    const float first = top + float(ink.minY), last = top + float(ink.maxY + 1);
    if (first >= -1 && last <= box.height + 1) return {};
    return "glyph rows " + std::to_string(first) + ".." + std::to_string(last) + " of a box " +
           std::to_string(box.height) + " high";
}

bool inside(const eng::Rect& in, const eng::Rect& out, float inset) {
    return in.minX() >= out.minX() + inset - 0.5f && in.maxX() <= out.maxX() - inset + 0.5f &&
           in.minY() >= out.minY() + inset - 0.5f && in.maxY() <= out.maxY() - inset + 0.5f;
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string describe(const eng::Rect& r) {
    return "[" + std::to_string(int(r.minX())) + ", " + std::to_string(int(r.minY())) + " .. " +
           std::to_string(int(r.maxX())) + ", " + std::to_string(int(r.maxY())) + "]";
}

// A message's first line stands 15 points below its bubble's top at size 25 or less: the marks
// above Devanagari, Bengali, Gurmukhi, Telugu and Arabic letters reach a few points above the
// small bubble's edge, over the phone's screen, and no further.
constexpr float kMessageHeadroom = 6;

// The face of a popup page is 28 points in from its scalloped edge; a map place's picture and
// a message bubble have a thin frame.
constexpr float kPageBorder = 28;

// No text is drawn smaller than this, in points of the 768-point frame.
constexpr float kSmallestText = 18;
// Within one popup no text is more than this many times as large as another.
constexpr float kMostRatio = 1.5f;

// The size a label's text shows at on the frame: its font size times its height's scale there.
float shownSize(const eng::Label* label) {
    const eng::Vec2 a = label->convertToWorldSpace({0, 0}), b = label->convertToWorldSpace({0, 1});
    return label->getFontSize() * std::hypot(b.x - a.x, b.y - a.y);
}

// The glyphs' box in the label's own space (y up).
eng::Rect inkInLabel(const eng::Label* label) {
    const eng::Image& img = label->rendered().image;
    sample::InkBounds ink = sample::inkBounds(img, 8);
    if (ink.empty()) return {};
    const float h = float(img.height);
    return eng::Rect(float(ink.minX), h - float(ink.maxY + 1), float(ink.maxX - ink.minX + 1),
                     float(ink.maxY - ink.minY + 1));
}

// A name board drawn inside a place picture of the map: its centre in the picture's pixels
// (y down) and its size; the board turns with its label.
struct Board {
    std::string label, picture;
    eng::Vec2 centre;
    eng::Size size;
};

// A box turned with its node, as four corners in world points.
using Quad = std::array<eng::Vec2, 4>;

Quad quadInWorld(const eng::Node* n, const eng::Rect& r) {
    return {n->convertToWorldSpace({r.minX(), r.minY()}), n->convertToWorldSpace({r.maxX(), r.minY()}),
            n->convertToWorldSpace({r.maxX(), r.maxY()}), n->convertToWorldSpace({r.minX(), r.maxY()})};
}

// Two convex quads overlap unless one of their edges' normals separates them.
bool quadsOverlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
            const eng::Vec2 axis{-e.y, e.x};
            auto span = [&](const Quad& p) {
                float lo = 1e9f, hi = -1e9f;
                for (eng::Vec2 v : p) {
                    const float d = v.x * axis.x + v.y * axis.y;
                    lo = std::min(lo, d), hi = std::max(hi, d);
                }
                return std::make_pair(lo, hi);
            };
            auto [alo, ahi] = span(a);
            auto [blo, bhi] = span(b);
            if (ahi <= blo || bhi <= alo) return false;
        }
    return true;
}

std::string describe(const Quad& q) {
    std::string s;
    for (eng::Vec2 v : q) s += "(" + std::to_string(int(v.x)) + ", " + std::to_string(int(v.y)) + ")";
    return s;
}

class TextFit : public StoryTest {
protected:
    // One screen state, drawn and checked in every language.
    struct Screen {
        std::string name;
        std::function<eng::Node*()> open;  // opens the state and returns the screen layer
        std::vector<Place> places;
        // Texts held within kMostRatio of each other, each group by the name of their parent
        // (the popup's layer, or a message's bubble); empty: none.
        std::vector<std::string> popups = {};
        // Labels, by name, that are pieces of one sentence.
        std::vector<std::vector<std::string>> sentences = {};
        std::vector<Board> boards = {};
        bool checkSizes = true;  // whether the smallest size and the 1.5 rule are checked
        // Labels, by name, drawn without a board: the map's path dots keep off their glyphs as
        // off the boards.
        std::vector<std::string> captions = {};
        bool dotsOffNames = false;  // whether the map's shown path dots are checked
    };

    void checkEveryLanguage(const Screen& screen) {
        std::vector<eng::Image> thumbs;
        for (int lang = 0; lang < kLanguages; ++lang) {
            SCOPED_TRACE(std::string(GameApplication::languageCode(lang)) + " (" + std::to_string(lang) + ")");
            store().setBoolForKey("IsLocalAppLanguage", true);
            setKey("MyMultiLanguageID", lang);
            eng::Node* layer = screen.open();
            int fitted = checkLabels(layer, screen.places);
            EXPECT_GT(fitted, 0) << screen.name << ": no fitted text found";
            if (screen.checkSizes) checkSizes(layer, screen);
            for (const Board& b : screen.boards) checkOnBoard(layer, b);
            if (screen.dotsOffNames) checkDotsOffNames(layer, screen);
            eng::Director::instance().drawScene();
            thumbs.push_back(thumbnail(eng::Director::instance().frame(), GameApplication::languageCode(lang)));
            resetEngine();
        }
        writeSheet(screen.name, thumbs);
    }

    // Checks every shown label some place owns; returns how many.
    static int checkLabels(eng::Node* layer, const std::vector<Place>& places) {
        int count = 0;
        eachNode(layer, [&](eng::Node* n) {
            auto* label = dynamic_cast<eng::Label*>(n);
            if (!label || !shown(label) || label->getString().empty()) return;
            for (const Place& p : places) {
                if (!p.owns(label)) continue;
                ++count;
                const std::string what = label->getName() + " \"" + label->getString() + "\"";
                EXPECT_EQ(clippedLines(label), "") << what << " loses lines outside its box";
                eng::Rect ink = inkInWorld(label);
                const eng::Node* picture = p.picture(layer, label);
                ASSERT_NE(picture, nullptr) << what;
                eng::Rect face = picture->getWorldBoundingBox();
                face.size.height += p.headroom;
                EXPECT_TRUE(inside(ink, face, p.inset))
                    << what << " at size " << label->getFontSize() << ": glyphs " << describe(ink)
                    << " leave the picture " << describe(face) << " (less " << p.inset << " of frame)";
                for (const std::string& image : p.clearOf) {
                    const eng::Node* other = findImage(layer, image);
                    if (other && overlaps(ink, other->getWorldBoundingBox()))
                        ADD_FAILURE() << what << ": glyphs " << describe(ink) << " run into " << image << " "
                                      << describe(other->getWorldBoundingBox());
                }
                break;
            }
        });
        return count;
    }

    // Every shown text is at least kSmallestText; the pieces of a sentence share a size; the
    // texts of one popup stay within kMostRatio of each other.
    static void checkSizes(eng::Node* layer, const Screen& screen) {
        std::map<const eng::Node*, std::vector<const eng::Label*>> byPopup;
        eachNode(layer, [&](eng::Node* n) {
            auto* label = dynamic_cast<eng::Label*>(n);
            // A closed popup (scale 0) draws nothing.
            if (!label || !shown(label) || label->getString().empty() || !label->getParent() || shownSize(label) == 0)
                return;
            EXPECT_GE(shownSize(label), kSmallestText - 0.01f)
                << label->getName() << " \"" << label->getString() << "\" is too small to read";
            for (const std::string& popup : screen.popups)
                if (label->getParent()->getName() == popup) byPopup[label->getParent()].push_back(label);
        });
        for (const auto& [popup, labels] : byPopup) {
            const eng::Label* small = labels.front();
            const eng::Label* large = labels.front();
            for (const eng::Label* l : labels) {
                if (shownSize(l) < shownSize(small)) small = l;
                if (shownSize(l) > shownSize(large)) large = l;
            }
            EXPECT_LE(shownSize(large), shownSize(small) * kMostRatio + 0.01f)
                << popup->getName() << ": \"" << large->getString() << "\" at " << shownSize(large) << " beside \""
                << small->getString() << "\" at " << shownSize(small);
        }
        for (const auto& sentence : screen.sentences) {
            std::vector<const eng::Label*> pieces;
            eachNode(layer, [&](eng::Node* n) {
                auto* label = dynamic_cast<eng::Label*>(n);
                if (label && std::find(sentence.begin(), sentence.end(), label->getName()) != sentence.end())
                    pieces.push_back(label);
            });
            ASSERT_EQ(pieces.size(), sentence.size()) << sentence.front();
            for (const eng::Label* p : pieces)
                EXPECT_FLOAT_EQ(shownSize(p), shownSize(pieces.front()))
                    << "\"" << p->getString() << "\" and \"" << pieces.front()->getString() << "\" are one sentence";
        }
    }

    // The label's glyphs lie on the face of its board (6 points in from the board's edge).
    static void checkOnBoard(eng::Node* layer, const Board& b) {
        const eng::Label* label = nullptr;
        eachNode(layer, [&](eng::Node* n) {
            if (!label && n->getName() == b.label) label = dynamic_cast<eng::Label*>(n);
        });
        const eng::Node* picture = findImage(layer, b.picture);
        ASSERT_TRUE(label && picture) << b.label;
        const float h = picture->getContentSize().height;
        const eng::Vec2 world = picture->convertToWorldSpace({b.centre.x, h - b.centre.y});
        const eng::Vec2 c = label->convertToNodeSpace(world);
        const eng::Rect board(c.x - b.size.width / 2, c.y - b.size.height / 2, b.size.width, b.size.height);
        const eng::Rect ink = inkInLabel(label);
        EXPECT_TRUE(inside(ink, board, 6)) << b.label << " \"" << label->getString() << "\" at size "
                                           << label->getFontSize() << ": glyphs " << describe(ink)
                                           << " leave the board " << describe(board);
    }

    // Where a board stands in world points: its rectangle, centred in the picture's pixels and
    // turned with its label.
    static Quad boardInWorld(eng::Node* layer, const Board& b) {
        const eng::Label* label = findLabel(layer, b.label);
        const eng::Node* picture = findImage(layer, b.picture);
        if (!label || !picture) return {};
        const float h = picture->getContentSize().height;
        const eng::Vec2 c = label->convertToNodeSpace(picture->convertToWorldSpace({b.centre.x, h - b.centre.y}));
        return quadInWorld(label, eng::Rect(c.x - b.size.width / 2, c.y - b.size.height / 2, b.size.width,
                                            b.size.height));
    }

    static const eng::Label* findLabel(eng::Node* layer, const std::string& name) {
        const eng::Label* label = nullptr;
        eachNode(layer, [&](eng::Node* n) {
            if (!label && n->getName() == name) label = dynamic_cast<eng::Label*>(n);
        });
        return label;
    }

    // No dot the map shows (a drawn segment, or a dot of a path drawn whole) has its box over a
    // name board or a caption's glyphs.
    static void checkDotsOffNames(eng::Node* layer, const Screen& screen) {
        std::vector<std::pair<std::string, Quad>> names;
        for (const Board& b : screen.boards) names.emplace_back(b.label + "'s board", boardInWorld(layer, b));
        for (const std::string& caption : screen.captions) {
            const eng::Label* label = findLabel(layer, caption);
            ASSERT_NE(label, nullptr) << caption;
            names.emplace_back(caption + " \"" + label->getString() + "\"", quadInWorld(label, inkInLabel(label)));
        }
        int dots = 0;
        for (int p = 1; p <= LevelScreen::kPaths; ++p) {
            const eng::Node* path = layer->getChildByName("contentLayer")->getChildByName("path" + std::to_string(p));
            ASSERT_NE(path, nullptr) << p;
            for (const eng::Node* dot : path->getChildren()) {
                if (!shown(dot) || (dot->getOpacity() == 0 && path->getOpacity() == 0)) continue;
                ++dots;
                const Quad box = quadInWorld(dot, eng::Rect(eng::Vec2(), dot->getContentSize()));
                for (const auto& [what, name] : names)
                    EXPECT_FALSE(quadsOverlap(box, name))
                        << dot->getName() << " " << describe(box) << " lies on " << what << " " << describe(name);
            }
        }
        EXPECT_GT(dots, 0) << screen.name << ": no path dot shown";
    }

    // A quarter-size picture of the frame with the language code in its corner.
    static eng::Image thumbnail(const eng::Image& frame, const std::string& code) {
        eng::Image t(frame.width / 4, frame.height / 4);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                int sum[4] = {};
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx) {
                        uint32_t p = frame.at(x * 4 + dx, y * 4 + dy);
                        sum[0] += eng::pixelR(p), sum[1] += eng::pixelG(p), sum[2] += eng::pixelB(p), sum[3] += eng::pixelA(p);
                    }
                t.row(y)[x] = eng::packRGBA(uint8_t(sum[0] / 16), uint8_t(sum[1] / 16), uint8_t(sum[2] / 16), 255);
            }
        eng::TextStyle style;
        style.fontName = "Arial Bold";
        style.fontSize = 22;
        eng::RenderedText label = eng::renderText(code, style);
        for (int y = 0; y < label.image.height && y + 2 < t.height; ++y)
            for (int x = 0; x < label.image.width && x + 4 < t.width; ++x) {
                // White text, premultiplied: its alpha darkens a backing to black, then the text
                // is laid over in white.
                int a = eng::pixelA(label.image.at(x, y));
                uint32_t& d = t.row(y + 2)[x + 4];
                auto mix = [&](int c) { return uint8_t((c * (255 - a) + 255 * a) / 255); };
                d = eng::packRGBA(mix(eng::pixelR(d) / 3), mix(eng::pixelG(d) / 3), mix(eng::pixelB(d) / 3), 255);
            }
        return t;
    }

    static void writeSheet(const std::string& name, const std::vector<eng::Image>& thumbs) {
        if (thumbs.empty()) return;
        const int cols = 8, w = thumbs[0].width, h = thumbs[0].height, gap = 4;
        const int rows = (int(thumbs.size()) + cols - 1) / cols;
        eng::Image sheet(cols * (w + gap) + gap, rows * (h + gap) + gap);
        for (uint32_t& p : sheet.pixels) p = eng::packRGBA(40, 40, 40, 255);
        for (size_t i = 0; i < thumbs.size(); ++i) {
            int ox = gap + int(i % cols) * (w + gap), oy = gap + int(i / cols) * (h + gap);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) sheet.row(oy + y)[ox + x] = thumbs[i].at(x, y);
        }
        const std::string dir = std::string(TD_BINARY_DIR) + "/text-sheets";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(eng::savePng(sheet, dir + "/" + name + ".png")) << name;
    }

    static Place inLayer(const std::string& layer, const std::string& pictureImage, float inset,
                         std::vector<std::string> clearOf = {}) {
        return {[layer](const eng::Label* l) { return l->getParent() && l->getParent()->getName() == layer; },
                [pictureImage](eng::Node* screen, const eng::Label*) { return findImage(screen, pictureImage); },
                inset, std::move(clearOf)};
    }
    // Labels drawn on a picture: their parent sprite is the picture.
    static Place onParentPicture(const std::string& parentImagePrefix, float inset) {
        return {[parentImagePrefix](const eng::Label* l) {
                    return l->getParent() && l->getParent()->inspectImage().rfind(parentImagePrefix, 0) == 0;
                },
                [](eng::Node*, const eng::Label* l) { return static_cast<const eng::Node*>(l->getParent()); }, inset,
                {}};
    }

    static Place withHeadroom(Place p, float headroom) {
        p.headroom = headroom;
        return p;
    }

    // The car ride with one popup fully open, as drawn.
    static eng::Node* rideWithPopup(const char* popupName, int type) {
        CarRideView* ride = open<CarRideView>();
        if (type != CarRideView::kWelcomePopup) {
            wait(1.6f);  // the welcome popup is up: close it the quick way, then open the other
            ride->getChildByName("lyrWelcomePopup")->setScale(0);
            ride->openPopUp(type, 0);
        }
        wait(1.6f);
        eng::Node* popup = ride->getChildByName(popupName);
        popup->stopAllActions();
        popup->setScale(1);
        popup->setRotation(0);
        return ride;
    }
};

TEST_F(TextFit, TaskPopup) {
    checkEveryLanguage({"task-popup",
                        [] {
                            HiddenView1* room = open<HiddenView1>();
                            wait(5.3f);
                            tap({807, 155});  // the phone is put away; the popup opens 2 s later
                            wait(3.6f);
                            return static_cast<eng::Node*>(room);
                        },
                        {inLayer("popupLayer", "HiddenView1_popup_page.png", kPageBorder,
                                 {"HiddenView1_popup_button.png", "HiddenView1_popup_next.png",
                                  "HiddenView1_popup_box.png"})},
                        {"popupLayer"},
                        {{"popupLine2Left", "popupLine2Right"}}});
}

TEST_F(TextFit, PhoneMessages) {
    checkEveryLanguage({"phone-messages",
                        [] {
                            setKey("MobileLevelNo", 4);  // all four messages, one under another
                            HiddenView2* room = open<HiddenView2>();
                            wait(5.5f);
                            return static_cast<eng::Node*>(room);
                        },
                        {withHeadroom(onParentPicture("MobileView_", 0), kMessageHeadroom)},
                        {"messageBubble1", "messageBubble2", "messageBubble3", "messageBubble4"}});
}

// Each map the story shows, once every dot of its new path is drawn: "LevelNo" 1 to 3 draws
// path 1 to 3 beside the paths drawn before, 4 draws all three again.
TEST_F(TextFit, StoryMap) {
    for (int levelNo = 1; levelNo <= 4; ++levelNo) {
        SCOPED_TRACE("LevelNo " + std::to_string(levelNo));
        checkEveryLanguage({levelNo == 4 ? std::string("story-map") : "story-map-" + std::to_string(levelNo),
                            [levelNo] {
                                setKey("LevelNo", levelNo);
                                LevelScreen* map = open<LevelScreen>();
                                wait(3.5f);
                                return static_cast<eng::Node*>(map);
                            },
                            {onParentPicture("map_", 10)},
                            {},
                            {{"riversideLabel1", "riversideLabel2"}},
                            {{"homeLabel", "map_1.png", {331, 76}, {190, 92}},
                             {"salonLabel", "map_2.png", {330, 80}, {270, 140}},
                             {"boutiqueLabel", "map_3.png", {355, 98}, {266, 134}}},
                            true,
                            {"riversideLabel1", "riversideLabel2"},
                            true});
    }
}

TEST_F(TextFit, CarRideWelcomePopup) {
    checkEveryLanguage({"car-welcome",
                        [] { return rideWithPopup("lyrWelcomePopup", CarRideView::kWelcomePopup); },
                        {inLayer("lyrWelcomePopup", "CarRide_PopUp_page.png", kPageBorder,
                                 {"CarRide_PopUp_bulb.png", "CarRide_PopUp_nails.png", "CarView_arrow_3.png",
                                  "CarDrive_TirePopUp_close-button.png"})},
                        {"lyrWelcomePopup"},
                        {{"lblWelcomeLine2", "lblWelcomeLine3", "lblWelcomeLine4", "lblWelcomeComma"}}});
}

TEST_F(TextFit, CarRideFlatTyrePopup) {
    checkEveryLanguage({"car-flat-tyre",
                        [] { return rideWithPopup("lyrFlatTyrePopup", CarRideView::kFlatTyrePopup); },
                        {inLayer("lyrFlatTyrePopup", "CarRide_CompletePopUP.png", 4)},
                        {"lyrFlatTyrePopup"}});
}


// "click on [bulb] for a hint!": in the four right-to-left languages "click on" stands right of
// the bulb and "for a hint!" left of it, so the sentence reads in order; elsewhere the other way.
// The Arabic popup is also written full size beside the contact sheets.
TEST_F(TextFit, HintSentenceReadsInOrderInEitherDirection) {
    const struct {
        const char* code;
        bool rightToLeft;
    } cases[] = {{"ar", true}, {"he", true}, {"fa", true}, {"ur", true}, {"en", false}, {"ja", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        store().setBoolForKey("IsLocalAppLanguage", true);
        setKey("MyMultiLanguageID", GameApplication::languageIndexForCode(c.code));
        HiddenView1* room = open<HiddenView1>();
        wait(5.3f);
        tap({807, 155});
        wait(3.6f);
        eng::Node* popup = room->getChildByName("popupLayer");
        ASSERT_NE(popup, nullptr);
        const float clickOn = inkInWorld(static_cast<eng::Label*>(popup->getChildByName("popupLine2Left"))).midX();
        const float forAHint = inkInWorld(static_cast<eng::Label*>(popup->getChildByName("popupLine2Right"))).midX();
        const float bulb = popup->getChildByName("popupBulb")->getWorldBoundingBox().midX();
        if (c.rightToLeft) {
            EXPECT_GT(clickOn, bulb);
            EXPECT_LT(forAHint, bulb);
        } else {
            EXPECT_LT(clickOn, bulb);
            EXPECT_GT(forAHint, bulb);
        }
        if (std::string(c.code) == "ar") {
            const std::string dir = std::string(TD_BINARY_DIR) + "/text-sheets";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(eng::writeShot(dir + "/task-popup-ar.png"));
        }
        resetEngine();
    }
}

}  // namespace
}  // namespace story

namespace story {
namespace {

// The welcome's lone comma ends the bulb's line: right after the bulb, level with the line's
// glyphs, or left of the line's text where the text reads from the right.
TEST_F(TextFit, WelcomeCommaStandsWithItsLine) {
    const struct {
        const char* code;
        bool rightToLeft;
    } cases[] = {{"en", false}, {"de", false}, {"ta", false}, {"ar", true}, {"he", true}, {"ur", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        store().setBoolForKey("IsLocalAppLanguage", true);
        setKey("MyMultiLanguageID", GameApplication::languageIndexForCode(c.code));
        eng::Node* ride = rideWithPopup("lyrWelcomePopup", CarRideView::kWelcomePopup);
        eng::Node* popup = ride->getChildByName("lyrWelcomePopup");
        auto* comma = static_cast<eng::Label*>(popup->getChildByName("lblWelcomeComma"));
        auto* line = static_cast<eng::Label*>(popup->getChildByName("lblWelcomeLine2"));
        ASSERT_TRUE(comma && line);
        const eng::Rect mark = inkInWorld(comma), text = inkInWorld(line);
        const eng::Rect bulb = findImage(popup, "CarRide_PopUp_bulb.png")->getWorldBoundingBox();
        const float size = line->getFontSize();
        EXPECT_FLOAT_EQ(comma->getFontSize(), size);
        if (c.rightToLeft) {
            EXPECT_LE(mark.maxX(), text.minX());
            EXPECT_GE(mark.minX(), text.minX() - 0.6f * size);
        } else {
            EXPECT_GE(mark.minX(), bulb.maxX());
            EXPECT_LE(mark.minX(), bulb.maxX() + 0.4f * size);
        }
        // On the line: the mark sits around the glyphs' foot, not above their middle or below them.
        EXPECT_LE(mark.maxY(), text.midY() + 1);
        EXPECT_GE(mark.midY(), text.minY() - 0.25f * size);
        resetEngine();
    }
}

}  // namespace
}  // namespace story

namespace story {
namespace {

// A bubble stands as tall as its wrapped lines; with all four messages shown, a message pushed
// above the phone's screen has scrolled away (hidden), and no shown bubble reaches above it.
TEST_F(TextFit, TallBubblesStayOnThePhonesScreen) {
    for (const char* code : {"en", "de", "ja", "ta", "ka"}) {
        SCOPED_TRACE(code);
        store().setBoolForKey("IsLocalAppLanguage", true);
        setKey("MyMultiLanguageID", GameApplication::languageIndexForCode(code));
        setKey("MobileLevelNo", 4);
        HiddenView2* room = open<HiddenView2>();
        wait(5.5f);
        const eng::Node* page = findImage(room, "MobileView_page.png");
        ASSERT_NE(page, nullptr);
        const float screenTop = page->getWorldBoundingBox().maxY();
        int shownBubbles = 0;
        for (int n = 1; n <= 4; ++n) {
            const eng::Node* bubble = nullptr;
            eachNode(room, [&](eng::Node* node) {
                if (node->getName() == "messageBubble" + std::to_string(n)) bubble = node;
            });
            ASSERT_NE(bubble, nullptr);
            if (!shown(bubble)) continue;
            ++shownBubbles;
            EXPECT_LE(bubble->getWorldBoundingBox().maxY(), screenTop + 0.5f) << n;
        }
        EXPECT_GE(shownBubbles, 3);
        if (std::string(code) == "en") EXPECT_EQ(shownBubbles, 4);
        resetEngine();
    }
}

}  // namespace
}  // namespace story
