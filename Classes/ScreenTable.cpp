/*
 * Holds one constant row of start-up values per listed screen class and finds a row by comparing
 * names from the top.
 */
#include "ScreenTable.h"

#include <iterator>

namespace {
// Back-key handling differs per screen too; each screen's own keyBackClicked says how.
const ScreenValues kScreens[] = {
    {"MainScreen", "tiaradash_MainScreen", 2.0f, true, false, false},
    {"LevelScreen", "tiaradash_LevelScreen", 2.0f, false, true, false},
    {"HiddenView1", "tiaradash_HiddenView1", 2.0f, false, true, false},
    {"HiddenView2", "tiaradash_HiddenView2", 2.0f, false, true, false},
    {"MobileView", "tiaradash_MobileView", 2.0f, false, true, false},
    {"Phase1_Spa", "tiaradash_Phase1_Spa", 2.0f, false, true, false},
    {"Phase6_Makeup", "tiaradash_Phase6_Makeup", 2.0f, false, true, false},
    {"DressUpView", "tiaradash_DressUpView", 2.0f, false, true, false},
    {"CarRideView", "tiaradash_CarRideView", 2.0f, false, true, true},
    {"RiverSideHiddenObject", "tiaradash_RiverSideHiddenObject", 2.0f, false, true, false},
};
}  // namespace

// The match is exact, including case. The result points into the constant table, so the caller
// must not free it and may keep it: "CarRideView" gives its row, while "SettingPanel" has none and
// gives null.
const ScreenValues* ScreenTable::find(const std::string& className) {
    for (const ScreenValues& row : kScreens)
        if (className == row.className) return &row;
    return nullptr;
}
