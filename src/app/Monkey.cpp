#include "Monkey.h"

#include <algorithm>
#include <cstring>

#include "InterfaceElements.h"
#include "framework/PadMenuFocus.h"
#include "framework/PadRouter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/ui/Selectable.h"

namespace {
// Chances per frame (per finger for the finger ones), tuned so that a few hundred frames see many
// fingers at once, every kind of broken sequence and a dozen clicks.
constexpr float kPressDown = 0.05f, kMove = 0.25f, kLift = 0.06f, kCancelOne = 0.01f;
constexpr float kBrokenMove = 0.02f, kDoubleRelease = 0.02f, kDoublePress = 0.01f, kCancelAll = 0.004f;
constexpr float kClickControl = 0.015f;
constexpr float kJitter = 40;  // pixels a moving finger travels per frame at most
constexpr float kPlugPad = 0.003f, kPressPad = 0.03f, kReleasePad = 0.2f;
// The back buttons are left out: on the start screen back ends the program.
constexpr PadButton kPadButtons[] = {PadButton::South, PadButton::North, PadButton::West, PadButton::Start,
                                     PadButton::Up,    PadButton::Down,  PadButton::Left, PadButton::Right};
} // namespace

Monkey::Monkey(Engine& engine) : engine_(engine) { pressable_.reserve(64); }

