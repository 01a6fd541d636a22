#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

namespace {
std::vector<std::string> gEvents;

// Records every step it receives, prefixed with its tag.
class Recorder : public ComponentBase<Recorder> {
public:
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    Object* linked = nullptr;  // a link inside the tree, re-pointed on copies
    void Awake() override { gEvents.push_back(tag + ".Awake"); }
    void Start() override { gEvents.push_back(tag + ".Start"); }
    void FixedUpdate() override { gEvents.push_back(tag + ".Fixed"); }
    void Update() override {
        gEvents.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { gEvents.push_back(tag + ".Destroy"); }
    void OnEnable() override { gEvents.push_back(tag + ".Enable"); }
    void OnDisable() override { gEvents.push_back(tag + ".Disable"); }
    void RemapReferences(const CloneMap& map) override { linked = map.Remap(linked); }
};

// Constructed with its tag: a component added to a running scene wakes inside AddComponent.
Recorder& AddRecorder(Object& o, std::string tag) { return o.AddComponent<Recorder>(std::move(tag)); }

const bool registered = SceneRegistry::Add("CoreTestA", [](Scene& s) {
    AddRecorder(s.CreateObject("a"), "a");
}) && SceneRegistry::Add("CoreTestB", [](Scene& s) {
    AddRecorder(s.CreateObject("b"), "b");
});

struct SceneFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        gEvents.clear();
        ASSERT_TRUE(registered);
        engine.LoadScene("CoreTestA");
        scene = engine.activeScene();
        gEvents.clear();
    }
};
} // namespace

TEST_F(SceneFixture, FrameRunsFixedStepsUpdatesRoutinesThenDestroys) {
    Object& o = scene->CreateObject("late");
    Recorder& r = AddRecorder(o, "x");
    scene->Invoke(&o, 0.f, [] { gEvents.push_back("routine"); });
    r.onUpdate = [&](Recorder& self) { self.object()->Destroy(); };
    engine.Tick(0.02f);
    const std::vector<std::string> expected{"x.Awake", "x.Enable", "a.Start", "a.Fixed", "x.Start", "x.Fixed",
                                            "a.Update", "x.Update", "x.Disable", "x.Destroy"};
    // The routine belongs to an object destroyed during Update and therefore never runs.
    EXPECT_EQ(gEvents, expected);
    EXPECT_EQ(scene->Find("late"), nullptr);
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    Object& parent = scene->CreateObject("parent");
    Object& child = scene->CreateObject("child", &parent);
    AddRecorder(child, "c");
    Object* seenDuringFrame = nullptr;
    Recorder& killer = AddRecorder(scene->CreateObject("killer"), "k");
    killer.onUpdate = [&](Recorder&) {
        parent.Destroy();
        child.Destroy();  // already going with its parent: must not be freed twice
        seenDuringFrame = &child;
        EXPECT_TRUE(child.isDestroyed());
        EXPECT_EQ(child.name(), "child");  // still valid memory until the frame ends
    };
    engine.Tick(0.016f);
    EXPECT_NE(seenDuringFrame, nullptr);
    EXPECT_EQ(scene->Find("parent"), nullptr);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "c.Destroy"), 1);
}

TEST_F(SceneFixture, InstantiateDeepCopiesATemplateAndRepointsInnerLinks) {
    Object& tmpl = scene->CreateTemplate("tile");
    Object& inner = scene->CreateObject("inner", &tmpl);
    Recorder& r = AddRecorder(tmpl, "t");
    r.linked = &inner;
    inner.SetLocalPosition({0, 1, 0});
    engine.Tick(0.016f);
    EXPECT_TRUE(gEvents.end() == std::find(gEvents.begin(), gEvents.end(), "t.Awake"));  // templates never wake

    Object& copy = scene->Instantiate(tmpl, {5, 0, 0}, 90);
    Recorder* cr = copy.GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->tag, "t");
    Object* copiedInner = copy.FindChild("inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(cr->linked, copiedInner);
    EXPECT_EQ(r.linked, &inner);
    // The child keeps its local offset, rotated with the copy.
    EXPECT_NEAR(copiedInner->position().x, 4, 1e-5);
    EXPECT_NEAR(copiedInner->position().y, 0, 1e-5);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "t.Awake"), 1);
    EXPECT_EQ(scene->Find("tile"), &copy);  // the template is not part of the live hierarchy
}

TEST_F(SceneFixture, FindSeesHiddenObjectsAndHiddenObjectsDoNotUpdate) {
    Object& dialog = scene->CreateObject("Dialog");
    Object& label = scene->CreateObject("Label", &dialog);
    AddRecorder(label, "l");
    dialog.SetActive(false);
    engine.Tick(0.016f);
    EXPECT_EQ(scene->Find("Label"), &label);
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "l.Update"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "l.Disable"), 1);
    dialog.SetActive(true);
    engine.Tick(0.016f);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "l.Update"), 1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "l.Enable"), 2);
}

