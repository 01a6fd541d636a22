/*
 * Moves the runners diagonally up an endless tunnel, where walls kill them and coins give points.
 * A fixed ring of wall sections and a fixed set of coins are built once and reused: sections that
 * fall behind the camera are placed anew on top, and coins are switched on ahead and off behind.
 * Physics contacts are only recorded, as a wall flag and a coin mask per player, and Update acts
 * on them when it moves that player's runner. The runner lists are indexed by player, and a dead
 * runner leaves a null in its slot. OnNewRoundScheduled has to rebuild them before the round can
 * start.
 */
#include "GameTunnel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runner.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

// OnRunnerTouched shifts 1u by the coin's index, which is undefined for a 32-bit value from 32
// upwards.
static_assert(GameTunnel::MAX_COINS <= 32, "touched coins are kept as bits of a 32-bit mask");

namespace {
size_t At(int i) { return static_cast<size_t>(i); }

// How far the shape of a template's collider reaches from its object's position, whatever its
// rotation: enough to keep pieces apart without knowing how they are turned.
float ReachOf(const Object* prefab) {
    // A missing template or collider counts as a reach of 0, so the distances derived from it
    // simply lose that part.
    const Collider2D* c = prefab ? prefab->GetComponent<Collider2D>() : nullptr;
    if (!c) return 0;
    const float offset = std::hypot(c->offset().x, c->offset().y);
    switch (c->shape()) {
    case ColliderShape::Circle: return c->radius() + offset;
    // Half the diagonal covers the box at any angle: 0.6 by 0.8 has a diagonal of 1, so it reaches
    // 0.5, plus the offset.
    case ColliderShape::Box: return std::hypot(c->size().x, c->size().y) / 2 + offset;
    default: {
        float reach = 0;
        // The farthest corner decides, measured from the shape's own origin; adding the full
        // offset gives an upper bound whichever way it points.
        for (Vector2 p : c->points()) reach = std::max(reach, std::hypot(p.x, p.y));
        return reach + offset;
    }
    }
}

// The opacity chosen in the template, kept when a copy is tinted in a player's colour; 1 when
// there is no sprite to ask.
float AlphaOf(const Object* prefab) {
    const auto* sprite = prefab ? prefab->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : 1;
}
} // namespace

void GameTunnel::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabRunner", prefabRunner);
    d.Field("prefabTurnButton", prefabTurnButton);
    d.Field("xDistBtwRunnersAtStart", xDistBtwRunnersAtStart).CanBeZero().AtLeast(0, 0.3);
    d.Field("runnerYPosAtStart", runnerYPosAtStart).CanBeZero().CanBeNegative();
    // The hidden fields hold running state that a round sets for itself; this one is overwritten
    // from initialRunnerSpeed whenever a round is scheduled.
    d.Field("runnerSpeed", runnerSpeed).Hidden();
    d.Field("initialRunnerSpeed", initialRunnerSpeed).AtLeast(0.01, 0.5);
    d.Field("accelerateRunnerPerSec", accelerateRunnerPerSec).CanBeZero().AtLeast(0, 0.02);
    d.Field("sectionAvgWidth", sectionAvgWidth).AtLeast(0.5, 2);
    d.Field("sectionAvgHeight", sectionAvgHeight).Range(0.05, 2, 0.4);
    d.Field("maxWallXShift", maxWallXShift).CanBeZero().AtLeast(0, 0.2);
    d.Field("maxWallYShift", maxWallYShift).CanBeZero().AtLeast(0, 0.2);
    d.Field("runners", runners).Hidden();
    d.Field("isRunnerMovingLeft", isRunnerMovingLeft).Hidden();
    d.Field("audioRunnerDeath", audioRunnerDeath);
    d.Field("audioTurn", audioTurn).CanBeNull();
    d.Field("prefabWall", prefabWall);
    d.Field("loopSectionsAtYDistFromCamera", loopSectionsAtYDistFromCamera).AtLeast(0.1, 2);
    d.Field("firstSectionInitYPos", firstSectionInitYPos).CanBeZero().CanBeNegative();
    d.Field("prefabCoin", prefabCoin);
    d.Field("minSecBeforeSpawnNewCoin", minSecBeforeSpawnNewCoin).AtLeast(0.05, 0.5);
    d.Field("maxSecBeforeSpawnNewCoin", maxSecBeforeSpawnNewCoin).AtLeast(0.05, 2);
    d.Field("timestampLastCoinSpawned", timestampLastCoinSpawned).Hidden();
    d.Field("secToWaitTillNextCoinSpawn", secToWaitTillNextCoinSpawn).Hidden();
    d.Field("spawnCoinsAtYAboveCamera", spawnCoinsAtYAboveCamera).CanBeZero().AtLeast(0, 4);
    d.Field("hideCoinsAtYBelowCamera", hideCoinsAtYBelowCamera).CanBeZero().AtLeast(0, 4);
    d.Field("minCoinDistFromWalls", minCoinDistFromWalls).CanBeZero().AtLeast(0, 0.1);
    d.Field("tunnelSides", tunnelSides).CanBeEmpty();
    d.Field("tunnelSideEdges", tunnelSideEdges).CanBeEmpty();
}

