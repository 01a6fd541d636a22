#include <vector>

#include "UiFixture.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/RectTransform.h"

namespace {
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-3f);
    EXPECT_NEAR(got.g, want.g, 1e-3f);
    EXPECT_NEAR(got.b, want.b, 1e-3f);
    EXPECT_NEAR(got.a, want.a, 1e-3f);
}
} // namespace

TEST(ColorPickerHsv, ConvertsBothWays) {
    struct Case {
        Color rgb;
        Vector3 hsv;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1}},
        {{0, 1, 0}, {1 / 3.f, 1, 1}},
        {{0, 0, 1}, {2 / 3.f, 1, 1}},
        {{1, 0, 1}, {5 / 6.f, 1, 1}},
        {{0.5f, 0.25f, 0.25f}, {0, 0.5f, 0.5f}},
        {{0.6f, 0.6f, 0.6f}, {0, 0, 0.6f}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        const Vector3 hsv = ColorPicker::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.x, c.hsv.x, 1e-4f);
        EXPECT_NEAR(hsv.y, c.hsv.y, 1e-4f);
        EXPECT_NEAR(hsv.z, c.hsv.z, 1e-4f);
        ExpectColor(ColorPicker::HsvToRgb(c.hsv.x, c.hsv.y, c.hsv.z), c.rgb);
    }
    ExpectColor(ColorPicker::HsvToRgb(1, 1, 1), {1, 0, 0});  // the hue wraps round
}

class ColorPickerTest : public UiFixture {};

TEST_F(ColorPickerTest, ReportsEveryChangeWhileDragging) {
    ColorPicker* picker = nullptr;
    Load([&](Scene&, Object& canvas) {
        // 600x500 at the centre: the square is (660, 290)..(1160, 790), the hue bar (1190, 290)..(1260, 790).
        picker = &ColorPicker::Create(canvas, {.color = Color(0, 0, 1, 0.8f)});
    });
    std::vector<Color> reported;
    picker->onValueChanged.AddListener([&](Color c) { reported.push_back(c); });
    Frame();
    EXPECT_NEAR(picker->hue(), 2 / 3.f, 1e-4f);
    const Rect square = picker->saturationValueArea->rect();
    ASSERT_EQ(square, Rect(660, 290, 500, 500));

    // Press at half saturation and full value, then drag down in small steps (under the drag
    // threshold each): one report per frame, colours darkening.
    Vector2 p{square.x + 250, square.yMax()};
    input().FingerDown(1, p);
    Frame();
    ASSERT_EQ(reported.size(), 1u);
    ExpectColor(reported[0], ColorPicker::HsvToRgb(2 / 3.f, 0.5f, 1, 0.8f));
    for (int i = 1; i <= 4; ++i) {
        input().FingerMove(1, p - Vector2{0, 5.f * i});
        Frame();
        ASSERT_EQ(reported.size(), 1u + i);
        EXPECT_LT(reported[i].b, reported[i - 1].b);
    }
    // Past the square's edge the value stays at 0, so only the first such move reports.
    input().FingerMove(1, {p.x, square.y - 50});
    Frame();
    input().FingerMove(1, {p.x, square.y - 80});
    Frame();
    input().FingerUp(1, {p.x, square.y - 80});
    Frame();
    ASSERT_EQ(reported.size(), 6u);
    ExpectColor(reported.back(), {0, 0, 0, 0.8f});
    EXPECT_EQ(picker->saturationValueHandle->anchorMin, Vector2(0.5f, 0));

    // The hue bar: a press a quarter up picks hue 0.25 and keeps saturation and value.
    picker->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(reported.size(), 6u) << "setting the colour reports nothing";
    const Rect bar = picker->hueArea->rect();
    Tap(2, {bar.center().x, bar.y + bar.height * 0.25f});
    ASSERT_EQ(reported.size(), 7u);
    EXPECT_NEAR(picker->hue(), 0.25f, 1e-3f);
    ExpectColor(picker->color(), ColorPicker::HsvToRgb(0.25f, 1, 1));
    ExpectColor(picker->hueLayer->color, ColorPicker::HsvToRgb(0.25f, 1, 1));
}
