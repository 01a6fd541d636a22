/*
 * Runs a jumping race for up to six players, from making the runners and obstacles to scoring and
 * ending the round. Scheduling a round makes fresh runners and holds them still; starting it
 * builds the obstacle ring, lets the runners fall and sets the ring moving. Each frame of play
 * then re-places obstacles that left, awards points and raises the difficulty, in that order. Taps
 * reach a runner through its player's button, while contacts come back through
 * OnRunnerEnteredCollisionWith, which lands or kills the runner. Player number is the shared index
 * of runners, buttons and jump state, so a dead runner's slot is emptied, not removed.
 */
#include "GameRunners.h"

#include <algorithm>
#include <string>

#include "Runner.h"
#include "framework/GUITheme.h"
#include "minigames/common/ObstacleRing.h"
#include "minigames/common/PlayerButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// The button layouts go up to six players, and each player draws a shape from the pool, so a
// smaller pool could not serve a full game.
constexpr size_t kMinRunnerShapes = 6;
// Obstacles left of this are re-placed; re-placed ones enter no nearer than kObstacleEntryX.
constexpr float kObstacleExitX = -2;
constexpr float kObstacleEntryX = 2;

// Gives null for a null collider, so loops over runners can pass over dead slots without a check
// of their own.
Rigidbody2D* BodyOf(const Collider2D* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
// Has no null check, unlike BodyOf: callers pass ring entries or a runner already known to be
// alive.
float XOf(const Collider2D* c) { return c->object()->position().x; }
// A negative number would turn into a huge index, so a -1 from PlayerOfRunner has to be caught
// before it gets here.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameRunners::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabRunnersPool", prefabRunnersPool);
    d.Field("prefabJumpButton", prefabJumpButton);
    d.Field("ground", ground);
    d.Field("leftmostRunnerXPos", leftmostRunnerXPos).CanBeNegative().CanBeZero();
    d.Field("desiredDistanceBtwRunners", desiredDistanceBtwRunners);
    d.Field("maxRightmostRunnerXPos", maxRightmostRunnerXPos).CanBeNegative().CanBeZero();
    d.Field("ySpeedAfterJump", ySpeedAfterJump);
    // With zero, every mid-air jump is as strong as the jump from the ground.
    d.Field("yPowerLossPerMidAirJump", yPowerLossPerMidAirJump).CanBeZero();
    d.Field("gravity", gravity);
    d.Field("audioRunnerDeath", audioRunnerDeath);
    d.Field("audioJump", audioJump);
    d.Field("audioMidAirJump", audioMidAirJump);
    d.Field("audioLanding", audioLanding);
    d.Field("prefabObstacle", prefabObstacle);
    d.Field("initialMinXDistanceBtwObstacles", initialMinXDistanceBtwObstacles);
    // With zero, this gap limit keeps its starting value for the whole round; the same goes for
    // the maximum below.
    d.Field("decreaseMinXDistanceBtwObstaclesPerSec", decreaseMinXDistanceBtwObstaclesPerSec).CanBeZero();
    d.Field("finalMinXDistanceBtwObstacles", finalMinXDistanceBtwObstacles);
    d.Field("initialMaxXDistanceBtwObstacles", initialMaxXDistanceBtwObstacles);
    d.Field("decreaseMaxXDistanceBtwObstaclesPerSec", decreaseMaxXDistanceBtwObstaclesPerSec).CanBeZero();
    d.Field("finalMaxXDistanceBtwObstacles", finalMaxXDistanceBtwObstacles);
    d.Field("initialObstaclesSpeed", initialObstaclesSpeed);
    d.Field("multiplyObstaclesSpeedPerSecBy", multiplyObstaclesSpeedPerSecBy);
    d.Field("finalObstaclesSpeed", finalObstaclesSpeed);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("runners", runners).Hidden();
    d.Field("jumpButtons", jumpButtons).Hidden();
    d.Field("obstacles", obstacles).Hidden();
    d.Field("minXDistanceBtwObstacles", minXDistanceBtwObstacles).Hidden();
    d.Field("maxXDistanceBtwObstacles", maxXDistanceBtwObstacles).Hidden();
    d.Field("obstaclesSpeed", obstaclesSpeed).Hidden();
    d.Field("timestapLastObstaclesDensityUpdate", timestapLastObstaclesDensityUpdate).Hidden();
}

