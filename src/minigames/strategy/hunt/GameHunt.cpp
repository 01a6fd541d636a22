/*
 * Lets each player's hunter shoot, one bullet at a time, at pooled birds that cross a walled
 * field. Birds are moved by hand in Update, while bullets get a velocity on their rigid body and
 * are carried by the physics, which reports what they touch to OnBulletEnteredCollisionWith. There
 * a wall, a bird or another bullet ends the flight, and a bird also gives points that depend on
 * whether its owner is the shooter. Hunters and bullets are both indexed by player number, and an
 * object's active flag tells whether it is in play. With a single player, a time limit shown by
 * the turn bar also ends the round.
 */
#include "GameHunt.h"

#include <string>

#include "Bird.h"
#include "Bullet.h"
#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "minigames/common/FieldAreas.h"
#include "minigames/common/FieldFrame.h"
#include "minigames/common/LaunchSchedule.h"
#include "minigames/common/SceneParts.h"
#include "minigames/common/SeatPieces.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"

using Hunt::Bird;
using Hunt::Bullet;

namespace {
constexpr float kLineThickness = 0.05f;
constexpr float kWallThickness = 0.1f;
} // namespace

// ---------------------------------------------------------------- settings and building

void GameHunt::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabHunter", prefabHunter);
    d.Field("prefabBullet", prefabBullet);
    d.Field("prefabBird", prefabBird);
    d.Field("prefabAreaBorder", prefabAreaBorder);
    d.Field("fieldBorder", fieldBorder);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.5);
    // A hunter must stand inside the field and inside its own area.
    d.Field("hunterDistFromBorder", hunterDistFromBorder).CanBeZero().Range(0, 0.2, 0.1);
    // Faster than 50 units a second a bullet crosses the field between two frames.
    d.Field("bulletSpeed", bulletSpeed).Range(0.01, 50, 2);
    d.Field("initPauseBtwNewBirds", initPauseBtwNewBirds).CanBeZero().AtLeast(0, 0.3);
    d.Field("decreasePauseBtwNewBirdsPerSecBy", decreasePauseBtwNewBirdsPerSecBy).CanBeZero().AtLeast(0, 0.01);
    d.Field("initNewAvgBirdSpeed", initNewAvgBirdSpeed).Range(0.01, 50, 1);
    d.Field("increaseNewAvgBirdSpeedPerSecBy", increaseNewAvgBirdSpeedPerSecBy).CanBeZero().Range(0, 5, 0.01);
    // Above 1 a bird could fly backwards, out of the field it was sent into.
    d.Field("newBirdSpeedVariationPlusMinus", newBirdSpeedVariationPlusMinus).CanBeZero().Range(0, 0.9, 0.2);
    d.Field("maxBirds", maxBirds).Range(1, 200, 15);
    d.Field("scoreForShootingSameColorBird", scoreForShootingSameColorBird).Range(1, 100, 3);
    d.Field("scoreForShootingWrongColorBird", scoreForShootingWrongColorBird).Range(1, 100, 1);
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(0.1, 2);
    d.Field("audioShot", audioShot);
    d.Field("audioBirdHit", audioBirdHit);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("hunters", hunters).Hidden();
    d.Field("bullets", bullets).Hidden();
    d.Field("birds", birds).Hidden();
    d.Field("curPauseBtwNewBirds", curPauseBtwNewBirds).Hidden();
    d.Field("timestampLastBirdShown", timestampLastBirdShown).Hidden();
    d.Field("nextBirdOwner", nextBirdOwner).Hidden();
    d.Field("curNewAvgBirdSpeed", curNewAvgBirdSpeed).Hidden();
    d.Field("timestampTurnStarted", timestampTurnStarted).Hidden();
}

void GameHunt::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource_ = object()->GetComponent<AudioSource>();
    CreateField();
    CreateBullets();
    CreateBirds();
    nextBirdOwner = 0;
    if (turnProgressBar) {
        // The bar's full length is read once, before any redraw has shortened it; every later
        // redraw is measured against this value.
        turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
        TurnBar::TintForPlayer(turnProgressBar, 0);
    }
    ShowTurnBar(false);
}

// Hunters, bullets and birds are not repainted here, since they wear player colours and not the
// theme's.
void GameHunt::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Object* wall : walls_)
        if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectPrimaryColor;
    for (Object* line : areaBorders_)
        if (auto* sprite = line->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
}