void Monkey::Start(int frames, uint64_t seed) {
    rng_.seed(seed);
    padRng_.seed(seed ^ 0x9AD5'9AD5ull);
    engine_.Service<PadRouter>();
    for (size_t i = 0; i < 2; ++i) {  // two pads from the start, a third may come
        engine_.input().pads().Added(static_cast<int>(i) + 1);
        pads_[i] = {true};
    }
    framesLeft_ = std::max(0, frames);
    started_ = true;
    finished_ = false;
    stats_ = {};
    NoteScene();
    Log::Info("Monkey: " + std::to_string(framesLeft_) + " frames of random input, seed " + std::to_string(seed));
}

Vector2 Monkey::RandomPoint() {
    const Vector2 size = engine_.screenSize();
    return {std::uniform_real_distribution<float>(0.f, std::max(1.f, size.x))(rng_),
            std::uniform_real_distribution<float>(0.f, std::max(1.f, size.y))(rng_)};
}

bool Monkey::PressPoint(Vector2& out) {
    // A scene that finishes loading takes over after this frame: what goes down now lands in it,
    // unchecked, so nothing goes down until it is there.
    if (engine_.isLoading()) return false;
    const Scene* scene = engine_.activeScene();
    for (int attempt = 0; attempt < 8; ++attempt) {
        out = RandomPoint();
        bool clear = true;
        for (const char* name : kLeftAlone) {
            Object* element = nullptr;
            if (scene && InterfaceElements::FindShown(*scene, name, element) == InterfaceElements::Lookup::Found)
                clear = clear && !InterfaceElements::RectOf(*element).Contains(out);
        }
        if (clear) return true;
    }
    return false;
}

void Monkey::NoteScene() {
    // A new scene may sit at the old one's address; its clock restarting tells them apart.
    const Scene* now = engine_.activeScene();
    const float sinceLoad = engine_.time().timeSinceSceneLoad;
    const bool same = now == scene_ && sinceLoad >= sinceLoad_;
    sinceLoad_ = sinceLoad;
    if (same) return;
    if (scene_) ++stats_.sceneChanges;
    scene_ = now;
    if (now) scenesSeen_.push_back(now->name());
}

void Monkey::EndFrame() {
    if (!started_ || finished_) return;
    engine_.RequestFrame();  // its input comes frame by frame, not as events a sleeping window wakes for
    // The scene a load finished in this frame takes over after EndFrame: the new one is seen here
    // one frame later, before anything is pressed in it.
    NoteScene();
    ++stats_.frames;
    Input& in = engine_.input();
    if (mouseHeld_) {
        in.MouseButton(false);
        mouseHeld_ = false;
    }
    if (--framesLeft_ <= 0) {
        Finish();
        Display::Current().Quit();
        return;
    }
    DriveFingers();
    BreakSequences();
    DrivePads();
    Scene* scene = engine_.activeScene();
    if (scene && !engine_.isLoading() && Chance() < kClickControl) PressRandomControl(*scene);
}

void Monkey::DriveFingers() {
    Input& in = engine_.input();
    const Vector2 size = engine_.screenSize();
    for (Finger& f : fingers_) {
        const float r = Chance();
        if (!f.down) {
            Vector2 at;
            if (r >= kPressDown || !PressPoint(at)) continue;
            f = {true, nextDevice_++, at};
            in.FingerDown(f.device, f.at);
        } else if (r < kMove) {
            const float dx = std::uniform_real_distribution<float>(-kJitter, kJitter)(rng_);
            const float dy = std::uniform_real_distribution<float>(-kJitter, kJitter)(rng_);
            // Fingers slide off the edges too.
            f.at = {std::clamp(f.at.x + dx, -kJitter, size.x + kJitter), std::clamp(f.at.y + dy, -kJitter, size.y + kJitter)};
            in.FingerMove(f.device, f.at);
        } else if (r < kMove + kLift) {
            in.FingerUp(f.device, f.at);
            lastReleased_ = f.device;
            f.down = false;
        } else if (r < kMove + kLift + kCancelOne) {
            in.FingerCancel(f.device);
            lastReleased_ = f.device;
            f.down = false;
        } else {
            continue;
        }
        ++stats_.fingerEvents;
    }
}

void Monkey::BreakSequences() {
    Input& in = engine_.input();
    if (Chance() < kBrokenMove) {
        in.FingerMove(nextDevice_++, RandomPoint());  // a finger never pressed
        ++stats_.brokenEvents;
    }
    if (lastReleased_ != 0 && Chance() < kDoubleRelease) {
        in.FingerUp(lastReleased_, RandomPoint());
        ++stats_.brokenEvents;
    }
    if (Chance() < kDoublePress) {
        for (Finger& f : fingers_) {
            if (!f.down) continue;
            in.FingerDown(f.device, RandomPoint());
            ++stats_.brokenEvents;
            break;
        }
    }
    if (Chance() < kCancelAll) {
        in.CancelAll();
        for (Finger& f : fingers_) f.down = false;
        mouseHeld_ = false;
        ++stats_.brokenEvents;
    }
}

bool Monkey::PadWouldPressLeftAlone() {
    Scene* scene = engine_.activeScene();
    const Selectable* focused = scene ? scene->Extension<PadMenuFocus>().Current() : nullptr;
    return focused && std::any_of(std::begin(kLeftAlone), std::end(kLeftAlone),
                                  [focused](const char* name) { return focused->object()->name() == name; });
}

void Monkey::DrivePads() {
    PadEvents& events = engine_.input().pads();
    auto chance = [this] { return std::uniform_real_distribution<float>(0.f, 1.f)(padRng_); };
    for (size_t i = 0; i < pads_.size(); ++i) {
        Pad& p = pads_[i];
        const int id = static_cast<int>(i) + 1;
        if (chance() < kPlugPad) {
            // Unplugged with a button held, too.
            p.connected ? events.Removed(id) : events.Added(id);
            p = {!p.connected};
            ++stats_.padEvents;
            continue;
        }
        if (!p.connected) continue;
        if (p.holding) {
            if (chance() >= kReleasePad) continue;
            events.Button(id, static_cast<PadButton>(p.button), false);
            p.holding = false;
        } else {
            if (chance() >= kPressPad) continue;
            const PadButton b = kPadButtons[std::uniform_int_distribution<size_t>(0, std::size(kPadButtons) - 1)(padRng_)];
            if ((b == PadButton::South || b == PadButton::Start) && PadWouldPressLeftAlone()) continue;
            events.Button(id, b, true);
            p = {true, true, static_cast<int>(b)};
        }
        ++stats_.padEvents;
    }
}

void Monkey::PressRandomControl(Scene& scene) {
    InterfaceElements::CollectPressable(scene, pressable_);
    std::erase_if(pressable_, [](const Selectable* s) {
        return std::any_of(std::begin(kLeftAlone), std::end(kLeftAlone),
                           [s](const char* name) { return s->object()->name() == name; });
    });
    if (pressable_.empty() || mouseHeld_) return;
    const size_t pick = std::uniform_int_distribution<size_t>(0, pressable_.size() - 1)(rng_);
    Object& element = *pressable_[pick]->object();
    pressable_.clear();  // the next frame may have destroyed any of them
    // Each press named, so that a fault found by a run can be traced back to what was pressed.
    Log::Info("Monkey: frame " + std::to_string(stats_.frames) + ", click on " + InterfaceElements::PathOf(element));
    Input& in = engine_.input();
    in.MouseMove(InterfaceElements::Centre(scene, element));
    in.MouseButton(true);
    mouseHeld_ = true;
    ++stats_.presses;
}

void Monkey::Finish() {
    if (!started_ || finished_) return;
    finished_ = true;
    std::string scenes;
    for (const std::string& s : scenesSeen_) scenes += (scenes.empty() ? "" : " > ") + s;
    Log::Info("Monkey done: " + std::to_string(stats_.frames) + " frames, " + std::to_string(stats_.fingerEvents) +
              " finger events, " + std::to_string(stats_.brokenEvents) + " broken ones, " +
              std::to_string(stats_.presses) + " control presses, " + std::to_string(stats_.sceneChanges) +
              " scene changes (" + scenes + "), " + std::to_string(stats_.padEvents) + " pad events, " +
              std::to_string(engine_.input().ignoredEvents()) +
              " events ignored by the input");
}