void GameTunnel::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    turnButtons.Create(scene(), prefabTurnButton, *object(), CalculateTurnButtonsPositons(numPlayers), "TurnButton");
    CreateTunnelSections();
    CreateCoins();
    // The sides stand where the width (as corrected) puts them, whatever the builder assumed.
    for (Collider2D* side : tunnelSides) {
        Object& o = *side->object();
        const Vector3 p = o.localPosition();
        // The sign of the old x tells the left side from the right, and height and depth stay.
        // With a width of 2 the sides end up at -1 and 1.
        o.SetLocalPosition({p.x < 0 ? -sectionAvgWidth / 2 : sectionAvgWidth / 2, p.y, p.z});
    }
    // The camera sits on the game's own object. If it names no required rectangle, one 3 wide and
    // 4 high round the origin stands in.
    if (Camera* camera = object()->GetComponent<Camera>())
        view.Bind(*camera, camera->requiredRect().value_or(Rect{-1.5f, -2, 3, 4}), {});
    // Room is taken once, so refilling these lists with one entry per player in each round does
    // not allocate again.
    runners.reserve(At(numPlayers));
    isRunnerMovingLeft.reserve(At(numPlayers));
    touchedAWall_.reserve(At(numPlayers));
    touchedCoins_.reserve(At(numPlayers));
    overlaps_.reserve(64);
}

// One position per player, in player order: the first three seats lie along the bottom, later ones
// higher up at the sides.
std::vector<Vector3> GameTunnel::CalculateTurnButtonsPositons(int numPlayers) {
    static constexpr Vector3 kLeft{-0.9f, -1.2f, 1}, kMiddle{0, -1.2f, 1}, kRight{0.9f, -1.2f, 1};
    switch (numPlayers) {
    case 1: return {kMiddle};
    case 2: return {kLeft, kRight};
    case 3: return {kLeft, kMiddle, kRight};
    case 4: return {kLeft, kMiddle, kRight, {0.9f, 1.3f, 1}};
    case 5: return {kLeft, kMiddle, kRight, {0.9f, 1.3f, 1}, {-0.9f, 1.3f, 1}};
    // The fourth button moves up from 1.3 to 1.5 here, because the sixth shares the right side
    // with it at 0.5; that leaves 1 between their centres.
    case 6: return {kLeft, kMiddle, kRight, {0.9f, 1.5f, 1}, {-0.9f, 1.3f, 1}, {0.9f, 0.5f, 1}};
    default:
        Log::Error("Unexpected number of players: " + std::to_string(numPlayers));
        // Still returns one entry per player, all at the origin, so the count matches; a negative
        // number gives an empty list.
        return std::vector<Vector3>(At(std::max(0, numPlayers)));
    }
}

