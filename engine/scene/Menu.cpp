/*
 * Follows one touch at a time over a menu's items and runs the callback of the item it is released
 * on. touchBegan() claims the touch in `tracked_`, touchMoved() shifts the selection through
 * select(), and touchEnded() or touchCancelled() lets both go. Items that show pictures hold up to
 * three child nodes and make one visible according to their enabled and selected state.
 */
#include "engine/scene/Menu.h"

#include <cmath>

#include "engine/scene/Director.h"

namespace eng {

// --- MenuItem ----------------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create(Callback cb) {
    auto* m = new MenuItem();
    m->init();
    m->callback_ = std::move(cb);
    m->autorelease();
    return m;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Keep the item alive while its handler replaces scenes or removes it.
    retain();
    // Calling a copy keeps the running function alive even if the handler replaces `callback_`.
    Callback cb = callback_;
    cb(this);
    release();
}

// Takes the point back into the item's own space, so turned and scaled items are tested against
// their plain box. At scale 2, a point 60 units right of the item's left edge is tested at 30.
bool MenuItem::hitTest(Vec2 world) const {
    Affine t = nodeToWorldTransform();
    if (std::fabs(t.determinant()) < 1e-12f) return false;  // scaled to nothing: cannot be hit
    Vec2 local = t.inverted().apply(world);
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

// --- MenuItemSprite ----------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    auto* m = new MenuItemSprite();
    m->init();
    m->setCascadeColorEnabled(true);
    m->setCascadeOpacityEnabled(true);
    m->setNormalImage(normal);
    m->setSelectedImage(selected);
    m->setDisabledImage(disabled);
    m->callback_ = std::move(cb);
    m->autorelease();
    return m;
}

// Chooses in the same order as updateImages(); the two must stay in step to report the picture on
// show.
std::string MenuItemSprite::inspectImage() const {
    Node* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    else if (selected_ && selectedImage_) shown = selectedImage_;
    return shown ? shown->inspectImage() : std::string();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* n) {
    // Without this check, setting the same node again would remove it, and perhaps destroy it,
    // before adding it back.
    if (slot == n) return;
    if (slot) removeChild(slot, true);
    slot = n;
    if (n) {
        n->setAnchorPoint(Vec2(0, 0));
        n->setPosition(Vec2(0, 0));
        addChild(n);
    }
}

void MenuItemSprite::setNormalImage(Node* n) {
    replaceImage(normal_, n);
    // Only the normal picture sets the size, so the touch area stays the same when another one is
    // shown. Null keeps the old size.
    if (n) setContentSize(n->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replaceImage(selectedImage_, n);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replaceImage(disabled_, n);
    updateImages();
}

// The disabled picture wins over the selected one. A disabled item without its own picture falls
// back to the selected or normal one.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    else if (selected_ && selectedImage_) shown = selectedImage_;
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

// The base class goes first, since updateImages() chooses by the state it leaves; the same holds
// for unselected() and setEnabled().
void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

// --- MenuItemImage -----------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
    return create(normal, selected, std::string(), std::move(cb));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
    auto* m = new MenuItemImage();
    m->init();
    m->setCascadeColorEnabled(true);
    m->setCascadeOpacityEnabled(true);
    m->setNormalImageFile(normal);
    // An empty name leaves the slot null, and updateImages() then falls back to another picture.
    if (!selected.empty()) m->setSelectedImageFile(selected);
    if (!disabled.empty()) m->setDisabledImageFile(disabled);
    m->callback_ = std::move(cb);
    m->autorelease();
    return m;
}

void MenuItemImage::setNormalImageFile(const std::string& file) { setNormalImage(Sprite::create(file)); }
void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(Sprite::create(file)); }
void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(Sprite::create(file)); }

// --- Menu --------------------------------------------------------------------------------

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    m->init();
    for (MenuItem* it : items)
        if (it) m->addChild(it);
    m->autorelease();
    return m;
}

bool Menu::init() {
    Layer::init();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    Size s = Director::instance().getWinSize();
    // Item positions count from the middle of the window: in one of 1024 x 768, an item at (0, 0)
    // sits at (512, 384).
    setPosition(Vec2(s.width / 2, s.height / 2));
    return true;
}

// Hidden and disabled items are passed over, so they do not block an item behind them.
MenuItem* Menu::itemForTouch(Touch* t) const {
    Vec2 p = t->getLocation();
    const auto& kids = getChildren();
    // Front-most item first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(p)) return item;
    }
    return nullptr;
}

Menu::~Menu() = default;

void Menu::select(MenuItem* item) {
    if (selectedItem_ == item) return;
    // The old item is held here while unselected() runs, and `selectedItem_` already names the new
    // one, so a nested call sees the current selection.
    RefPtr<MenuItem> old = std::move(selectedItem_);
    selectedItem_ = item;
    if (old) {
        old->unselected();
        old = nullptr;
    }
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* t) {
    // While one touch is tracked, further fingers are refused.
    if (tracked_ || !enabled_ || !isRunning() || !isShown()) return false;
    MenuItem* item = itemForTouch(t);
    if (!item) return false;
    tracked_ = t;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* t) {
    if (t != tracked_) return;
    // A menu taken off the stage keeps its touch but offers no item any more.
    select(isRunning() ? itemForTouch(t) : nullptr);
}

void Menu::touchEnded(Touch* t) {
    if (t != tracked_) return;
    // The touch and the selection are cleared before the item acts, so its handler finds the menu
    // ready for a new touch. The local reference keeps the item alive once select() drops the
    // menu's own.
    tracked_ = nullptr;
    RefPtr<MenuItem> item(selectedItem_.get());
    select(nullptr);
    // The item acts only when the touch ends on it, and only while it is still on the stage.
    if (item && item->getParent() == this && isRunning() && item->hitTest(t->getLocation())) item->activate();
}

// Clears the same state as touchEnded() but runs no callback.
void Menu::touchCancelled(Touch* t) {
    if (t != tracked_) return;
    tracked_ = nullptr;
    select(nullptr);
}

}  // namespace eng
