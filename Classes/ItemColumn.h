#pragma once
// The thumbnails of a salon item column (the makeup's and the dress-up's): one menu a thumbnail
// inside the column's panel, laid out by a PanelColumn and shown a page at a time.
//
// The panel owns the nodes; the column only points at them, so forget() must run whenever the
// panel goes.
#include <functional>
#include <vector>

#include "PanelColumn.h"

namespace eng {
class Menu;
class MenuItemImage;
class Node;
}  // namespace eng

class ItemColumn {
public:
    // Fills `panel` with `count` thumbnails (cut to PanelColumn::kMaxEntries), thumbnail n being
    // itemPicture(thumb, n), tagged firstTag + n - 1, named "subItem<n>" in a menu
    // "subItemMenu<n>", each calling `onTap` with itself. Rows are the first thumbnail's height
    // plus `rowMargin`; the first page shows, the others wait invisible in their slots. Without
    // items, a page size or the first thumbnail's picture the column stays empty and `owner`
    // logs why for `category`. Returns whether it holds any.
    bool fill(eng::Node* panel, const char* thumb, int count, int perPage, float rowMargin, int firstTag,
              const std::function<void(eng::Node*)>& onTap, const char* owner, int category);
    void forget();

    // Page `to` grows in and page `from` bursts away, 0.2 s each.
    void turn(int from, int to);

    const PanelColumn& layout() const { return column; }
    // Thumbnail i (0-based), or null.
    eng::MenuItemImage* item(int i) const;
    // Which thumbnail `node` is, or -1 when it is none of this column's.
    int indexOf(const eng::Node* node) const;

private:
    void showPage(int page);
    void hidePage(int page);

    std::vector<eng::MenuItemImage*> items;
    std::vector<eng::Menu*> menus;
    PanelColumn column;
};
