/*
 * Gives a test its own run of the program: the constructor fills a new temporary folder with the
 * chosen settings and points the services at it, and the destructor ends the engine before
 * deleting the folder. Game time moves through Step in frames of a sixtieth of a second. Press and
 * Tap put input into the engine and step it, while the single finger calls leave the stepping to
 * the test. Sounds are read from a mark in the mixer's count, log lines from the capture that
 * quiet_ keeps running.
 */
#include "SceneHarness.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSystem.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/raster/PngFile.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/system/Analytics.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/system/Files.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/MyAudioSettings.h"
#include "services/PlayersColors.h"

namespace {
// The process id keeps test programs running side by side apart, and the counter does so for
// harnesses within one program. Ids are reused, so leftovers under the same name are removed
// first.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("vornask-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Only the size and the seed go to the engine itself; the constructor applies the other options.
EngineOptions OptionsFor(const HarnessOptions& o) {
    EngineOptions e;
    e.screenSize = o.screenSize;
    e.seed = o.seed;
    return e;
}
} // namespace

// Members are built in the order of their declaration, so the log is already captured and the
// folder exists when the engine starts.
SceneHarness::SceneHarness(HarnessOptions options) : startWaitSec_(options.startWaitSec), dataDir_(MakeTempDir()), engine_(std::make_unique<Engine>(OptionsFor(options))) {
    Files::Init(dataDir_, dataDir_ / "cache");
    SharedPreferences::Open(dataDir_ / "settings.json");
    SharedPreferences::SetString("language", options.language);
    SharedPreferences::SetInt("num_players", options.numPlayers);
    SharedPreferences::SetInt("round_duration", options.roundDuration);
    SharedPreferences::SetInt("sound", options.sound ? 1 : 0);
    // Comes after the named options, so an entry such as "num_players" in storedInts wins over
    // numPlayers.
    for (auto& [k, v] : options.storedInts) SharedPreferences::SetInt(k, v);
    // The language has to be stored before this call for the chosen one to take effect.
    Localization::Load();
    Analytics::Open(dataDir_ / "analytics.jsonl");
    DeploymentSettings::Override("adverts", options.adverts ? "on" : "off");
    // Program-wide state read once per run starts afresh for every test.
    GUITheme::areSettingsLoaded = false;
    MyAudioSettings::areSettingsLoaded = false;
    PlayersColors::Load();
    Random::Seed(options.seed);
    // Clips counted up to here are left out of Sounds.
    soundsFrom_ = engine_->Service<AudioSystem>().mixer().PlayCount();
}

SceneHarness::~SceneHarness() {
    // Reset by hand, because members are destroyed only after this body, when the folder would
    // already be gone.
    engine_.reset();
    std::error_code ec;
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the whole test program.
    std::filesystem::remove_all(dataDir_, ec);
}

void SceneHarness::Load(const std::string& sceneName) {
    if (!engine_->LoadScene(sceneName)) throw std::runtime_error("scene not registered: " + sceneName);
    Step();
}

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(kFrame);
        secondsRun_ += kFrame;
        // When the start dialog came up, so that a press of start can wait as a person would.
        const Object* dialog = engine_->activeScene() ? engine_->activeScene()->Find("RoundStartDialog") : nullptr;
        const bool shown = dialog && dialog->activeInHierarchy();
        // Only the change from hidden to shown sets the time. A dialog that stays up keeps its
        // first moment, and one that comes up again starts a new wait.
        if (shown && !startDialogShown_) startDialogShownAt_ = secondsRun_;
        startDialogShown_ = shown;
    }
}

void SceneHarness::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30. Anything that rounds to zero or less still runs
    // one frame.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

bool SceneHarness::ElementCenter(const std::string& objectName, Vector2& out) {
    Object* o = Find(objectName);
    if (!o || !o->activeInHierarchy()) return false;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return false;
    // Lays out now, since the rectangle may date from before the latest change to the scene.
    if (auto* events = scene().FindExtension<EventSystem>()) events->LayOut();
    out = rt->rect().center();
    return true;
}

bool SceneHarness::Press(const std::string& objectName) {
    if (objectName == "ButtonStart" && startDialogShown_) {
        // Nobody presses start the moment the dialog appears: they read the instructions first.
        const float waited = secondsRun_ - startDialogShownAt_;
        // With a wait of 1.5 s and a dialog up for 0.5 s, one more second passes, 60 frames. The
        // button is looked up only afterwards, so its position is current.
        if (waited < startWaitSec_) StepSeconds(startWaitSec_ - waited);
    }
    Vector2 p;
    if (!ElementCenter(objectName, p)) return false;
    Input& in = engine_->input();
    in.MouseMove(p);
    // Down and up fall in separate frames, so a click takes two. The result says that the element
    // could be clicked, not that it reacted.
    in.MouseButton(true);
    Step();
    in.MouseButton(false);
    Step();
    return true;
}

// These three only hand the event to the input; the caller has to Step for the scene to act on it.
void SceneHarness::FingerDown(Vector2 screen, int64_t finger) { engine_->input().FingerDown(finger, screen); }
void SceneHarness::FingerMove(Vector2 screen, int64_t finger) { engine_->input().FingerMove(finger, screen); }
void SceneHarness::FingerUp(Vector2 screen, int64_t finger) { engine_->input().FingerUp(finger, screen); }

void SceneHarness::Tap(Vector2 screen, int64_t finger) {
    FingerDown(screen, finger);
    Step();
    FingerUp(screen, finger);
    Step();
}

Vector2 SceneHarness::WorldToScreen(Vector3 world) const {
    Camera* cam = engine_->activeScene()->MainCamera();
    // Without a main camera the world's x and y are passed on as they are.
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

void SceneHarness::TapWorld(Vector3 world, int64_t finger) { Tap(WorldToScreen(world), finger); }

std::string SceneHarness::TextOf(const std::string& objectName) {
    Object* o = Find(objectName);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing object, one without a Text and an empty text all give the same empty string.
    return t ? t->text : std::string();
}

std::vector<std::string> SceneHarness::Sounds() const {
    std::vector<std::string> names;
    auto& mixer = engine_->Service<AudioSystem>().mixer();
    for (auto& p : mixer.PlayedSince(soundsFrom_)) names.push_back(p.name);
    return names;
}

void SceneHarness::ClearSounds() { soundsFrom_ = engine_->Service<AudioSystem>().mixer().PlayCount(); }

bool SceneHarness::Logged(const std::string& fragment, LogLevel level) const { return Log::Contains(fragment, level); }

int SceneHarness::LogCount(const std::string& fragment) const {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    for (auto& l : Log::Captured()) n += l.text.find(fragment) != std::string::npos;
    return n;
}

std::vector<std::string> SceneHarness::Errors() const {
    std::vector<std::string> out;
    for (auto& l : Log::Captured())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool SceneHarness::Screenshot(const std::string& pngPath) {
    const Bitmap shot = Capture();
    return !shot.Empty() && PngFile::Save(shot, pngPath);
}

Bitmap SceneHarness::Capture() {
    const Vector2 size = engine_->screenSize();
    OffscreenTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!target.ok()) return {};
    // Draws the present state without a Tick, so taking a picture moves no game time.
    engine_->Render(target.renderer());
    return target.renderer().Capture();
}
