/*
 * Sets up a game in a per-process temporary folder and times single engine ticks in it. The
 * constructor prepares folder, settings and services first, then the engine, then the scene;
 * callers must check ok() before playing. PlayFrame feeds pieces of script from play_ to the
 * engine's script player and measures one Tick, while IdleFrame measures a Tick without loading
 * anything. Both take the allocation figure as the difference of two readings of the process-wide
 * counter, so work on other threads during the tick is included.
 */
#include "BenchSession.h"

#include <unistd.h>

#include <chrono>

#include "AllocationCounter.h"
#include "ScriptPlayer.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/Analytics.h"
#include "platform/system/Files.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/MyAudioSettings.h"
#include "services/PlayersColors.h"

namespace {
EngineOptions Options() {
    EngineOptions o;
    o.screenSize = {static_cast<float>(BenchSession::kWidth), static_cast<float>(BenchSession::kHeight)};
    o.seed = 1;
    return o;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
} // namespace

// The process id keeps benchmark processes running side by side apart. Two sessions in one process
// share the path, so the first must be destroyed before the second is built.
BenchSession::BenchSession(const std::string& scene, int numPlayers)
    : dir_(std::filesystem::temp_directory_path() / ("vornask-bench-" + std::to_string(getpid()))),
      play_(numPlayers, 7) {
    Log::SetEcho(false);
    // Clears what an earlier session or a process with the same id left behind, so no old settings
    // leak in.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Files::Init(dir_, dir_ / "cache");
    SharedPreferences::Open(dir_ / "settings.json");
    if (numPlayers > 0) SharedPreferences::SetInt("num_players", numPlayers);
    SharedPreferences::SetInt("round_duration", 5);  // no time limit: rounds end by play alone
    Localization::Load();
    Analytics::Open(dir_ / "analytics.jsonl");
    // Settings read once per process are read again for this session's folder.
    GUITheme::areSettingsLoaded = false;
    MyAudioSettings::areSettingsLoaded = false;
    PlayersColors::Load();

    engine_ = std::make_unique<Engine>(Options());
    engine_->Service<AudioSystem>();  // as in a run: a mixer advanced every frame
    player_ = &engine_->Service<ScriptPlayer>();
    player_->SetDumpSink([](const std::string&) {});
    // An unknown scene leaves ok_ false but the engine built, so engine() is still valid.
    if (!SceneRegistry::Find(scene)) return;
    ok_ = engine_->LoadScene(scene);
    // The first frame shows what the scene opens with (the start screen's launch question), which
    // the first piece of play answers.
    if (ok_) engine_->Tick(kDt);
}

BenchSession::~BenchSession() {
    // The engine must go before its folder; as a member it would otherwise outlive this body and
    // shut down with its files already deleted. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Loading happens before the first count and the clock, so it enters neither figure. Switching
// tracing also stays outside the clock, but the stacks printed during the Tick do not: a traced
// frame's seconds include that output.
double BenchSession::PlayFrame(uint64_t& allocations, bool traced) {
    if (player_->done() || !started_) {
        player_->Load(play_.Next(*engine_), "bench play");
        player_->Begin();
        started_ = true;
    }
    const uint64_t a0 = AllocationCounter::Count();
    if (traced) AllocationCounter::SetTracing(true);
    const auto t0 = std::chrono::steady_clock::now();
    engine_->Tick(kDt);
    const auto t1 = std::chrono::steady_clock::now();
    if (traced) AllocationCounter::SetTracing(false);
    allocations = AllocationCounter::Count() - a0;
    return Seconds(t1 - t0);
}

void BenchSession::Play(int frames) {
    uint64_t ignored = 0;
    for (int i = 0; i < frames; ++i) PlayFrame(ignored);
}

void BenchSession::FinishScript() {
    // The cap of 10,000 ticks, about 167 seconds of game time at 60 per second, ends the loop even
    // if a script never finishes. With no script started it returns at once.
    for (int i = 0; i < 10'000 && started_ && !player_->done(); ++i) engine_->Tick(kDt);
}

// Call FinishScript first if play has begun, or the Tick still carries out the script under way.
double BenchSession::IdleFrame(uint64_t& allocations) {
    const uint64_t a0 = AllocationCounter::Count();
    AllocationCounter::SetTracing(true);
    const auto t0 = std::chrono::steady_clock::now();
    engine_->Tick(kDt);
    const auto t1 = std::chrono::steady_clock::now();
    AllocationCounter::SetTracing(false);
    allocations = AllocationCounter::Count() - a0;
    return Seconds(t1 - t0);
}
