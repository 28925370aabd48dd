#pragma once
// The factories of the game's layers.
//
// A screen derives from Screen<Itself> (or Screen<Itself, SomeScreenBase>) and gets
//   create(): constructs, runs init(), and returns the autoreleased object, or null (and the
//             object destroyed) when init() fails;
//   scene():  a new scene holding create() as its only child.
// A widget that lives inside a screen (settings panel, particles, hint, language chooser)
// derives from Widget<Itself> instead: create() only, and none of the screens' start-up steps
// or back key.
//
// The class names itself with `static constexpr const char* kClassName`, which is what the
// dump shows and what its row (ScreenRegistry) is keyed by.
#include <new>

#include "GameScreen.h"
#include "GameWidget.h"

template <class T, class Base = GameWidget>
class Widget : public Base {
public:
    static T* create() {
        T* layer = new (std::nothrow) T();
        if (!layer) return nullptr;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    const char* className() const override { return T::kClassName; }
};

template <class T, class Base = GameScreen>
class Screen : public Widget<T, Base> {
public:
    static eng::Scene* scene() {
        eng::Scene* s = eng::Scene::create();
        if (T* screen = Widget<T, Base>::create()) s->addChild(screen);
        return s;
    }
};
