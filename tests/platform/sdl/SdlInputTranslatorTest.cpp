/*
 * Feeds hand-built SDL events through a translator into an engine and checks what the engine's
 * input reports afterwards. Small builders make zeroed events with just the needed fields set. The
 * fixture owns one Engine and one SdlInputTranslator bound to it, and Feed hands over a batch and
 * then ticks the engine once, so one Feed call stands for one frame. Touch phases and button edges
 * last a frame, which makes the order and number of Feed calls part of what each test checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlInputTranslator.h"

namespace {
constexpr Vector2 kPixels{800, 600};

// SDL gives finger positions as fractions of the window measured from the top left, so x and y run
// from 0 to 1 here, unlike the mouse builders below, which take window points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// With which = 0 the event counts as a real mouse; SDL_TOUCH_MOUSEID marks one that SDL made up
// from a touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Button(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// For SDL_WINDOWEVENT_SIZE_CHANGED, data1 and data2 are the new width and height in window points.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    // Points and pixels are the same size by default, a scale of 1; tests about HiDPI set their
    // own viewport.
    SdlInputTranslatorTest() : translator(engine) { translator.SetViewport(kPixels, kPixels); }
    void Feed(const std::vector<SDL_Event>& events) {
        // The tick comes after the whole batch, so its events land in the same frame. An empty
        // batch still moves time on by one frame.
        for (const SDL_Event& e : events) translator.Handle(e);
        engine.Tick(1.f / 60);
    }
    const Input& in() { return engine.input(); }
    // Must stay declared before the translator, which is constructed with it: members are
    // initialised in declaration order.
    Engine engine;
    SdlInputTranslator translator;
};
} // namespace

TEST_F(SdlInputTranslatorTest, FingerPhasesInPixelsFromTheBottomEdge) {
    struct Frame {
        std::vector<SDL_Event> events;
        TouchPhase phase;
        Vector2 position;
    };
    // The y axis is flipped: 0.1 of 600 is 60 from the top, so 540 from the bottom. Two motions in
    // one frame leave just the last position: 0.75 * 800 = 600 and 600 - 0.9 * 600 = 60.
    const std::vector<Frame> frames = {
        {{Finger(SDL_FINGERDOWN, 0.25f, 0.1f)}, TouchPhase::Began, {200, 540}},
        {{}, TouchPhase::Stationary, {200, 540}},
        {{Finger(SDL_FINGERMOTION, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 0.75f, 0.9f)}, TouchPhase::Moved, {600, 60}},
        {{Finger(SDL_FINGERUP, 1.f, 1.f)}, TouchPhase::Ended, {800, 0}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        Feed(frames[i].events);
        ASSERT_EQ(in().touchCount(), 1);
        EXPECT_EQ(in().GetTouch(0).phase, frames[i].phase);
        EXPECT_FLOAT_EQ(in().GetTouch(0).position.x, frames[i].position.x);
        EXPECT_FLOAT_EQ(in().GetTouch(0).position.y, frames[i].position.y);
    }
    // An ended touch stays listed for the frame it ends in and is gone one frame later.
    Feed({});
    EXPECT_EQ(in().touchCount(), 0);
}

// Both fingers carry id 3, on devices 1 and 2, so a finger is told apart by device and id
// together.
TEST_F(SdlInputTranslatorTest, FingersOfTwoDevicesWithTheSameIdStayApart) {
    Feed({Finger(SDL_FINGERDOWN, 0.1f, 0.5f, 3, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.5f, 3, 2)});
    ASSERT_EQ(in().touchCount(), 2);
    Feed({Finger(SDL_FINGERUP, 0.1f, 0.5f, 3, 1)});
    ASSERT_EQ(in().touchCount(), 2);
    int ended = 0, held = 0;
    for (const Touch& t : in().touches()) {
        // Counting phases keeps the test free of any order among the touches.
        ended += t.phase == TouchPhase::Ended;
        held += t.phase == TouchPhase::Stationary;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(held, 1);
}

TEST_F(SdlInputTranslatorTest, MouseFromTouchIsIgnoredAndRealMouseIsScaledForHiDpi) {
    // A window of 400x300 points showing 800x600 pixels.
    translator.SetViewport({400, 300}, kPixels);
    // A tap would otherwise count twice, as a finger and as a click.
    Feed({Motion(10, 20, SDL_TOUCH_MOUSEID), Button(true, 10, 20, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(in().mousePresent());
    EXPECT_FALSE(in().GetMouseButtonDown());

    Feed({Button(true, 100, 50, 0, SDL_BUTTON_RIGHT)});
    EXPECT_FALSE(in().GetMouseButtonDown());

    // The scale is 800 / 400 = 2, so the point 100, 50 is pixel 200, 100 from the top, and y
    // becomes 600 - 100 = 500. The press brings its own position, which replaces that of the
    // motion before it.
    Feed({Motion(10, 20), Button(true, 100, 50)});
    EXPECT_TRUE(in().GetMouseButtonDown());
    EXPECT_FLOAT_EQ(in().mousePosition().x, 200);
    EXPECT_FLOAT_EQ(in().mousePosition().y, 500);
}

TEST_F(SdlInputTranslatorTest, LosingTheWindowCancelsFingersAndReleasesTheMouse) {
    // One translator goes through all these losses in turn, so each pass must leave no finger or
    // button behind for the next.
    const std::vector<SDL_Event> losses = {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                                           Window(SDL_WINDOWEVENT_HIDDEN), Plain(SDL_APP_WILLENTERBACKGROUND),
                                           Plain(SDL_APP_DIDENTERBACKGROUND)};
    for (const SDL_Event& loss : losses) {
        SCOPED_TRACE(loss.type == SDL_WINDOWEVENT ? loss.window.event : loss.type);
        Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Button(true, 5, 5)});
        ASSERT_TRUE(in().GetMouseButton());
        Feed({loss});
        ASSERT_EQ(in().touchCount(), 1);
        EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Canceled);
        EXPECT_TRUE(in().GetMouseButtonUp());
        // The finger's later events belong to nothing: no ghost touch comes back.
        Feed({Finger(SDL_FINGERMOTION, 0.6f, 0.6f), Finger(SDL_FINGERUP, 0.6f, 0.6f)});
        EXPECT_EQ(in().touchCount(), 0);
        EXPECT_FALSE(in().GetMouseButton());
    }
}

// One missed check is tolerated: the touch stays Stationary after the first and is cancelled after
// the second.
TEST_F(SdlInputTranslatorTest, FingerThatSdlNoLongerListsIsCancelledOnTheSecondCheck) {
    Log::SetEcho(false);
    // The dummy driver starts SDL's video part without a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.5f)});
    translator.CheckLostFingers();  // this test's touch device is unknown to SDL: it lists no finger
    Feed({});
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Stationary);
    translator.CheckLostFingers();
    Feed({});
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Canceled);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::SetEcho(true);
}

// Held keys differ: a repeated Escape is not a new Back, while repeated Backspace and Left count
// as further presses. The "a" key is checked not to act as Back.
TEST_F(SdlInputTranslatorTest, KeysMapToGameKeys) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        Key expected;
        bool pressed;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, false, Key::Back, true},        {SDLK_AC_BACK, false, Key::Back, true},
        {SDLK_ESCAPE, true, Key::Back, false},        {SDLK_p, false, Key::Screenshot, true},
        {SDLK_F11, false, Key::FullScreen, true},     {SDLK_RETURN, false, Key::Enter, true},
        {SDLK_KP_ENTER, false, Key::Enter, true},     {SDLK_BACKSPACE, true, Key::Backspace, true},
        {SDLK_LEFT, true, Key::Left, true},           {SDLK_SPACE, false, Key::Space, true},
        {SDLK_a, false, Key::Back, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // Each case is its own frame, so the Back press of the second case is over when the third
        // expects none.
        Feed({KeyDown(c.key, c.repeat)});
        EXPECT_EQ(in().GetKeyDown(c.expected), c.pressed);
    }
}

TEST_F(SdlInputTranslatorTest, TextQuitAndResize) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array, hence the bounded copy; the two UTF-8 bytes of "ë" must
    // arrive unchanged.
    SDL_strlcpy(text.text.text, "Zoë", sizeof text.text.text);
    Feed({text});
    EXPECT_EQ(in().textThisFrame(), "Zoë");

    translator.SetViewport({400, 300}, kPixels);
    // A resize keeps the scale of 2: 500x250 points become 1000x500 pixels, and the finger on the
    // top edge below then lands at y = 500.
    Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 250)});
    EXPECT_EQ(engine.screenSize(), Vector2(1000, 500));
    Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.f)});
    EXPECT_EQ(in().GetTouch(0).position, Vector2(500, 500));

    const SDL_Event quits[] = {Plain(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE)};
    for (const SDL_Event& q : quits) {
        // A new translator for each event, so a request from the first cannot pass for the second.
        SdlInputTranslator fresh(engine);
        EXPECT_FALSE(fresh.quitRequested());
        fresh.Handle(q);
        EXPECT_TRUE(fresh.quitRequested());
    }
}
