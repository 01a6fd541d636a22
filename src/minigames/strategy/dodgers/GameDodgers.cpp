/*
 * Plays rounds in which pooled bullets cross a walled field while each player's human dodges them.
 * OnAwake builds the humans, walls, area lines and bullets; after that, play shows, moves and
 * hides them, so an object's active flag doubles as "alive" or "in flight". While the state is
 * RUNNING, Update quickens the schedule, sends a bullet if one is due, then moves the shown ones
 * and pays for those that left the field. Hits come in separately, from a bullet's trigger to
 * OnBulletEnteredCollisionWith, and the last death ends the round.
 */
#include "GameDodgers.h"

#include <string>

#include "Bullet.h"
#include "framework/GUITheme.h"
#include "minigames/common/FieldAreas.h"
#include "minigames/common/FieldFrame.h"
#include "minigames/common/LaunchSchedule.h"
#include "minigames/common/SeatPieces.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"

using Dodgers::Bullet;

namespace {
constexpr float kLineThickness = 0.05f;
constexpr float kWallThickness = 0.1f;

// The template's own opacity, so that a recoloured copy stays as transparent as it was designed; 1
// when there is no template or it has no sprite.
float TemplateAlpha(const Object* prefab) {
    const auto* sprite = prefab ? prefab->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : 1;
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameDodgers::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabHuman", prefabHuman);
    d.Field("prefabBullet", prefabBullet);
    d.Field("prefabAreaBorder", prefabAreaBorder);
    d.Field("fieldBorder", fieldBorder);
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.5);
    d.Field("initPauseBtwNewBullets", initPauseBtwNewBullets).CanBeZero().AtLeast(0, 0.3);
    d.Field("decreasePauseBtwNewBulletsPerSecBy", decreasePauseBtwNewBulletsPerSecBy).CanBeZero().AtLeast(0, 0.01);
    d.Field("initNewAvgBulletSpeed", initNewAvgBulletSpeed).Range(0.01, 50, 1);
    d.Field("increaseNewAvgBulletSpeedPerSecBy", increaseNewAvgBulletSpeedPerSecBy).CanBeZero().Range(0, 5, 0.01);
    // Above 1 a bullet could fly backwards, out of the field it was sent into.
    d.Field("newBulletSpeedVariationPlusMinus", newBulletSpeedVariationPlusMinus).CanBeZero().Range(0, 0.9, 0.2);
    d.Field("maxBullets", maxBullets).Range(1, 400, 40);
    d.Field("probablityForBulletsToTargetPlayers", probablityForBulletsToTargetPlayers).CanBeZero().Range(0, 1, 0.5);
    d.Field("audioShot", audioShot);
    d.Field("audioDeath", audioDeath);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("humans", humans).Hidden();
    d.Field("bullets", bullets).Hidden();
    d.Field("curPauseBtwNewBullets", curPauseBtwNewBullets).Hidden();
    d.Field("timestampLastBulletShown", timestampLastBulletShown).Hidden();
    d.Field("curNewAvgBulletSpeed", curNewAvgBulletSpeed).Hidden();
}

// CreateHumans has to come before PlaceHumansAtDefaultPos, which walks the list it fills.
// Reserving one slot per possible player keeps the target choice free of allocations later.
void GameDodgers::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource_ = object()->GetComponent<AudioSource>();
    CreateHumans();
    PutFieldBorders();
    PutAreaBorders();
    CreateBullets();
    livingScratch_.reserve(MAX_PLAYERS);
    PlaceHumansAtDefaultPos();
}

// Bullets are left out: each takes the theme's primary colour when it is sent, so one already in
// flight keeps its old colour until its next launch.
void GameDodgers::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Object* o : walls_)
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
    for (Object* o : areaBorders_)
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
}

// The index in humans is the player number; scoring, aiming and the hit test all rely on that.
void GameDodgers::CreateHumans() {
    humans = SeatPieces::CreateForSeats(scene(), prefabHuman, numPlayers, "Human", false);
}

// The walls are for the eye here. UpdateBullets judges by the field's size whether a bullet has
// left, so play also works without a wall template.
void GameDodgers::PutFieldBorders() {
    if (!fieldBorder) return;
    const FieldFrame::Walls w = FieldFrame::PutWalls(scene(), *fieldBorder, FieldSize(), kWallThickness,
                                                     GUITheme::CurrentTheme().gameObjectSecondaryColor, walls_);
    topBorder = w.top;
    bottomBorder = w.bottom;
    leftBorder = w.left;
    rightBorder = w.right;
}

