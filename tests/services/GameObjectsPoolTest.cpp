/*
 * Checks the life of pooled copies of a template: taken, given back, reused, preallocated, freed
 * after a delay, drained, and dropped with their scene. The pool is reached through static calls
 * and so is shared between tests, which is why the fixture drains it on both sides of each one.
 * The template is a parent with one child, and both carry a component that logs its lifecycle
 * calls, so a test can compare the exact order of steps on the whole tree. Other tests look
 * directly at a pool's available and taken lists.
 */
#include <string>
#include <vector>

#include "ServicesSceneTest.h"
#include "services/GameObjectsPool.h"

namespace {
// Writes every lifecycle step it receives into a shared journal.
class Journal : public ComponentBase<Journal> {
public:
    // The log is borrowed, not owned, and must outlive the component. With a null log the
    // component stays silent.
    explicit Journal(std::vector<std::string>* log = nullptr) : log_(log) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }

private:
    void Note(const char* step) {
        if (log_) log_->push_back(object()->name() + "." + step);
    }
    std::vector<std::string>* log_;
};

class GameObjectsPoolTest : public ServicesSceneTest {
protected:
    void SetUp() override {
        ServicesSceneTest::SetUp();
        // Pools left by an earlier test would otherwise change which copy is handed out and how
        // many are counted.
        GameObjectsPool::Drain();
        templ = &scene->CreateTemplate("bullet");
        // A scale other than 1 lets the reuse test tell the template's scale from a plain reset to
        // (1, 1, 1).
        templ->SetLocalScale({2, 2, 1});
        templ->AddComponent<Journal>(&journal);
        scene->CreateObject("part", templ).AddComponent<Journal>(&journal);
    }
    void TearDown() override {
        // Drained while the scene still stands, before the base class takes it down.
        GameObjectsPool::Drain();
        ServicesSceneTest::TearDown();
    }
    Object& Take(Vector3 at = {}) { return GameObjectsPool::GetObjectInstance(*templ, at, 0); }

    std::vector<std::string> journal;
    Object* templ = nullptr;
};
} // namespace

