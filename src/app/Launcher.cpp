#include "Launcher.h"

#include "CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <thread>

#include "InputRecorder.h"
#include "Monkey.h"
#include "ScriptPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "shell/Shell.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/UrlOpener.h"
#include "framework/PadRouter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/WarmUpRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/StartupClock.h"
#include "platform/system/Analytics.h"
#include "platform/system/Files.h"
#include "platform/system/Localization.h"
#include "platform/system/PreferencesWriter.h"
#include "platform/system/SharedPreferences.h"

uint64_t Launcher::ResolveSeed(const LaunchOptions& options, const char* envSeed) {
    if (options.seed) return *options.seed;
    if (envSeed && *envSeed) {
        uint64_t v = 0;
        const char* end = envSeed + std::strlen(envSeed);
        auto [p, ec] = std::from_chars(envSeed, end, v);
        if (ec == std::errc() && p == end) return v;
        Log::Warning(std::string("VORNASK_SEED '") + envSeed + "' is not a whole number; ignoring it");
    }
    if (options.headless) return 1;
    return (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
}

void Launcher::StartServices(const LaunchOptions& options) {
    if (options.dataDir) Files::Init(std::filesystem::path(*options.dataDir));
    else Files::Init();
    SharedPreferences::Open();
    Log::Info("Assets from " + Files::AssetsFolder().string());
    Localization::Load(Files::AssetsFolder() / "strings.csv");
    Analytics::Open();
    DeploymentSettings::Load();
    if (!options.configUrl.empty()) DeploymentSettings::Override("config.url", options.configUrl);
    // Scripted runs show no adverts either: a replay plays the same whatever the advert pacing.
    if (options.noAdverts || !options.replayPath.empty() || options.monkeyFrames > 0)
        DeploymentSettings::Override("adverts", "off");
    // Only a person at the window opens links; scripted and headless runs log them.
    if (!options.headless && options.replayPath.empty() && options.monkeyFrames == 0) UrlOpener::UseDesktop();
    // The shell's operations (random minigame, links, adverts) for every scene, whichever starts.
    Shell::Install();
}

std::string Launcher::DefaultScene() { return SceneRegistry::Find("StartScreen") ? "StartScreen" : "EngineCheck"; }

void Launcher::ListScenes(std::FILE* out) {
    for (const auto& name : SceneRegistry::Names()) std::fprintf(out, "%s\n", name.c_str());
    std::fflush(out);
}

Launcher::Drivers Launcher::AttachDrivers(Engine& engine, const LaunchOptions& options, uint64_t seed) {
    Drivers d;
    // The recorder reads a frame's input before the others put in the next frame's.
    if (!options.recordPath.empty()) {
        d.recorder = &engine.Service<InputRecorder>();
        const Vector2 size = engine.screenSize();
        d.recorder->Open(options.recordPath, "Input recorded in scene " + options.scene + ", seed " +
                                                 std::to_string(seed) + ", window " +
                                                 std::to_string(static_cast<int>(size.x)) + "x" +
                                                 std::to_string(static_cast<int>(size.y)) + " pixels");
    }
    if (!options.replayPath.empty()) {
        d.player = &engine.Service<ScriptPlayer>();
        d.player->quitWhenDone = options.headless;
        d.ok = d.player->LoadFile(options.replayPath);
    }
    if (options.monkeyFrames > 0) {
        d.monkey = &engine.Service<Monkey>();
        d.monkey->Start(options.monkeyFrames, seed);
    }
    return d;
}

int Launcher::Finish(const Drivers& d, int runExitCode) {
    if (d.monkey) d.monkey->Finish();
    if (d.recorder) d.recorder->Close();
    if (runExitCode != 0) return runExitCode;
    if (d.player && d.player->errorCount() > 0) return kScriptErrorsExitCode;
    return 0;
}

int Launcher::Run(const LaunchOptions& requested, const StartupClock& clock) {
    if (requested.listScenes) {
        ListScenes(stdout);
        return 0;
    }
    LaunchOptions options = requested;
    if (options.scene.empty()) options.scene = DefaultScene();
    if (!SceneRegistry::Find(options.scene)) {
        std::string known;
        for (const auto& n : SceneRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
        Log::Error("Unknown scene \"" + options.scene + "\"; the scenes are: " + known);
        return 2;
    }
    StartServices(options);
    const uint64_t seed = ResolveSeed(options, std::getenv("VORNASK_SEED"));
    Log::Info("Scene " + options.scene + ", seed " + std::to_string(seed));
    return options.headless ? RunHeadless(options, seed, clock) : RunWindowed(options, seed, clock);
}

int Launcher::RunHeadless(const LaunchOptions& options, uint64_t seed, const StartupClock& clock) {
    HeadlessRunner runner(options.width, options.height);
    if (!runner.ok()) return 1;
    EngineOptions eo;
    eo.screenSize = runner.target().renderer().OutputSize();
    eo.dpi = runner.display().dpi();
    eo.seed = seed;
    Engine engine(eo);
    engine.Service<AudioSystem>();  // a mixer with no device: sounds still start and end on time
    engine.Service<PreferencesWriter>();
    const Drivers drivers = AttachDrivers(engine, options, seed);
    if (!drivers.ok) return 1;
    engine.LoadScene(options.scene);
    if (drivers.player) drivers.player->Begin();
    HeadlessRunOptions ro;
    // A script or the monkey ends the run itself; --frames still caps it.
    ro.frames = options.frames > 0         ? options.frames
              : options.monkeyFrames > 0  ? options.monkeyFrames
              : drivers.player            ? CommandLine::kMaxFrames
                                          : LaunchOptions::kDefaultHeadlessFrames;
    ro.screenshotPath = options.screenshotPath;
    // A replay's log must repeat exactly run after run, so the wall-clock start-up time stays out.
    return Finish(drivers, runner.Run(engine, ro, drivers.player ? nullptr : &clock));
}

bool Launcher::FirstFrameWhileRendererOpens(SdlApp& app, Engine& engine, const std::string& scene,
                                            ScriptPlayer* player) {
    // Making the renderer is mostly the OpenGL driver starting up, on this thread; building the
    // first scene, running its first frame's Tick (laying it out, rasterising its texts) and making
    // the pixels of its art touch no video function, so they run beside it. The engine is the
    // builder's alone until it is joined.
    std::exception_ptr failure;
    std::thread builder([&engine, &scene, player, &failure] {
        try {
            engine.LoadScene(scene);
            if (player) player->Begin();
            engine.time().realTimeSinceStartup = 0;
            engine.Tick(0);
            // The art of the first frame is rasterised here too, not while it is being drawn.
            WarmUpRenderer warmUp(engine.screenSize());
            engine.Render(warmUp);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    const bool rendererOk = app.OpenRenderer();
    builder.join();
    if (failure) std::rethrow_exception(failure);
    return rendererOk;
}

int Launcher::RunWindowed(const LaunchOptions& options, uint64_t seed, const StartupClock& clock) {
    SdlApp app;  // outlives the engine: its textures and sound device go first
    SdlAppOptions ao;
    ao.width = options.width;
    ao.height = options.height;
    ao.maxFrames = options.frames;
    ao.screenshotAfterFrames = options.screenshotAfterFrames;
    ao.screenshotPath = options.screenshotAfterPath;
    // A recording counts frames between inputs; a frame limit counts frames too.
    ao.waitWhenStill = options.frames == 0 && options.recordPath.empty();
    ao.firstFrameTicked = true;
    if (!app.OpenWindow(ao)) return 1;
    EngineOptions eo;
    eo.screenSize = app.windowPixels();
    eo.dpi = app.dpi();
    eo.seed = seed;
    Engine engine(eo);
    // Sounds mix without a device until it is open, so nothing started before is lost or late.
    AudioSystem& audio = engine.Service<AudioSystem>();
    engine.Service<PreferencesWriter>();
    engine.Service<PadRouter>();  // game controllers take seats and work the menus
    const Drivers drivers = AttachDrivers(engine, options, seed);
    if (!drivers.ok) return 1;
    if (!FirstFrameWhileRendererOpens(app, engine, options.scene, drivers.player)) return 1;
    // Opening the sound device takes tens of milliseconds: after the first picture, not before it.
    return Finish(drivers, app.Run(engine, clock, [&audio] { audio.OpenDevice(); }));
}
