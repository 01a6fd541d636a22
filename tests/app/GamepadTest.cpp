// Game controllers through the real SDL event path: virtual controllers plugged into SDL's
// game-controller interface, their events polled and handed to the same translator the window
// uses, the pads' presses landing on the seats' buttons of one-button minigames and on the start
// screen's and the round dialogs' controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameWithRounds.h"
#include "framework/PadMenuFocus.h"
#include "framework/PadOverlay.h"
#include "framework/PadRouter.h"
#include "framework/SeatButtons.h"
#include "minigames/arcade/crossing/GameCrossing.h"
#include "minigames/arcade/runners/GameRunners.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/sdl/SdlInputTranslator.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "support/SceneHarness.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }

// SDL's game-controller subsystem for one test, with the engine's translator fed from SDL's queue.
class SdlPads {
public:
    explicit SdlPads(SceneHarness& h) : h_(h) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) throw std::runtime_error(SDL_GetError());
        translator_ = std::make_unique<SdlInputTranslator>(h.engine());
        h.engine().Service<PadRouter>();
    }
    ~SdlPads() {
        translator_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Everything SDL has queued goes to the engine, and a frame runs.
    void Pump(int frames = 1) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator_->Handle(e);
        h_.Step(frames);
    }
    const SdlInputTranslator& translator() const { return *translator_; }

private:
    SceneHarness& h_;
    std::unique_ptr<SdlInputTranslator> translator_;
};