void GameRunners::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    // Only logged: set-up goes on, and CreateRunners deals with a pool too small for the actual
    // number of players.
    if (prefabRunnersPool.size() < kMinRunnerShapes)
        Log::Error("prefabRunnersPool.Length=" + std::to_string(prefabRunnersPool.size()) + "!, must be at least " +
                   std::to_string(kMinRunnerShapes));
    CreateJumpButtons();
    // Sized once, here, while the jump code indexes both lists by player after checking only the
    // size of runners. The number of players must therefore not grow after set-up.
    isRunnerOnGround.assign(At(numPlayers), false);
    numMidAirJumpsPerformedByRunner.assign(At(numPlayers), 0);
    runners.reserve(At(numPlayers));
    obstacles.reserve(MAX_OBSTACLES);
}

void GameRunners::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (ground) {
        if (auto* sprite = ground->object()->GetComponent<SpriteRenderer>())
            sprite->color = theme.gameObjectSecondaryColor;
        // Beneath the ground: its top edge, so the running line reads even where the field and ground
        // colours are close, and any side walls, which continue the ground.
        for (const auto& child : ground->object()->children())
            if (auto* sprite = child->GetComponent<SpriteRenderer>())
                sprite->color = child->name() == "GroundEdge" ? theme.gameObjectPrimaryColor
                                                              : theme.gameObjectSecondaryColor;
    }
    // Covers a theme change during a round; obstacles made later get their colour in
    // CreateObstacles.
    ColorObstacles();
}

// ---- jump buttons

std::vector<Vector3> GameRunners::CalculateJumpButtonsPositons(int numPlayers) {
    // Row along the bottom, then the right-hand column (z as the layout gives it).
    static constexpr Vector3 kBottomLeft{-0.9f, -1.2f, 1}, kBottomMiddle{0, -1.2f, 1}, kBottomRight{0.9f, -1.2f, 1};
    // The n-th list serves n players and its p-th position belongs to player p. Players 1 to 3
    // keep their places from three players up, and player 4 stays at the top right, while players
    // 5 and 6 share out the rest of the right-hand side.
    return PlayerButtons::PositionsFor(
        numPlayers, {{kBottomMiddle},
                     {kBottomLeft, kBottomRight},
                     {kBottomLeft, kBottomMiddle, kBottomRight},
                     {kBottomLeft, kBottomMiddle, kBottomRight, {0.9f, 1.5f, 0}},
                     {kBottomLeft, kBottomMiddle, kBottomRight, {0.9f, 1.5f, 0}, {0.9f, 0.3f, 0}},
                     {kBottomLeft, kBottomMiddle, kBottomRight, {0.9f, 1.5f, 0}, {0.9f, 0.75f, 0}, {0.9f, 0, 0}}});
}

void GameRunners::CreateJumpButtons() {
    jumpButtons = PlayerButtons::Create(scene(), prefabJumpButton, CalculateJumpButtonsPositons(numPlayers), "JumpButton");
}

void GameRunners::ShowAllJumpButtons() { PlayerButtons::ShowAll(jumpButtons); }

// ---- runners

void GameRunners::CleanUpRunners() {
    for (Collider2D* r : runners)
        if (r) r->object()->Destroy();
    runners.clear();
}

