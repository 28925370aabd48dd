// The particle system node: loading from a property list, textures (beside the file or
// embedded), the empty system bad input gives, finishing, position types and drawing.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

using namespace eng;

namespace {

// Systems and textures made in a test are held by the autorelease pool, so the raw pointers stay
// usable until TearDown drains it. Search paths start out empty, and tests that load by bare file
// name set their own.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        FileUtils::instance().setSearchPaths({});
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // Draws `node` into a 200 x 200 frame filled with `background`; returns the quads drawn.
    long render(Node* node, uint32_t background = 0) {
        // A new image on each call, so at() reads only what the latest render() drew.
        frame_ = Image(200, 200, background);
        Renderer& r = Renderer::instance();
        // The renderer's count runs on across frames, so the quads of this one are the difference
        // between two readings.
        long before = r.quadsDrawn();
        r.beginFrame(frame_);
        node->visit(r, Affine::identity(), 255, Color3B{});
        r.endFrame();
        return r.quadsDrawn() - before;
    }
    // Takes a point with y upwards and flips it to an image row: y = 104 reads row 96. y must be
    // above 0, since 0 would give row 200, one past the last.
    uint32_t at(float x, float y) const { return frame_.at(int(x), int(200 - y)); }

    Image frame_;
};

Texture* whiteTexture() {
    auto* t = new Texture(Image(4, 4, packRGBA(255, 255, 255, 255)), "white");
    // Hands the creating reference to the pool, so callers need not release the texture.
    t->autorelease();
    return t;
}

// Motionless particles of size 10 that live 2 s, one every 0.25 s.
ParticleDef stillDef() {
    ParticleDef d;
    d.maxParticles = 8;
    d.lifespan = 2;
    // Negative means emission without end; tests that need a burst set a duration of their own.
    d.duration = -1;
    d.startSize = 10;
    d.finishSize = -1;
    d.startColor = d.finishColor = {1, 1, 1, 1};
    d.blend = BlendFunc::normal();
    return d;
}

// Calls update() directly in steps of 1/8 s, so the node need not be in a running scene. Adding
// 0.5 rounds to the nearest step count: 0.25 s gives 2 steps, 2.5 s gives 20.
void run(ParticleSystem* p, float seconds) {
    for (int i = 0; i < int(seconds * 8 + 0.5f); ++i) p->update(0.125f);
}

}  // namespace

TEST_F(ParticleSystemTest, LoadsFromAPlistWithItsTextureBesideIt) {
    ParticleSystem* p = ParticleSystem::create(animtest::fixture("burst.plist"));
    ASSERT_TRUE(p->isLoaded());
    EXPECT_STREQ(p->className(), "ParticleSystem");
    EXPECT_EQ(p->inspectImage(), animtest::fixture("burst.plist"));
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->pixelsWide(), 4);  // spark.png
    EXPECT_EQ(p->getPosition(), Vec2(120.5f, 64));  // the file's source position
    EXPECT_TRUE(p->isActive());
    run(p, 1);
    EXPECT_EQ(p->getParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, UsesTheEmbeddedImageWhenTheNamedFileIsAbsent) {
    ParticleSystem* p = ParticleSystem::create(animtest::fixture("embedded.plist"));
    ASSERT_TRUE(p->isLoaded());
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->pixelsWide(), 2);
    EXPECT_EQ(p->getTexture()->image().at(0, 0), packRGBA(0, 255, 0, 255));
    // A second system of the same file shares the decoded texture.
    EXPECT_EQ(ParticleSystem::create(animtest::fixture("embedded.plist"))->getTexture(), p->getTexture());
}

TEST_F(ParticleSystemTest, BadInputGivesAnEmptySystemAndOneLogLine) {
    // The cases use bare names, and both the log line and inspectImage() must show the name as it
    // was passed, not a resolved path.
    FileUtils::instance().setSearchPaths({animtest::fixtures()});
    struct Case {
        const char* file;
        const char* says;
    };
    for (Case c : {Case{"no-such-particles.plist", "missing file"}, Case{"broken.plist", "broken"},
                   Case{"notexture.plist", "no-such-spark.png"}}) {
        SCOPED_TRACE(c.file);
        // Must exist before create(), because it counts from the log's size at its construction.
        animtest::LogWatch log;
        ParticleSystem* p = ParticleSystem::create(c.file);
        EXPECT_EQ(log.count(), 1u);
        EXPECT_NE(log.last().find(c.file), std::string::npos) << log.last();
        EXPECT_NE(log.last().find(c.says), std::string::npos) << log.last();
        EXPECT_FALSE(p->isLoaded());
        EXPECT_EQ(p->inspectImage(), c.file);
        EXPECT_EQ(p->getContentSize(), Size(0, 0));
        // Restarting must not bring an empty system to life: it stays inactive, without particles
        // or quads.
        p->resetSystem();
        run(p, 1);
        EXPECT_FALSE(p->isActive());
        EXPECT_EQ(p->getParticleCount(), 0u);
        EXPECT_EQ(render(p), 0);
    }
}

