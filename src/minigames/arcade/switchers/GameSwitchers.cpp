/*
 * Runs a reflex minigame in which players flip the gravity of their own switcher to dodge two
 * streams of obstacles. The round hooks build and freeze the switchers, then fill both obstacle
 * rings and set everything moving, and at the end freeze the field again. During play, taps
 * reverse gravity, trigger contacts decide landings and deaths, and Update recycles obstacles,
 * awards points and raises the difficulty, in that order. Switchers, buttons and the two surface
 * flags share the player number as their index, and a null switcher slot means that player is out.
 * Gravity is zero while a switcher rests on a surface, so the flags, not the body, tell which way
 * the next flip goes.
 */
#include "GameSwitchers.h"

#include <algorithm>
#include <string>

#include "Switcher.h"
#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "minigames/common/ObstacleRing.h"
#include "minigames/common/PlayerButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/SceneObjectUtils.h"

namespace {
// The floor ring leaves left of -2 and enters no nearer than 2; the ceiling ring, sliding the other
// way, leaves right of 3 and enters no nearer than -3.
constexpr float kBelowExitX = -2, kBelowEntryX = 2;
constexpr float kAboveExitX = 3, kAboveEntryX = -3;

// BodyOf and YOf accept null, but XOf does not: the obstacle loops read it for each slot below a
// ring's size, so a ring in play must have no null slot.
Rigidbody2D* BodyOf(const Collider2D* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
float XOf(const Collider2D* c) { return c->object()->position().x; }
float YOf(const Collider2D* c) { return c ? c->object()->position().y : 0.f; }
// A negative index would wrap round to a huge one here, so a player number that may be -1 has to
// be checked before it is passed in.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameSwitchers::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabSwitcher", prefabSwitcher);
    d.Field("prefabSwitchButton", prefabSwitchButton);
    d.Field("ground", ground);
    d.Field("ceiling", ceiling);
    d.Field("desiredDistanceBtwSwitchers", desiredDistanceBtwSwitchers).AtLeast(0, 0.25);
    d.Field("maxSwitcherXDistFromCenter", maxSwitcherXDistFromCenter).AtLeast(0, 0.4);
    // Without gravity or a push a switcher would hang where it left the floor for ever.
    d.Field("gravityScale", gravityScale).AtLeast(0.01, 1);
    d.Field("ySpeedAfterJump", ySpeedAfterJump).AtLeast(0.01, 5);
    d.Field("gravityMultiplierForMidAirSwitch", gravityMultiplierForMidAirSwitch).AtLeast(0.01, 1.5);
    d.Field("audioSwitcherDeath", audioSwitcherDeath);
    d.Field("audioSwitch", audioSwitch);
    d.Field("audioLanding", audioLanding);
    d.Field("prefabObstacleBelow", prefabObstacleBelow);
    d.Field("prefabObstacleAbove", prefabObstacleAbove);
    // Gaps of zero or less would stack a ring's obstacles on one spot.
    d.Field("initialMinXDistanceBtwObstacles", initialMinXDistanceBtwObstacles).AtLeast(0.01, 1);
    d.Field("decreaseMinXDistanceBtwObstaclesPerSec", decreaseMinXDistanceBtwObstaclesPerSec).AtLeast(0, 0.01);
    d.Field("finalMinXDistanceBtwObstacles", finalMinXDistanceBtwObstacles).AtLeast(0.01, 0.1);
    d.Field("initialMaxXDistanceBtwObstacles", initialMaxXDistanceBtwObstacles).AtLeast(0.01, 3);
    d.Field("decreaseMaxXDistanceBtwObstaclesPerSec", decreaseMaxXDistanceBtwObstaclesPerSec).AtLeast(0, 0.01);
    d.Field("finalMaxXDistanceBtwObstacles", finalMaxXDistanceBtwObstacles).AtLeast(0.01, 1);
    d.Field("initialObstaclesSpeed", initialObstaclesSpeed).AtLeast(0.01, 1);
    // A factor below 1 would give a lower speed each time, which AccelerateObstacles ignores, so
    // the obstacles would never speed up.
    d.Field("multiplyObstaclesSpeedPerSecBy", multiplyObstaclesSpeedPerSecBy).AtLeast(1, 1.05);
    d.Field("finalObstaclesSpeed", finalObstaclesSpeed).AtLeast(0.01, 4);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("switchers", switchers).Hidden();
    d.Field("switchButtons", switchButtons).Hidden();
    d.Field("obstaclesBelow", obstaclesBelow).Hidden();
    d.Field("obstaclesAbove", obstaclesAbove).Hidden();
    d.Field("minXDistanceBtwObstacles", minXDistanceBtwObstacles).Hidden();
    d.Field("maxXDistanceBtwObstacles", maxXDistanceBtwObstacles).Hidden();
    d.Field("obstaclesSpeed", obstaclesSpeed).Hidden();
    d.Field("timestapLastObstaclesDensityUpdate", timestapLastObstaclesDensityUpdate).Hidden();
}

void GameSwitchers::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    CreateSwitchButtons();
    // Both flag lists get their length once, here; UnfreezeSwitchers only resets the values for
    // each round. The switcher list merely reserves room and stays empty until CreateSwitchers, so
    // code that can run earlier has to check its size.
    isSwitcherOnGround.assign(At(numPlayers), false);
    isSwitcherOnCeiling.assign(At(numPlayers), false);
    switchers.reserve(At(numPlayers));
    obstaclesBelow.reserve(MAX_OBSTACLES);
    obstaclesAbove.reserve(MAX_OBSTACLES);
}