// Called for every new round, so it first removes the survivors of the last one. Afterwards
// runners has exactly one slot per player, and a slot that could not be filled stays null and
// counts as dead.
void GameRunners::CreateRunners() {
    CleanUpRunners();
    const int n = numPlayers;
    // The wanted spacing shrinks when the row would pass the right limit. With the default
    // settings, three players get min(0.25, 0.5 / 2) = 0.25, while six get min(0.25, 0.5 / 5) =
    // 0.1 and stand from -1 to -0.5. One player needs no spacing, and the test also avoids
    // dividing by zero.
    const float d = n >= 2 ? std::min(desiredDistanceBtwRunners,
                                      (maxRightmostRunnerXPos - leftmostRunnerXPos) / static_cast<float>(n - 1))
                           : 0.f;
    std::vector<const Object*> shapes;
    try {
        shapes = RandomnessUtils::CreateRandomShallowSubsetOfSet(prefabRunnersPool, n);
    } catch (const std::invalid_argument& e) {
        // Too few shapes for the players: nobody can run, but the scene stays usable.
        Log::Error(e.what());
    }
    // Filled with nulls before the loop, so that skipping a shape leaves a gap and does not shift
    // later players to a wrong index.
    runners.assign(At(n), nullptr);
    for (int p = 0; p < n && At(p) < shapes.size(); ++p) {
        const Object* shape = shapes[At(p)];
        if (!shape) continue;
        Object& runner = scene().Instantiate(*shape, {leftmostRunnerXPos + static_cast<float>(p) * d, 0, 0},
                                             shape->localRotation());
        runner.SetName("Runner" + std::to_string(p + 1));
        if (auto* sprite = runner.GetComponent<SpriteRenderer>()) {
            const auto* templateSprite = shape->GetComponent<SpriteRenderer>();
            // The player's colour replaces the template's, but the template's opacity is kept.
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p),
                                                     templateSprite ? templateSprite->color.a : 1);
        }
        Collider2D* collider = runner.GetComponent<Collider2D>();
        if (!collider) {
            // Such a runner could never land, die or score, and no slot would hold it to clean it up.
            Log::Error(std::string("Runner template ") + shape->name() + " has no Collider2D in " + Location());
            runner.Destroy();
            continue;
        }
        runner.AddComponent<Runners::Runner>().BindToGame(this);
        runners[At(p)] = collider;
    }
}

// Gravity has to go as well as velocity, or the runners would start to fall again at once. It
// serves both the wait before a round and its end, when a runner caught in mid-air stays hanging
// there.
void GameRunners::FreezeRunners() {
    for (Collider2D* r : runners)
        if (Rigidbody2D* body = BodyOf(r)) {
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
        }
}

void GameRunners::UnfreezeRunners() {
    for (Collider2D* r : runners)
        if (Rigidbody2D* body = BodyOf(r)) body->SetGravityScale(gravity);
}

// A runner still falling at the start of its first round is not on the ground yet, so a tap then
// counts as a mid-air jump. A dead runner's slot is null and its taps do nothing.
void GameRunners::TryPerformJumpForPlayer(int player) {
    if (player < 0 || At(player) >= runners.size() || !runners[At(player)]) return;
    if (isRunnerOnGround[At(player)])
        PerformJumpForPlayer(player);
    else
        PerformMidAirJumpForPlayer(player);
}

void GameRunners::PerformJumpForPlayer(int player) {
    if (Rigidbody2D* body = BodyOf(runners[At(player)])) {
        body->SetVelocity({0, ySpeedAfterJump});
        // Landing switched gravity off, so without this the runner would rise forever.
        body->SetGravityScale(1);
    }
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioJump);
    numMidAirJumpsPerformedByRunner[At(player)] = 0;
    isRunnerOnGround[At(player)] = false;
}

void GameRunners::PerformMidAirJumpForPlayer(int player) {
    // Counted before use, so the first extra jump is already weaker. With the default speed 5 and
    // loss 1, the jumps give 4, 3, 2, 1 and then 0 from the fifth on; landing or a ground jump
    // starts the count again.
    const int k = ++numMidAirJumpsPerformedByRunner[At(player)];
    // Never a push downwards: a spent jump only stops the rise or fall.
    const float power = std::max(0.f, ySpeedAfterJump - yPowerLossPerMidAirJump * static_cast<float>(k));
    // Sets the speed instead of adding to it, so a jump has the same strength whether the runner
    // was rising or falling.
    if (Rigidbody2D* body = BodyOf(runners[At(player)])) body->SetVelocity({0, power});
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioMidAirJump);
    isRunnerOnGround[At(player)] = false;
}

// The search compares pointers only, so it also works for a collider that is no longer in play:
// the answer is then -1.
int GameRunners::PlayerOfRunner(const Collider2D* runner) const {
    if (!runner) return -1;
    for (size_t p = 0; p < runners.size(); ++p)
        if (runners[p] == runner) return static_cast<int>(p);
    return -1;
}

