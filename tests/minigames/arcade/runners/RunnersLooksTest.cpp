// What the players see of the round's controls: the close button against the side band behind it,
// and the jump buttons while the end dialog is up.
#include <cmath>

#include "RunnersTestSupport.h"
#include "framework/GUITheme.h"
#include "platform/ui/RectTransform.h"

using namespace runners_test;

namespace {
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
float Difference(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}
// A screen rect (y up) of a shown interface element.
Rect ScreenRect(SceneHarness& h, const std::string& name) { return h.Find(name)->GetComponent<RectTransform>()->rect(); }
// The pixel of a capture at a screen point (y up).
Color At(const Bitmap& shot, Vector2 screen) {
    return shot.GetPixel(static_cast<int>(screen.x), shot.Height() - 1 - static_cast<int>(screen.y));
}
} // namespace

TEST(RunnersLooks, TheCloseButtonStandsOutFromTheSideBandInEveryTheme) {
    for (int theme = 0; theme < 3; ++theme) {
        SceneHarness h({.numPlayers = 6, .storedInts = {{"gui_theme_id", theme}}});
        h.Load("GameRunners");
        h.Step(2);
        const Bitmap shot = h.Capture();
        ASSERT_FALSE(shot.Empty());
        const Rect close = ScreenRect(h, "ButtonClose");
        const float midY = close.center().y;
        const Color behind = At(shot, {close.xMin() - 5, midY});
        // The band the button sits on, not the open field.
        EXPECT_EQ(behind, At(shot, {close.xMin() - 10, midY}));
        const Color edge = At(shot, {close.xMin() + 2, midY}), fill = At(shot, {close.xMin() + 12, midY});
        EXPECT_GE(std::max(Contrast(edge, behind), Contrast(fill, behind)), 3.f) << "theme " << theme;
    }
}

TEST(RunnersLooks, WithTheEndDialogUpNoJumpButtonShowsAtFullStrength) {
    for (Vector2 size : {Vector2{1280, 720}, Vector2{720, 1280}}) {
        // A round of 30 s that the timer ends with every runner alive, so every button is shown.
        SceneHarness h({.numPlayers = 6, .roundDuration = 0, .screenSize = size});
        GameRunners& g = StartRound(h, Hover);
        h.StepSeconds(1);
        const Bitmap running = h.Capture();
        h.StepSeconds(30);
        ASSERT_TRUE(h.Find("RoundEndDialog")->activeInHierarchy());
        const Bitmap ended = h.Capture();
        const Rect dialog = ScreenRect(h, "RoundEndDialog");
        const Color dialogColor = GUITheme::CurrentTheme().dialogColor;
        for (int p = 0; p < 6; ++p) {
            const SpriteRenderer* button = g.jumpButtons[static_cast<size_t>(p)];
            ASSERT_TRUE(button && button->object()->activeInHierarchy()) << p;
            // On the button's ring, above its arrow.
            const Vector3 c = button->object()->position();
            const Vector2 at = h.WorldToScreen({c.x, c.y + 0.22f, 0});
            if (dialog.Contains(at)) {
                EXPECT_LT(Difference(At(ended, at), dialogColor), 0.02f) << size.y << ": button " << p + 1 << " over the dialog";
            } else {
                EXPECT_GT(Difference(At(ended, at), At(running, at)), 0.15f) << size.y << ": button " << p + 1 << " unveiled";
            }
        }
    }
}
