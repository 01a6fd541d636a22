#include <functional>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class TextTest : public UiFixture {};

TEST_F(TextTest, RasterisesAgainOnlyWhenItsPixelsChange) {
    Text* text = nullptr;
    Load([&](Scene&, Object& canvas) {
        text = &UiBuilder::AddText(canvas, {.rect = UiRect::Centered({0, 0}, {400, 200}), .text = "Hello there",
                                            .fontSize = 40});
    });
    RectTransform& rt = *text->rectTransform();
    Frame(3);
    ASSERT_EQ(text->rasterizations(), 1);

    struct Step {
        const char* name;
        std::function<void()> act;
        bool again;
    };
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
        Frame(3);
        EXPECT_EQ(text->rasterizations() - before, s.again ? 1 : 0);
    }
}