void GameTunnel::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    const Color rock = theme.gameObjectPrimaryColor;
    // New pieces take their colour in CreateTunnelSections, so this pass is for pieces that
    // already exist; empty slots are skipped.
    for (const TunnelSection& s : tunnelSections)
        for (Collider2D* wall : {s.leftWall, s.rightWall})
            if (auto* sprite = wall ? wall->object()->GetComponent<SpriteRenderer>() : nullptr) sprite->color = rock;
    // The score row and the round limit stand over the rock: the text colour must read on it, and in
    // some themes it is the primary colour.
    for (Collider2D* side : tunnelSides)
        for (const auto& child : side->object()->children())
            if (auto* sprite = child->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
    for (SpriteRenderer* edge : tunnelSideEdges) edge->color = rock;
}

float GameTunnel::Now() const { return engine().time().time; }

// ---- set-up

void GameTunnel::CreateTunnelSections() {
    if (!prefabWall) return;
    const Color rock = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    auto make = [&](const std::string& name) -> Collider2D* {
        Object& o = scene().Instantiate(*prefabWall, {0, 0, 0}, prefabWall->localRotation());
        o.SetName(name);
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->color = rock;
        Collider2D* collider = o.GetComponent<Collider2D>();
        if (!collider) Log::Error("prefabWall has no Collider2D in " + Location());
        return collider;
    };
    for (int i = 0; i < MAX_TUNNEL_SECTIONS; ++i) {
        TunnelSection& s = tunnelSections[At(i)];
        s.leftWall = make("WallLeft" + std::to_string(i));
        s.rightWall = make("WallRight" + std::to_string(i));
    }
}

// Builds the coins switched off. An inactive object is what marks a coin as free for
// GetIndexOfAHiddenCoin, so no separate list of free coins is kept.
void GameTunnel::CreateCoins() {
    if (!prefabCoin) return;
    for (int i = 0; i < MAX_COINS; ++i) {
        Object& o = scene().Instantiate(*prefabCoin, {0, 0, 0}, prefabCoin->localRotation());
        o.SetName("Coin" + std::to_string(i));
        o.SetActive(false);
        // An owner of -1 matches no player until SpawnNewCoin assigns one.
        coins[At(i)] = {o.GetComponent<Collider2D>(), o.GetComponent<SpriteRenderer>(), -1};
        if (!coins[At(i)].collider) Log::Error("prefabCoin has no Collider2D in " + Location());
    }
}

// ---- runners

void GameTunnel::CleanUpRunners() {
    for (Collider2D* r : runners)
        if (r) r->object()->Destroy();
    runners.clear();
}

void GameTunnel::CreateRunners() {
    CleanUpRunners();
    const size_t n = At(numPlayers);
    // Every list gets one entry per player, even when the template is missing, because other
    // methods index them by player without checking the size.
    runners.assign(n, nullptr);
    isRunnerMovingLeft.assign(n, false);
    touchedAWall_.assign(n, 0);
    touchedCoins_.assign(n, 0);
    // Every runner starts inside the tunnel: a row wider than the tunnel is drawn closer together,
    // leaving a runner's width between the outer runners and the sides.
    float spacing = xDistBtwRunnersAtStart;
    // Twice the reach is taken off at each side. With a width of 1 and a reach of 0.1 the half
    // room is 0.3, so six runners get at most 0.6 / 5 = 0.12 between them; if no room is left they
    // all start in the middle.
    const float halfRoom = std::max(0.f, sectionAvgWidth / 2 - 2 * ReachOf(prefabRunner));
    if (numPlayers > 1) spacing = std::min(spacing, 2 * halfRoom / static_cast<float>(numPlayers - 1));
    if (prefabRunner) {
        const float alpha = AlphaOf(prefabRunner);
        const float count = static_cast<float>(numPlayers);
        for (int p = 0; p < numPlayers; ++p) {
            // Centres the row on x = 0: three runners 0.3 apart stand at -0.3, 0 and 0.3.
            const float x = spacing * static_cast<float>(p) + spacing * (1 - count) / 2;
            Object& o = scene().Instantiate(*prefabRunner, {x, runnerYPosAtStart, 0}, prefabRunner->localRotation());
            o.SetName("Runner" + std::to_string(p + 1));
            if (auto* sprite = o.GetComponent<SpriteRenderer>())
                sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
            Collider2D* collider = o.GetComponent<Collider2D>();
            if (!collider) {
                Log::Error("prefabRunner has no Collider2D in " + Location());
                o.Destroy();
                // The slot stays null, so this player is treated like one whose runner has died.
                continue;
            }
            o.AddComponent<Tunnel::Runner>().BindToGame(this);
            runners[At(p)] = collider;
        }
    }
    // The directions start over with the runners, and so do the arrows on the buttons.
    for (int p = 0; p < numPlayers; ++p) ShowDirectionOnButton(p);
}