TEST_F(ParticleSystemTest, AFileAskingForBillionsOfParticlesRunsCappedAndSaysSo) {
    animtest::LogWatch log;
    ParticleSystem* p = ParticleSystem::create(animtest::fixture("toomany.plist"));
    ASSERT_TRUE(p->isLoaded());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.last().find("maxParticles 2000000000 capped at 10000"), std::string::npos) << log.last();
    run(p, 1);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_LE(p->getParticleCount(), size_t(ParticleDef::kMaxParticles));
}

// What a file asks for is bounded per frame: at most 500 particles made in one update, and
// drawing stops once the frame's particles have covered 8 screens.
TEST_F(ParticleSystemTest, AFrameOfACostlyFileStaysBounded) {
    // The last two fields are upper limits checked after every frame, not expected values.
    struct Case {
        const char* what;
        float lifespan, size;
        size_t mostAlive;
        long mostQuads;
    };
    // In the first row particles die almost at once, so no more than one update's 500 can be
    // alive. In the other two 10000 particles over 10 s make 1000 a second, about 500 after the 30
    // frames, so there the quad limit is the one that matters. It leaves room for the quad that
    // crosses the coverage limit: 17 + 1 for size 600, and a single one for size 1e9.
    const Case cases[] = {
        {"a rate of 1e13 a second (lifespan 1e-9)", 1e-9f, 10, 500, 500},
        {"particles of size 1e9", 10, 1e9f, 10000, 1},
        {"particles of size 600", 10, 600, 10000, 18},  // 17 of 600 x 600 fill 8 screens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleDef d = stillDef();
        d.maxParticles = ParticleDef::kMaxParticles;
        d.lifespan = c.lifespan;
        d.startSize = c.size;
        ParticleSystem* p = ParticleSystem::createWithDefinition(d, whiteTexture());
        p->setPosition(100, 100);
        for (int frame = 0; frame < 30; ++frame) {
            p->update(1.0f / 60);
            ASSERT_LE(p->getParticleCount(), c.mostAlive);
            ASSERT_LE(render(p), c.mostQuads);
        }
        // Without this, a system that emitted nothing would pass the limits above.
        EXPECT_GT(p->getParticleCount(), 0u);
    }
}

TEST_F(ParticleSystemTest, FinishedSystemStaysInTheTreeAndDrawsNothing) {
    ParticleDef d = stillDef();
    d.duration = 0.5f;
    Node* parent = Node::create();
    ParticleSystem* p = ParticleSystem::createWithDefinition(d, whiteTexture());
    parent->addChild(p);
    run(p, 0.5f);
    // Births at 0.25 s and 0.5 s give two particles. The later one lives until 2.5 s, which the
    // next run reaches exactly.
    EXPECT_EQ(render(parent), 2);
    run(p, 2);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->getParent(), parent);
    EXPECT_EQ(render(parent), 0);

    p->resetSystem();  // a finished system can be started again
    run(p, 0.25f);
    EXPECT_EQ(p->getParticleCount(), 1u);

    ParticleSystem* gone = ParticleSystem::createWithDefinition(d, whiteTexture());
    gone->setAutoRemoveOnFinish(true);
    parent->addChild(gone);
    run(gone, 2.5f);
    // The parent has let go of the node by now; the pool's reference is what keeps it readable
    // here.
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        bool moveParent;  // else the emitter moves
        float inkX;       // where the particles show after the move of 100 to the right
    };
    using T = ParticleSystem::PositionType;
    // Before the move the emitter shows at x = 20 + 30 = 50. Moving the parent gives 120 + 30 and
    // moving the emitter 20 + 130, so both put it at 150.
    const Case cases[] = {
        {T::Free, false, 50},     {T::Free, true, 50},      // a trail in the world
        {T::Relative, false, 50}, {T::Relative, true, 150},  // they stay with the parent
        {T::Grouped, false, 150}, {T::Grouped, true, 150},   // they ride on the emitter
    };
    for (const Case& c : cases) {
        // Folds type and flag into one number that differs for every row.
        SCOPED_TRACE(int(c.type) * 2 + c.moveParent);
        Node* parent = Node::create();
        parent->setPosition(20, 0);
        ParticleSystem* p = ParticleSystem::createWithDefinition(stillDef(), whiteTexture());
        p->setPositionType(c.type);
        p->setPosition(30, 100);
        parent->addChild(p);
        run(p, 0.5f);
        // No particle may be born at the new place. Nothing is updated after the move either, so
        // the drawing alone must place the particles.
        p->stopSystem();
        if (c.moveParent)
            parent->setPosition(120, 0);
        else
            p->setPosition(130, 100);
        render(parent);
        // The place where the particles must not show. Quads 10 wide at 50 and 150 cannot reach
        // each other.
        float other = c.inkX == 50 ? 150 : 50;
        EXPECT_EQ(pixelA(at(c.inkX, 100)), 255);
        EXPECT_EQ(at(other, 100), 0u);
    }
}

