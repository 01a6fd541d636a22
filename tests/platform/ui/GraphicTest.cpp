/*
 * Renders small canvases into a recorder and checks the draw calls that come out: their order,
 * rectangles, colours and bitmaps. Each test builds a scene in Load, runs frames so that layout
 * and shapes are up to date, and then has the engine render into a RecordingRenderer of a chosen
 * size. UI rectangles have y going up from the bottom while recorded ones go down from the top, so
 * expected positions are flipped by the output height. Shape counts and bitmap pointers show
 * whether rounded shapes are reused or rebuilt.
 */
#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "platform/raster/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class GraphicTest : public UiFixture {};

TEST_F(GraphicTest, DrawsInCanvasOrderWithRectsFlippedToTheOutput) {
    Image* rounded = nullptr;
    Load([&](Scene& s, Object& canvas) {
        // A canvas made first but ordered above the main one.
        Canvas& top = UiBuilder::AddCanvas(s, {.name = "Top", .sortingOrder = 3});
        top.object()->SetSiblingIndex(0);
        UiBuilder::AddImage(*top.object(), {.rect = UiRect::At({1, 1}, {0, 0}, {100, 100})});
        UiBuilder::AddImage(canvas, {.rect = UiRect::At({0, 0}, {10, 20}, {200, 100}),
                                             .color = Color(1, 0, 0, 0.5f)});
        rounded = &UiBuilder::AddImage(canvas, {.rect = UiRect::Centered({0, 0}, {300, 120}), .cornerRadius = 30});
        UiBuilder::AddImage(canvas, {.name = "Hidden"}).object()->SetActive(false);
        // Outside any canvas: never drawn.
        UiBuilder::AddImage(s.CreateObject("Loose"), {});
    });
    Frame(5);
    RecordingRenderer out({1920, 1080});
    engine.Render(out);
    // The red rectangle, the rounded image and the top canvas's image are drawn; the hidden and
    // the loose one add no call.
    ASSERT_EQ(out.calls.size(), 3u);

    const auto& f = out.calls[0];
    EXPECT_FALSE(f.bitmap);
    // The rectangle spans 20..120 from the bottom, so its top edge is 1080 - 120 = 960 from the
    // top.
    EXPECT_EQ(f.dst, Rect(10, 1080 - 120, 200, 100));  // y measured down from the top
    EXPECT_EQ(f.color, Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(f.clip.has_value());

    const auto& r = out.calls[1];
    ASSERT_TRUE(r.bitmap);
    EXPECT_EQ(r.source->Width(), 300);
    EXPECT_EQ(r.source->Height(), 120);
    EXPECT_EQ(r.source->GetPixel(0, 0).a, 0) << "rounded corner";
    EXPECT_EQ(r.source->GetPixel(150, 60).a, 1);
    EXPECT_EQ(rounded->shapeRasterizations(), 1) << "built once, not per frame";

    // Anchored to the top right corner: the left edge is 1920 - 100 = 1820, and the top edge is
    // the screen's own, hence 0.
    EXPECT_EQ(out.calls[2].dst, Rect(1820, 0, 100, 100)) << "the higher canvas draws last";

    // A capture at twice the screen size scales every rect; the shape is rebuilt only on resize.
    RecordingRenderer big({3840, 2160});
    engine.Render(big);
    // The scale is 3840 / 1920 = 2, so x goes from 10 to 20 and the top edge from 120 to 240 above
    // the bottom.
    EXPECT_EQ(big.calls[0].dst, Rect(20, 2160 - 240, 400, 200));
    rounded->rectTransform()->SetSizeDelta({320, 120});
    Frame(3);
    EXPECT_EQ(rounded->shapeRasterizations(), 2);
}

// Equal rounded elements anywhere in one canvas tree draw one shared shape (rasterised and uploaded
// once); another size or rim is a shape of its own, and a resized element leaves the others' alone.
TEST_F(GraphicTest, EqualRoundedElementsShareOneShape) {
    Image *a = nullptr, *b = nullptr, *nested = nullptr, *rimmed = nullptr, *other = nullptr;
    Load([&](Scene& s, Object& canvas) {
        a = &UiBuilder::AddImage(canvas, {.rect = UiRect::At({0, 0}, {0, 0}, {100, 60}), .cornerRadius = 10});
        b = &UiBuilder::AddImage(canvas, {.rect = UiRect::At({0, 0}, {200, 0}, {100, 60}), .cornerRadius = 10});
        Canvas& inner = UiBuilder::AddCanvas(s, {.name = "Inner", .sortingOrder = 1});
        inner.object()->SetParent(&canvas);
        nested = &UiBuilder::AddImage(*inner.object(), {.rect = UiRect::At({0, 0}, {400, 0}, {100, 60}), .cornerRadius = 10});
        rimmed = &UiBuilder::AddImage(canvas, {.rect = UiRect::At({0, 0}, {0, 200}, {100, 60}), .cornerRadius = 10});
        // The outline adds a second draw at the same rectangle, after the fill.
        rimmed->outlineWidth = 2;
        other = &UiBuilder::AddImage(canvas, {.rect = UiRect::At({0, 0}, {200, 200}, {120, 60}), .cornerRadius = 10});
    });
    Frame(2);
    RecordingRenderer out({1920, 1080});
    engine.Render(out);
    auto drawnOf = [&](const Image* image, int nth = 0) -> const Bitmap* {
        const Rect at = image->rectTransform()->rect();
        // A draw is matched to an image by left edge, width and flipped bottom edge. The nth--
        // test comes last so that it counts down only on matching draws: 0 gives the fill and 1
        // the rim drawn over it.
        for (const auto& c : out.calls)
            if (c.source && c.dst.x == at.x && c.dst.width == at.width && c.dst.yMax() == 1080 - at.y && nth-- == 0)
                return c.source;
        return nullptr;
    };
    ASSERT_TRUE(drawnOf(a) && drawnOf(b) && drawnOf(nested) && drawnOf(rimmed, 1) && drawnOf(other));
    EXPECT_EQ(drawnOf(a), drawnOf(b));
    EXPECT_EQ(drawnOf(a), drawnOf(nested)) << "nested canvases share their root's shapes";
    EXPECT_EQ(drawnOf(a), drawnOf(rimmed)) << "the fill under a rim is the same shape";
    EXPECT_NE(drawnOf(rimmed, 1), drawnOf(a)) << "the rim is a shape of its own";
    EXPECT_NE(drawnOf(other), drawnOf(a));
    EXPECT_EQ(drawnOf(other)->Width(), 120);

    b->rectTransform()->SetSizeDelta({140, 60});
    Frame(2);
    RecordingRenderer again({1920, 1080});
    engine.Render(again);
    // drawnOf holds out by reference, so replacing its calls makes the lookups below search the
    // new render. They also read b's rectangle afresh, now 140 wide.
    out.calls = again.calls;
    EXPECT_EQ(drawnOf(b)->Width(), 140);
    EXPECT_EQ(drawnOf(a)->Width(), 100);
}

TEST_F(GraphicTest, TextSitsAtItsAlignmentInTheRect) {
    if (!FontLibrary::Default().Available()) GTEST_SKIP() << "no font on this machine";
    struct Case {
        TextAnchor alignment;
        float wantX, wantTop;  // expected left and top of the text, -1 for "centred in the rect"
    };
    // The rect is (660, 340)..(1260, 740) on the screen: (660, 340) from the top-left in output pixels.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 660, 340},
        {TextAnchor::MiddleCenter, -1, -1},
        {TextAnchor::LowerRight, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Text* text = nullptr;
        Load([&](Scene&, Object& canvas) {
            text = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({0, 0}, {600, 400}), .text = "Hi <color=#FF0000FF>you</color>",
                                                .color = Color(1, 1, 1, 0.5f), .alignment = c.alignment});
        });
        Frame();
        RecordingRenderer out({1920, 1080});
        engine.Render(out);
        ASSERT_EQ(out.calls.size(), 1u);
        const auto& call = out.calls[0];
        // The base colour's half alpha travels with the draw call and is not baked into the
        // bitmap, which is why the pixel scan below can look for alpha near 1.
        EXPECT_EQ(call.color.a, 0.5f);
        const float w = call.dst.width, h = call.dst.height;
        ASSERT_GT(w, 0);
        // wantX and wantTop are read for UpperLeft only. The other alignments are checked through
        // the text's measured size, against the rect's centre (960, 540) or its lower right corner
        // (1260, 740), within one pixel.
        if (c.alignment == TextAnchor::UpperLeft) {
            EXPECT_EQ(call.dst.x, c.wantX);
            EXPECT_EQ(call.dst.y, c.wantTop);
        } else if (c.alignment == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(call.dst.x + w / 2, 960, 1);
            EXPECT_NEAR(call.dst.y + h / 2, 540, 1);
        } else {
            EXPECT_NEAR(call.dst.x + w, 1260, 1);
            EXPECT_NEAR(call.dst.y + h, 740, 1);
        }
        // The red run is drawn red, the rest white.
        bool red = false, white = false;
        for (int y = 0; y < call.source->Height(); ++y)
            for (int x = 0; x < call.source->Width(); ++x) {
                const Color p = call.source->GetPixel(x, y);
                // Skips the background and partly covered glyph edges, so that only solid pixels
                // decide the colour.
                if (p.a < 0.9f) continue;
                red |= p.r > 0.9f && p.g < 0.1f;
                white |= p.r > 0.9f && p.g > 0.9f;
            }
        EXPECT_TRUE(red);
        EXPECT_TRUE(white);
    }
}

