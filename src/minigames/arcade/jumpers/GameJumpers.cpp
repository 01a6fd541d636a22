/*
 * Runs rounds of a lava-jumping game over two sets of scene objects: one jumper slot per player
 * and a ring of recycled platforms. Scheduling a round builds both sets and holds them still,
 * starting it sets them moving, and ending it stops them again. In play, Update recycles, bounces
 * and speeds up the platforms, while touches lead to jumps and reported contacts lead to landings
 * or deaths. parentPlatformsOfJumpers ties these paths together: a player with a platform there
 * may jump but not land, and one without may land but not jump. Jumpers must be built before
 * platforms, because the first platform is fitted under them.
 */
#include "GameJumpers.h"

#include <algorithm>
#include <string>

#include "Jumper.h"
#include "framework/GUITheme.h"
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
// Accepts null, so loops over the jumpers can pass a dead player's empty slot straight in. PosOf
// below has no such check and needs a real collider.
Rigidbody2D* BodyOf(const Collider2D* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
Vector3 PosOf(const Collider2D* c) { return c->object()->position(); }
// Callers must rule out negative numbers first: -1 would turn into a huge index.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// The second number of each AtLeast repeats the field's initial value in the header.
void GameJumpers::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabJumper", prefabJumper);
    d.Field("prefabJumpButton", prefabJumpButton);
    d.Field("fieldWidth", fieldWidth).AtLeast(0.01, 2);
    d.Field("ySpeedAfterJump", ySpeedAfterJump).AtLeast(0.01, 5);
    d.Field("gravity", gravity).AtLeast(0.01, 1);
    d.Field("audioJumperDeath", audioJumperDeath);
    d.Field("audioJump", audioJump);
    d.Field("audioLanding", audioLanding);
    d.Field("prefabPlatform", prefabPlatform);
    // Gaps of zero or less would stack the platforms on one line.
    d.Field("minYDistanceBtwPlatforms", minYDistanceBtwPlatforms).AtLeast(0.01, 0.3);
    d.Field("maxYDistanceBtwPlatforms", maxYDistanceBtwPlatforms).AtLeast(0.01, 1);
    d.Field("minPlatformsXSpeed", minPlatformsXSpeed).AtLeast(0, 1);
    d.Field("maxPlatformsYSpeed", maxPlatformsYSpeed).AtLeast(0, 2);
    d.Field("initialPlaftomsDescendSpeed", initialPlaftomsDescendSpeed).AtLeast(0.01, 2);
    d.Field("acceleratePlatformsDescendPerSec", acceleratePlatformsDescendPerSec).AtLeast(0, 0.05);
    // This is a world height, not a distance, so zero and negative values are valid.
    d.Field("cantLandOnPlatformsAboveY", cantLandOnPlatformsAboveY).CanBeNegative().CanBeZero();
    d.Field("lava", lava);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("jumpers", jumpers).Hidden();
    d.Field("jumpButtons", jumpButtons).Hidden();
    d.Field("platforms", platforms).Hidden();
    d.Field("parentPlatformsOfJumpers", parentPlatformsOfJumpers).Hidden();
    d.Field("platformsDescendSpeed", platformsDescendSpeed).Hidden();
    d.Field("timestapLastDescentAccelerated", timestapLastDescentAccelerated).Hidden();
}

void GameJumpers::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    CreateJumpButtons();
    // The length is fixed here. CleanUpJumpers only refills the entries with null, so this must
    // happen before the first round is scheduled.
    parentPlatformsOfJumpers.assign(At(numPlayers), nullptr);
    jumpers.reserve(At(numPlayers));
    platforms.reserve(MAX_PLATFORMS);
}

// ---- jump buttons

std::vector<Vector3> GameJumpers::CalculateJumpButtonsPositons(int numPlayers) {
    static constexpr Vector3 kLeft{-0.9f, -1.2f, 1}, kMiddle{0, -1.2f, 1}, kRight{0.9f, -1.2f, 1};
    static constexpr Vector3 kLeftAbove{-0.9f, -0.5f, 1}, kRightAbove{0.9f, -0.5f, 1};
    // The row with n entries serves n players, and entry p belongs to player p. With four players,
    // player 3 gets the button at (0.9, 1.75); with six it sits lower, at 1.6.
    return PlayerButtons::PositionsFor(
        numPlayers, {{kMiddle},
                     {kLeft, kRight},
                     {kLeft, kMiddle, kRight},
                     {kLeft, kMiddle, kRight, {0.9f, 1.75f, 1}},
                     {kLeft, kMiddle, kRight, {0.9f, 1.75f, 1}, kLeftAbove},
                     {kLeft, kMiddle, kRight, {0.9f, 1.6f, 1}, kLeftAbove, kRightAbove}});
}