int GameTunnel::PlayerOfRunner(const Collider2D* runner) const {
    // Dead runners leave nulls in the list, so a null argument would otherwise match one of them
    // and name a player.
    if (!runner) return -1;
    for (size_t p = 0; p < runners.size(); ++p)
        if (runners[p] == runner) return static_cast<int>(p);
    return -1;
}

// Flips the direction and the arrow together so that the two agree. A player without a living
// runner is ignored.
void GameTunnel::TurnRunnerForPlayer(int player) {
    if (player < 0 || At(player) >= runners.size() || !runners[At(player)]) return;
    isRunnerMovingLeft[At(player)] = !isRunnerMovingLeft[At(player)];
    ShowDirectionOnButton(player);
}

void GameTunnel::ShowDirectionOnButton(int player) {
    const auto& buttons = turnButtons.buttons();
    if (player < 0 || At(player) >= buttons.size() || !buttons[At(player)]) return;
    const bool left = At(player) < isRunnerMovingLeft.size() && isRunnerMovingLeft[At(player)];
    // The arrow is drawn pointing up; turned by half a right angle each way it points up-left or
    // up-right, where the runner goes. Only the arrow turns: the seat's mark on the button keeps
    // its shape upright, a square never passing for a diamond.
    Object& button = *buttons[At(player)]->object();
    Object* arrow = button.FindChild(kTurnArrowName);
    (arrow ? *arrow : button).SetLocalRotation(left ? 45.f : -45.f);
}

// CreateRunners points everybody to the right; here each living runner is turned to the left with
// a chance of one half. Going through TurnRunnerForPlayer keeps the arrows in step.
void GameTunnel::StartRunnersMovement() {
    for (int p = 0; p < numPlayers; ++p)
        if (runners[At(p)] && Random::Range(0, 2) == 0) TurnRunnerForPlayer(p);
}

void GameTunnel::UpdateRunners(float dt) {
    for (int p = 0; p < numPlayers; ++p) UpdateRunner(p, dt);
}

void GameTunnel::UpdateRunner(int player, float dt) {
    Collider2D* runner = runners[At(player)];
    if (!runner) return;
    // The same distance goes into x and y, so the path runs at 45 degrees: a speed of 0.5 over
    // 0.02 seconds moves the runner 0.01 sideways and 0.01 up.
    const float d = runnerSpeed * dt;
    Object& o = *runner->object();
    const Vector3 p = o.position();
    o.SetPosition({p.x + (isRunnerMovingLeft[At(player)] ? -d : d), p.y + d, p.z});
    // What the physics found touching the runner: the coins it reached count even when it reached a
    // wall in the same step.
    CheckIfPlayerPicksAnyCoins(player);
    if (IsRunnerCollidingWithAWall(player)) {
        KillRunnerOfPlayer(player);
        // The round goes on while anybody lives, so only the last death ends it.
        if (AreAllRunnersDead()) EndRound();
    }
}

