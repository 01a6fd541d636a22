#pragma once
// Boots the headless engine for a test: a temporary data folder (never the real home folder), a
// fixed seed, the shipped translations, chosen stored settings; loads a scene by name through the
// real registry, steps frames or seconds, presses interface buttons by object name (a real mouse
// click through the input and the interface event system), touches screen or world points, and
// exposes the captured log lines and played sounds.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/QuietLog.h"

struct HarnessOptions {
    int numPlayers = 2;
    int roundDuration = 5;  // UNLIMITED
    uint64_t seed = 1;
    Vector2 screenSize{1280, 720};
    std::string language = "en";
    bool sound = true;
    std::map<std::string, int> storedInts;  // more shared preferences to start with
    // Press("ButtonStart") first lets this much game time pass since the start dialog appeared.
    float startWaitSec = 1.5f;
    // Adverts and their consent panel take part only when a test asks for them.
    bool adverts = false;
};

class SceneHarness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit SceneHarness(HarnessOptions options = {});
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Loads the scene and runs its first frame.
    void Load(const std::string& sceneName);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Clicks the named interface element with the mouse; false when it is missing or hidden.
    bool Press(const std::string& objectName);
    // A finger going down and, next frame, up at a screen point (pixels, y from the bottom).
    void Tap(Vector2 screen, int64_t finger = 1);
    void TapWorld(Vector3 world, int64_t finger = 1);
    void FingerDown(Vector2 screen, int64_t finger = 1);
    void FingerMove(Vector2 screen, int64_t finger = 1);
    void FingerUp(Vector2 screen, int64_t finger = 1);
    Vector2 WorldToScreen(Vector3 world) const;
    // Renders the current frame offscreen (software renderer, the harness's screen size) to a PNG,
    // for looking at a scene while writing it. False when it cannot be drawn or written.
    bool Screenshot(const std::string& pngPath);
    // The current frame rendered the same way, for reading its pixels (rows from the top); empty
    // when it cannot be drawn.
    Bitmap Capture();
    // Screen centre of an interface element (after layout); false when not found.
    bool ElementCenter(const std::string& objectName, Vector2& out);

    template <class T>
    T& Controller() {
        T* c = scene().FindComponent<T>();
        if (!c) throw std::runtime_error("no controller of the asked type in " + scene().name());
        return *c;
    }
    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    Object* Find(const std::string& name) { return scene().Find(name); }
    std::string TextOf(const std::string& objectName);

    // Names of the clips started since the harness began (or since ClearSounds).
    std::vector<std::string> Sounds() const;
    void ClearSounds();
    bool Logged(const std::string& fragment, LogLevel level = LogLevel::Info) const;
    // Captured lines of any level containing the fragment.
    int LogCount(const std::string& fragment) const;
    std::vector<std::string> Errors() const;
    const std::filesystem::path& dataFolder() const { return dataDir_; }

private:
    float startWaitSec_;
    QuietLog quiet_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;  // goes first: leaving the scene still writes to the data folder
    uint64_t soundsFrom_ = 0;
    float secondsRun_ = 0;
    float startDialogShownAt_ = 0;
    bool startDialogShown_ = false;
};
