#pragma once
// The paging and layout of a salon panel column (the makeup's and dress-up's item columns, the
// dress-up's category panel): `count` entries shown `perPage` at a time, but never more than fit
// in the column, each page using the same slots at equal gaps down from the column's top.
//
// A column with no entries, or told to show none at a time, is empty: no page, no slot, no
// arrows. Counts above kMaxEntries are cut to it.
#include <string>

class PanelColumn {
public:
    static constexpr int kMaxEntries = 200;

    PanelColumn() = default;
    // `columnHeight` and `rowHeight` in points; rowHeight is an entry's height plus its margin.
    PanelColumn(int count, int perPage, float columnHeight, float rowHeight);

    bool isEmpty() const { return rows == 0; }
    int count() const { return entries; }
    // Entries on each page: the smaller of perPage and what fits (at least one when any).
    int perPage() const { return rows; }
    // How many fit in the column's height.
    int fitting() const { return fits; }
    int pages() const;
    // More than one page, so the arrows are needed.
    bool isScrollable() const { return pages() > 1; }
    float gap() const { return rowGap; }
    // Distance of entry i's slot below the column's top: its place k (1 ... perPage) on its page
    // times the gap.
    float slotBelowTop(int i) const;
    int pageOf(int i) const { return rows ? i / rows : 0; }
    // Whether page p shows the last entries (nothing follows it).
    bool isLastPage(int p) const;

private:
    int entries = 0;
    int rows = 0;
    int fits = 0;
    float rowGap = 0;
};

// A file name from an item format of the configuration: its first "%d" replaced by n. Nothing
// else in the text is treated as a format, so a name read from a file cannot misuse printf.
std::string itemPicture(const char* format, int n);
