#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
// A 600x400 view at the screen centre, (660, 340)..(1260, 740), scrolling a 2000 px column; a button
// at the top of the column and one far below the view.
constexpr Vector2 kOnTopButton{960, 700};
} // namespace

class ScrollRectTest : public UiFixture {
protected:
    void Build() {
        Load([this](Scene&, Object& canvas) {
            scroll = &UiBuilder::AddScrollView(canvas, {.rect = UiRect::Centered({0, 0}, {600, 400}),
                                                        .contentSize = {0, 2000}});
            Object& content = *scroll->content->object();
            top = &CountingButton(content, "Top", {0, 0}, {400, 60}, topClicks);
            UiBuilder::Place(*top->object(), UiRect::At({0.5f, 1}, {0, -10}, {400, 60}));
            below = &CountingButton(content, "Below", {0, 0}, {400, 60}, belowClicks);
            UiBuilder::Place(*below->object(), UiRect::At({0.5f, 1}, {0, -600}, {400, 60}));
        });
        Frame();
    }
    float ContentY() const { return scroll->content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    Button* top = nullptr;
    Button* below = nullptr;
    int topClicks = 0, belowClicks = 0;
};

TEST_F(ScrollRectTest, ADragBeyondTheThresholdScrollsInsteadOfClicking) {
    struct Case {
        int threshold;
        float travel;  // upwards, in two equal moves
        bool scrolls;
    };
    const Case cases[] = {
        {10, 10, false},   // exactly the threshold is still a tap
        {10, 12, true},
        {10, 150, true},
        {30, 24, false},   // a larger threshold (a dense display) lets the finger wobble more
        {30, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " travel " << c.travel);
        topClicks = 0;
        Build();
        events().pixelDragThreshold = c.threshold;
        const float y0 = ContentY();
        input().FingerDown(1, kOnTopButton);
        Frame();
        input().FingerMove(1, kOnTopButton + Vector2{0, c.travel / 2});
        Frame();
        input().FingerMove(1, kOnTopButton + Vector2{0, c.travel});
        Frame();
        input().FingerUp(1, kOnTopButton + Vector2{0, c.travel});
        Frame();
        EXPECT_EQ(topClicks, c.scrolls ? 0 : 1);
        if (c.scrolls) {
            EXPECT_GT(ContentY(), y0);
            EXPECT_LE(ContentY() - y0, c.travel);
        } else {
            EXPECT_EQ(ContentY(), y0);
        }
    }
}

TEST_F(ScrollRectTest, ContentStaysWithinItsBoundsAndFollowsTheMouseToo) {
    Build();
    // Dragging down at the top: nothing above to show.
    input().MouseMove(kOnTopButton);
    input().MouseButton(true);
    Frame();
    input().MouseMove(kOnTopButton - Vector2{0, 300});
    Frame();
    EXPECT_EQ(ContentY(), 0);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
    // Far up: stops with the content's bottom at the view's bottom.
    input().MouseMove(kOnTopButton + Vector2{0, 5000});
    Frame();
    input().MouseButton(false);
    Frame();
    EXPECT_NEAR(ContentY(), 2000 - 400, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    EXPECT_EQ(topClicks, 0);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 800, 0.01f);
    events().Scroll(kCenter, {0, -1});  // one wheel step towards the user: further down the list
    EXPECT_NEAR(ContentY(), 800 + scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollRectTest, ViewportClipsHitsAndDrawingOfItsContent) {
    Build();
    const Vector2 belowOnScreen = below->targetGraphic->rectTransform()->rect().center();
    ASSERT_LT(belowOnScreen.y, 340) << "laid out below the view";
    Tap(1, belowOnScreen);
    EXPECT_EQ(belowClicks, 0);

    // Scrolled into view, it takes taps.
    scroll->SetVerticalNormalizedPosition(1 - 500 / 1600.f);
    Frame();
    Tap(1, below->targetGraphic->rectTransform()->rect().center());
    EXPECT_EQ(belowClicks, 1);

    RecordingRenderer out({1920, 1080});
    engine.Render(out);
    // The clear background draws nothing and the top button, scrolled away, is culled.
    ASSERT_EQ(out.calls.size(), 1u);
    EXPECT_EQ(out.calls[0].source->Width(), 400);
    ASSERT_TRUE(out.calls[0].clip.has_value());
    EXPECT_EQ(*out.calls[0].clip, Rect(660, 340, 600, 400));
}

// Bringing a part of the content into view moves the content the least: a part below the view ends
// at its lower edge, one above starts at its upper edge, one in view stays, and one taller than the
// view shows its top.
TEST_F(ScrollRectTest, ScrollIntoViewMovesTheContentTheLeastThatShowsThePart) {
    Build();
    const Rect view = scroll->viewRect();
    auto rectOf = [](const Button* b) { return b->object()->GetComponent<RectTransform>()->rect(); };

    scroll->ScrollIntoView(rectOf(below));
    EXPECT_NEAR(rectOf(below).y, view.y, 0.5f);
    const float scrolled = ContentY();
    EXPECT_GT(scrolled, 0);
    scroll->ScrollIntoView(rectOf(below));
    EXPECT_EQ(ContentY(), scrolled);  // in view already

    scroll->ScrollIntoView(rectOf(top));
    EXPECT_NEAR(rectOf(top).yMax(), view.yMax(), 0.5f);

    Rect tall = rectOf(below);
    tall.y -= 500;
    tall.height += 500;
    scroll->ScrollIntoView(tall);
    EXPECT_NEAR(rectOf(below).yMax(), view.yMax(), 0.5f);
}
