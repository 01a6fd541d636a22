/*
 * Runs the EngineCheck scene with a headless display and hand-made SDL events, passed through the
 * translator before each engine tick. The fixture loads the scene and runs one frame, so every
 * test begins with a scene already going. The tests then cover the key that quits, the button that
 * drops balls and the physics that brings them to rest.
 */
#include <gtest/gtest.h>

#include "BallDropper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sdl/SdlInputTranslator.h"
#include "platform/ui/RectTransform.h"

namespace {
// The scene as the windowed game runs it: SDL events through the translator into the engine.
class EngineCheckSceneTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the engine exists before the translator
    // that takes it.
    EngineCheckSceneTest() : engine(Options()), translator(engine) {
        Log::SetEcho(false);
        Display::SetCurrent(&display);
        // The window is 640 x 360 points over 1280 x 720 pixels, so one point is two pixels on
        // each axis.
        translator.SetViewport({640, 360}, {1280, 720});
        engine.LoadScene("EngineCheck");
        engine.Tick(1.f / 60);
    }
    ~EngineCheckSceneTest() override {
        // The display is a member and dies after this body, so the global pointer to it is cleared
        // first.
        Display::SetCurrent(nullptr);
        Log::SetEcho(true);
    }
    // Static because it is called while the fixture's members are still being built.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenSize = {1280, 720};
        return o;
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        translator.Handle(e);
    }
    HeadlessDisplay display;
    Engine engine;
    SdlInputTranslator translator;
};
} // namespace

TEST_F(EngineCheckSceneTest, BackKeyEndsTheProgramAndOtherKeysDoNot) {
    // The harmless key goes first, so its check is made before escape has asked to quit.
    Key(SDLK_SPACE);
    engine.Tick(1.f / 60);
    EXPECT_FALSE(display.quitRequested());
    Key(SDLK_ESCAPE);
    engine.Tick(1.f / 60);
    EXPECT_TRUE(display.quitRequested());
}

namespace {
// SDL_Event is a union, so the fields filled in must be those of the given type. `which` tells a
// real mouse from the one SDL makes up for touches.
SDL_Event Mouse(Uint32 type, Vector2 points, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = static_cast<int>(points.x);
        e.motion.y = static_cast<int>(points.y);
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(points.x);
        e.button.y = static_cast<int>(points.y);
    }
    return e;
}
// SDL gives finger places as fractions of the window. The fixed ids make a later lift belong to
// the same finger as the touch.
SDL_Event Finger(Uint32 type, Vector2 normalised) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    return e;
}
} // namespace

TEST_F(EngineCheckSceneTest, TheButtonDropsOneBallPerPressFromMouseOrFinger) {
    auto* dropper = engine.activeScene()->FindComponent<BallDropper>();
    ASSERT_NE(dropper, nullptr);
    ASSERT_EQ(dropper->balls().size(), 1u);  // the first one falls by itself
    Object* button = engine.activeScene()->Find("ButtonDropBall");
    ASSERT_NE(button, nullptr);
    // The button's centre as SDL reports it: window points (half the pixels here), y down.
    const Vector2 c = button->GetComponent<RectTransform>()->rect().center();
    // A centre at pixel (960, 180), counted from the bottom, becomes point (480, 270) and fraction
    // (0.75, 0.75).
    const Vector2 points{c.x / 2, (720 - c.y) / 2};
    const Vector2 normalised{c.x / 1280, 1 - c.y / 720};

    // All events of one call reach the engine before a single tick, so they fall in the same
    // frame.
    auto frame = [&](std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translator.Handle(e);
        engine.Tick(1.f / 60);
    };
    frame({Mouse(SDL_MOUSEMOTION, points), Mouse(SDL_MOUSEBUTTONDOWN, points)});
    frame({Mouse(SDL_MOUSEBUTTONUP, points)});
    EXPECT_EQ(dropper->balls().size(), 2u);

    // A tap arrives as a finger and, from SDL, as a synthetic mouse press too: still one ball.
    frame({Finger(SDL_FINGERDOWN, normalised), Mouse(SDL_MOUSEBUTTONDOWN, points, SDL_TOUCH_MOUSEID)});
    frame({Finger(SDL_FINGERUP, normalised), Mouse(SDL_MOUSEBUTTONUP, points, SDL_TOUCH_MOUSEID)});
    // An extra frame gives a wrongly counted second press time to drop its ball before the count.
    frame({});
    EXPECT_EQ(dropper->balls().size(), 3u);
}

TEST_F(EngineCheckSceneTest, BallsComeToRestInsideTheFrameAndTheOldestGoes) {
    auto* dropper = engine.activeScene()->FindComponent<BallDropper>();
    ASSERT_NE(dropper, nullptr);
    // One ball is there already, so these maxBalls + 2 drops make maxBalls + 3 in all, and the
    // three oldest must have gone.
    for (int i = 1; i < dropper->maxBalls + 3; ++i) dropper->Drop();
    ASSERT_EQ(static_cast<int>(dropper->balls().size()), dropper->maxBalls);
    // Eight simulated seconds, for the balls to fall and settle before their places and speeds are
    // checked.
    for (int i = 0; i < 60 * 8; ++i) engine.Tick(1.f / 60);
    for (const Object* ball : dropper->balls()) {
        const Vector3 p = ball->position();
        EXPECT_GT(p.y, -3.3f) << "fell through the floor";
        EXPECT_LT(p.y, 4.5f);
        EXPECT_GT(p.x, -8.f);
        EXPECT_LT(p.x, 8.f);
        EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.5f);
    }
    // Counts bodies among the scene's roots instead of trusting the dropper's list, which shows
    // that the removed balls have left the scene too. Any other root with a Rigidbody2D would
    // upset this count.
    int live = 0;
    for (const auto& root : engine.activeScene()->roots()) live += root->GetComponent<Rigidbody2D>() != nullptr;
    EXPECT_EQ(live, dropper->maxBalls);
}
