/*
 * Checks when a text element turns its string into pixels again and what it hands to the renderer.
 * The tests change an element, run frames, and read its rasterisation counter; where the pixels
 * matter they also render into a RecordingRenderer and look at the bitmaps it was given. Together
 * they pin down which changes cost a new raster, how a shared cache avoids repeating one, that
 * clipped text waits until it is visible, and that a changed value reuses its bitmap.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterCache.h"

class TextTest : public UiFixture {};

TEST_F(TextTest, RasterisesAgainOnlyWhenItsPixelsChange) {
    Text* text = nullptr;
    Load([&](Scene&, Object& canvas) {
        text = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({0, 0}, {400, 200}), .text = "Hello there",
                                            .fontSize = 40});
    });
    RectTransform& rt = *text->rectTransform();
    Frame(3);
    // The first raster is the baseline; three frames giving a count of one also shows that idle
    // frames add none.
    ASSERT_EQ(text->rasterizations(), 1);

    struct Step {
        const char* name;
        std::function<void()> act;
        bool again;
    };
    // The steps build on each other, so their order matters. Alpha is already 0.3 when the colour
    // step runs, so only red, green and blue differ there. The rect is made taller once without
    // best fit and once with it, because height affects the pixels only in the second case. Text
    // changed while hidden is not rasterised until the element is shown again.
    const Step steps[] = {
        {"idle frames", [] {}, false},
        {"fading alpha", [&] { text->color.a = 0.3f; }, false},
        {"moved", [&] { rt.SetAnchoredPosition({250, -100}); }, false},
        {"pop-up scale", [&] { text->object()->SetLocalScale({1.2f, 1.2f, 1}); }, false},
        {"the same text again", [&] { text->text = std::string("Hello ") + "there"; }, false},
        {"taller rect, no best fit", [&] { rt.SetSizeDelta({400, 300}); }, false},
        {"new text", [&] { text->text = "Goodbye"; }, true},
        {"font size", [&] { text->fontSize = 50; }, true},
        {"colour", [&] { text->color = Color(1, 0, 0, 0.3f); }, true},
        {"alignment", [&] { text->alignment = TextAnchor::LowerRight; }, true},
        {"narrower rect wraps differently", [&] { rt.SetSizeDelta({200, 300}); }, true},
        {"screen size changes the scale", [&] { engine.SetScreenSize({1280, 720}); }, true},
        {"changed while hidden", [&] { text->object()->SetActive(false); text->text = "Later"; }, false},
        {"shown again", [&] { text->object()->SetActive(true); }, true},
        {"best fit on", [&] { text->bestFit = true; }, true},
        {"taller rect with best fit", [&] { rt.SetSizeDelta({200, 400}); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = text->rasterizations();
        s.act();
        // Three frames, so a change that rasterised on each frame would count 3 instead of 1.
        Frame(3);
        EXPECT_EQ(text->rasterizations() - before, s.again ? 1 : 0);
    }
}

TEST_F(TextTest, ElementsSharingARasterCacheRasteriseEachValueOnceAndDrawTheSamePixels) {
    // Room for three values, which the steps below fill exactly before a fourth is added.
    TextRasterCache cache(3);
    Text *a = nullptr, *b = nullptr, *plain = nullptr;
    Load([&](Scene&, Object& canvas) {
        a = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({-400, 0}, {200, 100}), .text = "42"});
        b = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({0, 0}, {200, 100}), .text = "42"});
        plain = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({400, 0}, {200, 100}), .text = "42"});
    });
    // The third element stays without a cache and serves as the reference for what the pixels
    // should look like.
    a->rasterCache = b->rasterCache = &cache;
    // What each element draws, in the order they were made.
    auto drawn = [&] {
        Frame();
        RecordingRenderer out({1920, 1080});
        engine.Render(out);
        std::vector<const Bitmap*> sources;
        for (const auto& call : out.calls)
            if (call.bitmap) sources.push_back(call.source);
        // ASSERT cannot be used in a lambda that returns a value, so callers check the size
        // themselves before indexing.
        EXPECT_EQ(sources.size(), 3u);
        return sources;
    };
    // The sizes are compared first, so the byte comparison, four bytes per pixel, runs only over
    // bitmaps of equal length.
    auto samePixels = [](const Bitmap* x, const Bitmap* y) {
        return x->Width() == y->Width() && x->Height() == y->Height() &&
               std::equal(x->Data(), x->Data() + x->Width() * x->Height() * 4, y->Data());
    };
    const auto first = drawn();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_GT(first[0]->Width(), 0);
    // Whichever of the two comes first does the work and the other finds it in the cache, so the
    // sum is 1 and both draw the very same bitmap.
    EXPECT_EQ(a->rasterizations() + b->rasterizations(), 1);
    EXPECT_EQ(first[0], first[1]);
    EXPECT_TRUE(samePixels(first[0], first[2])) << "a cached value looks as an uncached one";

    // A value prepared ahead is shown without rasterising; another colour is another raster.
    EXPECT_TRUE(b->PrepareInCache("43"));
    // The result tells whether a raster was made: true the first time, false once the value is
    // cached.
    EXPECT_FALSE(b->PrepareInCache("43"));
    const int before = a->rasterizations();
    a->text = "43";
    drawn();
    EXPECT_EQ(a->rasterizations(), before);
    a->color = Color(1, 0, 0, 1);
    drawn();
    EXPECT_EQ(a->rasterizations(), before + 1);

    // The cache is full (42, 43, red 43): a fourth value pushes out 42, which b still shows.
    a->text = "44";
    const auto last = drawn();
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(cache.size(), 3u);
    // Neither b nor the uncached element has changed from 42, so b must still look right after its
    // entry was pushed out.
    EXPECT_TRUE(samePixels(last[1], last[2]));
    plain->text = "44";
    // The first element has been red since the colour change, so the uncached one needs the same
    // colour for a fair comparison.
    plain->color = a->color;
    const auto red = drawn();
    ASSERT_EQ(red.size(), 3u);
    EXPECT_TRUE(samePixels(red[0], red[2]));
}

TEST_F(TextTest, AnElementOutsideItsClipIsRasterisedWhenItComesIntoView) {
    Text* row = nullptr;
    Load([&](Scene&, Object& canvas) {
        Image& viewport = UiBuilder::AddImage(canvas, {.rect = UiRect::Centered({0, 0}, {400, 200})});
        viewport.object()->AddComponent<RectMask>();
        // The viewport covers y 440 to 640 on screen; 600 above its centre the row covers 1090 to
        // 1190, wholly outside the clip.
        row = &UiBuilder::AddText(*viewport.object(), {.rect = UiRect::Centered({0, 600}, {400, 100}), .text = "Later"});
    });
    Frame(3);
    EXPECT_EQ(row->rasterizations(), 0) << "scrolled away: nothing to draw yet";
    row->rectTransform()->SetAnchoredPosition({0, 0});
    Frame();
    EXPECT_EQ(row->rasterizations(), 1);
    RecordingRenderer out({1920, 1080});
    engine.Render(out);
    // The viewport image is drawn first and the row, its child, after it.
    ASSERT_EQ(out.calls.size(), 2u);
    EXPECT_TRUE(out.calls[1].bitmap);
    EXPECT_GT(out.calls[1].source->Width(), 0);
}

// A score that changes is drawn into the pixels it had (so their texture is updated, not remade).
TEST_F(TextTest, AChangedNumberIsRasterisedIntoTheSameMemory) {
    Text* score = nullptr;
    Load([&](Scene&, Object& canvas) {
        score = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({0, 0}, {200, 100}), .text = "12", .fontSize = 54});
    });
    auto drawn = [&] {
        Frame();
        RecordingRenderer out({1920, 1080});
        engine.Render(out);
        // The score is the only element made here, so the last call is its own; null means nothing
        // was drawn.
        return out.calls.empty() ? nullptr : out.calls.back().source;
    };
    const Bitmap* before = drawn();
    ASSERT_TRUE(before && !before->Empty());
    // Read before the text changes: the same Bitmap object is reused, so afterwards it would only
    // give the new values.
    const uint8_t* pixels = before->Data();
    const uint64_t version = before->Version();
    score->text = "13";
    const Bitmap* after = drawn();
    ASSERT_EQ(after, before);
    EXPECT_EQ(after->Data(), pixels);
    // With the object and its memory unchanged, the version is what reveals the new content.
    EXPECT_NE(after->Version(), version);
}
