#include "MinigamePlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/GameState.h"
#include "minigames/arcade/runners/GameRunners.h"
#include "minigames/board/squares/GameSquares.h"
#include "minigames/strategy/castles/GameCastles.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kFramesPerSecond = 60;

// A tap on the world point, in the window pixels (y from the top) a play script uses.
std::string TapAt(const Engine& engine, const Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return "tap " + std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(engine.screenSize().y - p.y))) + "\n";
}

bool IsHuman(const GameCastles& game, int seat) { return seat >= 0 && !game.IsPlayerAI(seat); }
} // namespace

std::optional<std::string> MinigamePlay::Next(Engine& engine, std::mt19937_64& rng) {
    Scene* scene = engine.activeScene();
    Camera* camera = scene ? scene->MainCamera() : nullptr;
    if (!camera) return std::nullopt;
    Object& o = *camera->object();
    if (auto* g = o.GetComponent<GameSquares>(); g && g->GetGameState() == RUNNING) return SquaresStep(engine, *g, rng);
    if (auto* g = o.GetComponent<GameCastles>(); g && g->GetGameState() == RUNNING) return CastlesStep(engine, *g, rng);
    if (auto* g = o.GetComponent<GameRunners>(); g && g->GetGameState() == RUNNING) return RunnersStep(engine, *g);
    return std::nullopt;
}

std::string MinigamePlay::SquaresStep(Engine& engine, GameSquares& game, std::mt19937_64& rng) {
    // A person on turn draws a free wall a fifth of a second into the turn; the computer's turns
    // are only waited out.
    const int seat = game.GetPlayerMakingTurn();
    if (seat < 0 || game.IsPlayerAI(seat)) return "wait 12\n";
    const int rows = game.rows, columns = game.columns;
    const float d = game.distanceBtwTiles;
    std::vector<Vector3> free;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // The centre of cell (r, c), as the field lays it out; walls lie half a pitch beside it.
            const Vector3 centre{d * static_cast<float>(c) - d * static_cast<float>(columns - 1) * 0.5f,
                                 game.fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(r), 0};
            if (r < rows && !game.IsLeftWallDrawn(r, c)) free.push_back({centre.x - d / 2, centre.y, 0});
            if (c < columns && !game.IsTopWallDrawn(r, c)) free.push_back({centre.x, centre.y + d / 2, 0});
        }
    if (free.empty()) return "wait 12\n";
    const Vector3 wall = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
    return "wait 12\n" + TapAt(engine, *engine.activeScene()->MainCamera(), wall) + "wait 2\n";
}

std::string MinigamePlay::CastlesStep(Engine& engine, GameCastles& game, std::mt19937_64& rng) {
    // Every castle people hold sends an army as soon as it can, along a random road of its: a tap a
    // third of the way to the castle at the road's end, past the castle's own walls. Castles grow
    // slowly, so this keeps as many armies marching as the seats can raise.
    std::vector<const GameCastles::Castle*> senders;
    for (const GameCastles::Castle& c : game.GetCastles())
        if (IsHuman(game, c.owner) && game.CanCastleSendArmies(c) && !c.connectedCastles.empty()) senders.push_back(&c);
    if (senders.empty()) return "wait 10\n";
    std::shuffle(senders.begin(), senders.end(), rng);
    const Camera& camera = *engine.activeScene()->MainCamera();
    std::string piece;
    for (size_t i = 0; i < senders.size() && i < 3; ++i) {
        const GameCastles::Castle& c = *senders[i];
        const GameCastles::Castle& to =
            *c.connectedCastles[std::uniform_int_distribution<size_t>(0, c.connectedCastles.size() - 1)(rng)];
        const Vector3 from = c.castleCollider->position();
        piece += TapAt(engine, camera, from + (to.castleCollider->position() - from) * 0.3f) + "wait 3\n";
    }
    return piece;
}

std::string MinigamePlay::RunnersStep(Engine& engine, GameRunners& game) {
    // A runner on the ground jumps so that it is at its highest as the next obstacle passes it: the
    // piece waits until the first such moment and presses the buttons of every runner due then.
    const PhysicsWorld* world = engine.activeScene()->FindExtension<PhysicsWorld>();
    const float g = world ? std::fabs(world->gravity().y) * game.gravity : 0;
    const float rise = g > 0 ? game.ySpeedAfterJump / g : 0.5f;
    const float speed = std::max(game.obstaclesSpeed, 0.01f);
    std::vector<int> due(game.runners.size(), -1);
    int soonest = -1;
    for (size_t p = 0; p < game.runners.size(); ++p) {
        const Collider2D* runner = game.runners[p];
        if (!runner || p >= game.isRunnerOnGround.size() || !game.isRunnerOnGround[p]) continue;
        const Rect r = runner->bounds();
        float gap = -1;
        for (const Collider2D* o : game.obstacles) {
            const Rect b = o->bounds();
            if (b.xMax() > r.x && (gap < 0 || b.center().x - r.center().x < gap)) gap = b.center().x - r.center().x;
        }
        if (gap < 0) continue;
        due[p] = std::max(0, static_cast<int>(std::ceil((gap / speed - rise) * kFramesPerSecond)));
        if (soonest < 0 || due[p] < soonest) soonest = due[p];
    }
    if (soonest < 0) return "wait 5\n";
    // Obstacles speed up meanwhile: a long wait is cut short and looked at again.
    if (soonest > 30) return "wait 30\n";
    std::string piece = soonest > 0 ? "wait " + std::to_string(soonest) + "\n" : "";
    const Camera& camera = *engine.activeScene()->MainCamera();
    for (size_t p = 0; p < due.size(); ++p)
        if (due[p] >= 0 && due[p] <= soonest + 1 && p < game.jumpButtons.size() && game.jumpButtons[p])
            piece += TapAt(engine, camera, game.jumpButtons[p]->object()->position());
    return piece + "wait 3\n";
}