// Only notes what was touched; scoring and dying wait for UpdateRunner, which settles coins before
// walls. A contact from a runner no longer in the list finds no player and is dropped.
void GameTunnel::OnRunnerTouched(Collider2D* runner, Collider2D* other) {
    // Once the round is over (or before it starts) nothing is collected and nobody dies.
    if (GetGameState() != RUNNING || !other) return;
    const int p = PlayerOfRunner(runner);
    if (p < 0) return;
    if (IsWall(other)) {
        touchedAWall_[At(p)] = 1;
        return;
    }
    const int c = CoinOfCollider(other);
    // A coin that has just been switched off is not noted again. Coin 2 sets bit 2, the value 4,
    // and several coins add up in one mask.
    if (c >= 0 && other->object()->activeInHierarchy()) touchedCoins_[At(p)] |= 1u << c;
}

// The pieces of the sections and the two long sides count alike: touching either kind is deadly.
bool GameTunnel::IsWall(const Collider2D* collider) const {
    if (!collider) return false;
    for (const TunnelSection& s : tunnelSections)
        if (s.leftWall == collider || s.rightWall == collider) return true;
    return std::find(tunnelSides.begin(), tunnelSides.end(), collider) != tunnelSides.end();
}

// A slot without a collider holds null and would match a null argument; OnRunnerTouched has ruled
// that out before asking.
int GameTunnel::CoinOfCollider(const Collider2D* collider) const {
    for (int i = 0; i < MAX_COINS; ++i)
        if (coins[At(i)].collider == collider) return i;
    return -1;
}

// The flag stays set from the contact until the runner is killed or the runners are created anew,
// so a touch between two updates is not lost.
bool GameTunnel::IsRunnerCollidingWithAWall(int player) const {
    return touchedAWall_[At(player)] != 0;
}

void GameTunnel::KillRunnerOfPlayer(int player) {
    Collider2D* runner = runners[At(player)];
    if (!runner) return;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioRunnerDeath);
    runner->object()->Destroy();
    // The null is what marks the player as dead for moving, turning and the end-of-round check; it
    // also keeps the destroyed collider from being used again.
    runners[At(player)] = nullptr;
    touchedAWall_[At(player)] = 0;
    touchedCoins_[At(player)] = 0;
    // The button goes with the runner and comes back when the next round is scheduled.
    turnButtons.Hide(player);
}

// Also true when no runner could be created, since the list then holds nothing but nulls.
bool GameTunnel::AreAllRunnersDead() const {
    return std::none_of(runners.begin(), runners.end(), [](const Collider2D* r) { return r != nullptr; });
}

void GameTunnel::CheckIfPlayerPicksAnyCoins(int player) {
    // The mask is copied and cleared first, so each recorded contact is settled once. A mask of 5
    // stands for coins 0 and 2, and the loop stops as soon as no higher bit is left.
    uint32_t touched = touchedCoins_[At(player)];
    touchedCoins_[At(player)] = 0;
    for (int c = 0; touched != 0; ++c, touched >>= 1) {
        Coin& coin = coins[At(c)];
        // A coin two runners reached in the same step goes to the first of them.
        if (!(touched & 1u) || !coin.collider || !coin.collider->object()->activeSelf()) continue;
        // A coin in the runner's own colour is worth three points, another colour one.
        if (coin.owner == player)
            EarnPoints(3, player);
        else
            Earn1Point(player);
        coin.collider->object()->SetActive(false);
    }
}

// The gain is linear in time: from 0.5 with 0.02 per second the speed has doubled to 1 after 25
// seconds.
void GameTunnel::GraduallySpeedUpGame(float dt) { runnerSpeed += accelerateRunnerPerSec * dt; }

// ---- the tunnel

