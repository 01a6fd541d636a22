#pragma once
// What the minigame framework asks of the outer shell (the start screen's random choice, the rating
// link, the adverts). The shell installs its own operations at start-up; until then these stand-ins
// answer: a random registered minigame, and log lines for the rest.
#include <functional>
#include <string>

class Canvas;
class Scene;

class ShellServices {
public:
    // Adds the shell's per-scene tools (drag threshold for the display, screenshot and full-screen
    // keys) to a minigame scene being built, with its root interface canvas.
    static std::function<void(Scene&, Canvas&)> decorateMinigameScene;
    // A minigame scene other than `currentScene`.
    static std::function<std::string(const std::string& currentScene)> randomMinigame;
    static std::function<void()> rateGame;
    static std::function<void()> showBanner;
    static std::function<void()> showInterstitial;
};