void GameSwitchers::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Collider2D* surface : {ground, ceiling}) {
        if (!surface) continue;
        if (auto* sprite = surface->object()->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
        // Its edge towards the field in the primary colour, so the running lines read in every theme;
        // anything else beneath it (the side walls) continues the surface.
        for (const auto& child : surface->object()->children())
            if (auto* sprite = child->GetComponent<SpriteRenderer>())
                sprite->color = child->name().ends_with("Edge") ? theme.gameObjectPrimaryColor
                                                                 : theme.gameObjectSecondaryColor;
    }
    // Recolours obstacles already in play when the theme changes; those built later get their
    // colour in CreateObstacles.
    ColorObstacles();
}

// ---- switch buttons

std::vector<Vector3> GameSwitchers::CalculateSwitchButtonsPositons(int numPlayers) {
    // Row k of the table serves k + 1 players and lists their buttons by player index. Within a
    // row x never decreases, matching the switchers, which also stand from left to right by index.
    // With three players, player 0 is bottom left, player 1 top centre and player 2 bottom right.
    static constexpr float kLeft = -0.9f, kRight = 0.9f, kBottom = -1.3f, kTop = 1.3f;
    return PlayerButtons::PositionsFor(
        numPlayers,
        {{{0, kBottom, 1}},
         {{0, kBottom, 1}, {0, kTop, 1}},
         {{kLeft, kBottom, 1}, {0, kTop, 1}, {kRight, kBottom, 1}},
         {{kLeft, kBottom, 1}, {kLeft, kTop, 1}, {kRight, kBottom, 1}, {kRight, kTop, 1}},
         {{kLeft, kBottom, 1}, {kLeft, kTop, 1}, {0, kBottom, 1}, {kRight, kTop, 1}, {kRight, kBottom, 1}},
         {{kLeft, kBottom, 1}, {kLeft, kTop, 1}, {0, kBottom, 1}, {0, kTop, 1}, {kRight, kBottom, 1}, {kRight, kTop, 1}}});
}

void GameSwitchers::CreateSwitchButtons() {
    switchButtons =
        PlayerButtons::Create(scene(), prefabSwitchButton, CalculateSwitchButtonsPositons(numPlayers), "SwitchButton");
}

void GameSwitchers::ShowAllSwitchButtons() { PlayerButtons::ShowAll(switchButtons); }

void GameSwitchers::UpdateSwitchButtonForPlayer(int player) {
    SpriteRenderer* button = switchButtons[At(player)];
    const Collider2D* switcher = switchers[At(player)];
    if (!button || !switcher) return;
    const Rigidbody2D* body = BodyOf(switcher);
    const bool goingUp = body && body->velocity().y > 0;
    // The flags take precedence over the speed: on the floor nothing is flipped, on the ceiling
    // everything is, and only in the air does the sign of the vertical speed decide. Callers must
    // therefore set flags and velocity first and call this last.
    const bool flip = !isSwitcherOnGround[At(player)] && (isSwitcherOnCeiling[At(player)] || goingUp);
    // The arrow is drawn on the button and on its icon: both turn together. The seat's mark keeps
    // its shape.
    button->flipY = flip;
    for (const auto& child : button->object()->children())
        if (auto* icon = child->GetComponent<SpriteRenderer>(); icon && child->name() != PlayerMarks::kButtonMarkName)
            icon->flipY = flip;
    // The switcher itself hangs head down from the ceiling and on its way up.
    if (auto* sprite = switcher->object()->GetComponent<SpriteRenderer>()) sprite->flipY = flip;
}

