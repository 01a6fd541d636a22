#pragma once
// Random input for robustness runs: up to ten fingers going down, moving, lifting and being
// cancelled, broken sequences a real device produces (moves and releases of fingers that are not
// down, presses of fingers already down, everything cancelled at once), and clicks on random shown
// controls of whatever scene is active; game controllers plugged in and out, pressing their buttons
// (drawn from a random stream of their own, so the fingers of a seed stay what they were). Seeded,
// so a run that finds a fault can be repeated. After
// its frames it logs one summary line and ends the program.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Geometry.h"

class Engine;
class Scene;
class Selectable;

struct MonkeyStats {
    int frames = 0;
    int fingerEvents = 0;  // downs, moves, ups and cancels of fingers that were down
    int brokenEvents = 0;  // events of the broken kinds
    int presses = 0;       // clicks on shown controls
    int sceneChanges = 0;
    int padEvents = 0;     // pads plugged in and out, their buttons going down and up
};

class Monkey : public EngineService {
public:
    explicit Monkey(Engine& engine);

    void Start(int frames, uint64_t seed);
    void EndFrame() override;
    // Logs the summary (once), whether or not all frames ran.
    void Finish();

    const MonkeyStats& stats() const { return stats_; }
    bool running() const { return framesLeft_ > 0; }

    static constexpr int kMaxFingers = 10;
    static constexpr int kMaxPads = 3;
    // Controls left alone, by clicks and by fingers going down, because they end the program, which
    // would cut the run short.
    static constexpr const char* kLeftAlone[] = {"ButtonQuit"};

private:
    struct Pad {
        bool connected = false;
        bool holding = false;
        int button = 0;  // a PadButton while holding
    };
    struct Finger {
        bool down = false;
        int64_t device = 0;
        Vector2 at;
    };
    float Chance() { return std::uniform_real_distribution<float>(0.f, 1.f)(rng_); }
    Vector2 RandomPoint();
    // A random point for a finger to go down at, off the controls left alone; false when none was
    // found in a few tries.
    bool PressPoint(Vector2& out);
    void DriveFingers();
    void BreakSequences();
    void DrivePads();
    // Whether a pad's main button would press a control left alone.
    bool PadWouldPressLeftAlone();
    void PressRandomControl(Scene& scene);
    void NoteScene();

    Engine& engine_;
    std::mt19937_64 rng_;
    std::array<Finger, kMaxFingers> fingers_{};
    std::mt19937_64 padRng_;
    std::array<Pad, kMaxPads> pads_{};
    int64_t nextDevice_ = 1'000'000;  // each press a fresh device id, as a touch screen gives
    int64_t lastReleased_ = 0;
    bool mouseHeld_ = false;
    int framesLeft_ = 0;
    bool started_ = false, finished_ = false;
    MonkeyStats stats_;
    const Scene* scene_ = nullptr;
    float sinceLoad_ = 0;
    std::vector<std::string> scenesSeen_;
    std::vector<Selectable*> pressable_;  // reused from press to press
};
