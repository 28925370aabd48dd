/*
 * Works out how many entries fit on a page of a column and where each one sits, and builds
 * numbered picture names.
 */
#include "PanelColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

PanelColumn::PanelColumn(int count, int perPage, float columnHeight, float rowHeight) {
    if (count > kMaxEntries) {
        eng::log("PanelColumn: %d entries are more than a column pages; showing %d", count, kMaxEntries);
        count = kMaxEntries;
    }
    if (count <= 0 || perPage <= 0) return;
    entries = count;
    fits = rowHeight > 0 ? static_cast<int>(std::floor(columnHeight / rowHeight)) : count;
    // For 10 entries, 4 per page, height 300 and row height 90, 3 fit, so rows is 3 and the gap
    // 75. A row taller than the column still gets one slot.
    rows = std::max(1, std::min({perPage, fits, count}));
    rowGap = columnHeight / (rows + 1);
}

// Rounds up: 10 entries in rows of 3 give 4 pages.
int PanelColumn::pages() const { return rows ? (entries + rows - 1) / rows : 0; }

float PanelColumn::slotBelowTop(int i) const { return rows ? (i % rows + 1) * rowGap : 0; }

bool PanelColumn::isLastPage(int p) const { return rows == 0 || rows >= entries - p * rows; }

std::string itemPicture(const char* format, int n) {
    if (!format) return {};
    std::string name(format);
    const size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
    return name;
}
