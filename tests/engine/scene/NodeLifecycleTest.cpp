// Entering and leaving a running scene: the order of the calls through a tree, that a node is
// paused only once its children have left, and that the tree cannot change while a walk over
// a node's children runs. And the smart holder that keeps retained members alive.
#include "SceneTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng::test {
namespace {

std::vector<std::string> g_calls;

// Records its calls by name; optionally tries to change its parent's children while exiting.
class Recorder : public Node {
public:
    static Recorder* create(const std::string& name) {
        auto* r = new Recorder();
        r->init();
        r->setName(name);
        r->autorelease();
        return r;
    }
    void onEnter() override {
        g_calls.push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        g_calls.push_back("exit " + getName() + (getParent() && getParent()->isRunning() ? " (parent running)" : ""));
        if (addToParentOnExit && getParent()) getParent()->addChild(Node::create());
        if (removeSelfOnExit) removeFromParent();
        Node::onExit();
        g_calls.push_back("exited " + getName() + (isRunning() ? " running" : ""));
    }
    bool addToParentOnExit = false;
    bool removeSelfOnExit = false;
};

class NodeLifecycle : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_calls.clear();
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override {
        clearLogLines();
        SceneTest::TearDown();
    }
};

// parent { a { a1, a2 }, b }
TEST_F(NodeLifecycle, ParentsEnterBeforeTheirChildrenAndExitAfterThemLastToFirst) {
    Scene* s = Scene::create();
    Recorder* parent = Recorder::create("parent");
    Recorder* a = Recorder::create("a");
    a->addChild(Recorder::create("a1"));
    a->addChild(Recorder::create("a2"));
    parent->addChild(a);
    parent->addChild(Recorder::create("b"));
    s->addChild(parent);
    run(s);
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enter parent", "enter a", "enter a1", "enter a2", "enter b"}));

    g_calls.clear();
    Director::instance().replaceScene(Scene::create());
    frames(1);
    // Each node is still running (and its parent with it) while its children leave.
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "exit parent (parent running)", "exit b (parent running)", "exited b", "exit a (parent running)",
                           "exit a2 (parent running)", "exited a2", "exit a1 (parent running)", "exited a1",
                           "exited a", "exited parent"}));
}

TEST_F(NodeLifecycle, TheTreeDoesNotChangeWhileItsChildrenAreWalked) {
    Scene* s = Scene::create();
    Node* parent = Node::create();
    Recorder* adds = Recorder::create("adds");
    adds->addToParentOnExit = true;
    Recorder* leaves = Recorder::create("leaves");
    leaves->removeSelfOnExit = true;
    parent->addChild(adds);
    parent->addChild(leaves);
    s->addChild(parent);
    run(s);
    frames(1);

    RefPtr<Node> keep(parent);
    parent->removeFromParent();  // both exit while their parent walks them
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(adds->getParent(), parent);
    EXPECT_EQ(leaves->getParent(), parent);
    int refused = 0;
    for (const std::string& l : logLines()) refused += l.find("the children are being walked") != std::string::npos;
    EXPECT_EQ(refused, 2);
    // Once the walk is over the tree changes again.
    parent->addChild(Node::create());
    EXPECT_EQ(parent->getChildrenCount(), 3u);
}

TEST_F(NodeLifecycle, RefPtrHoldsOneReferenceAndAdoptsANewOne) {
    Sprite* sprite = Sprite::create();
    sprite->retain();  // the test's own
    {
        RefPtr<Sprite> a(sprite);
        RefPtr<Sprite> b = a;
        EXPECT_EQ(sprite->refCount(), 4);  // the pool's, the test's, a, b
        b = nullptr;
        a = a.get();  // the same object again changes nothing
        EXPECT_EQ(sprite->refCount(), 3);
    }
    EXPECT_EQ(sprite->refCount(), 2);
    Node* fresh = Node::create();
    fresh->retain();
    {
        RefPtr<Node> owned = RefPtr<Node>::adopt(fresh);
        EXPECT_EQ(fresh->refCount(), 2);  // the pool's and the one taken over
    }
    EXPECT_EQ(fresh->refCount(), 1);
    sprite->release();
}

}  // namespace
}  // namespace eng::test