// ---- switchers

void GameSwitchers::CreateSwitchers() {
    SceneObjectUtils::DestroyAndNullifyArray(switchers);
    const int n = numPlayers;
    // Each slot starts as null and is filled only by a complete switcher, so a player whose
    // switcher could not be built counts as out from the start.
    switchers.assign(At(n), nullptr);
    if (!prefabSwitcher) return;
    // The row uses the wanted spacing unless its outer switchers would then stand beyond the
    // maximum distance from the centre. With a spacing of 0.3 and a maximum of 0.6, two players
    // stand at -0.15 and 0.15; six would need 1.5 units, so the spacing shrinks to 1.2 / 5 = 0.24
    // and they run from -0.6 to 0.6. A single player skips the division by n - 1 = 0 and stands at
    // 0.
    const float a =
        n >= 2 ? std::min(desiredDistanceBtwSwitchers, 2 * maxSwitcherXDistFromCenter / static_cast<float>(n - 1)) : 0.f;
    const auto* templateSprite = prefabSwitcher->GetComponent<SpriteRenderer>();
    // The player's colour replaces the sprite's whole colour, so the prefab's opacity is read
    // first and put back.
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (int p = 0; p < n; ++p) {
        const float x = a * static_cast<float>(p) - a * static_cast<float>(n - 1) / 2;
        Object& s = scene().Instantiate(*prefabSwitcher, {x, 0, 0}, prefabSwitcher->localRotation());
        s.SetName("Switcher" + std::to_string(p + 1));
        if (auto* sprite = s.GetComponent<SpriteRenderer>())
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
        Collider2D* collider = s.GetComponent<Collider2D>();
        if (!collider) {
            Log::Error("prefabSwitcher has no Collider2D in " + Location());
            s.Destroy();
            continue;
        }
        s.AddComponent<Switchers::Switcher>().BindToGame(this);
        switchers[At(p)] = collider;
    }
}

// Gravity has to go as well as speed, or a switcher stopped in mid-air would start to fall again.
void GameSwitchers::FreezeSwitchers() {
    for (Collider2D* s : switchers)
        if (Rigidbody2D* body = BodyOf(s)) {
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
        }
}

void GameSwitchers::UnfreezeSwitchers() {
    for (int p = 0; p < static_cast<int>(switchers.size()); ++p) {
        Rigidbody2D* body = BodyOf(switchers[At(p)]);
        if (!body) continue;
        // Even players fall to the floor and odd ones rise to the ceiling, which is the side their
        // buttons are on. Both flags are cleared because they may still hold the last round's
        // landing, and the switchers now hang between the surfaces.
        body->SetGravityScale(p % 2 == 0 ? gravityScale : -gravityScale);
        isSwitcherOnGround[At(p)] = false;
        isSwitcherOnCeiling[At(p)] = false;
        UpdateSwitchButtonForPlayer(p);
    }
}

void GameSwitchers::SwitchGravityForPlayer(int player) {
    // Covers a tap before any switcher exists as well as one from a player whose switcher is dead.
    if (player < 0 || At(player) >= switchers.size() || !switchers[At(player)]) return;
    Rigidbody2D* body = BodyOf(switchers[At(player)]);
    if (!body) return;
    // A resting switcher has gravity 0, so negating its current gravity would leave it where it
    // is. Leaving a surface therefore sets the full gravity afresh, which also drops any strength
    // built up by earlier flips in the air. Only in the air is the current value reversed: with a
    // scale of 1 and a multiplier of 1.5, it goes from 1 to -1.5 and then to 2.25.
    if (isSwitcherOnGround[At(player)]) {
        body->SetVelocity({0, ySpeedAfterJump});
        body->SetGravityScale(-gravityScale);
    } else if (isSwitcherOnCeiling[At(player)]) {
        body->SetVelocity({0, -ySpeedAfterJump});
        body->SetGravityScale(gravityScale);
    } else {
        // Stops dead and falls the other way, each reversal in the air harder than the last.
        body->SetGravityScale(-(body->gravityScale() * gravityMultiplierForMidAirSwitch));
        body->SetVelocity({0, 0});
    }
    isSwitcherOnGround[At(player)] = false;
    isSwitcherOnCeiling[At(player)] = false;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioSwitch);
    UpdateSwitchButtonForPlayer(player);
}