void GameHunt::CreateField() {
    CreateHunters();
    PutFieldBorders();
    PutAreaBorders();
}

// Hunters never move after this: each stands at its area's home point, which is also where its
// bullets start.
void GameHunt::CreateHunters() {
    hunters.clear();
    if (!prefabHunter) return;
    const float alpha = SceneParts::TemplateAlpha(prefabHunter);
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        const Vector2 at = FieldAreas::HomeOf(numPlayers, p, FieldSize(), hunterDistFromBorder);
        Object& o = scene().Instantiate(*prefabHunter, {at.x, at.y, 0}, 0);
        o.SetName("Hunter" + std::to_string(p + 1));
        auto* sprite = o.GetComponent<SpriteRenderer>();
        if (sprite) sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        PlayerMarks::MarkButton(o, p);
        // Pushed even when the sprite is null, so that the index stays the player number.
        // ShootBulletAt refuses to shoot for such an entry.
        hunters.push_back(sprite);
    }
}

// The four pointers kept here are how IsWall recognises a wall. Without them a bullet that missed
// would not be taken out of flight on touching one, and its player could not shoot again.
void GameHunt::PutFieldBorders() {
    if (!fieldBorder) return;
    const FieldFrame::Walls w = FieldFrame::PutWalls(scene(), *fieldBorder, FieldSize(), kWallThickness,
                                                     GUITheme::CurrentTheme().gameObjectPrimaryColor, walls_);
    topBorder = w.top;
    bottomBorder = w.bottom;
    leftBorder = w.left;
    rightBorder = w.right;
}

void GameHunt::PutAreaBorders() {
    FieldFrame::PutAreaLines(scene(), prefabAreaBorder, numPlayers, FieldSize(), kLineThickness,
                             GUITheme::CurrentTheme().gameObjectSecondaryColor, areaBorders_);
}

void GameHunt::CreateBullets() {
    bullets.clear();
    for (Collider2D* c : SeatPieces::CreateForSeats(scene(), prefabBullet, numPlayers, "Bullet", true)) {
        Bullet* b = nullptr;
        if (c) {
            b = &c->object()->AddComponent<Bullet>();
            b->BindToGame(this);
        }
        // A seat without a bullet gets a null entry instead of being skipped, since IndexOfBullet
        // turns the position in this list into the shooter's number.
        bullets.push_back(b);
    }
}

// All birds are made up front and reused, so maxBirds is the most that can fly at once. They need
// no link to the minigame, because the bullets report the hits.
void GameHunt::CreateBirds() {
    birds.clear();
    if (!prefabBird) return;
    birds.reserve(static_cast<size_t>(maxBirds));
    const Vector3 far{100 * fieldWidth, 100 * fieldHeight, 0};
    for (int i = 0; i < maxBirds; ++i) {
        Object& o = scene().Instantiate(*prefabBird, far, 0);
        o.SetName("Bird" + std::to_string(i + 1));
        birds.push_back(&o.AddComponent<Bird>());
        o.SetActive(false);
    }
}

// ---------------------------------------------------------------- the round

void GameHunt::OnNewRoundScheduled() {
    HideAllBirds();
    curPauseBtwNewBirds = initPauseBtwNewBirds;
    curNewAvgBirdSpeed = initNewAvgBirdSpeed;
    timestampLastBirdShown = 0;
    HideAllBullets();
    ShowTurnBar(false);
}

void GameHunt::OnRoundStarted() {
    if (numPlayers != 1) return;
    ShowTurnBar(true);
    // The time is taken when the round starts, not when it is scheduled, so waiting for the start
    // costs the player nothing. The redraw with 0 seconds elapsed shows a full bar.
    timestampTurnStarted = Now();
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, 0, turnDurationLimitSec);
}

// Bullets are driven by the physics and would fly on after the round, so they are stopped here.
// Birds need no such step: Update no longer moves them once the state has left RUNNING.
void GameHunt::OnRoundEnded() {
    StopAllBullets();
    if (numPlayers == 1) ShowTurnBar(false);
}

void GameHunt::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (gameState != RUNNING) return;
    UpdateBirdSchedule();
    UpdateBirds();
    if (numPlayers == 1) Update1PlayerTurnTimer();
}