// A controller plugged in for as long as the object lives (or until Unplug).
class VirtualPad {
public:
    VirtualPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) throw std::runtime_error(SDL_GetError());
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    void Set(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void Tilt(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
    int id() const { return id_; }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

PadRouter& Router(SceneHarness& h) { return h.engine().Service<PadRouter>(); }
int SeatOf(SceneHarness& h, const VirtualPad& pad) { return Router(h).seats().SeatOf(pad.id()); }

// A one-button minigame as the pad test sees it: whether seat k's piece has just acted.
struct OneButtonGame {
    const char* scene;
    std::function<void(SceneHarness&)> settle;  // before the presses: let the pieces come to rest
    std::function<bool(SceneHarness&, int seat)> acted;
};

float PedestrianY(SceneHarness& h, int seat) {
    return h.Controller<GameCrossing>().pedestrians[At(seat)]->object()->position().y;
}

const OneButtonGame kGames[] = {
    {"GameRunners",
     [](SceneHarness& h) {
         auto& g = h.Controller<GameRunners>();
         for (int i = 0; i < 240 && !(g.isRunnerOnGround[0] && g.isRunnerOnGround[1]); ++i) h.Step();
     },
     [](SceneHarness& h, int seat) { return !h.Controller<GameRunners>().isRunnerOnGround[At(seat)]; }},
    {"GameCrossing", [](SceneHarness&) {},
     [](SceneHarness& h, int seat) {
         const auto& g = h.Controller<GameCrossing>();
         // Every pedestrian starts on the same line; a hop puts one a lane above the other.
         return PedestrianY(h, seat) > PedestrianY(h, 1 - seat) + g.yDistanceBtwLanes / 2;
     }},
    // Its gas pedals are its own: registered by the minigame itself.
    {"GameRacing", [](SceneHarness&) {},
     [](SceneHarness& h, int seat) {
         auto y = [&h](int s) { return h.Find("Car" + std::to_string(s))->position().y; };
         return y(seat) > y(1 - seat);
     }},
};
} // namespace

// Two pads take seats 1 and 2 in the order they were plugged in. In the round's start dialog the
// main button presses the focused start button; in the round it is the seat's own button: held down
// as long as the pad's button is, and only that seat's piece acts.
TEST(GamepadSeats, APadsMainButtonIsItsSeatsButtonInEveryOneButtonMinigame) {
    for (const OneButtonGame& game : kGames) {
        SCOPED_TRACE(game.scene);
        SceneHarness h({.numPlayers = 2});
        h.Load(game.scene);
        SdlPads sdl(h);
        VirtualPad first, second;
        sdl.Pump();
        EXPECT_EQ(sdl.translator().gamepads().numOpen(), 2);
        EXPECT_EQ(SeatOf(h, first), 0);
        EXPECT_EQ(SeatOf(h, second), 1);

        h.StepSeconds(1.5f);
        ASSERT_NE(h.scene().Extension<PadMenuFocus>().Current(), nullptr);
        EXPECT_EQ(h.scene().Extension<PadMenuFocus>().Current()->object()->name(), "ButtonStart");
        second.Set(SDL_CONTROLLER_BUTTON_A, true);
        sdl.Pump(2);
        second.Set(SDL_CONTROLLER_BUTTON_A, false);
        sdl.Pump(2);
        ASSERT_EQ(h.Controller<GameWithRounds>().GetGameState(), RUNNING);
        game.settle(h);

        second.Set(SDL_CONTROLLER_BUTTON_A, true);
        sdl.Pump();
        // The finger the press put down takes part from the next frame: a waiting window wakes for it.
        EXPECT_EQ(h.engine().StillSeconds(), 0.f);
        sdl.Pump();
        EXPECT_TRUE(game.acted(h, 1));
        EXPECT_FALSE(game.acted(h, 0));
        sdl.Pump(10);
        EXPECT_EQ(h.engine().input().touchCount(), 1);  // still held
        second.Set(SDL_CONTROLLER_BUTTON_A, false);
        sdl.Pump(3);
        EXPECT_EQ(h.engine().input().touchCount(), 0);
    }
}

// Plugging and unplugging while a round runs: a pad beyond the number of players waits without a
// seat; an unplugged pad lets go of the button it held and hands its seat to the waiting pad, whose
// button then plays that seat. The panel shows each change for a few seconds and then leaves the
// field to the players.
TEST(GamepadSeats, AnUnpluggedPadLetsGoAndItsSeatPassesToTheWaitingPad) {
    SceneHarness h({.numPlayers = 2});
    h.Load("GameRunners");
    SdlPads sdl(h);
    auto& g = h.Controller<GameRunners>();
    VirtualPad first, second;
    auto third = std::make_unique<VirtualPad>();
    sdl.Pump();
    EXPECT_EQ(SeatOf(h, *third), PadSeats::NO_SEAT);
    ASSERT_NE(Router(h).overlay(), nullptr);
    EXPECT_TRUE(Router(h).overlay()->isPanelShown());
    EXPECT_TRUE(Router(h).overlay()->isFocusShown());
    // In the start dialog the panel stays; in the round it goes once the change is a few seconds old.
    h.StepSeconds(PadRouter::PANEL_SHOWN_SEC + 0.1f);
    EXPECT_TRUE(Router(h).overlay()->isPanelShown());
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FALSE(Router(h).overlay()->isPanelShown());
    EXPECT_FALSE(Router(h).overlay()->isFocusShown());

    for (int i = 0; i < 240 && !g.isRunnerOnGround[0]; ++i) h.Step();
    first.Set(SDL_CONTROLLER_BUTTON_A, true);
    sdl.Pump(2);
    EXPECT_FALSE(g.isRunnerOnGround[0]);
    EXPECT_EQ(h.engine().input().touchCount(), 1);
    first.Unplug();
    sdl.Pump(3);
    EXPECT_EQ(h.engine().input().touchCount(), 0);
    EXPECT_EQ(sdl.translator().gamepads().numOpen(), 2);
    EXPECT_EQ(SeatOf(h, *third), 0);
    EXPECT_TRUE(Router(h).overlay()->isPanelShown());

    for (int i = 0; i < 240 && !g.isRunnerOnGround[0]; ++i) h.Step();
    ASSERT_TRUE(g.isRunnerOnGround[0]);
    third->Set(SDL_CONTROLLER_BUTTON_A, true);
    sdl.Pump(2);
    EXPECT_FALSE(g.isRunnerOnGround[0]);
    third->Set(SDL_CONTROLLER_BUTTON_A, false);
    third.reset();
    sdl.Pump(2);
    EXPECT_EQ(sdl.translator().gamepads().numOpen(), 1);
    EXPECT_EQ(Router(h).seats().pads().size(), 1u);
}

// On the start screen the D-pad and the stick move a frame over the controls of the panel on top
// (the adverts question, then the number-of-players question), the main button presses the framed
// one, and in the launcher the focus scrolls the list to bring the minigames below into view.
TEST(GamepadMenus, TheFocusMovesOverTheStartScreenAndTheMainButtonPressesIt) {
    SceneHarness h({.numPlayers = 2});
    h.Load("StartScreen");
    SdlPads sdl(h);
    VirtualPad pad;
    sdl.Pump(3);
    PadMenuFocus& focus = h.scene().Extension<PadMenuFocus>();
    auto focused = [&] { return focus.Current() ? focus.Current()->object()->name() : std::string("none"); };
    auto tap = [&](SDL_GameControllerButton b) {
        pad.Set(b, true);
        sdl.Pump();
        pad.Set(b, false);
        sdl.Pump(2);
    };
    // The dialog on top hides the controls behind it: down and left lead to declining.
    EXPECT_EQ(focused(), "ButtonPrivacyPolicy");
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focused(), "ButtonConsentDecline");
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(h.Find("PanelNumPlayers")->activeInHierarchy());
    const std::string first = focused();
    ASSERT_EQ(first.rfind("ButtonNumPlayers", 0), 0u) << first;
    EXPECT_TRUE(Router(h).overlay()->isFocusShown());
    EXPECT_TRUE(Router(h).overlay()->isPanelShown());

    // Right by the D-pad, then back left by the stick, then right again.
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const std::string right = focused();
    EXPECT_NE(right, first);
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    sdl.Pump();
    EXPECT_EQ(focused(), first);
    // Eased off but not yet let go, and pushed again: no second move.
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, -12000);
    sdl.Pump();
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    sdl.Pump();
    EXPECT_EQ(focused(), first);
    pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(focused(), right);

    tap(SDL_CONTROLLER_BUTTON_A);
    sdl.Pump();
    const int chosen = std::stoi(right.substr(std::string("ButtonNumPlayers").size()));
    EXPECT_EQ(SharedPreferences::GetInt("num_players", 0), chosen);
    EXPECT_FALSE(h.Find("PanelNumPlayers")->activeInHierarchy());
    EXPECT_EQ(Router(h).seats().numSeats(), chosen);
    // Y steps the pad on to the next seat, and the panel shows it.
    ASSERT_GE(chosen, 2);
    EXPECT_EQ(SeatOf(h, pad), 0);
    tap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(SeatOf(h, pad), 1);
    EXPECT_EQ(h.TextOf("Seat"), "2");

    // Down through the launcher: the list scrolls and the framed tile stays inside the view.
    auto* scroll = h.Find("LauncherScroll")->GetComponent<ScrollRect>();
    const float top = scroll->normalizedPosition().y;
    for (int i = 0; i < 12; ++i) tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_LT(scroll->normalizedPosition().y, top);
    ASSERT_NE(focus.Current(), nullptr);
    EXPECT_EQ(focused().rfind("ButtonGame", 0), 0u) << focused();
    const Rect view = scroll->viewRect(), tile = focus.FocusedRect();
    EXPECT_GE(tile.y, view.y - 1);
    EXPECT_LE(tile.yMax(), view.yMax() + 1);
}

