// Many fingers tapping, holding and dragging anywhere, at any moment, over both screens (through
// column changes, page changes, flights, done and the fade out): nothing breaks, every look
// global stays a number the screens can draw, and the screen still answers a plain tap.
#include <random>

#include "DressUpView.h"
#include "Phase6_Makeup.h"
#include "SalonTest.h"
#include "engine/scene/Input.h"

namespace salon {
namespace {

class Fingers : public SalonTest {
protected:
    // `seconds` of up to three fingers going down, moving and lifting at random points.
    void scramble(float seconds, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
        bool down[3] = {};
        eng::Vec2 at[3];
        for (int f = 0; f < int(seconds * 60); ++f) {
            const int id = int(rng() % 3);
            const unsigned what = rng() % 4;
            if (!down[id] && what < 2) {
                at[id] = {x(rng), y(rng)};
                eng::Input::down(at[id], id);
                down[id] = true;
            } else if (down[id] && what == 2) {
                at[id] = at[id] + eng::Vec2(x(rng) / 20 - 25, y(rng) / 20 - 19);
                eng::Input::move(at[id], id);
            } else if (down[id]) {
                eng::Input::up(at[id], id);
                down[id] = false;
            }
            frames(1);
        }
        for (int id = 0; id < 3; ++id)
            if (down[id]) eng::Input::up(at[id], id);
        frames(1);
    }
    static void expectLookInRange() {
        const struct {
            const char* name;
            int value, most;
        } look[] = {{"hair_var", hair_var, 10},       {"EyeBall_var", EyeBall_var, 10}, {"LipStick_var", LipStick_var, 12},
                    {"EyeShadow_var", EyeShadow_var, 8}, {"EyeLash_var", EyeLash_var, 4}, {"blush_var", blush_var, 4},
                    {"dress_var", dress_var, 12},      {"handPursce_var", handPursce_var, 10},
                    {"sandle_var", sandle_var, 10},    {"hairband_var", hairband_var, 10}};
        for (const auto& l : look) {
            EXPECT_GE(l.value, 0) << l.name;
            EXPECT_LE(l.value, l.most) << l.name;
        }
    }
    static eng::Node* screen() { return eng::Director::instance().getRunningScene()->screenLayer(); }
};

TEST_F(Fingers, TheMakeupSurvivesAnyTouchesAndStillAnswers) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        eng::Director::instance().replaceScene(Phase6_Makeup::scene());
        frames(2);
        // Keep the skip arrow out of reach: the scramble is about this screen.
        auto* m = dynamic_cast<Phase6_Makeup*>(screen());
        ASSERT_NE(m, nullptr);
        named(m, "settingPanel")->setVisible(false);
        scramble(20, seed);
        expectLookInRange();
        m = dynamic_cast<Phase6_Makeup*>(screen());
        ASSERT_NE(m, nullptr);
        wait(1.5f);  // a page change's pause is over
        if (m->getToolPage() == 1) tapNode(named(m, "prevArrow"));
        wait(0.6f);
        tapNode(m->getToolIcon(m->getCurrentCategory() == 0 ? 1 : 0));
        wait(0.6f);
        const int before = m->getLastItem(m->getCurrentCategory());
        tapNode(m->getSubItem(0));
        EXPECT_NE(m->getLastItem(m->getCurrentCategory()), before);
    }
}

TEST_F(Fingers, TheDressUpSurvivesAnyTouchesAndStillAnswers) {
    for (unsigned seed : {4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        eng::Director::instance().replaceScene(DressUpView::scene());
        frames(2);
        auto* d = dynamic_cast<DressUpView*>(screen());
        ASSERT_NE(d, nullptr);
        named(d, "settingPanel")->setVisible(false);
        named(d, "doneMenu")->setVisible(false);  // done and next would end the screen early
        scramble(20, seed);
        wait(1.0f);  // every flight has landed
        expectLookInRange();
        d = dynamic_cast<DressUpView*>(screen());
        ASSERT_NE(d, nullptr);
        tapNode(d->getCategoryButton(4));
        wait(0.5f);
        ASSERT_NE(d->getSubItem(0), nullptr);
        const int before = d->getChosenItem(4);
        tapNode(d->getSubItem(0));
        wait(0.6f);
        EXPECT_NE(d->getChosenItem(4), before);
    }
    // And with done and next in play, and the back key in the middle of it all.
    eng::Director::instance().replaceScene(DressUpView::scene());
    frames(2);
    scramble(8, 7);
    wait(2.0f);
    eng::Input::backKey();
    scramble(3, 8);
    wait(2.0f);
    expectLookInRange();
}

}  // namespace
}  // namespace salon