void GameDodgers::PutAreaBorders() {
    FieldFrame::PutAreaLines(scene(), prefabAreaBorder, numPlayers, FieldSize(), kLineThickness,
                             GUITheme::CurrentTheme().gameObjectSecondaryColor, areaBorders_);
}

void GameDodgers::CreateBullets() {
    bullets.clear();
    if (!prefabBullet) return;
    bullets.reserve(static_cast<size_t>(maxBullets));
    // New bullets are active until the end of the loop body, so they are made far from the humans:
    // a field of 2 x 2.5 puts them at (200, 250).
    const Vector3 far{100 * fieldWidth, 100 * fieldHeight, 0};
    for (int i = 0; i < maxBullets; ++i) {
        Object& o = scene().Instantiate(*prefabBullet, far, 0);
        o.SetName("Bullet" + std::to_string(i + 1));
        Bullet& b = o.AddComponent<Bullet>();
        b.BindToGame(this);
        bullets.push_back(&b);
        o.SetActive(false);
    }
}

// ---------------------------------------------------------------- the round

void GameDodgers::OnNewRoundScheduled() {
    for (Bullet* b : bullets) HideBullet(b);
    PlaceHumansAtDefaultPos();
    // The engine's clock runs on between rounds, so a last launch at time 0 lies far back and the
    // first bullet need not wait for a pause counted from the previous round.
    timestampLastBulletShown = 0;
    curPauseBtwNewBullets = initPauseBtwNewBullets;
    curNewAvgBulletSpeed = initNewAvgBulletSpeed;
}

// Stopped bullets stay visible where they were when the round ended; OnNewRoundScheduled hides
// them.
void GameDodgers::OnRoundEnded() { StopAllBullets(); }

void GameDodgers::PlaceHumansAtDefaultPos() {
    for (size_t p = 0; p < humans.size(); ++p)
        SeatPieces::ShowAt(humans[p], FieldAreas::MiddleOf(numPlayers, static_cast<int>(p), FieldSize()));
}

void GameDodgers::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (gameState != RUNNING) return;
    // The rates are per second and scaled by the frame time. With the default settings, ten
    // seconds of play take the pause from 0.3 to 0.2 seconds and the average speed from 1 to 1.1.
    LaunchSchedule::SpeedUp(curPauseBtwNewBullets, curNewAvgBulletSpeed, engine().time().deltaTime,
                            decreasePauseBtwNewBulletsPerSecBy, increaseNewAvgBulletSpeedPerSecBy);
    if (LaunchSchedule::IsDue(Now(), timestampLastBulletShown, curPauseBtwNewBullets)) SendNewBulletRunning();
    UpdateBullets();
}

float GameDodgers::Now() const { return engine().time().time; }

// ---------------------------------------------------------------- humans

int GameDodgers::GetOwnerOfAreaAt(Vector3 worldPos) const {
    return FieldAreas::OwnerAt(numPlayers, FieldSize(), {worldPos.x, worldPos.y});
}

// Accepts any number: a player out of range or a seat without a human counts as not alive. Callers
// may index humans without further checks once this returns true.
bool GameDodgers::IsHumanAlive(int player) const {
    if (player < 0 || static_cast<size_t>(player) >= humans.size()) return false;
    const Collider2D* h = humans[static_cast<size_t>(player)];
    return h && h->object()->activeSelf();
}

int GameDodgers::NumHumansAlive() const {
    int n = 0;
    for (int p = 0; p < static_cast<int>(humans.size()); ++p) n += IsHumanAlive(p) ? 1 : 0;
    return n;
}

void GameDodgers::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(tapPos);
    // The area decides whose human jumps, not whose finger it was.
    const int player = GetOwnerOfAreaAt(world);
    if (player >= 0) TeleportHumanIfAlive(player, world);
}

void GameDodgers::TeleportHumanIfAlive(int player, Vector3 worldPos) {
    if (!IsHumanAlive(player)) return;
    humans[static_cast<size_t>(player)]->object()->SetPosition({worldPos.x, worldPos.y, 0});
}

// ---------------------------------------------------------------- bullets

int GameDodgers::NumBulletsShown() const {
    int n = 0;
    for (const Bullet* b : bullets) n += b->IsShown() ? 1 : 0;
    return n;
}