// Finds the player by the collider's identity. A killed switcher's slot is null, so its late
// contacts give -1 and the callers drop them.
int GameSwitchers::PlayerOfSwitcher(const Collider2D* switcher) const {
    if (!switcher) return -1;
    for (size_t p = 0; p < switchers.size(); ++p)
        if (switchers[p] == switcher) return static_cast<int>(p);
    return -1;
}

void GameSwitchers::OnSwitcherEnteredCollisionWith(Collider2D* switcher, Collider2D* other) {
    // Once the round is over nothing lands or dies any more (two contacts of the last step included).
    if (!IsGameInteractable() || !other) return;
    // Contacts with anything that is neither a surface nor an obstacle, such as a neighbouring
    // switcher, fall through without effect.
    if (other == ground || other == ceiling) {
        OnSwitcherLanded(switcher, other == ground);
        AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioLanding);
    } else if (IsColliderAnObstacle(other)) {
        KillSwitcher(switcher);
        // KillSwitcher has already cleared the slot at this point, so the check sees the last
        // death and ends the round at once.
        if (AreAllSwitchersDead()) EndRound();
    }
}

// Brings a switcher to rest by hand: its collider is a trigger, so physics reports the contact but
// does not stop the body. Gravity and vertical speed go to zero, and the body is then set exactly
// against the surface, since it may already have sunk in by the time the contact is reported.
void GameSwitchers::OnSwitcherLanded(Collider2D* switcher, bool isOnGround) {
    const int p = PlayerOfSwitcher(switcher);
    if (p < 0) return;
    Rigidbody2D* body = BodyOf(switcher);
    if (body) {
        body->SetGravityScale(0);
        body->SetVelocity({body->velocity().x, 0});
    }
    Object& o = *switcher->object();
    const float halfOwn = switcher->bounds().height / 2;
    float y = 0;
    if (isOnGround) {
        isSwitcherOnGround[At(p)] = true;
        // Surface centre plus half its height plus half the switcher's own. With the scene's floor
        // at -0.8 and both colliders 0.2 high, that is -0.8 + 0.1 + 0.1 = -0.6; the ceiling
        // mirrors it at 0.6.
        y = YOf(ground) + ground->bounds().height / 2 + halfOwn;
    } else {
        isSwitcherOnCeiling[At(p)] = true;
        y = YOf(ceiling) - ceiling->bounds().height / 2 - halfOwn;
    }
    o.SetPosition({o.position().x, y, 0});
    UpdateSwitchButtonForPlayer(p);
}

bool GameSwitchers::IsColliderAnObstacle(const Collider2D* collider) const {
    return std::find(obstaclesBelow.begin(), obstaclesBelow.end(), collider) != obstaclesBelow.end() ||
           std::find(obstaclesAbove.begin(), obstaclesAbove.end(), collider) != obstaclesAbove.end();
}

// Clearing the slot makes a death count once: a second obstacle touched in the same step no longer
// finds a player, so there is no second sound. The button is only hidden, not destroyed, because
// ShowAllSwitchButtons brings it back for the next round.
void GameSwitchers::KillSwitcher(Collider2D* switcher) {
    const int p = PlayerOfSwitcher(switcher);
    if (p < 0) return;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioSwitcherDeath);
    switcher->object()->Destroy();
    switchers[At(p)] = nullptr;
    if (SpriteRenderer* button = switchButtons[At(p)]) button->object()->SetActive(false);
}

// An empty list also counts as all dead.
bool GameSwitchers::AreAllSwitchersDead() const {
    for (int p = 0; p < numPlayers && At(p) < switchers.size(); ++p)
        if (switchers[At(p)]) return false;
    return true;
}

// ---- obstacles

