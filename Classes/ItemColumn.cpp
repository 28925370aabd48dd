/*
 * Builds a panel's thumbnails and animates the change from one page of them to another. fill()
 * makes an item and a menu for each picture, then asks a PanelColumn for slots and pages; turn()
 * uses those pages to pick what to hide and show. The items, the menus and the column share one
 * index, so they have to be filled and cleared together.
 */
#include "ItemColumn.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Menu.h"

using namespace eng;

bool ItemColumn::fill(Node* panel, const char* thumb, int count, int perPage, float rowMargin, int firstTag,
                      const std::function<void(Node*)>& onTap, const char* owner, int category) {
    // Clearing first means that a failed fill leaves an empty column, not the previous one.
    forget();
    // A column is measured on its first thumbnail: without one there is nothing to lay out.
    const bool hasFirst = thumb && FileUtils::instance().exists(itemPicture(thumb, 1));
    if (count <= 0 || perPage <= 0 || !hasFirst) {
        log("%s: category %d has %d items, %d at a time, first thumbnail %s; its column stays empty", owner, category,
            count, perPage, hasFirst ? "present" : "missing");
        return false;
    }
    // The cut comes before any node is made, so the nodes and the layout work from the same count.
    count = std::min(count, PanelColumn::kMaxEntries);
    for (int i = 0; i < count; ++i) {
        const std::string file = itemPicture(thumb, i + 1);
        auto* item = MenuItemImage::create(file, file, onTap);
        item->setName("subItem" + std::to_string(i + 1));
        item->setTag(firstTag + i);
        Menu* menu = Menu::create({item});
        menu->setName("subItemMenu" + std::to_string(i + 1));
        menu->setOpacity(0);
        panel->addChild(menu);
        items.push_back(item);
        menus.push_back(menu);
    }
    const Size size = panel->getContentSize();
    // Measured before the loop below sets the scale of later pages to 0.
    const float rowHeight = items[0]->getContentSize().height * items[0]->getScaleY() + rowMargin;
    column = PanelColumn(count, perPage, size.height, rowHeight);
    for (int i = 0; i < column.count(); ++i) {
        // Slots are measured down from the top while y runs upwards: in a panel 400 high, a slot
        // 50 below the top lies at y 350.
        menus[i]->setPosition(size.width / 2, size.height - column.slotBelowTop(i));
        const bool first = column.pageOf(i) == 0;
        items[i]->setScale(first ? 1.0f : 0.0f);
        menus[i]->setOpacity(first ? 255 : 0);
    }
    return true;
}

// Drops the pointers and the layout; the nodes stay in the panel.
void ItemColumn::forget() {
    items.clear();
    menus.clear();
    column = PanelColumn();
}

void ItemColumn::turn(int from, int to) {
    // Hiding goes first, so if both pages were the same, showPage() would stop the hiding and the
    // page would end up shown.
    hidePage(from);
    showPage(to);
}

void ItemColumn::showPage(int page) {
    for (int i = 0; i < column.count(); ++i) {
        if (column.pageOf(i) != page) continue;
        // Stops a hide still running from an earlier turn, which would otherwise work against the
        // growth.
        items[i]->stopAllActions();
        items[i]->setScale(0);
        items[i]->runAction(ScaleTo::create(0.2f, 1.0f));
        menus[i]->stopAllActions();
        menus[i]->runAction(FadeTo::create(0.2f, 255));
    }
}

void ItemColumn::hidePage(int page) {
    for (int i = 0; i < column.count(); ++i) {
        if (column.pageOf(i) != page) continue;
        items[i]->stopAllActions();
        items[i]->setScale(0);
        // The thumbnails swell from 0 to 1.3 while their menus fade out, then drop to scale 0 in
        // one step.
        items[i]->runAction(Sequence::create(ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0, 0)));
        menus[i]->stopAllActions();
        menus[i]->runAction(FadeTo::create(0.2f, 0));
    }
}

MenuItemImage* ItemColumn::item(int i) const { return i >= 0 && i < int(items.size()) ? items[i] : nullptr; }

// Compares pointers, so after forget() the result is -1 for any node.
int ItemColumn::indexOf(const Node* node) const {
    auto it = std::find(items.begin(), items.end(), node);
    return it == items.end() ? -1 : int(it - items.begin());
}
