#pragma once
// One benchmark's game: the program's services on a temporary data folder (never the real home
// folder), an engine at 1920x1080 with its mixer, a scene loaded with a stored number of players,
// and scripted play through the real script player.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ScriptedPlay.h"
#include "platform/core/Engine.h"

class ScriptPlayer;

class BenchSession {
public:
    static constexpr int kWidth = 1920, kHeight = 1080;
    static constexpr float kDt = 1.f / 60.f;

    // numPlayers 0: none stored (a scene that does not ask).
    BenchSession(const std::string& scene, int numPlayers);
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    bool ok() const { return ok_; }
    Engine& engine() { return *engine_; }

    // One frame of play: when the script has run out, the next piece is loaded (not timed); then
    // one Tick. Returns the Tick's seconds; `allocations` gets the heap allocations it made (with
    // `traced`, each one's call stack when tracing is asked for: see AllocationCounter).
    double PlayFrame(uint64_t& allocations, bool traced = false);
    void Play(int frames);
    // Runs the piece of play under way to its end, so that nothing touches the game any more.
    void FinishScript();
    // One frame with nobody touching: Tick only.
    double IdleFrame(uint64_t& allocations);

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    ScriptPlayer* player_ = nullptr;
    ScriptedPlay play_;
    bool ok_ = false;
    bool started_ = false;
};