// The limit covers the whole round, as shots do not restart it: a round started at clock time 5
// with a limit of 20 ends at about 25. It is called last in Update because it may end the round.
void GameHunt::Update1PlayerTurnTimer() {
    if (TurnBar::RedrawOrRunOut(turnProgressBar, turnProgressBarXScaleAtTurnStart, timestampTurnStarted, Now(),
                                turnDurationLimitSec))
        EndRound();
}

void GameHunt::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

float GameHunt::Now() const { return engine().time().time; }

// ---------------------------------------------------------------- birds

void GameHunt::HideAllBirds() {
    for (Bird* b : birds) b->object()->SetActive(false);
}

int GameHunt::NumBirdsShown() const {
    int n = 0;
    for (const Bird* b : birds) n += b->IsShown() ? 1 : 0;
    return n;
}

void GameHunt::UpdateBirdSchedule() {
    LaunchSchedule::SpeedUp(curPauseBtwNewBirds, curNewAvgBirdSpeed, engine().time().deltaTime,
                            decreasePauseBtwNewBirdsPerSecBy, increaseNewAvgBirdSpeedPerSecBy);
    // The clock runs from the start of the game, so the round's first bird comes in its first frame.
    if (LaunchSchedule::IsDue(Now(), timestampLastBirdShown, curPauseBtwNewBirds)) SendNewBirdRunning();
}

// Takes the first hidden bird and does nothing when all are flying. The owner moves on only after
// a bird was found, so a full pool does not cost a player their turn in the colour order.
void GameHunt::SendNewBirdRunning() {
    Bird* bird = nullptr;
    for (Bird* b : birds)
        if (!b->IsShown()) {
            bird = b;
            break;
        }
    if (!bird) return;
    bird->owner = nextBirdOwner;
    nextBirdOwner = LaunchSchedule::NextOwner(bird->owner, numPlayers);
    auto* sprite = bird->object()->GetComponent<SpriteRenderer>();
    if (sprite)
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(bird->owner, SceneParts::TemplateAlpha(prefabBird));
    bird->object()->SetActive(true);
    PlaceBirdAtRandomPointOnFieldPerimeter(*bird);
    // Has to follow the placing, which sets the new velocity; before it, curVelocity still belongs
    // to the bird's last flight. A bird flying left, say with x = -0.7, is mirrored.
    if (sprite) sprite->flipX = bird->curVelocity.x < 0;
}

void GameHunt::PlaceBirdAtRandomPointOnFieldPerimeter(Bird& bird) {
    // The edge point comes with the bird's speed and aim, drawn together as for every open-field flyer.
    const LaunchSchedule::Launch launch =
        LaunchSchedule::FromPerimeter(FieldSize(), curNewAvgBirdSpeed, newBirdSpeedVariationPlusMinus);
    bird.object()->SetPosition({launch.position.x, launch.position.y, 0});
    bird.curVelocity = launch.velocity;
}

void GameHunt::UpdateBirds() {
    const float dt = engine().time().deltaTime;
    for (Bird* b : birds) {
        if (!b->IsShown()) continue;
        Object& o = *b->object();
        const Vector3 at = o.position();
        // Fly works on this copy and returns false once the bird is out of the field. The bird
        // then goes back to the pool and nobody gains or loses points for it.
        Vector2 to{at.x, at.y};
        if (LaunchSchedule::Fly(to, b->curVelocity, FieldSize(), dt)) o.SetPosition({to.x, to.y, 0});
        else o.SetActive(false);
    }
}

// ---------------------------------------------------------------- shooting

int GameHunt::GetOwnerOfAreaAt(Vector3 worldPos) const {
    return FieldAreas::OwnerAt(numPlayers, FieldSize(), {worldPos.x, worldPos.y});
}

bool GameHunt::IsBulletInFlight(int player) const {
    if (player < 0 || static_cast<size_t>(player) >= bullets.size()) return false;
    const Bullet* b = bullets[static_cast<size_t>(player)];
    return b && b->IsShown();
}

// The tapped area chooses the shooter and the tapped point is the target, so players aim only at
// points in their own area. The bullet itself flies on past that point into the others' areas.
void GameHunt::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(tapPos);
    const int player = GetOwnerOfAreaAt(world);
    if (player >= 0) ShootBulletAt(player, {world.x, world.y});
}

