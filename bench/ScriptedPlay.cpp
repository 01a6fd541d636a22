/*
 * Turns the state of the active scene into the next short play script, as text commands separated
 * by newlines. Next picks the branch: a GameWithRounds on the main camera's object decides first,
 * then the scene's name, and a plain wait covers the rest. The random generator and the start
 * screen's step counter persist between calls, so each piece follows on from the ones before.
 */
#include "ScriptedPlay.h"

#include "InterfaceElements.h"
#include "MinigamePlay.h"
#include "framework/GameWithRounds.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"

namespace {
// False without an active scene, and for every lookup result other than Found.
bool Shown(Engine& engine, const char* name) {
    Object* o = nullptr;
    return engine.activeScene() &&
           InterfaceElements::FindShown(*engine.activeScene(), name, o) == InterfaceElements::Lookup::Found;
}
} // namespace

std::string ScriptedPlay::Next(Engine& engine) {
    Scene* scene = engine.activeScene();
    if (!scene) return "wait 60\n";
    Camera* cam = scene->MainCamera();
    auto* game = cam ? cam->object()->GetComponent<GameWithRounds>() : nullptr;
    if (game) return MinigameStep(engine, game->GetGameState());
    if (scene->name() == "StartScreen") return StartScreenStep(engine);
    return "wait 60\n";
}

std::string ScriptedPlay::MinigameStep(Engine& engine, int gameState) {
    if (gameState == STARTING) return "wait 20\npress ButtonStart\nwait 10\n";
    if (gameState == ENDED) return "wait 30\npress ButtonRestart\nwait 10\n";
    // Empty unless a minigame it knows is running; the random taps below then take over.
    if (auto piece = MinigamePlay::Next(engine, rng_)) return *piece;
    // Ten taps, one every six frames, below the score row and off the band where the end dialog's
    // buttons appear, so that a round ending between two taps is not left by a stray one.
    const float w = engine.screenSize().x, h = engine.screenSize().y;
    std::uniform_real_distribution<float> x(0.1f * w, 0.9f * w), y(0.15f * h, 0.98f * h);
    std::string s;
    for (int i = 0; i < 10; ++i) {
        // Only y is drawn again, so x keeps its spread. At 1920x1080 a tap at x 960 is redrawn
        // while y lies between 594 and 842.
        float px = x(rng_), py = y(rng_);
        while (py > 0.55f * h && py < 0.78f * h && px > 0.25f * w && px < 0.75f * w) py = y(rng_);
        s += "tap " + std::to_string(static_cast<int>(px)) + " " + std::to_string(static_cast<int>(py)) + "\nwait 6\n";
    }
    return s;
}

std::string ScriptedPlay::StartScreenStep(Engine& engine) {
    // Tested before step_ advances, so answering the question uses up no step of the cycle.
    if (Shown(engine, "PanelNumPlayers")) return "press ButtonNumPlayers" + std::to_string(numPlayers_) + "\nwait 20\n";
    const int w = static_cast<int>(engine.screenSize().x), h = static_cast<int>(engine.screenSize().y);
    const std::string y = std::to_string(h * 2 / 3);
    // The order matters: each of the first three steps presses a button on the panel its
    // predecessor opened.
    switch (step_++ % 4) {
    case 0: return "press ButtonSettings\nwait 15\npress ButtonOpenPlayersColors\nwait 15\n";
    case 1: return "press ButtonBackPanelPlayersColors\nwait 15\npress ButtonOpenLanguages\nwait 15\n";
    case 2: return "press ButtonBackPanelLanguages\nwait 15\npress ButtonSettingsBack\nwait 15\n";
    // At 1920x1080 the pointer goes 1440, 960, 480 at height 720, then returns in one move.
    default:
        // A slow drag across the launcher, and back.
        return "down 1 " + std::to_string(w * 3 / 4) + " " + y + "\nwait 2\nmove 1 " + std::to_string(w / 2) + " " + y +
               "\nwait 8\nmove 1 " + std::to_string(w / 4) + " " + y + "\nwait 8\nup 1 " + std::to_string(w / 4) + " " +
               y + "\nwait 15\ndown 1 " + std::to_string(w / 4) + " " + y + "\nwait 2\nmove 1 " +
               std::to_string(w * 3 / 4) + " " + y + "\nwait 8\nup 1 " + std::to_string(w * 3 / 4) + " " + y +
               "\nwait 15\n";
    }
}