// Reuses the first hidden bullet. With all maxBullets in flight the launch is dropped, not queued,
// so the pool size is also the limit on bullets in the air.
void GameDodgers::SendNewBulletRunning() {
    Bullet* bullet = nullptr;
    for (Bullet* b : bullets)
        if (!b->IsShown()) {
            bullet = b;
            break;
        }
    if (!bullet) return;
    Object& o = *bullet->object();
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        sprite->color = GFXUtils::ColorWithAlpha(GUITheme::CurrentTheme().gameObjectPrimaryColor, TemplateAlpha(prefabBullet));
    const Vector2 at = LaunchSchedule::RandomPointOnPerimeter(FieldSize());
    // Place and velocity are set while the bullet is still hidden. Shown earlier, it could touch a
    // human at the spot where its last flight ended.
    o.SetPosition({at.x, at.y, 0});
    const Vector2 direction = GetRandomDirectionForBullet(at);
    // An average of 1 with a variation of 0.2 gives speeds from 0.8 to 1.2. The direction has
    // length 1, so multiplying by the speed sets the pace without changing the aim.
    const float speed = LaunchSchedule::VariedSpeed(curNewAvgBulletSpeed, newBulletSpeedVariationPlusMinus);
    bullet->curVelocity = {direction.x * speed, direction.y * speed};
    o.SetActive(true);
    AudioUtils::PlaySound(audioSource_, audioShot);
}

// Starts with a random point in the field and replaces it by a living human's position in the
// given share of cases. The human is aimed at where it stands now; the bullet does not follow a
// later jump.
Vector2 GameDodgers::GetRandomDirectionForBullet(Vector2 from) {
    Vector2 target = LaunchSchedule::RandomPointIn(FieldSize());
    if (Random::Value() < probablityForBulletsToTargetPlayers) {
        livingScratch_.clear();
        for (int p = 0; p < static_cast<int>(humans.size()); ++p)
            if (IsHumanAlive(p)) livingScratch_.push_back(p);
        // Nobody left to aim at (only between the last hit and the round's end): a random point.
        if (!livingScratch_.empty()) {
            // The list holds player numbers, not positions in a row: with players 0 and 2 alive it
            // is {0, 2}, and index 1 picks player 2. Each survivor thus has the same chance.
            const int p = livingScratch_[static_cast<size_t>(Random::Range(0, static_cast<int>(livingScratch_.size())))];
            const Vector3 h = humans[static_cast<size_t>(p)]->object()->position();
            target = {h.x, h.y};
        }
    }
    return LaunchSchedule::Aim(from, target, 1);
}

// Each bullet is tested before it is moved, so one that crosses the edge is drawn outside once and
// is hidden and paid for in the next frame.
void GameDodgers::UpdateBullets() {
    const float dt = engine().time().deltaTime;
    for (Bullet* b : bullets) {
        if (!b->IsShown()) continue;
        Object& o = *b->object();
        const Vector3 at = o.position();
        if (!FieldAreas::IsInside(FieldSize(), {at.x, at.y})) {
            HideBullet(b);
            RewardSurvivorsForDodgingABullet();
            // Giving points can end the round, and then the bullets further down the list must
            // neither move nor pay.
            if (gameState != RUNNING) return;
            continue;
        }
        o.SetPosition({at.x + b->curVelocity.x * dt, at.y + b->curVelocity.y * dt, 0});
    }
}

// Every living human earns the point, whichever area the bullet crossed. A bullet that hit someone
// pays nothing, because it is hidden before it can leave the field.
void GameDodgers::RewardSurvivorsForDodgingABullet() {
    for (int p = 0; p < static_cast<int>(humans.size()); ++p)
        if (IsHumanAlive(p)) Earn1Point(p);
}

void GameDodgers::HideBullet(Bullet* bullet) {
    if (bullet) bullet->object()->SetActive(false);
}

void GameDodgers::StopAllBullets() {
    for (Bullet* b : bullets) b->curVelocity = {0, 0};
}

void GameDodgers::OnBulletEnteredCollisionWith(Bullet* bullet, Collider2D* other) {
    // Several contacts can begin in one step: a bullet that already hit, a human already out, or a
    // round already over takes part in nothing more, so nobody dies twice.
    if (!bullet || !other || !bullet->IsShown() || gameState != RUNNING) return;
    // The seat is negative when the collider belongs to no human, for instance when two bullets
    // touch; both then fly on.
    const int player = SeatPieces::SeatOf(humans, other);
    if (player < 0 || !IsHumanAlive(player)) return;
    OnHumanHitByBullet(player, bullet);
}

// The order matters: hiding the bullet first makes its other contacts of the same step fail the
// IsShown test, and hiding the human before counting lets the last death find zero alive.
void GameDodgers::OnHumanHitByBullet(int player, Bullet* bullet) {
    HideBullet(bullet);
    humans[static_cast<size_t>(player)]->object()->SetActive(false);
    AudioUtils::PlaySound(audioSource_, audioDeath);
    if (NumHumansAlive() == 0) EndRound();
}