TEST_F(ParticleSystemTest, DrawsTintedQuadsWithTheFilesBlend) {
    ParticleDef d = stillDef();
    d.startColor = d.finishColor = {1, 0.5f, 0, 0.5f};
    d.blend = {BlendFactor::SrcAlpha, BlendFactor::One};  // 770 / 1: additive glow
    ParticleSystem* p = ParticleSystem::createWithDefinition(d, whiteTexture());
    p->setPosition(100, 100);
    run(p, 0.25f);
    const uint32_t grey = packRGBA(100, 100, 100, 255);
    EXPECT_EQ(render(p, grey), 1);
    // Half-transparent orange added once: (100 + 128, 100 + 64, 100).
    uint32_t c = at(100, 100);
    EXPECT_NEAR(pixelR(c), 228, 2);
    EXPECT_NEAR(pixelG(c), 164, 2);
    EXPECT_EQ(pixelB(c), 100);
    EXPECT_EQ(at(110, 100), grey);  // the quad is 10 wide
    // Inside the upright quad, which spans 95 to 105 on both axes, but close to its corner.
    EXPECT_NE(at(104, 104), grey);

    // Turned by 45 degrees, the square reaches only points whose x and y distances from the centre
    // add up to about 7.07. The pixel tested lies about 4.5 + 3.5 = 8 away.
    p->setRotation(45);  // particles turn with the emitter: the corner pixel is left alone
    render(p, grey);
    EXPECT_EQ(at(104, 104), grey);
}

TEST_F(ParticleSystemTest, RunsInARunningSceneWithoutDrawingOnTheGamesRandom) {
    // The generator is global, so it is seeded here to make the later check for 0 draws
    // independent of other tests. The variances below force the system to need random values.
    Random::game().seed(5);
    ParticleDef d = stillDef();
    d.angleVariance = 180;
    d.speed = 20;
    d.speedVariance = 10;
    d.lifespanVariance = 1;
    ParticleSystem* p = ParticleSystem::createWithDefinition(d, whiteTexture());
    // The test's own reference, given back by release() at the end, keeps the node alive whatever
    // happens to the pool.
    p->retain();
    Scheduler::instance().update(0.5f);  // not running yet
    EXPECT_EQ(p->getParticleCount(), 0u);
    p->onEnter();
    for (int i = 0; i < 60; ++i) Scheduler::instance().update(1 / 60.0f);
    EXPECT_GT(p->getParticleCount(), 0u);
    p->resetSystem();
    for (int i = 0; i < 60; ++i) Scheduler::instance().update(1 / 60.0f);
    render(p);
    // A system loaded from a file must leave the game's generator alone too.
    ParticleSystem::create(animtest::fixture("burst.plist"))->update(1);
    EXPECT_EQ(Random::game().draws(), 0u);

    // Taken out with cleanup and put back in, it carries on.
    p->onExit();
    p->cleanup();
    // Drops the particles of the earlier run, so the count below starts from 0.
    p->resetSystem();
    p->onEnter();
    for (int i = 0; i < 32; ++i) Scheduler::instance().update(1 / 60.0f);
    // Births fall at 0.25 s and 0.5 s, the next only at 0.75 s. Lifespans are 2 s give or take 1,
    // so neither has died yet.
    EXPECT_EQ(p->getParticleCount(), 2u);  // 0.53 s at four a second
    p->onExit();
    p->release();
}