void GameRunners::OnRunnerEnteredCollisionWith(Collider2D* runner, Collider2D* other) {
    if (!other) return;
    if (other == ground) {
        OnRunnerLanded(runner);
        AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioLanding);
    } else if (IsColliderAnObstacle(other)) {
        KillRunner(runner);
        // Asked after the kill, because only then is the last runner's slot empty.
        if (AreAllRunnersDead()) EndRound();
    }
}

void GameRunners::OnRunnerLanded(Collider2D* runner) {
    const int p = PlayerOfRunner(runner);
    if (p < 0 || !ground) return;
    isRunnerOnGround[At(p)] = true;
    numMidAirJumpsPerformedByRunner[At(p)] = 0;
    if (Rigidbody2D* body = BodyOf(runner)) {
        // The runners' colliders are triggers, which the ground does not hold up, so the fall is
        // stopped by hand: no gravity and no vertical speed.
        body->SetGravityScale(0);
        body->SetVelocity({body->velocity().x, 0});
    }
    // Snapped onto the ground's top edge, however deep the runner sank in during the step.
    Object& o = *runner->object();
    // Ground centre plus both half heights: with ground at -0.5 of height 0.1 and a runner 0.2
    // high, y becomes -0.5 + 0.05 + 0.1 = -0.35.
    const float y = ground->object()->position().y + ground->bounds().height / 2 + runner->bounds().height / 2;
    o.SetPosition({o.position().x, y, 0});
}

bool GameRunners::IsColliderAnObstacle(const Collider2D* collider) const {
    return std::find(obstacles.begin(), obstacles.end(), collider) != obstacles.end();
}

void GameRunners::KillRunner(Collider2D* runner) {
    const int p = PlayerOfRunner(runner);
    if (p < 0) return;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioRunnerDeath);
    runner->object()->Destroy();
    // From here on PlayerOfRunner no longer finds this runner, so a further contact in the same
    // step cannot kill it twice or land it.
    runners[At(p)] = nullptr;
    // The button stays hidden until ShowAllJumpButtons brings it back for the next round.
    if (SpriteRenderer* button = jumpButtons[At(p)]) button->object()->SetActive(false);
}

bool GameRunners::AreAllRunnersDead() const {
    return std::none_of(runners.begin(), runners.end(), [](const Collider2D* r) { return r != nullptr; });
}

// ---- obstacles

void GameRunners::CreateObstacles() {
    if (prefabObstacle)
        ObstacleRing::Create(scene(), {*prefabObstacle, "prefabObstacle", "Obstacle"}, MAX_OBSTACLES, -1000,
                             Location(), obstacles);
    else
        CleanUpObstacles();
    // The ring is new each round, after the theme was applied, so it has to be coloured here too.
    ColorObstacles();
    minXDistanceBtwObstacles = initialMinXDistanceBtwObstacles;
}

void GameRunners::CleanUpObstacles() { ObstacleRing::CleanUp(obstacles); }

void GameRunners::ColorObstacles() {
    // The theme's text colour stands out against the field in every theme.
    const Color c = GUITheme::CurrentTheme().fontColor;
    for (Collider2D* o : obstacles)
        if (auto* sprite = o ? o->object()->GetComponent<SpriteRenderer>() : nullptr) sprite->color = c;
}

void GameRunners::LoopObstaclesIfNeeded() {
    for (int i = 0; i < static_cast<int>(obstacles.size()); ++i)
        if (ObstacleRing::HasLeft(XOf(obstacles[At(i)]), kObstacleExitX, RingTravel::Leftwards)) LoopObstacle(i);
}

void GameRunners::LoopObstacle(int obstacle) {
    // Drawn from the present limits, so tighter limits show only on obstacles re-placed from now
    // on; those already on the field keep their distances, as the whole ring moves at one speed.
    const float gap = Random::Range(minXDistanceBtwObstacles, maxXDistanceBtwObstacles);
    const float groundY = ground ? ground->object()->position().y : 0.f;
    ObstacleRing::PlaceBehindPredecessor(obstacles, obstacle, gap, kObstacleEntryX, groundY + 0.1f, 0,
                                         RingTravel::Leftwards);
}

void GameRunners::SetObstaclesVelocity(float xVelocity) { ObstacleRing::SetVelocity(obstacles, {xVelocity, 0}); }

void GameRunners::StopObstaclesMovement() { SetObstaclesVelocity(0); }