TEST_F(GameObjectsPoolTest, TheLastCopyGivenBackIsReusedFirst) {
    Object& a = Take();
    Object& b = Take();
    Object& c = Take();
    EXPECT_TRUE(&a != &b && &b != &c && &a != &c);
    GameObjectsPool::FreeInstance(&a);
    GameObjectsPool::FreeInstance(&b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    Object& again = GameObjectsPool::GetObjectInstance(*templ, {1, 2, 0}, 90);
    // Giving back a and then b leaves the stack as a, b; the next request pops b from the end.
    // That leaves a available, with b and c taken.
    EXPECT_EQ(&again, &b);
    EXPECT_TRUE(b.activeInHierarchy());
    EXPECT_EQ(b.position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(b.rotation(), 90);
    const auto* pool = GameObjectsPool::FindPool(*templ);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->available, std::vector<Object*>{&a});
    EXPECT_EQ(pool->taken.size(), 2u);
}

TEST_F(GameObjectsPoolTest, ReuseRestoresTheTemplateScaleAndRunsAwakeShowStartOnTheTree) {
    Object& copy = Take();
    // Without this frame the copy's first Start would still be pending and could mix with the
    // steps recorded after reuse.
    Frame();  // the engine starts the fresh copy
    copy.SetLocalScale({5, 1, 1});
    Object* parent = &scene->CreateObject("holder");
    copy.SetParent(parent);
    GameObjectsPool::FreeInstance(&copy);
    EXPECT_EQ(copy.parent(), nullptr);

    // Drops the steps of the first use and of giving back, so only those of the reuse are
    // compared.
    journal.clear();
    EXPECT_EQ(&Take(), &copy);
    EXPECT_EQ(copy.localScale(), Vector3(2, 2, 1));
    // Each step runs over the whole tree, parent before child, before the next step begins: part
    // is awake before bullet is enabled.
    const std::vector<std::string> expected{"bullet.Awake", "part.Awake", "bullet.Enable", "part.Enable",
                                            "bullet.Start", "part.Start"};
    EXPECT_EQ(journal, expected);
}

TEST_F(GameObjectsPoolTest, GivingBackAnUnknownObjectDestroysIt) {
    Object& stray = scene->CreateObject("stray");
    GameObjectsPool::FreeInstance(&stray);
    EXPECT_TRUE(stray.isDestroyed());
    // The object is marked destroyed at once, but the lookup by name is checked only after a frame
    // has passed.
    Frame();
    EXPECT_EQ(scene->Find("stray"), nullptr);
}

TEST_F(GameObjectsPoolTest, GivingBackTwiceKeepsOneEntry) {
    Object& a = Take();
    GameObjectsPool::FreeInstance(&a);
    GameObjectsPool::FreeInstance(&a);
    // A second entry would let two later requests receive the same object.
    EXPECT_EQ(GameObjectsPool::FindPool(*templ)->available.size(), 1u);
    EXPECT_TRUE(Log::Contains("already given back", LogLevel::Warning));
}

TEST_F(GameObjectsPoolTest, AShownCopyOnTheAvailableStackIsReportedAndHandedOut) {
    Object& a = Take();
    GameObjectsPool::FreeInstance(&a);
    // Shows the copy behind the pool's back, so its state no longer matches the stack it sits on.
    // The pool reports this and still hands the copy out.
    a.SetActive(true);
    EXPECT_EQ(&Take(), &a);
    EXPECT_TRUE(HasError("Object on 'available' stack in GameObjectsPool is already active! Something must have corrupted it!"));
}

TEST_F(GameObjectsPoolTest, PreallocatedCopiesWaitHiddenUnderTheirParent) {
    Object& shelf = scene->CreateObject("shelf");
    GameObjectsPool::PreallocateObjectInstances(*templ, 3, &shelf);
    ASSERT_EQ(shelf.childCount(), 3);
    for (const auto& c : shelf.children()) EXPECT_FALSE(c->activeSelf());
    // The last of the three children is on top of the stack, so the first request gets it and two
    // stay available.
    Object* last = shelf.GetChild(2);

    EXPECT_EQ(&Take({4, 0, 0}), last);
    EXPECT_EQ(last->parent(), &shelf);  // only giving back detaches
    EXPECT_EQ(last->position(), Vector3(4, 0, 0));
    EXPECT_EQ(GameObjectsPool::FindPool(*templ)->available.size(), 2u);
}

TEST_F(GameObjectsPoolTest, FreeingAfterADelayWaitsForTheGameClock) {
    Object& a = Take();
    GameObjectsPool::FreeInstanceAfterDelay(&a, 0.1f);
    // The copy is still out after four frames and back after six. The fifth is not checked, so the
    // test does not fix which of the last two frees it.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(a.activeSelf());
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(GameObjectsPool::FindPool(*templ)->available, std::vector<Object*>{&a});
}

TEST_F(GameObjectsPoolTest, DrainDestroysEveryCopyAndTheNextRequestStartsAFreshPool) {
    Object& taken = Take();
    Object& given = Take();
    GameObjectsPool::FreeInstance(&given);
    // Draining reaches both lists: the copy still in use and the one waiting.
    GameObjectsPool::Drain();
    EXPECT_TRUE(taken.isDestroyed());
    EXPECT_TRUE(given.isDestroyed());
    EXPECT_EQ(GameObjectsPool::FindPool(*templ), nullptr);
    Frame();
    EXPECT_EQ(scene->Find("bullet"), nullptr);

    Object& fresh = Take();
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_EQ(GameObjectsPool::FindPool(*templ)->taken, std::vector<Object*>{&fresh});
}

TEST_F(GameObjectsPoolTest, CopiesFreedByTheSceneLeaveThePoolAndLeavingTheSceneDropsItsPools) {
    Object& destroyed = Take();
    Object& given = Take();
    Object& kept = Take();
    GameObjectsPool::FreeInstance(&given);
    // One copy is destroyed while in use and the other while waiting on the available stack; the
    // pool has to let go of both.
    destroyed.Destroy();
    given.Destroy();
    // A copy destroyed after it was given back is never handed out again.
    EXPECT_NE(&Take(), &given);
    Frame();
    EXPECT_FALSE(GameObjectsPool::IsPooled(&destroyed));
    EXPECT_FALSE(GameObjectsPool::IsPooled(&given));
    EXPECT_TRUE(GameObjectsPool::IsPooled(&kept));

    ASSERT_TRUE(engine->LoadScene(kOtherScene));
    // No drain was called: changing the scene alone removes the pools, including the one that
    // still held kept.
    EXPECT_EQ(GameObjectsPool::NumPools(), 0);
    EXPECT_FALSE(GameObjectsPool::IsPooled(&kept));
    GameObjectsPool::Drain();  // nothing of the old scene is touched
}
