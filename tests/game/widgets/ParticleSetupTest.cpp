// The celebration particles: when each request fires, where and at which z-order its system
// stands, that overlapping requests share one timer, and that finished systems stay.
#include <fstream>

#include "ParticleSetup.h"
#include "WidgetTest.h"
#include "engine/anim/ParticleSystem.h"

namespace widgets {
namespace {

// Requests particle bursts from a ParticleSetup layer, advances the clock past their delays and
// inspects the particle systems that have appeared among the layer's children. The fixture first
// writes a tiny picture and two emitter definitions, so the systems have something to load. The
// first argument of ResetParticle selects the stage-complete effect (true) or the small burst
// (false), followed by the point, the delay and whether a sound plays. Systems stay on the layer
// after they finish, so counts within a test only grow.
class ParticleTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        writePicture("spark.png", 8, 8, 255, 255, 200);
        writeEmitter("eventPartical1.plist");
        writeEmitter("PhaseCompleteParticle.plist");
        layer = ParticleSetup::create();
        run(layer);
    }

    // A short burst: 0.2 s of emission, particles living 0.3 s.
    void writeEmitter(const std::string& name) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a request can read it.
        std::ofstream(resources + "/" + name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><integer>0</integer>
<key>maxParticles</key><integer>20</integer>
<key>duration</key><real>0.2</real>
<key>particleLifespan</key><real>0.3</real>
<key>speed</key><real>40</real>
<key>angleVariance</key><real>180</real>
<key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";
    }

    // Other kinds of children are skipped. The result follows the layer's current child order,
    // which matches the drawing order only once the children are sorted.
    std::vector<eng::ParticleSystem*> systems() const {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* n : layer->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) out.push_back(p);
        return out;
    }

    ParticleSetup* layer = nullptr;
};

TEST_F(ParticleTest, SmallBurstAfterItsDelayWithoutSound) {
    layer->ResetParticle(false, {300, 200}, 0.1f, false);
    seconds(0.05);
    EXPECT_TRUE(systems().empty());
    // 0.15 s after the request: the burst has fired, and its 0.2 s of emission is still running,
    // so it counts as active.
    seconds(0.1);
    ASSERT_EQ(systems().size(), 1u);
    eng::ParticleSystem* p = systems()[0];
    EXPECT_EQ(p->inspectImage(), "eventPartical1.plist");
    EXPECT_TRUE(p->isLoaded());
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getPosition(), eng::Vec2(300, 200));
    EXPECT_EQ(p->getLocalZOrder(), 10000);
    EXPECT_EQ(audioCount("playEffect"), 0);
}

TEST_F(ParticleTest, StageCompleteAtTheBottomMiddleWithItsSound) {
    layer->ResetParticle(true, {10, 700}, 1.0f, true);
    seconds(0.9);
    EXPECT_TRUE(systems().empty());
    // The sound belongs to the moment the system appears, not to the request.
    EXPECT_EQ(audioCount("playEffect"), 0);
    seconds(0.15);
    ASSERT_EQ(systems().size(), 1u);
    eng::ParticleSystem* p = systems()[0];
    EXPECT_EQ(p->inspectImage(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(p->getPosition(), eng::Vec2(512, 0));  // the requested point is ignored
    EXPECT_EQ(p->getLocalZOrder(), 9990);
    EXPECT_EQ(audioCount("playEffect", "particle.mp3"), 1);
}

TEST_F(ParticleTest, BurstSoundAndDesignScale) {
    // The scale is the frame size over the 1024 x 768 design: 2048 / 1024 = 2 across and 768 / 768
    // = 1 up. It is set before the request so that the new system picks it up.
    My_ScreenSize = eng::Size(2048, 768);  // a frame twice as wide scales x by 2
    layer->ResetParticle(false, {100, 100}, 0, true);
    frames(1);
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_FLOAT_EQ(systems()[0]->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(systems()[0]->getScaleY(), 1.0f);
    EXPECT_EQ(audioCount("playEffect", "particleSound.mp3"), 1);
}

// The second request neither restarts the timer nor adds another, but its point replaces the first
// one. The single burst therefore comes 0.2 s after the first request, at (400, 300).
TEST_F(ParticleTest, OverlappingRequestsShareTheFirstTimer) {
    layer->ResetParticle(false, {100, 100}, 0.2f, false);
    seconds(0.05);
    layer->ResetParticle(false, {400, 300}, 0.2f, false);
    seconds(0.1);  // 0.15 s after the first request
    EXPECT_TRUE(systems().empty());
    seconds(0.07);  // 0.22 s after the first, 0.17 s after the second
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_EQ(systems()[0]->getPosition(), eng::Vec2(400, 300));
    // A timer of the second request's own would have fired at 0.25 s; by now it would have shown
    // as a second system.
    seconds(0.5);
    EXPECT_EQ(systems().size(), 1u);
    // The next request after that schedules afresh.
    layer->ResetParticle(true, {0, 0}, 0.1f, false);
    seconds(0.15);
    EXPECT_EQ(systems().size(), 2u);
}

TEST_F(ParticleTest, BurstDrawsAboveStageCompleteAndNothingIsRemoved) {
    layer->ResetParticle(false, {512, 0}, 0, false);
    // Each wait lets the pending request fire before the next one is made; otherwise they would
    // share a timer and give fewer systems.
    seconds(0.1);
    layer->ResetParticle(true, {0, 0}, 0, false);
    seconds(0.1);
    layer->ResetParticle(false, {200, 200}, 0, false);
    seconds(0.1);
    // Drawing order: the stage-complete system first although it came second.
    layer->sortChildren();
    std::vector<eng::ParticleSystem*> order = systems();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->inspectImage(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(order[1]->inspectImage(), "eventPartical1.plist");
    EXPECT_EQ(order[1]->getPosition(), eng::Vec2(512, 0));
    EXPECT_EQ(order[2]->getPosition(), eng::Vec2(200, 200));

    // Emission and particle life end after 0.2 + 0.3 = 0.5 s, so after 2 s all three are finished,
    // yet still children of the layer.
    seconds(2.0);
    ASSERT_EQ(systems().size(), 3u);
    for (eng::ParticleSystem* p : systems()) EXPECT_TRUE(p->isFinished());
}

TEST_F(ParticleTest, MissingDefinitionIsLoggedAndTheGameGoesOn) {
    std::filesystem::remove(resources + "/eventPartical1.plist");
    layer->ResetParticle(false, {300, 200}, 0, false);
    frames(2);
    // A system is added even though its definition could not be read; it just stays unloaded.
    ASSERT_EQ(systems().size(), 1u);
    EXPECT_FALSE(systems()[0]->isLoaded());
    EXPECT_TRUE(logged("eventPartical1.plist"));
    // The other effect still has its file. A second system shows that the failed load did not
    // block later requests.
    layer->ResetParticle(true, {0, 0}, 0, false);
    frames(2);
    EXPECT_EQ(systems().size(), 2u);
}

}  // namespace
}  // namespace widgets