void GameJumpers::CreateJumpButtons() {
    jumpButtons = PlayerButtons::Create(scene(), prefabJumpButton, CalculateJumpButtonsPositons(numPlayers), "JumpButton");
}

void GameJumpers::ShowAllJumpButtons() { PlayerButtons::ShowAll(jumpButtons); }

// ---- jumpers

void GameJumpers::CleanUpJumpers() {
    SceneObjectUtils::DestroyAndNullifyArray(jumpers);
    // Cleared along with the jumpers, so no new jumper starts out tied to a platform of the
    // previous round.
    std::fill(parentPlatformsOfJumpers.begin(), parentPlatformsOfJumpers.end(), nullptr);
}

void GameJumpers::CreateJumpers() {
    CleanUpJumpers();
    const int n = numPlayers;
    jumpers.assign(At(n), nullptr);
    if (!prefabJumper) return;
    // Spread evenly across one platform, centred on x = 0.
    const Collider2D* platformBox = prefabPlatform ? prefabPlatform->GetComponent<Collider2D>() : nullptr;
    const float width = platformBox ? platformBox->size().x : 0.f;
    const float step = width / static_cast<float>(n);
    const auto* templateSprite = prefabJumper->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (int p = 0; p < n; ++p) {
        // The second term shifts the row so that its middle is at 0. With a platform 0.72 wide and
        // three players, step is 0.24 and the jumpers stand at -0.24, 0 and 0.24. Without a
        // platform box the width is 0 and they all share x = 0.
        const float x = step * static_cast<float>(p) + step * static_cast<float>(1 - n) / 2;
        Object& j = scene().Instantiate(*prefabJumper, {x, 0, 0}, prefabJumper->localRotation());
        j.SetName("Jumper" + std::to_string(p + 1));
        if (auto* sprite = j.GetComponent<SpriteRenderer>())
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p), alpha);
        Collider2D* collider = j.GetComponent<Collider2D>();
        if (!collider) {
            Log::Error("prefabJumper has no Collider2D in " + Location());
            j.Destroy();
            // The slot stays null, which the rest of the code treats as a dead jumper.
            continue;
        }
        j.AddComponent<Jumpers::Jumper>().BindToGame(this);
        // The collider's address is the jumper's identity: PlayerOfJumper compares it with the one
        // a contact reports.
        jumpers[At(p)] = collider;
    }
}

void GameJumpers::FreezeJumpers() {
    for (Collider2D* j : jumpers)
        if (Rigidbody2D* body = BodyOf(j)) {
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
        }
}

void GameJumpers::UnfreezeJumpers() {
    for (Collider2D* j : jumpers)
        if (Rigidbody2D* body = BodyOf(j)) body->SetGravityScale(gravity);
}

// Out-of-range numbers and dead jumpers are turned away here as well, so PerformJumpForPlayer can
// use the slot without checks of its own.
void GameJumpers::TryPerformJumpForPlayer(int player) {
    // No jumps in the air: a second tap while rising (or a second finger in the same frame) finds
    // the jumper off its platform and does nothing.
    if (player < 0 || At(player) >= jumpers.size() || !jumpers[At(player)] || !parentPlatformsOfJumpers[At(player)])
        return;
    PerformJumpForPlayer(player);
}

void GameJumpers::PerformJumpForPlayer(int player) {
    Collider2D* jumper = jumpers[At(player)];
    // Taken off the platform first, otherwise the platform's drift would keep carrying the jumper
    // through the air.
    jumper->object()->SetParent(nullptr);
    if (Rigidbody2D* body = BodyOf(jumper)) {
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetGravityScale(gravity);
        // Straight up, whatever the platform was doing.
        body->SetVelocity({0, ySpeedAfterJump});
    }
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioJump);
    // From here on the jumper counts as airborne: further taps are ignored and it can land again.
    parentPlatformsOfJumpers[At(player)] = nullptr;
}

int GameJumpers::PlayerOfJumper(const Collider2D* jumper) const {
    if (!jumper) return -1;
    for (size_t p = 0; p < jumpers.size(); ++p)
        if (jumpers[p] == jumper) return static_cast<int>(p);
    return -1;
}

bool GameJumpers::IsPlatform(const Collider2D* collider) const {
    return collider && std::find(platforms.begin(), platforms.end(), collider) != platforms.end();
}

