/*
 * Drives mouse and finger input through whole frames and checks which element is hit, which button
 * is pressed or clicked, and which colour it shows. Input calls set up a frame and Frame() lets
 * the UI act on it, so a press and its release usually stand on either side of a Frame(). The
 * click tests count listener calls, the hit tests compare a tap with the raycast queries for the
 * same point, and the last test follows one button through its selection states.
 */
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace {
// A 200x100 button at the screen centre: screen rect (860, 490)..(1060, 590).
constexpr Vector2 kInside{900, 520};
constexpr Vector2 kOutside{400, 200};
} // namespace

class ClickTest : public UiFixture {};

TEST_F(ClickTest, ReleaseOverThePressedButtonClicksItOnce) {
    struct Case {
        const char* name;
        std::function<void(Button&)> act;
        int clicks;
    };
    // Each action runs its own frames. Where a press and a release are separated by a Frame(), the
    // press has already been taken in when the second half of the case happens.
    const Case cases[] = {
        {"mouse press and release", [this](Button&) { MouseClick(kInside); }, 1},
        {"finger tap", [this](Button&) { Tap(7, kInside); }, 1},
        {"finger moves about on the button", [this](Button&) {
             input().FingerDown(1, kInside);
             Frame();
             // Moves to (960, 550), which is still within 860..1060 by 490..590, so the release
             // counts as being over the same button.
             input().FingerMove(1, kInside + Vector2{60, 30});
             Frame();
             input().FingerUp(1, kInside + Vector2{60, 30});
             Frame();
         }, 1},
        {"mouse released outside", [this](Button&) {
             input().MouseMove(kInside);
             input().MouseButton(true);
             Frame();
             input().MouseMove(kOutside);
             input().MouseButton(false);
             Frame();
         }, 0},
        {"pressed outside, released over it", [this](Button&) {
             input().FingerDown(1, kOutside);
             Frame();
             input().FingerUp(1, kInside);
             Frame();
         }, 0},
        {"finger lost", [this](Button&) {
             input().FingerDown(1, kInside);
             Frame();
             // The finger ends by cancellation and not by a release, so the press must be dropped
             // without a click.
             input().CancelAll();
             Frame();
         }, 0},
        {"hidden", [this](Button& b) {
             b.object()->SetActive(false);
             Tap(1, kInside);
             MouseClick(kInside);
         }, 0},
        {"hidden parent", [this](Button& b) {
             // The button's own active flag is left alone here; being under an inactive parent
             // must be enough to keep it from being hit.
             b.object()->parent()->SetActive(false);
             Tap(1, kInside);
         }, 0},
        {"not interactable", [this](Button& b) {
             b.interactable = false;
             Tap(1, kInside);
             MouseClick(kInside);
         }, 0},
        {"made not interactable while held", [this](Button& b) {
             input().FingerDown(1, kInside);
             Frame();
             // The change comes after the press was registered and just before the release, so the
             // click must depend on the state at release and not only at press.
             b.interactable = false;
             input().FingerUp(1, kInside);
             Frame();
         }, 0},
        {"hidden while held", [this](Button& b) {
             input().FingerDown(1, kInside);
             Frame();
             b.object()->SetActive(false);
             input().FingerUp(1, kInside);
             Frame();
         }, 0},
        {"destroyed while held", [this](Button& b) {
             input().FingerDown(1, kInside);
             Frame();
             b.object()->Destroy();
             // This frame passes with the button destroyed and the finger still down. From here on
             // the case must not touch b; only the finger is used.
             Frame();
             input().FingerUp(1, kInside);
             Frame();
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* button = nullptr;
        // A new scene for every case keeps a button hidden, disabled or destroyed by one case from
        // affecting the next.
        Load([&](Scene& s, Object& canvas) {
            // The extra panel gives the "hidden parent" case something to switch off other than
            // the canvas itself.
            Object& panel = s.CreateObject("Panel", &canvas);
            UiBuilder::Place(panel, UiRect::Fill());
            button = &CountingButton(panel, "Button", {0, 0}, {200, 100}, clicks);
        });
        Frame();
        c.act(*button);
        // One more frame gives a late or repeated click the chance to show up before the count is
        // compared.
        Frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ClickTest, FingersPressAndReleaseButtonsIndependently) {
    int left = 0, right = 0;
    Button* a = nullptr;
    Button* b = nullptr;
    Load([&](Scene&, Object& canvas) {
        a = &CountingButton(canvas, "Left", {-400, 0}, {200, 200}, left);
        b = &CountingButton(canvas, "Right", {400, 0}, {200, 200}, right);
    });
    const Vector2 pa = kCenter + Vector2{-400, 0}, pb = kCenter + Vector2{400, 0};
    input().FingerDown(10, pa);
    input().FingerDown(11, pb);
    Frame();
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());

    // One finger's release leaves the other's press alone.
    input().FingerUp(10, pa);
    Frame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(a->isPressed());
    EXPECT_TRUE(b->isPressed());

    // Two taps in the same frames click both.
    input().FingerUp(11, pb);
    // The left button is pressed in the very frame in which the right one is released, so the two
    // fingers' events must not be mixed up.
    input().FingerDown(12, pa);
    Frame();
    EXPECT_EQ(right, 1);
    input().FingerDown(13, pb);
    Frame();
    input().FingerUp(12, pa);
    input().FingerUp(13, pb);
    Frame();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);

    // Two fingers on one button: it stays pressed until the last lets go, and each release clicks.
    input().FingerDown(20, pa);
    input().FingerDown(21, pa + Vector2{20, 20});
    Frame();
    input().FingerUp(20, pa);
    Frame();
    EXPECT_TRUE(a->isPressed());
    input().FingerUp(21, pa + Vector2{20, 20});
    Frame();
    EXPECT_FALSE(a->isPressed());
    // The count was 2 before these two fingers, and each release added one although they shared
    // the button.
    EXPECT_EQ(left, 4);
}

class HitTest : public UiFixture {};

TEST_F(HitTest, TopmostRaycastTargetWins) {
    struct Case {
        const char* name;
        bool topIsTarget;
        int secondCanvasOrder;  // the lower button sits on a second canvas built first
        bool expectTop;
    };
    const Case cases[] = {
        {"later sibling is on top", true, 0, true},
        {"non-target is transparent", false, 0, false},
        {"higher canvas order wins over scene order", true, 5, false},
        {"lower canvas order loses", true, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int bottom = 0, top = 0;
        Button* topButton = nullptr;
        Canvas* mainCanvas = nullptr;
        Load([&](Scene& s, Object& canvas) {
            mainCanvas = canvas.GetComponent<Canvas>();
            Object* bottomParent = &canvas;
            // An order of 0 in the table means there is no second canvas: both buttons then share
            // the main one and sibling order decides.
            if (c.secondCanvasOrder != 0) {
                // Made a root before the main canvas's children, so without its order it would be below.
                Canvas& other = UiBuilder::AddCanvas(s, {.name = "Other", .sortingOrder = c.secondCanvasOrder});
                other.object()->SetSiblingIndex(0);
                bottomParent = other.object();
            }
            CountingButton(*bottomParent, "Bottom", {0, 0}, {300, 300}, bottom);
            topButton = &CountingButton(canvas, "Top", {100, 100}, {300, 300}, top);
            topButton->targetGraphic->raycastTarget = c.topIsTarget;
        });
        // Measured from the centre, the bottom button covers -150..150 and the top one -50..250 on
        // both axes, so (50, 50) lies inside both.
        const Vector2 overlap = kCenter + Vector2{50, 50};
        Tap(1, overlap);
        EXPECT_EQ(top, c.expectTop ? 1 : 0);
        EXPECT_EQ(bottom, c.expectTop ? 0 : 1);

        std::vector<Graphic*> all;
        events().RaycastAll(overlap, all);
        // A graphic that is not a raycast target is left out of the list altogether, so only the
        // bottom button remains. Otherwise both are listed, with the topmost first.
        ASSERT_EQ(all.size(), c.topIsTarget ? 2u : 1u);
        EXPECT_EQ(all.front()->object()->name(), c.expectTop ? "Top" : "Bottom");
        EXPECT_TRUE(events().IsPointOverUI(overlap));
        EXPECT_FALSE(events().IsPointOverUI(kOutside));

        // The canvas's own test sees only its own elements.
        std::vector<Graphic*> own;
        mainCanvas->HitTest(overlap, own);
        // With a second canvas the bottom button belongs to that one, so the main canvas can
        // report the top button at most. With a single canvas its list is as long as the full one.
        ASSERT_EQ(own.size(), c.secondCanvasOrder != 0 ? (c.topIsTarget ? 1u : 0u) : all.size());
    }
}

TEST_F(HitTest, PointerOverAnyElementAndLabelsPassPressesToTheirButton) {
    int clicks = 0;
    Load([&](Scene&, Object& canvas) {
        Button& b = CountingButton(canvas, "Button", {0, 0}, {300, 120}, clicks);
        // A label that takes hits itself: the press still belongs to the button below it.
        UiBuilder::AddText(*b.object(), {.text = "Go"});
    });
    input().MouseMove(kCenter);
    // The pointer query takes no position of its own, so the mouse move needs a frame to be
    // processed before the answer is checked.
    Frame();
    EXPECT_TRUE(events().IsPointerOverGameObject());
    EXPECT_EQ(events().RaycastTopmost(kCenter)->object()->name(), "Text");
    MouseClick(kCenter);
    EXPECT_EQ(clicks, 1);
    input().MouseMove(kOutside);
    Frame();
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(HitTest, StateColourFollowsHoverPressAndInteractable) {
    Button* button = nullptr;
    Load([&](Scene&, Object& canvas) {
        ColorBlock colors;
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
        colors.fadeDuration = 0.1f;
        button = &UiBuilder::AddButton(canvas, {.rect = UiRect::Centered({0, 0}, {200, 200}), .colors = colors});
    });
    struct Step {
        const char* name;
        std::function<void()> act;
        SelectionState state;
        float tint;
    };
    // The steps build on each other and must stay in this order. After "released" the state is
    // Highlighted and not Normal because the mouse is still over the button from the second step.
    const Step steps[] = {
        {"at rest", [] {}, SelectionState::Normal, 1},
        {"mouse over it", [&] { input().MouseMove(kCenter); }, SelectionState::Highlighted, 0.9f},
        {"held down", [&] { input().MouseButton(true); }, SelectionState::Pressed, 0.5f},
        {"released", [&] { input().MouseButton(false); }, SelectionState::Highlighted, 0.9f},
        {"mouse away", [&] { input().MouseMove(kOutside); }, SelectionState::Normal, 1},
        {"switched off", [&] { button->interactable = false; }, SelectionState::Disabled, 0.2f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        Frame();
        EXPECT_EQ(button->currentState(), s.state);
        // The state is expected to change within one frame, while the tint takes 0.1 s to get
        // there. The tint is therefore read only after ten more frames, about 0.17 s at 60 Hz.
        Frame(10);  // past the fade
        // Red alone is enough to tell the colours apart, as the four states use 1, 0.9, 0.5 and
        // 0.2.
        EXPECT_NEAR(button->targetGraphic->tint().r, s.tint, 1e-4f);
    }
}