void GameSwitchers::CreateObstacles() {
    CleanUpObstacles();
    if (prefabObstacleBelow)
        ObstacleRing::Create(scene(), {*prefabObstacleBelow, "prefabObstacleBelow", "ObstacleBelow"}, MAX_OBSTACLES,
                             -1000, Location(), obstaclesBelow);
    if (prefabObstacleAbove)
        ObstacleRing::Create(scene(), {*prefabObstacleAbove, "prefabObstacleAbove", "ObstacleAbove"}, MAX_OBSTACLES,
                             1000, Location(), obstaclesAbove);
    ColorObstacles();
    minXDistanceBtwObstacles = initialMinXDistanceBtwObstacles;
}

void GameSwitchers::CleanUpObstacles() {
    SceneObjectUtils::DestroyAndNullifyArray(obstaclesBelow);
    SceneObjectUtils::DestroyAndNullifyArray(obstaclesAbove);
}

void GameSwitchers::ColorObstacles() {
    // The theme's text colour stands out against the field in every theme.
    const Color c = GUITheme::CurrentTheme().fontColor;
    for (const auto* ring : {&obstaclesBelow, &obstaclesAbove})
        for (Collider2D* o : *ring)
            if (auto* sprite = o ? o->object()->GetComponent<SpriteRenderer>() : nullptr) sprite->color = c;
}

// The size checks let either ring be empty, as both are before the first round.
void GameSwitchers::LoopObstaclesIfNeeded() {
    for (int i = 0; i < MAX_OBSTACLES; ++i) {
        if (At(i) < obstaclesBelow.size() &&
            ObstacleRing::HasLeft(XOf(obstaclesBelow[At(i)]), kBelowExitX, RingTravel::Leftwards))
            LoopObstacleBelow(i);
        if (At(i) < obstaclesAbove.size() &&
            ObstacleRing::HasLeft(XOf(obstaclesAbove[At(i)]), kAboveExitX, RingTravel::Rightwards))
            LoopObstacleAbove(i);
    }
}

void GameSwitchers::LoopObstacleBelow(int obstacle) {
    const float gap = Random::Range(minXDistanceBtwObstacles, maxXDistanceBtwObstacles);
    // The prefab is used without a check because this ring has obstacles only if CreateObstacles
    // found the prefab. The 0.1 is half the height of the scene's floor collider, putting the
    // obstacle's base on the floor's edge at -0.8 + 0.1 = -0.7. It is a fixed number, unlike the
    // bounds used in OnSwitcherLanded, so a floor of another thickness needs it changed too.
    ObstacleRing::PlaceBehindPredecessor(obstaclesBelow, obstacle, gap, kBelowEntryX, YOf(ground) + 0.1f,
                                         prefabObstacleBelow->localRotation(), RingTravel::Leftwards);
}

void GameSwitchers::LoopObstacleAbove(int obstacle) {
    const float gap = Random::Range(minXDistanceBtwObstacles, maxXDistanceBtwObstacles);
    // The mirror image of the floor ring: the obstacle's top goes on the ceiling's lower edge, 0.8
    // - 0.1 = 0.7.
    ObstacleRing::PlaceBehindPredecessor(obstaclesAbove, obstacle, gap, kAboveEntryX, YOf(ceiling) - 0.1f,
                                         prefabObstacleAbove->localRotation(), RingTravel::Rightwards);
}

// Sets only the bodies and leaves obstaclesSpeed alone, so stopping the rings does not lose the
// speed that ResumeObstaclesMovement applies.
void GameSwitchers::SetObstaclesVelocity(float speed) {
    ObstacleRing::SetVelocity(obstaclesBelow, {-speed, 0});
    ObstacleRing::SetVelocity(obstaclesAbove, {speed, 0});
}

void GameSwitchers::StopObstaclesMovement() { SetObstaclesVelocity(0); }

void GameSwitchers::ResumeObstaclesMovement() { SetObstaclesVelocity(obstaclesSpeed); }