void GameTunnel::ResetTunnel() {
    // The runners start in open tunnel: no wall piece reaches down to their row.
    const float clearFromRow = maxWallYShift + ReachOf(prefabWall) + ReachOf(prefabRunner);
    // With a shift of 0.2 and reaches of 0.3 for a wall and 0.1 for a runner, the first section
    // lies at least 0.6 above the starting row. The configured height wins when it is higher
    // still.
    const float firstBase = std::max(firstSectionInitYPos, runnerYPosAtStart + clearFromRow);
    for (int i = 0; i < MAX_TUNNEL_SECTIONS; ++i) {
        tunnelSections[At(i)].baseYPos = firstBase + sectionAvgHeight * static_cast<float>(i);
        PlaceWallsRandomlyForSection(i);
    }
}

// Shifts the two walls independently round the section's base, so the gap varies in width and the
// pieces need not be level. The base itself is left unshifted for the next section to build on.
void GameTunnel::PlaceWallsRandomlyForSection(int section) {
    TunnelSection& s = tunnelSections[At(section)];
    const float sx1 = Random::Range(-maxWallXShift, maxWallXShift);
    const float sy1 = Random::Range(-maxWallYShift, maxWallYShift);
    const float sx2 = Random::Range(-maxWallXShift, maxWallXShift);
    const float sy2 = Random::Range(-maxWallYShift, maxWallYShift);
    const float half = sectionAvgWidth / 2;
    if (s.leftWall) s.leftWall->object()->SetPosition({-half + sx1, s.baseYPos + sy1, 0});
    if (s.rightWall) s.rightWall->object()->SetPosition({half + sx2, s.baseYPos + sy2, 0});
}

// Goes by the actual height of the left wall, random shift included. A section without a left wall
// stays where it is.
void GameTunnel::LoopTunnelSectionsIfNeeded() {
    const float cameraY = view.CenterY();
    for (int i = 0; i < MAX_TUNNEL_SECTIONS; ++i) {
        const Collider2D* left = tunnelSections[At(i)].leftWall;
        if (left && cameraY - left->object()->position().y > loopSectionsAtYDistFromCamera) LoopTunnelSection(i);
    }
}

void GameTunnel::LoopTunnelSection(int section) {
    // The sections form a ring, so section 0 follows the last one. Adding the count before the
    // modulo keeps the index from going negative.
    const int previous = (section + MAX_TUNNEL_SECTIONS - 1) % MAX_TUNNEL_SECTIONS;
    // Measured from the unshifted base of the section before it, so random shifts never add up and
    // the average spacing stays at sectionAvgHeight.
    tunnelSections[At(section)].baseYPos = tunnelSections[At(previous)].baseYPos + sectionAvgHeight;
    PlaceWallsRandomlyForSection(section);
}

void GameTunnel::ResetCamera() { view.Reset(Now()); }

// ---- coins

void GameTunnel::HideAllCoins() {
    for (Coin& c : coins)
        if (c.collider) c.collider->object()->SetActive(false);
}

void GameTunnel::UpdateCoins() {
    SpawnNewCoinSometimes();
    HideCoinsFarBehind();
}

void GameTunnel::SpawnNewCoinSometimes() {
    const float now = Now();
    if (now - timestampLastCoinSpawned < secToWaitTillNextCoinSpawn) return;
    SpawnNewCoin();
    // The wait starts over even if no coin could be placed, so a full set or a crowded spot costs
    // one turn and is not retried every frame.
    timestampLastCoinSpawned = now;
    // A range given upside down is read as the single value of its lower end.
    secToWaitTillNextCoinSpawn =
        Random::Range(minSecBeforeSpawnNewCoin, std::max(minSecBeforeSpawnNewCoin, maxSecBeforeSpawnNewCoin));
}

// Returns -1 while every usable coin is out; slots without a collider are passed over.
int GameTunnel::GetIndexOfAHiddenCoin() const {
    for (int i = 0; i < MAX_COINS; ++i)
        if (coins[At(i)].collider && !coins[At(i)].collider->object()->activeSelf()) return i;
    return -1;
}