void GameJumpers::OnJumperEnteredCollisionWith(Collider2D* jumper, Collider2D* other) {
    // Once the round is over nothing lands or dies any more (the other contacts of the last step
    // included).
    if (!IsGameInteractable() || !other) return;
    // Tested before the riding check below, so a jumper carried down on its platform dies as well.
    if (other == lava) {
        KillJumper(jumper);
        if (AreAllJumpersDead()) EndRound();
        return;
    }
    const int p = PlayerOfJumper(jumper);
    if (p < 0 || parentPlatformsOfJumpers[At(p)]) return;  // riding a platform: kinematic, nothing to do
    const Rigidbody2D* body = BodyOf(jumper);
    const bool falling = body && body->velocity().y < 0;
    const float y = PosOf(jumper).y;
    // Landing needs a falling jumper whose centre is above the platform's centre. A rising jumper
    // therefore passes through platforms from below, and one falling past a platform's side
    // beneath its centre is not pulled up onto it.
    if (y < cantLandOnPlatformsAboveY && falling && IsPlatform(other) && y > PosOf(other).y) {
        OnJumperLandedOnPlatform(jumper, other);
        AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioLanding);
    }
}

void GameJumpers::OnJumperLandedOnPlatform(Collider2D* jumper, Collider2D* platform) {
    const int p = PlayerOfJumper(jumper);
    if (p < 0 || !platform) return;
    parentPlatformsOfJumpers[At(p)] = platform;
    if (Rigidbody2D* body = BodyOf(jumper)) {
        // A kinematic body ignores gravity, so the rider does not fall away from its platform.
        // PerformJumpForPlayer makes it dynamic again.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});  // it moves with its platform, as its child
    }
    Object& o = *jumper->object();
    // Snaps the jumper's underside to the platform's top, undoing any overlap from the fall. With
    // a platform at y = 1 and heights of 0.1 and 0.11, the jumper's centre goes to 1 + 0.05 +
    // 0.055 = 1.105. Its x is kept.
    const float y = PosOf(platform).y + platform->bounds().height / 2 + jumper->bounds().height / 2;
    o.SetPosition({o.position().x, y, 0});
    o.SetParent(platform->object());
}

void GameJumpers::KillJumper(Collider2D* jumper) {
    const int p = PlayerOfJumper(jumper);
    // A jumper already dead is no longer in any slot, so a repeated lava contact ends here.
    if (p < 0) return;
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioJumperDeath);
    jumper->object()->Destroy();
    jumpers[At(p)] = nullptr;
    parentPlatformsOfJumpers[At(p)] = nullptr;
    // The button stays hidden until ShowAllJumpButtons runs for the next round.
    if (SpriteRenderer* button = jumpButtons[At(p)]) button->object()->SetActive(false);
}

bool GameJumpers::AreAllJumpersDead() const {
    for (int p = 0; p < numPlayers && At(p) < jumpers.size(); ++p)
        if (jumpers[At(p)]) return false;
    return true;
}

// ---- platforms

void GameJumpers::CleanUpPlatforms() {
    // A jumper standing on a platform is its child: take it off first, so that it lives on.
    for (size_t p = 0; p < jumpers.size(); ++p)
        if (jumpers[p] && parentPlatformsOfJumpers[p]) jumpers[p]->object()->SetParent(nullptr);
    SceneObjectUtils::DestroyAndNullifyArray(platforms);
}

void GameJumpers::CreatePlatforms() {
    CleanUpPlatforms();
    if (!prefabPlatform) return;
    const Color color = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    for (int i = 0; i < MAX_PLATFORMS; ++i) {
        // Parked far to the left and 100 apart until the placement step below; the eighth waits at
        // y = 700.
        Object& o = scene().Instantiate(*prefabPlatform, {-1000, 100.f * static_cast<float>(i), 0}, 0);
        o.SetName("Platform" + std::to_string(i + 1));
        Collider2D* collider = o.GetComponent<Collider2D>();
        if (!collider) {
            Log::Error("prefabPlatform has no Collider2D in " + Location());
            o.Destroy();
            SceneObjectUtils::DestroyAndNullifyArray(platforms);
            // Leaving here also skips the placement, which reads platforms[0] and needs the full
            // set.
            return;
        }
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->color = color;
        platforms.push_back(collider);
    }
    Place1PlatformUnderJumpersAndTheRestAbove();
}

// Fits platform 0 under the first jumper, or under y = 0 if there is none, then registers every
// jumper as landed so that all can jump at once. The others are stacked in rising order, since
// each takes its height from the one before it.
void GameJumpers::Place1PlatformUnderJumpersAndTheRestAbove() {
    const Collider2D* first = jumpers.empty() ? nullptr : jumpers[0];
    const float y1 = first ? PosOf(first).y : 0.f;
    const float e1 = first ? first->bounds().height / 2 : 0.f;
    const float e0 = platforms[0]->bounds().height / 2;
    platforms[0]->object()->SetPosition({0, y1 - e1 - e0, 0});
    platforms[0]->object()->SetRotation(0);
    for (Collider2D* j : jumpers)
        if (j) OnJumperLandedOnPlatform(j, platforms[0]);
    for (int i = 1; i < MAX_PLATFORMS; ++i) LoopPlatform(i);
}