// The casts also catch a negative player: -1 becomes the largest size_t and fails the range test.
// A bullet still in flight blocks the next shot, which gives each player one bullet at a time.
void GameHunt::ShootBulletAt(int player, Vector2 target) {
    if (static_cast<size_t>(player) >= bullets.size() || static_cast<size_t>(player) >= hunters.size()) return;
    Bullet* bullet = bullets[static_cast<size_t>(player)];
    const SpriteRenderer* hunter = hunters[static_cast<size_t>(player)];
    if (!bullet || !hunter || bullet->IsShown()) return;
    const Vector3 from = hunter->object()->position();
    // The tap sets only the direction, not the pace: from (0, -1) to (0, 0.5) at speed 2 the
    // velocity is (0, 2), and a tap further up gives the same.
    const Vector2 velocity = LaunchSchedule::Aim({from.x, from.y}, target, bulletSpeed);
    // A tap on the hunter itself aims nowhere: a bullet without speed would stay on the field for
    // ever and the player could never shoot again this round.
    if (velocity.x == 0 && velocity.y == 0) return;
    Object& o = *bullet->object();
    // Moved to the hunter before it is shown, so that it cannot touch anything at the place where
    // its last flight ended.
    o.SetPosition(from);
    o.SetActive(true);
    if (auto* body = o.GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
    AudioUtils::PlaySound(audioSource_, audioShot);
}

// Clears the velocity as well, so the body carries no motion from this flight into the next. Null
// is accepted because the list may hold empty seats.
void GameHunt::HideBullet(Bullet* bullet) {
    if (!bullet) return;
    if (auto* body = bullet->object()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    bullet->object()->SetActive(false);
}

void GameHunt::HideAllBullets() {
    for (Bullet* b : bullets) HideBullet(b);
}

// Unlike HideBullet, this leaves the bullets visible where they stopped, until the next round is
// scheduled.
void GameHunt::StopAllBullets() {
    for (Bullet* b : bullets)
        if (b)
            if (auto* body = b->object()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
}

bool GameHunt::IsWall(const Collider2D* collider) const {
    const Object* o = collider->object();
    return o == topBorder || o == bottomBorder || o == leftBorder || o == rightBorder;
}

int GameHunt::IndexOfBullet(const Bullet* bullet) const {
    for (size_t i = 0; i < bullets.size(); ++i)
        if (bullets[i] == bullet) return static_cast<int>(i);
    return -1;
}

void GameHunt::OnBulletEnteredCollisionWith(Bullet* bullet, Collider2D* other) {
    // Several contacts can begin in one step: a bullet already gone, or a round already over,
    // takes part in nothing more.
    if (!bullet || !other || !bullet->IsShown() || gameState != RUNNING) return;
    if (IsWall(other)) {
        HideBullet(bullet);
        return;
    }
    // Colliders without a sprite are ignored and the bullet keeps flying. The same holds for a
    // sprite that is neither bird nor bullet, as neither test below matches it.
    if (!other->object()->GetComponent<SpriteRenderer>()) return;
    if (Bird* bird = other->object()->GetComponent<Bird>()) {
        // When two bullets meet one bird in the same step, the first scores and hides it; the
        // second finds it hidden and earns nothing, but is used up all the same.
        if (bird->IsShown()) OnBirdShotByBullet(bird, IndexOfBullet(bullet));
        HideBullet(bullet);
        return;
    }
    if (Bullet* otherBullet = other->object()->GetComponent<Bullet>(); otherBullet && otherBullet->IsShown()) {
        // Bullets that meet cancel each other without points. Both are hidden here, so if the
        // other bullet reports the same contact too, that call stops at the IsShown test.
        HideBullet(bullet);
        HideBullet(otherBullet);
    }
}

void GameHunt::OnBirdShotByBullet(Bird* bird, int shooter) {
    AudioUtils::PlaySound(audioSource_, audioBirdHit);
    // Hidden before the points are given, so a further contact in this step cannot score the same
    // bird again.
    bird->object()->SetActive(false);
    if (shooter < 0) return;
    // With scores of 3 and 1, player 1 gets 3 points for a bird of owner 1 and 1 point for a bird
    // of owner 0. The bird's owner gets nothing when someone else shoots it.
    EarnPoints(bird->owner == shooter ? scoreForShootingSameColorBird : scoreForShootingWrongColorBird, shooter);
}