// What lies under an opaque full-screen panel is not drawn, the clear neither; a panel with any
// transparency, a rounded one or one short of the screen's edge lets it show.
TEST_F(GraphicTest, AnOpaqueFullScreenPanelHidesTheDrawsBelowIt) {
    struct Case {
        const char* name;
        Color color;
        float cornerRadius;
        float inset;
        bool belowDrawn;
    };
    const Case cases[] = {
        {"opaque", Color(0, 0, 1, 1), 0, 0, false},
        {"translucent", Color(0, 0, 1, 0.9f), 0, 0, true},
        {"rounded", Color(0, 0, 1, 1), 10, 0, true},
        {"short of the edge", Color(0, 0, 1, 1), 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](Scene&, Object& canvas) {
            UiBuilder::AddImage(canvas, {.name = "Below", .rect = UiRect::Centered({0, 0}, {100, 100})});
            Image& panel = UiBuilder::AddImage(canvas, {.name = "Panel", .color = c.color, .cornerRadius = c.cornerRadius});
            // An inset of 1 leaves a one-pixel border uncovered, which is enough for the content
            // below to count as visible.
            panel.rectTransform()->FillParent(c.inset);
            UiBuilder::AddImage(canvas, {.name = "Above", .rect = UiRect::Centered({0, 0}, {50, 50})});
        });
        Frame(2);
        RecordingRenderer out({1920, 1080});
        out.calls.push_back({});  // removed by a Clear
        engine.Render(out);
        // The count is 3 either way. With a clear, the placeholder goes and Below, Panel and Above
        // are recorded; without one, the placeholder stays in front of Panel and Above.
        ASSERT_EQ(out.calls.size(), 3u);
        // A 100x100 image at the centre starts at (960 - 50, 540 - 50) = (910, 490).
        EXPECT_EQ(out.calls[0].dst == Rect(910, 490, 100, 100), c.belowDrawn);
        EXPECT_EQ(out.calls[0].dst == Rect(), !c.belowDrawn) << "no clear under an opaque panel";
        EXPECT_EQ(out.calls.back().dst, Rect(935, 515, 50, 50)) << "the element above the panel is drawn";
    }
}