TEST_F(SceneFixture, RoutinesRunWhenDueAndDieWithTheirOwner) {
    Object& owner = scene->CreateObject("owner");
    int ran = 0, orphanRan = 0;
    scene->Invoke(&owner, 0.05f, [&] { ++ran; });
    scene->Invoke(&owner, 0.2f, [&] { ++orphanRan; });
    const InvokeId chained = scene->Invoke(nullptr, 0.f, [&] {
        // A routine scheduled by a routine waits for a later frame even with no delay.
        scene->Invoke(nullptr, 0.f, [&] { ++ran; });
    });
    engine.Tick(0.03f);
    EXPECT_FALSE(scene->IsInvokePending(chained));
    EXPECT_EQ(ran, 0);
    engine.Tick(0.03f);
    EXPECT_EQ(ran, 2);
    owner.Destroy();
    for (int i = 0; i < 20; ++i) engine.Tick(0.03f);
    EXPECT_EQ(orphanRan, 0);
}

TEST_F(SceneFixture, AsyncLoadAdvancesOverFramesAndSwitchesAtTheEndOfAFrame) {
    Object& keeper = scene->CreateObject("music");
    AddRecorder(keeper, "m");
    keeper.DontDestroyOnLoad();
    engine.Tick(0.016f);
    auto op = engine.LoadSceneAsync("CoreTestB");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(engine.LoadSceneAsync("CoreTestA"), op);  // a second request joins the pending one
    std::vector<float> progress;
    while (!op->isDone()) {
        ASSERT_EQ(engine.activeScene()->name(), "CoreTestA");
        progress.push_back(op->progress());
        engine.Tick(0.016f);
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine.activeScene()->name(), "CoreTestB");
    EXPECT_NE(engine.activeScene()->Find("music"), nullptr);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "a.Destroy"), 1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "m.Destroy"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "m.Awake"), 1);
    EXPECT_EQ(engine.LoadSceneAsync("NoSuchScene"), nullptr);
}

TEST_F(SceneFixture, FixedStepsFollowTheClockAndCapTheBacklog) {
    int fixed = 0;
    Recorder& r = AddRecorder(scene->CreateObject("f"), "f");
    (void)r;
    engine.Tick(0.05f);  // two steps due, 0.01 s carried over
    engine.Tick(0.01f);  // the carried 0.01 s completes a third
    fixed = static_cast<int>(std::count(gEvents.begin(), gEvents.end(), "f.Fixed"));
    EXPECT_EQ(fixed, 3);
    gEvents.clear();
    engine.Tick(3.f);  // a stalled frame runs a bounded number of steps
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "f.Fixed"), Engine::kMaxFixedStepsPerFrame);
    gEvents.clear();
    engine.Tick(0.f);
    EXPECT_LE(std::count(gEvents.begin(), gEvents.end(), "f.Fixed"), 1);
}

TEST(Camera, KeepsTheRequiredRectangleVisibleAtAnyShape) {
    Engine engine;
    SceneRegistry::Add("CoreTestCamera", [](Scene& s) {
        s.CreateObject("cam").AddComponent<Camera>().KeepVisible(Rect(-2, -1, 4, 3));
    });
    engine.LoadScene("CoreTestCamera");
    struct Case { Vector2 screen; };
    for (Case c : {Case{{1920, 1080}}, Case{{1080, 1920}}, Case{{800, 800}}, Case{{3000, 600}}}) {
        engine.SetScreenSize(c.screen);
        engine.Tick(0.016f);
        Camera* cam = engine.activeScene()->MainCamera();
        const Rect v = cam->VisibleWorldRect();
        EXPECT_LE(v.xMin(), -2 + 1e-4f);
        EXPECT_GE(v.xMax(), 2 - 1e-4f);
        EXPECT_LE(v.yMin(), -1 + 1e-4f);
        EXPECT_GE(v.yMax(), 2 - 1e-4f);
        // Tight in one direction at least.
        EXPECT_TRUE(std::fabs(v.width - 4) < 1e-3f || std::fabs(v.height - 3) < 1e-3f);
        const Vector3 w = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({1.5f, -0.5f, 0}));
        EXPECT_NEAR(w.x, 1.5f, 1e-4f);
        EXPECT_NEAR(w.y, -0.5f, 1e-4f);
    }
}

// A band kept clear at the top moves the rectangle down as far as the window has height to spare,
// never past the bottom edge, and a window without room to spare keeps it centred.
TEST(Camera, MovesTheRequiredRectangleBelowABandKeptClearWhereThereIsRoom) {
    Engine engine;
    SceneRegistry::Add("CoreTestCameraBand", [](Scene& s) {
        s.CreateObject("cam").AddComponent<Camera>().KeepVisible(Rect(-2, -1, 4, 3));
    });
    engine.LoadScene("CoreTestCameraBand");
    // 720 wide shows 4 units at 180 px each: the rectangle is 540 px tall.
    struct Case { Vector2 screen; float clear, top; };
    const Case cases[] = {
        {{720, 1280}, 0, 640 + 270},      // centred
        {{720, 1280}, 200, 640 + 270},    // centred is clear of the band already
        {{720, 1280}, 500, 1280 - 500},   // room enough: its top just under the band
        {{720, 1280}, 900, 540},          // not enough: down to the bottom edge
        {{720, 540}, 200, 540},           // no height to spare
        {{1920, 1080}, 200, 1080},        // as tall as the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " clear " + std::to_string(c.clear));
        Camera* cam = engine.activeScene()->MainCamera();
        cam->keepClearTop = c.clear;
        engine.SetScreenSize(c.screen);
        engine.Tick(0.016f);
        EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 0}).y, c.top, 0.5f);
        const Rect v = cam->VisibleWorldRect();
        EXPECT_LE(v.yMin(), -1 + 1e-4f);
        EXPECT_GE(v.yMax(), 2 - 1e-4f);
    }
}
