/*
 * Checks how a canvas turns the screen size into a scale factor, and how anchors, offsets, pivot
 * and local scale then place rectangles. The tests load a fresh scene, vary the screen size or the
 * element, and compare the outcome with numbers worked out by hand. Rectangles are in screen
 * pixels, with y growing upwards from the bottom-left corner. The engine belongs to the fixture
 * and outlives a Load, so a screen size set for one case stays until something changes it.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// EXPECT rather than ASSERT, so one wrong field does not hide the others. The tolerance is
// absolute, in pixels, and absorbs float rounding.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}
} // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScaleFactorBlendsWidthAndHeightGeometrically) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The factor is the width ratio to the power (1 - match) times the height ratio to the power
    // match, against 1920x1080. For 3840x1080 the ratios are 2 and 1: match 0 gives 2, match 1
    // gives 1, and 0.5 gives the square root of 2 rather than the average 1.5.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1},
        {{960, 540}, 0.5f, 0.5f},
        {{3840, 1080}, 0, 2},
        {{3840, 1080}, 1, 1},
        {{3840, 1080}, 0.5f, std::sqrt(2.f)},
        {{1280, 1024}, 0.5f, std::exp(0.5f * std::log(1280 / 1920.f) + 0.5f * std::log(1024 / 1080.f))},
        {{1920, 1080}, 7, 1},  // out of range: clamped to 1 (height)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Load([](Scene&, Object&) {}, {.matchWidthOrHeight = c.match});
        // Set after the canvas is built and with no frame run in between, so scaleFactor() has to
        // reflect the new size as soon as it is read.
        engine.SetScreenSize(c.screen);
        EXPECT_NEAR(scene().FindComponent<Canvas>()->scaleFactor(), c.expected, 1e-4f);
    }
}

TEST_F(LayoutTest, AnExpandingCanvasKeepsTheWholeReferenceRectangleOnScreen) {
    struct Case { Vector2 screen; float expected; };
    // Expand takes the smaller of the two ratios. For 720x1280 they are 720/640 = 1.125 and
    // 1280/360 = 3.56, so 1.125 wins; 2400x1080 gives 3.75 and 3, so 3 wins.
    for (Case c : {Case{{1280, 720}, 2}, Case{{720, 1280}, 1.125f}, Case{{2400, 1080}, 3}, Case{{640, 640}, 1}}) {
        Load([](Scene&, Object&) {}, {.referenceResolution = {640, 360}});
        Canvas* canvas = scene().FindComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::Expand;
        engine.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_LE(640 * canvas->scaleFactor(), c.screen.x + 1e-3f);
        EXPECT_LE(360 * canvas->scaleFactor(), c.screen.y + 1e-3f);
    }
}

TEST_F(LayoutTest, AnchorsAndOffsetsPlaceElementsAtEveryScreenSize) {
    // A panel inset 100 px in the full-screen canvas, and elements laid out inside the panel.
    struct Case {
        const char* name;
        UiRect rect;
        Vector2 localScale;
        Rect at1920;  // screen 1920x1080, scale 1: the panel is (100,100)..(1820,980)
        Rect at960;   // screen 960x540, scale 0.5: the panel is (50,50)..(910,490)
    };
    // Anchors are fractions of the panel, offsets are reference pixels. For the top-left case the
    // panel corner is (100, 980); 20 in and 20 down puts the element's top-left at (120, 960), and
    // 80 of height puts its lower edge at 880. The crossing offsets would give a width of 950 -
    // 970 = -20, which becomes 0 at the lower-left offset.
    const Case cases[] = {
        {"centred fixed size", UiRect::Centered({0, 0}, {200, 100}), {1, 1}, {860, 490, 200, 100}, {430, 245, 100, 50}},
        {"moved from the centre", UiRect::Centered({300, -200}, {200, 100}), {1, 1}, {1160, 290, 200, 100},
         {580, 145, 100, 50}},
        {"top-left corner, 20 inside", UiRect::At({0, 1}, {20, -20}, {200, 80}), {1, 1}, {120, 880, 200, 80},
         {60, 440, 100, 40}},
        {"bottom-right corner", UiRect::At({1, 0}, {0, 0}, {300, 50}), {1, 1}, {1520, 100, 300, 50}, {760, 50, 150, 25}},
        {"stretched, inset 10", UiRect::Fill(10), {1, 1}, {110, 110, 1700, 860}, {55, 55, 850, 430}},
        {"top band, 150 tall", UiRect::Between({0, 1}, {1, 1}, {0, -150}, {0, 0}), {1, 1}, {100, 830, 1720, 150},
         {50, 415, 860, 75}},
        {"left half", UiRect::Between({0, 0}, {0.5f, 1}), {1, 1}, {100, 100, 860, 880}, {50, 50, 430, 440}},
        {"scaled twice about a corner pivot", UiRect{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}}, {2, 2},
         {100, 100, 200, 100}, {50, 50, 100, 50}},
        {"offsets crossing collapse", UiRect::Between({0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {-10, -10}), {1, 1},
         {970, 550, 0, 0}, {485, 275, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = nullptr;
        RectTransform* child = nullptr;
        // The previous case left the screen at 960x540, so the full size is restored before
        // loading.
        engine.SetScreenSize({1920, 1080});
        Load([&](Scene&, Object& canvas) {
            Object& panel = canvas.scene()->CreateObject("Panel", &canvas);
            UiBuilder::Place(panel, UiRect::Fill(100));
            Object& element = canvas.scene()->CreateObject("Element", &panel);
            rt = &UiBuilder::Place(element, c.rect);
            element.SetLocalScale({c.localScale.x, c.localScale.y, 1});
            // A child filling its parent follows the parent's scale too.
            child = &UiBuilder::Place(canvas.scene()->CreateObject("Child", &element), UiRect::Fill());
        });
        Frame();
        ExpectRect(rt->rect(), c.at1920);
        ExpectRect(child->rect(), c.at1920);
        // The scene is kept, so this shows existing elements being laid out again at half scale.
        engine.SetScreenSize({960, 540});
        Frame();
        ExpectRect(rt->rect(), c.at960);
        ExpectRect(child->rect(), c.at960);
        // A collapsed rectangle contains no point, not even its own centre.
        EXPECT_EQ(rt->Contains(c.at960.center()), c.at960.width > 0);
    }
}

TEST_F(LayoutTest, SizeAndPositionHelpersKeepThePivotAndAnchors) {
    RectTransform* rt = nullptr;
    Load([&](Scene& s, Object& canvas) {
        Object& o = s.CreateObject("Element", &canvas);
        rt = &UiBuilder::Place(o, UiRect::Between({0, 0}, {0.5f, 1}));  // the left half of the screen
    });
    Frame();
    rt->pivot = {0, 1};
    // The anchors span 960x1080, so a real size of 400x300 is stored as a size delta of (-560,
    // -780).
    rt->SetSize({400, 300});  // real size, whatever the anchors span
    rt->SetAnchoredPosition({50, -50});
    Frame();
    // The pivot is the top-left corner, placed 50 right of and 50 below the anchors' top-left (0,
    // 1080), so the top edge is at 1030 and the lower edge at 1030 - 300 = 730.
    ExpectRect(rt->rect(), {50, 730, 400, 300});
    EXPECT_NEAR(rt->size().x, 400, 0.01f);
    EXPECT_NEAR(rt->sizeDelta().x, 400 - 960, 0.01f);
    rt->SetSizeDelta(rt->sizeDelta() + Vector2{100, 100});
    Frame();
    ExpectRect(rt->rect(), {50, 630, 500, 400});  // grew away from the top-left pivot
}

TEST_F(LayoutTest, BadValuesFallBackWithAWarning) {
    Text* text = nullptr;
    Load([&](Scene&, Object& canvas) { text = &UiBuilder::AddText(canvas, {.text = "x", .fontSize = 0}); },
         {.referenceResolution = {0, 0}});
    // The warnings have to be logged before the line count is taken below, otherwise the first
    // ones would look like repeats.
    Frame();
    EXPECT_NEAR(scene().FindComponent<Canvas>()->scaleFactor(), 1, 1e-4f);
    EXPECT_TRUE(Log::Contains("reference resolution", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("font size 0", LogLevel::Warning));
    EXPECT_GT(text->pixelFontSize(), 0);
    // Warned once, not every frame.
    const size_t lines = Log::Captured().size();
    Frame(5);
    EXPECT_EQ(Log::Captured().size(), lines);
}