void GameTunnel::SpawnNewCoin() {
    const int index = GetIndexOfAHiddenCoin();
    if (index < 0) return;
    Vector2 point;
    if (!GenerateSpawnPointForACoin(point)) return;
    Coin& coin = coins[At(index)];
    // Alone, coins come in all six colours and only the player's own is worth three.
    coin.owner = Random::Range(0, numPlayers == 1 ? GameSameScreenMultiplayerScored::MAX_PLAYERS : numPlayers);
    if (coin.sprite)
        coin.sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(coin.owner), AlphaOf(prefabCoin));
    // The coin is moved while still inactive, so it never becomes active at the place where it was
    // last used.
    coin.collider->object()->SetPosition({point.x, point.y, 0});
    coin.collider->object()->SetActive(true);
}

// The limit of 100 tries bounds the work in one frame. On failure the point holds the last
// rejected place and must not be used.
bool GameTunnel::GenerateSpawnPointForACoin(Vector2& point) {
    for (int attempt = 0; attempt < 100; ++attempt)
        if (TryGenerateSpawnPointForACoin(point)) return true;
    return false;
}

bool GameTunnel::TryGenerateSpawnPointForACoin(Vector2& point) {
    const float half = sectionAvgWidth / 2;
    // Any x across the average width, at a fixed height above the camera's centre, so new coins
    // arrive from ahead.
    point = {Random::Range(-half, half), view.CenterY() + spawnCoinsAtYAboveCamera};
    // Whatever collider the query finds rules the point out, not just a wall. With a distance of 0
    // the test shrinks to the point itself.
    auto& physics = scene().Extension<PhysicsWorld>();
    const size_t found = minCoinDistFromWalls > 0 ? physics.OverlapCircleAll(point, minCoinDistFromWalls, overlaps_)
                                                  : physics.OverlapPointAll(point, overlaps_);
    return found == 0;
}

// Frees coins that were missed. With 4 above for spawning and 4 below for hiding, a coin is out
// for 8 units of camera travel, about 16 seconds at a steady speed of 0.5.
void GameTunnel::HideCoinsFarBehind() {
    const float cameraY = view.CenterY();
    for (Coin& c : coins) {
        if (!c.collider) continue;
        Object& o = *c.collider->object();
        if (o.activeSelf() && cameraY - o.position().y > hideCoinsAtYBelowCamera) o.SetActive(false);
    }
}

// ---- round cycle

void GameTunnel::OnNewRoundScheduled() {
    CreateRunners();
    ResetTunnel();
    ResetCamera();
    runnerSpeed = initialRunnerSpeed;
    turnButtons.ShowAll();
    HideAllCoins();
}

void GameTunnel::OnRoundStarted() {
    StartRunnersMovement();
    view.Resume(Now());
    // The coin clock starts with play and not with the scheduling, so the first attempt comes
    // minSecBeforeSpawnNewCoin into the round.
    timestampLastCoinSpawned = Now();
    secToWaitTillNextCoinSpawn = minSecBeforeSpawnNewCoin;
}

void GameTunnel::Update() {
    if (IsGameInteractable()) {
        const float dt = engine().time().deltaTime;
        LoopTunnelSectionsIfNeeded();
        UpdateCoins();
        // The camera rises by the same amount as the runners climb in this frame, so they keep
        // their height on the screen. Both must use the speed from before this frame's gain.
        view.Rise(runnerSpeed * dt);
        UpdateRunners(dt);
        // The last runner may just have died, in which case the speed stays as it was at the end
        // of the round.
        if (IsGameInteractable()) GraduallySpeedUpGame(dt);
    }
    GameSameScreenMultiplayerScored::Update();
}

// Turns the runner whose button was hit. Touches elsewhere and buttons of dead players do nothing,
// not even the sound.
void GameTunnel::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const int player = turnButtons.PlayerOf(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
    if (player < 0 || !runners[At(player)]) return;
    TurnRunnerForPlayer(player);
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioTurn);
}
