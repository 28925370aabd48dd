#pragma once
// The factory every screen and overlay class gets by deriving from Screen<Itself>:
//   create(): constructs, runs init(), and returns the autoreleased object, or null (and the
//             object destroyed) when init() fails;
//   scene():  a new scene holding create() as its only child.
// The class names itself with `static constexpr const char* kClassName`, which is what the
// dump shows and what its analytics name and ScreenTable row are keyed by.
#include <new>

#include "GameScreen.h"

template <class T, class Base = GameScreen>
class Screen : public Base {
public:
    static T* create() {
        T* screen = new (std::nothrow) T();
        if (!screen) return nullptr;
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    static eng::Scene* scene() {
        eng::Scene* s = eng::Scene::create();
        if (T* screen = create()) s->addChild(screen);
        return s;
    }

    const char* className() const override { return T::kClassName; }
};