// A round played by touching the field (no seat buttons): the pad's main button presses nothing
// until the pad has moved the focus, so a stray press never hits the close button; moved, the frame
// shows and the main button presses what it frames.
TEST(GamepadMenus, InARoundPlayedByTouchTheFocusShowsOnlyOnceAPadMovesIt) {
    SceneHarness h({.numPlayers = 2});
    h.Load("GameBombs");
    SdlPads sdl(h);
    VirtualPad pad;
    sdl.Pump();
    ASSERT_TRUE(h.Press("ButtonStart"));
    auto press = [&](SDL_GameControllerButton b) {
        pad.Set(b, true);
        sdl.Pump();
        pad.Set(b, false);
        sdl.Pump(3);
    };
    EXPECT_FALSE(Router(h).overlay()->isFocusShown());
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(h.Controller<GameWithRounds>().GetGameState(), RUNNING);
    EXPECT_FALSE(h.engine().isLoading());
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_TRUE(Router(h).overlay()->isFocusShown());
    const Selectable* framed = h.scene().Extension<PadMenuFocus>().Current();
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->object()->name(), "ButtonClose");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(h.engine().isLoading());
}

namespace {
float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// What the panel covers now: of the seats' buttons, and of the controls a finger can press.
std::pair<float, float> PanelCovers(SceneHarness& h) {
    const Rect panel = Router(h).overlay()->PanelScreenRect();
    float seats = 0, controls = 0;
    if (const SeatButtons* buttons = h.scene().FindExtension<SeatButtons>())
        for (int s = 0; s < SeatButtons::MAX_SEATS; ++s)
            if (const auto r = buttons->ScreenRect(s)) seats += Overlap(panel, *r);
    std::vector<Rect> pressable;
    h.scene().Extension<PadMenuFocus>().AppendPressableRects(pressable);
    for (const Rect& r : pressable) controls += Overlap(panel, r);
    return {seats, controls};
}
} // namespace

