// Paging a salon column: how many pages, which page an entry is on and which page is the last,
// above all when the last page is exactly full.
#include <gtest/gtest.h>

#include "PanelColumn.h"

namespace {

TEST(PanelColumnPaging, PagesAndTheLastPageWhetherOrNotItIsFull) {
    struct Case {
        int count, perPage;
        float column, row;
        int rows, pages;
    };
    const Case cases[] = {
        {8, 4, 700, 120, 4, 2},   // last page exactly full
        {6, 3, 600, 155, 3, 2},   // exactly full, three fit
        {9, 3, 600, 155, 3, 3},   // exactly full over three pages
        {4, 4, 700, 120, 4, 1},   // one full page
        {1, 1, 100, 50, 1, 1},
        {7, 3, 600, 155, 3, 3},   // last page holds one
        {10, 4, 600, 155, 3, 4},  // fewer fit than asked: pages of 3
        {200, 5, 700, 120, 5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, " << c.perPage << " a page");
        PanelColumn col(c.count, c.perPage, c.column, c.row);
        EXPECT_EQ(col.perPage(), c.rows);
        EXPECT_EQ(col.pages(), c.pages);
        EXPECT_EQ(col.isScrollable(), c.pages > 1);
        EXPECT_EQ(col.pageOf(c.count - 1), c.pages - 1) << "the last entry is on the last page";
        EXPECT_EQ(col.pageOf(0), 0);
        for (int p = 0; p < c.pages; ++p) EXPECT_EQ(col.isLastPage(p), p == c.pages - 1) << "page " << p;
        // Every page but the last is full; the last holds the rest, at least one.
        const int onLast = c.count - (c.pages - 1) * c.rows;
        EXPECT_GE(onLast, 1);
        EXPECT_LE(onLast, c.rows);
    }
}

}  // namespace