// Compares each obstacle's x with its x in the previous update, once for every living switcher. A
// floor obstacle going from 0.16 to 0.14 passes a switcher at 0.15 and earns its player a point;
// the next comparison starts from 0.14, so the same pass is not counted twice.
void GameSwitchers::CheckIfObstaclesMovedPastSwitchers() {
    for (int i = 0; i < MAX_OBSTACLES; ++i) {
        const bool below = At(i) < obstaclesBelow.size(), above = At(i) < obstaclesAbove.size();
        for (int p = 0; p < static_cast<int>(switchers.size()); ++p) {
            const Collider2D* s = switchers[At(p)];
            if (!s) continue;
            if (below && ObstacleRing::Passed(obstaclesBelowXPosInPrevUpdate[At(i)], XOf(obstaclesBelow[At(i)]), XOf(s),
                                              RingTravel::Leftwards))
                Earn1Point(p);
            if (above && ObstacleRing::Passed(obstaclesAboveXPosInPrevUpdate[At(i)], XOf(obstaclesAbove[At(i)]), XOf(s),
                                              RingTravel::Rightwards))
                Earn1Point(p);
        }
        // Stored only after all players have been compared, since each of them needs the same old
        // position.
        if (below) obstaclesBelowXPosInPrevUpdate[At(i)] = XOf(obstaclesBelow[At(i)]);
        if (above) obstaclesAboveXPosInPrevUpdate[At(i)] = XOf(obstaclesAbove[At(i)]);
    }
}

void GameSwitchers::MakeObstaclesDenserAndFaster() {
    const float now = engine().time().time;
    // Takes at most one step per update, and only when more than a second has gone by. The
    // timestamp is set to the current time, so a long frame gives a single step and no catching
    // up.
    if (now - timestapLastObstaclesDensityUpdate <= 1) return;
    // With the default settings the smallest gap shrinks from 1 by 0.01 a step and reaches its
    // limit of 0.1 after 90 steps; the largest goes from 3 to 1 in 200. New gaps apply only to
    // obstacles placed from now on, and those already on the field keep their distance.
    minXDistanceBtwObstacles =
        std::max(finalMinXDistanceBtwObstacles, minXDistanceBtwObstacles - decreaseMinXDistanceBtwObstaclesPerSec);
    maxXDistanceBtwObstacles =
        std::max(finalMaxXDistanceBtwObstacles, maxXDistanceBtwObstacles - decreaseMaxXDistanceBtwObstaclesPerSec);
    AccelerateObstacles();
    timestapLastObstaclesDensityUpdate = now;
}

// Changes the stored values only. The obstacles move at the new speed once ResumeObstaclesMovement
// has run.
void GameSwitchers::ResetObstaclesDensityAndSpeed() {
    minXDistanceBtwObstacles = initialMinXDistanceBtwObstacles;
    maxXDistanceBtwObstacles = initialMaxXDistanceBtwObstacles;
    obstaclesSpeed = initialObstaclesSpeed;
}

void GameSwitchers::AccelerateObstacles() {
    // Growth is by a factor, so with the defaults the speed goes 1, 1.05, 1.1025 and reaches the
    // cap of 4 at the 29th step. From then on the result is no longer greater and the bodies are
    // left alone. An initial speed above the cap is kept, not lowered.
    const float newSpeed = std::min(finalObstaclesSpeed, obstaclesSpeed * multiplyObstaclesSpeedPerSecBy);
    if (newSpeed > obstaclesSpeed) {
        obstaclesSpeed = newSpeed;
        SetObstaclesVelocity(newSpeed);
    }
}

// ---- round cycle

void GameSwitchers::OnNewRoundScheduled() {
    CleanUpObstacles();
    CreateSwitchers();
    FreezeSwitchers();
    StopObstaclesMovement();
    ShowAllSwitchButtons();
}

void GameSwitchers::OnRoundStarted() {
    // The obstacles must exist before a velocity can be given to them, and the reset must come
    // before the resume, or they would set off at the speed the last round ended with.
    CreateObstacles();
    UnfreezeSwitchers();
    ResetObstaclesDensityAndSpeed();
    ResumeObstaclesMovement();
}

void GameSwitchers::OnRoundEnded() {
    FreezeSwitchers();
    StopObstaclesMovement();
}

void GameSwitchers::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!IsGameInteractable()) return;
    // Recycling has to come before the passing check. In a round's first update the rings are
    // still parked beyond their exits, and measured from there each obstacle could seem to have
    // swept past the switchers. Once recycled, an obstacle has jumped against its direction of
    // travel, which is not a pass.
    LoopObstaclesIfNeeded();
    CheckIfObstaclesMovedPastSwitchers();
    MakeObstaclesDenserAndFaster();
}

void GameSwitchers::HandleOnTouchDownEvent(Vector3 tapPos) {
    const int player = PlayerButtons::PlayerAt(switchButtons, scene().MainCamera(), tapPos);
    // A negative result means the tap belongs to no player's button.
    if (player >= 0) SwitchGravityForPlayer(player);
}
