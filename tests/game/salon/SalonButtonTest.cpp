// The salon's hand-tested buttons: a tap is taken only on an enabled button, and the opacity
// shows the state as the layout gives it.
#include <gtest/gtest.h>

#include "SalonButton.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace {

TEST(SalonButton, TakesATapOnlyWhileEnabledAndShowsItsStateAsTheLayoutDoes) {
    eng::RefPtr<eng::Sprite> arrow(eng::Sprite::create());
    eng::AutoreleasePool::instance().drain();  // the holder's reference is the last
    arrow->setContentSize(eng::Size(40, 20));
    arrow->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    arrow->setPosition(100, 100);
    const eng::Vec2 on(110, 105), off(130, 100);

    SalonButton b;
    b.bind(arrow.get(), 100, false);
    EXPECT_EQ(arrow->getOpacity(), 100);
    EXPECT_FALSE(b.takes(on));
    b.setEnabled(true);
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_TRUE(b.takes(on));
    EXPECT_FALSE(b.takes(off));
    // An opacity set by anyone else (a fade, say) neither enables nor disables it.
    arrow->setOpacity(30);
    EXPECT_TRUE(b.takes(on));
    b.setEnabled(false);
    arrow->setOpacity(255);
    EXPECT_FALSE(b.takes(on));
    EXPECT_EQ(static_cast<eng::Sprite*>(b), arrow.get());

    b.reset();
    EXPECT_FALSE(b.takes(on));
    SalonButton none;
    none.bind(nullptr, 100, true);
    EXPECT_FALSE(none.takes(on));
}

}  // namespace
