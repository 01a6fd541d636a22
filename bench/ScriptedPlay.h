#pragma once
// What a benchmark plays, as play scripts a few commands long: each time the last one has run out,
// Next looks at the scene and writes the next. A minigame with rounds is started, played while it
// runs (at its real targets where MinigamePlay knows them, else by taps at random points of its
// field) and restarted when its round has ended; the start screen answers its launch question,
// then opens and closes settings panels and drags its launcher; any other scene just runs.
#include <cstdint>
#include <random>
#include <string>

class Engine;

class ScriptedPlay {
public:
    ScriptedPlay(int numPlayers, uint64_t seed) : numPlayers_(numPlayers), rng_(seed) {}
    std::string Next(Engine& engine);

private:
    std::string MinigameStep(Engine& engine, int gameState);
    std::string StartScreenStep(Engine& engine);

    int numPlayers_;
    std::mt19937_64 rng_;
    int step_ = 0;
};