void GameJumpers::LoopPlatform(int platform) {
    const int count = static_cast<int>(platforms.size());
    // The platforms form a ring in which each one's predecessor is the next below it. For platform
    // 0 of eight this gives (0 + 8 - 1) % 8 = 7, so a sunken platform goes back above the topmost
    // one.
    const float predecessorY = PosOf(platforms[At((platform + count - 1) % count)]).y;
    const float gap = Random::Range(minYDistanceBtwPlatforms, maxYDistanceBtwPlatforms);
    const float x = Random::Range(-fieldWidth / 2, fieldWidth / 2);
    Object& o = *platforms[At(platform)]->object();
    o.SetPosition({x, predecessorY + gap, 0});
    o.SetRotation(0);
    SetRandomSpeedForPlatform(platform);
}

void GameJumpers::SetRandomSpeedForPlatform(int platform) {
    const float speed = Random::Range(minPlatformsXSpeed, maxPlatformsYSpeed);
    const float direction = Random::Range(0, 2) == 1 ? 1.f : -1.f;
    // All platforms share one sinking speed and differ only sideways, so the vertical gaps chosen
    // in LoopPlatform stay as they are.
    if (Rigidbody2D* body = BodyOf(platforms[At(platform)])) body->SetVelocity({direction * speed, -platformsDescendSpeed});
}

void GameJumpers::StopPlatformsMovement() {
    for (Collider2D* p : platforms)
        if (Rigidbody2D* body = BodyOf(p)) body->SetVelocity({0, 0});
}

void GameJumpers::ResumePlatformsMovement() {
    for (int i = 0; i < static_cast<int>(platforms.size()); ++i) SetRandomSpeedForPlatform(i);
}

void GameJumpers::ResetPlatformsDescentSpeed() { platformsDescendSpeed = initialPlaftomsDescendSpeed; }

void GameJumpers::LoopPlatformsIfNeeded() {
    const float lavaY = lava ? lava->object()->position().y : 0.f;
    for (int i = 0; i < static_cast<int>(platforms.size()); ++i)
        if (PosOf(platforms[At(i)]).y < lavaY - 0.1f) {
            LoopPlatform(i);
            Earn1PointForAllAlivePlayers();
        }
}

void GameJumpers::Earn1PointForAllAlivePlayers() {
    for (int p = 0; p < static_cast<int>(jumpers.size()); ++p)
        if (jumpers[At(p)]) EarnPoints(1, p);
}

void GameJumpers::BouncePlatformsIfNeeded() {
    const float half = fieldWidth / 2;
    for (Collider2D* p : platforms) {
        Rigidbody2D* body = BodyOf(p);
        if (!body) continue;
        const Vector2 v = body->velocity();
        const float x = PosOf(p).x;
        // Only outward movement is reversed. A platform still beyond the edge on the next frame is
        // already heading back, and flipping it again would leave it jittering there.
        if ((x < -half && v.x < 0) || (x > half && v.x > 0)) body->SetVelocity({-v.x, v.y});
    }
}

void GameJumpers::AcceleratePlatformsDescent() {
    const float now = engine().time().time;
    // At most one step is added per call, and only after more than a second. From 0.3 with steps
    // of 0.01, ten steps bring the speed to 0.4.
    if (now - timestapLastDescentAccelerated <= 1) return;
    platformsDescendSpeed += acceleratePlatformsDescendPerSec;
    timestapLastDescentAccelerated = now;
    // Platforms already moving get the new speed at once and keep their sideways motion; recycled
    // ones pick it up in SetRandomSpeedForPlatform.
    for (Collider2D* p : platforms)
        if (Rigidbody2D* body = BodyOf(p)) body->SetVelocity({body->velocity().x, -platformsDescendSpeed});
}

// ---- round cycle

void GameJumpers::OnNewRoundScheduled() {
    CreateJumpers();
    FreezeJumpers();
    CreatePlatforms();
    // Placing the platforms has already given them speeds, so they are halted after creation.
    // ResumePlatformsMovement draws new ones at the start, using the sinking speed reset below.
    StopPlatformsMovement();
    ResetPlatformsDescentSpeed();
    ShowAllJumpButtons();
}

void GameJumpers::OnRoundStarted() {
    UnfreezeJumpers();
    ResumePlatformsMovement();
}

void GameJumpers::OnRoundEnded() {
    FreezeJumpers();
    StopPlatformsMovement();
}

void GameJumpers::Update() {
    if (IsGameInteractable()) {
        LoopPlatformsIfNeeded();
        BouncePlatformsIfNeeded();
        AcceleratePlatformsDescent();
    }
    GameSameScreenMultiplayerScored::Update();
}

void GameJumpers::HandleOnTouchDownEvent(Vector3 tapPos) {
    // A negative result means the touch hit no button.
    const int player = PlayerButtons::PlayerAt(jumpButtons, scene().MainCamera(), tapPos);
    if (player >= 0) TryPerformJumpForPlayer(player);
}