TEST_F(GraphicTest, ARimDrawsOverTheFillInItsOwnColourWhateverTheTint) {
    Image* button = nullptr;
    Load([&](Scene&, Object& canvas) {
        button = &UiBuilder::AddImage(canvas, {.rect = UiRect::Centered({0, 0}, {100, 40}), .color = Color(0, 0, 1, 1),
                                               .cornerRadius = 10});
        button->outlineWidth = 2;
        button->outlineColor = Color(1, 1, 0, 1);
        button->SetTint(Color(0.5f, 0.5f, 0.5f, 0.5f));  // a pressed state, half faded
    });
    Frame(2);
    RecordingRenderer out({1920, 1080});
    engine.Render(out);
    ASSERT_EQ(out.calls.size(), 2u);
    // The tint multiplies every channel: (0, 0, 1, 1) times 0.5 gives (0, 0, 0.5, 0.5). The rim
    // takes only the alpha factor.
    EXPECT_EQ(out.calls[0].color, Color(0, 0, 0.5f, 0.5f)) << "the fill takes the tint";
    EXPECT_EQ(out.calls[1].color, Color(1, 1, 0, 0.5f)) << "the rim keeps its colour, fading with the fill";
    EXPECT_EQ(out.calls[1].dst, out.calls[0].dst);
    const Bitmap& rim = *out.calls[1].source;
    const int mid = rim.Height() / 2;
    // Column 1 lies within the 2-pixel rim, and at half height it is clear of the rounded corners.
    EXPECT_GT(rim.GetPixel(1, mid).a, 0.9f);
    EXPECT_EQ(rim.GetPixel(rim.Width() / 2, mid).a, 0) << "the middle shows the fill";
    Frame(2);
    // Neither the tint nor further frames rebuild the shape, and fill and rim together count as
    // one build.
    EXPECT_EQ(button->shapeRasterizations(), 1);
}