// The seat panel, with a pad per player, covers neither a seat's button nor a control in a
// one-button minigame's start dialog, nor when one more pad joins during the round (the panel one
// slot wider then), in landscape and portrait.
TEST(GamepadPanel, CoversNoSeatButtonAndNoControl) {
    const char* scenes[] = {"GameRunners",  "GameJumpers", "GameFlappers", "GameCrossing",
                            "GameRacing",   "GameSwitchers", "GameFloaters"};
    const Vector2 sizes[] = {{1280, 720}, {720, 1280}};
    for (const Vector2 size : sizes)
        for (int players : {1, 2, 6})
            for (const char* scene : scenes) {
                SCOPED_TRACE(std::string(scene) + " " + std::to_string(players) + "p " + std::to_string(int(size.x)));
                SceneHarness h({.numPlayers = players, .screenSize = size});
                h.Load(scene);
                SdlPads sdl(h);
                std::vector<std::unique_ptr<VirtualPad>> pads;
                for (int i = 0; i < players; ++i) pads.push_back(std::make_unique<VirtualPad>());
                sdl.Pump(3);
                ASSERT_TRUE(Router(h).overlay()->isPanelShown());
                EXPECT_EQ(PanelCovers(h), std::pair(0.f, 0.f)) << "start dialog";
                ASSERT_TRUE(h.Press("ButtonStart"));
                h.StepSeconds(1);
                pads.push_back(std::make_unique<VirtualPad>());  // the change shows for a few seconds
                sdl.Pump(3);
                ASSERT_TRUE(Router(h).overlay()->isPanelShown());
                EXPECT_EQ(PanelCovers(h), std::pair(0.f, 0.f)) << "in the round";
            }
}

// On the start screen's launcher the tiles nearly fill the screen (in portrait wholly), and an
// advert may take the top middle: the panel hides at most a sliver of a tile of the list, never one
// of the buttons along the top.
TEST(GamepadPanel, OnTheLauncherHidesAtMostASliverOfATile) {
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{720, 1280}})
        for (int players : {1, 2, 6}) {
            SCOPED_TRACE(std::to_string(players) + "p " + std::to_string(int(size.x)));
            SceneHarness h({.numPlayers = players, .screenSize = size});
            h.Load("StartScreen");
            SdlPads sdl(h);
            std::vector<std::unique_ptr<VirtualPad>> pads;
            for (int i = 0; i < players; ++i) pads.push_back(std::make_unique<VirtualPad>());
            sdl.Pump(30);
            // A first start asks about adverts and the number of players before the launcher shows.
            for (const std::string& answer : {std::string("ButtonConsentDecline"), "ButtonNumPlayers" + std::to_string(players)})
                if (Object* o = h.Find(answer); o && o->activeInHierarchy()) {
                    ASSERT_TRUE(h.Press(answer));
                    sdl.Pump(10);
                }
            sdl.Pump(40);
            ASSERT_TRUE(Router(h).overlay()->isPanelShown());
            const Rect panel = Router(h).overlay()->PanelScreenRect();
            std::vector<Rect> pressable;
            h.scene().Extension<PadMenuFocus>().AppendPressableRects(pressable);
            ASSERT_GT(pressable.size(), 6u);
            float most = 0;
            for (const Rect& r : pressable) {
                most = std::max(most, Overlap(panel, r) / (r.width * r.height));
                if (r.yMax() > size.y - 120) {
                    EXPECT_EQ(Overlap(panel, r), 0.f) << "a button along the top";
                }
            }
            EXPECT_LT(most, 0.2f);
        }
}
