#pragma once
// Menus and their items. A menu is served before the layers: it takes a touch that begins on one
// of its enabled, visible items while the menu and all its ancestors are visible, keeps that touch
// from every layer, shows the item selected while the finger is on it and activates the item when
// the touch ends on it. Its opacity and colour cascade to the items.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    static MenuItem* create(Callback cb = nullptr);
    const char* className() const override { return "MenuItem"; }

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Whether a point in world space lies on the item (its transformed content rectangle).
    bool hitTest(Vec2 world) const;

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item made of sprites: normal, and optionally selected and disabled images.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback cb = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback cb = nullptr);
    const char* className() const override { return "MenuItemSprite"; }
    std::string inspectImage() const override;

    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    void replaceImage(Node*& slot, Node* n);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item made from image files.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback cb = nullptr);
    const char* className() const override { return "MenuItemImage"; }
    // Changes the pictures by file name.
    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    const char* className() const override { return "Menu"; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Touch handling, called by the director's dispatcher.
    bool touchBegan(Touch* t);
    void touchMoved(Touch* t);
    void touchEnded(Touch* t);
    void touchCancelled(Touch* t);
    bool tracking() const { return tracked_ != nullptr; }

private:
    MenuItem* itemForTouch(Touch* t) const;
    // The item under the finger is retained: the game may remove it (or this menu) mid-touch.
    void select(MenuItem* item);
    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;
    Touch* tracked_ = nullptr;
};

}  // namespace eng
