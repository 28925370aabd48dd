/*
 * Keeps the screen rows in one table sorted by class name, filled by Entry objects and read by the
 * lookups.
 */
#include "ScreenRegistry.h"

#include <algorithm>
#include <cstring>

namespace {
// Built on first use, so an Entry in another source file can register whatever the order of static
// construction.
std::vector<ScreenRow>& table() {
    static std::vector<ScreenRow> rows;
    return rows;
}
}  // namespace

ScreenRegistry::Entry::Entry(ScreenRow row) {
    std::vector<ScreenRow>& rows = table();
    // A repeated class name lands before the earlier row, so find returns the later one.
    auto at = std::lower_bound(rows.begin(), rows.end(), row,
                               [](const ScreenRow& a, const ScreenRow& b) { return std::strcmp(a.className, b.className) < 0; });
    rows.insert(at, std::move(row));
}

const std::vector<ScreenRow>& ScreenRegistry::rows() { return table(); }

const ScreenRow* ScreenRegistry::find(const std::string& className) {
    for (const ScreenRow& row : table())
        if (className == row.className) return &row;
    return nullptr;
}

const ScreenValues* ScreenRegistry::startUpOf(const std::string& className) {
    const ScreenRow* row = find(className);
    return row && row->startUp ? &*row->startUp : nullptr;
}