void GameRunners::ResumeObstaclesMovement() { SetObstaclesVelocity(-obstaclesSpeed); }

void GameRunners::CheckIfObstaclesMovedPastRunners() {
    for (int i = 0; i < static_cast<int>(obstacles.size()); ++i) {
        for (int p = 0; p < static_cast<int>(runners.size()); ++p)
            if (runners[At(p)]) CheckIfObstacleMovedPastRunner(i, p);
        // Stored after all players were compared with the old value. Storing it earlier would hide
        // the crossing from the remaining players, and not storing it would award the same
        // crossing again every frame.
        obstaclesXPosInPrevUpdate[At(i)] = XOf(obstacles[At(i)]);
    }
}

// The runner must be alive. For a runner at -0.75, an obstacle going from -0.72 to -0.76 earns the
// point.
void GameRunners::CheckIfObstacleMovedPastRunner(int obstacle, int player) {
    // Crossed from right to left since the previous frame; a re-placed obstacle came from the far
    // left and so never counts on its jump.
    if (ObstacleRing::Passed(obstaclesXPosInPrevUpdate[At(obstacle)], XOf(obstacles[At(obstacle)]),
                             XOf(runners[At(player)]), RingTravel::Leftwards))
        Earn1Point(player);
}

void GameRunners::MakeObstaclesDenserAndFaster() {
    const float now = engine().time().time;
    // At most one step for each second or so, whatever the frame rate. With the default settings
    // the smallest gap goes from 1 to 0.1 in 90 steps and the largest from 3 to 1 in 200.
    if (now - timestapLastObstaclesDensityUpdate <= 1) return;
    minXDistanceBtwObstacles =
        std::max(finalMinXDistanceBtwObstacles, minXDistanceBtwObstacles - decreaseMinXDistanceBtwObstaclesPerSec);
    maxXDistanceBtwObstacles =
        std::max(finalMaxXDistanceBtwObstacles, maxXDistanceBtwObstacles - decreaseMaxXDistanceBtwObstaclesPerSec);
    AccelerateObstacles();
    timestapLastObstaclesDensityUpdate = now;
}

// Changes only the stored values; the obstacles themselves take the speed from
// ResumeObstaclesMovement.
void GameRunners::ResetObstaclesDensityAndSpeed() {
    minXDistanceBtwObstacles = initialMinXDistanceBtwObstacles;
    maxXDistanceBtwObstacles = initialMaxXDistanceBtwObstacles;
    obstaclesSpeed = initialObstaclesSpeed;
}

void GameRunners::AccelerateObstacles() {
    const float newSpeed = std::min(finalObstaclesSpeed, obstaclesSpeed * multiplyObstaclesSpeedPerSecBy);
    // At the final speed nothing is left to change, so the bodies are not touched again. By
    // default the speed goes 1, 1.05, 1.1025 and reaches the limit of 4 at the 29th step.
    if (newSpeed > obstaclesSpeed) {
        obstaclesSpeed = newSpeed;
        SetObstaclesVelocity(-newSpeed);
    }
}

// ---- round cycle

void GameRunners::OnNewRoundScheduled() {
    CleanUpObstacles();
    CreateRunners();
    // New runners start at height 0, off the ground line's own height, and must hang there until
    // the round starts.
    FreezeRunners();
    StopObstaclesMovement();
    ShowAllJumpButtons();
}

void GameRunners::OnRoundStarted() {
    CreateObstacles();
    UnfreezeRunners();
    // Has to come before ResumeObstaclesMovement, which would otherwise send the new ring off at
    // the speed the last round ended with.
    ResetObstaclesDensityAndSpeed();
    ResumeObstaclesMovement();
}

void GameRunners::OnRoundEnded() {
    FreezeRunners();
    StopObstaclesMovement();
}

void GameRunners::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!IsGameInteractable()) return;
    LoopObstaclesIfNeeded();
    CheckIfObstaclesMovedPastRunners();
    MakeObstaclesDenserAndFaster();
}

void GameRunners::HandleOnTouchDownEvent(Vector3 tapPos) {
    const int player = PlayerButtons::PlayerAt(jumpButtons, scene().MainCamera(), tapPos);
    if (player >= 0) TryPerformJumpForPlayer(player);
}
