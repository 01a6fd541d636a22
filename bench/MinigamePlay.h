#pragma once
// Play that hits a running minigame's real targets, for the benchmarks: a wall that is not drawn
// yet on a person's turn in Squares, the roads of the castles people hold in Castles (so armies
// keep marching), a runner's jump button as an obstacle comes in Runners. Each piece is a short
// play script placed in window pixels from the camera, as a finger would land.
#include <optional>
#include <random>
#include <string>

class Engine;
class GameCastles;
class GameRunners;
class GameSquares;

class MinigamePlay {
public:
    // The next piece of play for the active scene, or nothing when it is not one of these
    // minigames with a round running.
    static std::optional<std::string> Next(Engine& engine, std::mt19937_64& rng);

private:
    static std::string SquaresStep(Engine& engine, GameSquares& game, std::mt19937_64& rng);
    static std::string CastlesStep(Engine& engine, GameCastles& game, std::mt19937_64& rng);
    static std::string RunnersStep(Engine& engine, GameRunners& game);
};
