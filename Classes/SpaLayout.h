#pragma once
// Where everything of the spa stands, in design points of the 1024 x 768 frame: the tool panel
// (fourteen tools over five pages of 1024 points each), the blemishes on the face, the water
// drops and the 51 coverage cells a cream must pass over before its mask counts as painted.
// Tests and benchmarks drag tools over these same points.
#include <array>

#include "engine/base/Geometry.h"

namespace SpaLayout {

constexpr int kPages = 5;
constexpr float kPageWidth = 1024;
constexpr int kPanelTools = 14;
constexpr int kHairs = 16;
constexpr int kHairsRight = 9;  // hairs 0-8 make up the right brow, 9-15 the left
constexpr int kPimples = 8;
constexpr int kDarkCircles = 2;
constexpr int kDrops = 17;
constexpr int kCoverageCells = 51;
constexpr float kCellSize = 5;
constexpr int kStepFlags = 18;

// Tool numbers: panel tools 0-13, the two cucumber slices and the empty hand.
enum Tool {
    kBlueCream = 0,
    kShower1 = 1,
    kTowel2 = 2,
    kPinkCream = 3,
    kShower4 = 4,
    kTowel5 = 5,
    kTweezer = 6,
    kPimpleRemover = 7,
    kDarkCircleRemover = 8,
    kPlate = 9,
    kShower10 = 10,
    kTowel11 = 11,
    kSteamer = 12,
    kTowel13 = 13,
    kSlice0 = 90,
    kSlice1 = 91,
    kNoTool = 100,
};

// Step flags (vocalOnce); 6-8 are unused.
enum Step {
    kBluePainted = 0,
    kBlueRinsed = 1,
    kBlueDried = 2,
    kPinkPainted = 3,
    kPinkRinsed = 4,
    kPinkDried = 5,
    kPlucked = 9,
    kPimplesGone = 10,
    kDarkCirclesGone = 11,
    kEyeMaskOn = 12,
    kEyeMaskRinsed = 13,
    kEyesDried = 14,
    kSteamed = 15,
    kSteamDried = 16,
    kEndingScheduled = 17,
};

struct PanelTool {
    const char* image;
    int page;
    eng::Vec2 onPage;  // position on its own page
    bool startsEnabled;
};

constexpr std::array<PanelTool, kPanelTools> kPanel = {{
    {"Spa_Panel_cream1.png", 0, {206.55f, 105}, true},
    {"Spa_Panel_shower.png", 0, {464.17f, 90}, true},
    {"Spa_Panel_towel.png", 0, {768.65f, 90}, false},
    {"Spa_Panel_cream2.png", 1, {216.44f, 115}, true},
    {"Spa_Panel_shower.png", 1, {465.15f, 90}, true},
    {"Spa_Panel_towel.png", 1, {759.73f, 90}, false},
    {"Spa_Panel_twizzer.png", 2, {243.52f, 100}, true},
    {"Spa_Panel_pimpule_remover.png", 2, {500, 100}, true},
    {"Spa_Panel_eye_dark_remover.png", 2, {757.73f, 100}, true},
    {"Spa_Panel_plate.png", 3, {263.46f, 100}, true},
    {"Spa_Panel_shower.png", 3, {496.11f, 100}, true},
    {"Spa_Panel_towel.png", 3, {760.7f, 100}, false},
    {"Spa_Panel_steamer.png", 4, {273.35f, 170}, true},
    {"Spa_Panel_towel.png", 4, {720.66f, 90}, true},
}};

// Grab points on their page: the cream handles stand beside their jars, the slices on the plate.
constexpr eng::Vec2 kCreamHandleOffset{50, 20};
constexpr std::array<eng::Vec2, 2> kSliceOffsets = {{{-30, 10}, {30, 10}}};

constexpr std::array<eng::Vec2, kHairs> kEyeBrowPositions = {{
    {643, 480}, {632, 471}, {612, 460}, {612, 460}, {646, 501}, {640, 492}, {627, 481}, {599, 467},
    {598, 464}, {510, 509}, {519, 510}, {529, 505}, {538, 501}, {518, 530}, {551, 509}, {549, 513},
}};

constexpr std::array<eng::Vec2, kPimples> kPimplePositions = {{
    {560, 527}, {607, 511}, {429, 437}, {439, 387}, {461, 336}, {506, 403}, {514, 313}, {596, 379},
}};

constexpr std::array<eng::Vec2, kDarkCircles> kDarkCirclePositions = {{{496, 448}, {596, 414}}};

constexpr std::array<eng::Vec2, kDrops> kDropPositions = {{
    {579, 484}, {542, 522}, {585, 530}, {616, 524}, {577, 479}, {628, 488}, {418, 439}, {456, 426}, {504, 414},
    {425, 386}, {462, 389}, {501, 402}, {448, 354}, {483, 366}, {478, 326}, {588, 391}, {577, 343},
}};

// Lower-left corners of the 5 x 5 cells.
constexpr std::array<eng::Vec2, kCoverageCells> kCoverageCellCorners = {{
    {542, 535}, {584, 533}, {609, 528}, {575, 513}, {598, 502}, {584, 484}, {625, 488}, {635, 508}, {608, 535},
    {569, 546}, {588, 511}, {443, 480}, {431, 461}, {413, 430}, {443, 437}, {469, 432}, {421, 394}, {450, 402},
    {497, 412}, {469, 391}, {434, 363}, {438, 352}, {460, 367}, {479, 371}, {502, 382}, {531, 390}, {550, 413},
    {561, 438}, {560, 398}, {527, 366}, {563, 370}, {480, 315}, {494, 337}, {513, 366}, {546, 362}, {565, 355},
    {504, 298}, {526, 319}, {545, 314}, {561, 330}, {573, 346}, {580, 450}, {571, 434}, {564, 405}, {584, 393},
    {609, 392}, {577, 382}, {590, 378}, {601, 378}, {573, 361}, {589, 352},
}};

constexpr eng::Vec2 kFaceCentre{522, 423};
constexpr eng::Vec2 kParked{10000, 10000};  // ScreenKit's parked spot

// Brush stamps land this far from the finger: at the applicator's tip.
constexpr eng::Vec2 kBlueBrushOffset{-110, 150};
constexpr eng::Vec2 kPinkBrushOffset{-80, 160};

// Cucumber slices: where a slice lies on each eye, and the areas that take it.
constexpr eng::Vec2 kRightEyeSlice{610, 430};
constexpr eng::Vec2 kLeftEyeSlice{503, 465};
constexpr eng::Rect kRightEyeArea{582, 400, 150, 100};
constexpr eng::Rect kLeftEyeArea{473, 400, 120, 100};
// The eye areas shower 10 rinses when no slice is on the face.
constexpr eng::Rect kRinseEyeAreas[2] = {{565.7f, 476.67f, 200, 100}, {415.89f, 454.7f, 200, 100}};

// The point of a panel tool (or grab point) on the screen while `page` is showing.
inline eng::Vec2 onScreen(int toolPage, eng::Vec2 onPage, int page) {
    return {onPage.x + kPageWidth * float(toolPage - page), onPage.y};
}

}  // namespace SpaLayout
