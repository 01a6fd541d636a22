/*
 * Runs a round of shooting particles up a walled field and scoring their bounces off the players'
 * reflectors. Waking up builds the gates, side walls, area lines, reflectors and a fixed pool of
 * inactive particles. While play is on, each frame shortens the pause, raises the launch speed,
 * returns escaped particles to the pool, fires when the pause is over and moves reflectors under
 * fingers. Contacts come back from the particles, and the touched collider is looked up among
 * gates and reflectors to decide between points, a bounce sound and the end of the round. The seat
 * index ties it together: it picks the gate, reflector, area and colour of a player.
 */
#include "GameParticleCannon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Particle.h"
#include "framework/GUITheme.h"
#include "minigames/common/SeatPieces.h"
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
#include "services/MathUtils.h"
#include "services/PlayersColors.h"

using ParticleCannon::Particle;

namespace {
constexpr float kLineThickness = 0.05f;
constexpr int kParticleColours = 6;  // every player colour, whatever the player count

// Null passes through: a null component or an object without a body both give null, so callers
// need just one check.
Rigidbody2D* BodyOf(const Component* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
Collider2D* Seat(const std::vector<Collider2D*>& pieces, int seat) {
    // The sign is tested before the cast, since a negative seat turned into size_t would become a
    // huge index. With two pieces, seats 0 and 1 give a collider, while -1 and 2 give null.
    return seat >= 0 && static_cast<size_t>(seat) < pieces.size() ? pieces[static_cast<size_t>(seat)] : nullptr;
}
} // namespace

void GameParticleCannon::DeclareSettings(SettingsDeclaration& d) {
    // The base class declares its own settings first; the fields below add to them. The last
    // number in each bound repeats the member's initial value in the header, so change the two
    // together.
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabParticle", prefabParticle);
    d.Field("prefabReflector", prefabReflector);
    d.Field("prefabGate", prefabGate);
    d.Field("prefabAreaBorder", prefabAreaBorder);
    d.Field("prefabFieldBorder", prefabFieldBorder);
    // Smaller fields leave no room to play; a particle faster than 50 units a second crosses the
    // field between two frames; a pause shorter than a physics step would shoot every frame and keep
    // the whole pool in flight at the cannon.
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.5);
    d.Field("initialParticleSpeed", initialParticleSpeed).Range(0.01, 50, 1);
    // Zero is allowed here and for the pause decrease below: it keeps the launch speed or the
    // pause constant for the whole round.
    d.Field("increaseParticleSpeedByPerSec", increaseParticleSpeedByPerSec).CanBeZero().Range(0, 5, 0.01);
    d.Field("initialPauseBtwParticles", initialPauseBtwParticles).AtLeast(0.02, 1);
    d.Field("decreasePauseBtwParticlesByPerSec", decreasePauseBtwParticlesByPerSec).CanBeZero().AtLeast(0, 0.01);
    d.Field("minPauseBtwParticles", minPauseBtwParticles).AtLeast(0.02, 0.3);
    d.Field("maxParticles", maxParticles).Range(1, 100, 10);
    d.Field("glueReflectorsToSides", glueReflectorsToSides);
    d.Field("distanceOfReflectorFromBorder", distanceOfReflectorFromBorder).CanBeZero().Range(0, 1, 0.1);
    d.Field("squareScale", squareScale).AtLeast(0.5, 1.5);
    d.Field("gateThickness", gateThickness).Range(0.01, 1, 0.2);
    d.Field("audioBounce", audioBounce);
    d.Field("audioShot", audioShot);
    d.Field("audioExplosion", audioExplosion);
    d.Field("particleSpritePool", particleSpritePool).CanBeEmpty();
    d.Field("prefabExplosion", prefabExplosion);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("particles", particles).Hidden();
    d.Field("reflectors", reflectors).Hidden();
    d.Field("gates", gates).Hidden();
    d.Field("particleSpeed", particleSpeed).Hidden();
    d.Field("pauseBtwParticles", pauseBtwParticles).Hidden();
    d.Field("timestampLastParticleSent", timestampLastParticleSent).Hidden();
    d.Field("explosion", explosion).Hidden();
}

// The base class wakes first, and the field is built from numPlayers, so the player count must be
// settled by then. The pool is sized here too, so a later change of maxParticles does not resize
// it.
void GameParticleCannon::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    CreateField();
    CreateReflectors();
    CreateParticles();
    fingers_.Clear();
}

void GameParticleCannon::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // Recolours the pieces remembered when they were built. They also take the theme's colour at
    // creation, so a call that comes while these lists are still empty loses nothing.
    for (Object* wall : walls_)
        if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectPrimaryColor;
    for (Object* line : areaLines_)
        if (auto* sprite = line->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
    // The cannon (scene decoration, found by name) in the text colour, which stands out in every theme.
    if (Object* cannon = scene().Find("Cannon"))
        if (auto* sprite = cannon->GetComponent<SpriteRenderer>()) sprite->color = theme.fontColor;
}

// ---- field

void GameParticleCannon::CreateField() {
    // Gates must exist before the switch, because each layout looks them up by seat to move them
    // to their stretch of wall.
    CreateGates();
    PutFieldBorders();
    switch (numPlayers) {
    case 1: SetUpFieldFor1Player(); break;
    case 2: SetUpFieldFor2Players(); break;
    case 3: SetUpFieldFor3Players(); break;
    case 4: SetUpFieldFor4Players(); break;
    case 5: SetUpFieldFor5Players(); break;
    case 6: SetUpFieldFor6Players(); break;
    // An unsupported count is only logged: the side walls stand, but no gate is placed and no area
    // line is drawn.
    default: Log::Error("Unexpected num players: " + std::to_string(numPlayers)); break;
    }
}

void GameParticleCannon::CreateGates() {
    gates = SeatPieces::CreateForSeats(scene(), prefabGate, numPlayers, "Gate", false);
}

void GameParticleCannon::PutFieldBorders() {
    if (!prefabFieldBorder) return;
    for (const float side : {-1.f, 1.f}) {
        Object& wall = scene().Instantiate(*prefabFieldBorder, {side * fieldWidth / 2, 0, 0}, 0);
        wall.SetName(side < 0 ? "FieldBorderLeft" : "FieldBorderRight");
        // The template is 1 x 1, so the scale is the size in world units. With a height of 2.5 and
        // a squareScale of 1.5 the wall is 7.5 tall and reaches 3.75 up and down, well past the
        // height of 2 at which particles are taken out, so none slips round its end.
        wall.SetLocalScale({0.1f, 2 * fieldHeight * squareScale, 1});
        if (auto* sprite = wall.GetComponent<SpriteRenderer>())
            sprite->color = GUITheme::CurrentTheme().gameObjectPrimaryColor;
        // Kept so that a theme change can recolour the wall later.
        walls_.push_back(&wall);
    }
}

// Up to four players put at most two gates on a wall, five or six put up to three, hence a half or
// a third of the height. The gate is centred on the wall's line: at 0.2 thick against the wall's
// 0.1, its face stands 0.05 further into the field, so a particle meets the gate and not the wall
// behind it.
void GameParticleCannon::PlaceGate(int player, Vector2 position) {
    // Fewer players share a wall in longer stretches.
    const float share = numPlayers <= 4 ? 0.5f : 0.333f;
    SeatPieces::Place(Seat(gates, player), position, {gateThickness, fieldHeight * share * squareScale});
}

void GameParticleCannon::AddAreaLine(Vector2 position, bool vertical, float length) {
    // The length goes to y for a vertical line and to x for a horizontal one; the other axis gets
    // the fixed thickness.
    const Vector2 scale = vertical ? Vector2{kLineThickness, length} : Vector2{length, kLineThickness};
    if (Object* line = SeatPieces::AddLine(scene(), prefabAreaBorder, position, scale, 0,
                                           GUITheme::CurrentTheme().gameObjectSecondaryColor)) {
        line->SetName("AreaBorder");
        areaLines_.push_back(line);
    }
}

void GameParticleCannon::SetUpFieldFor1Player() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    PlaceGate(0, {w / 2, 0});
    AddAreaLine({0, 0}, true, h * 0.5f * s);
    AddAreaLine({w / 4, h / 4}, false, w * 0.5f * s);
    AddAreaLine({w / 4, -h / 4}, false, w * 0.5f * s);
}

// Even seats are on the right wall and odd seats on the left, in this and every other layout.
// PlaceReflectorOfPlayerAt relies on that parity to choose a side, so a new layout has to keep it.
void GameParticleCannon::SetUpFieldFor2Players() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    PlaceGate(0, {w / 2, 0});
    PlaceGate(1, {-w / 2, 0});
    AddAreaLine({0, 0}, true, h * 0.5f * s);
    AddAreaLine({0, h / 4}, false, w * s);
    AddAreaLine({0, -h / 4}, false, w * s);
}

// Seats 0 and 2 split the right side into a lower and an upper half, while seat 1 has the left
// side alone, with its gate in the middle. GetOwnerOfAreaAt splits the right side at the same y =
// 0.
void GameParticleCannon::SetUpFieldFor3Players() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    PlaceGate(0, {w / 2, -h / 4});
    PlaceGate(1, {-w / 2, 0});
    PlaceGate(2, {w / 2, h / 4});
    AddAreaLine({w / 4, 0}, false, w * 0.5f * s);
    AddAreaLine({0, 0}, true, h * s);
    AddAreaLine({-w / 4, h / 4}, false, w * 0.5f * s);
    AddAreaLine({-w / 4, -h / 4}, false, w * 0.5f * s);
}

void GameParticleCannon::SetUpFieldFor4Players() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    PlaceGate(0, {w / 2, -h / 4});
    PlaceGate(1, {-w / 2, -h / 4});
    PlaceGate(2, {w / 2, h / 4});
    PlaceGate(3, {-w / 2, h / 4});
    AddAreaLine({0, 0}, false, w * s);
    AddAreaLine({0, 0}, true, h * s);
}

// Three gates on the right, two on the left. With a height of 2.5 the right ones are centred at
// about -0.83, 0 and 0.83, the left ones at about -0.42 and 0.42, which leaves the top and bottom
// of the left side without an owner.
void GameParticleCannon::SetUpFieldFor5Players() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    PlaceGate(0, {w / 2, -0.333f * h});
    PlaceGate(1, {-w / 2, -0.1667f * h});
    PlaceGate(2, {w / 2, 0});
    PlaceGate(3, {-w / 2, 0.1667f * h});
    PlaceGate(4, {w / 2, 0.333f * h});
    for (const Vector2 at : {Vector2{w / 4, 0.1667f * h}, Vector2{w / 4, -0.1667f * h}, Vector2{-w / 4, 0.333f * h},
                             Vector2{-w / 4, 0}, Vector2{-w / 4, -0.333f * h}})
        AddAreaLine(at, false, w * 0.5f * s);
    AddAreaLine({0, 0}, true, h * s);
}

void GameParticleCannon::SetUpFieldFor6Players() {
    const float w = fieldWidth, h = fieldHeight, s = squareScale;
    const float ys[] = {-0.333f * h, 0, 0.333f * h};
    // Rows run from bottom to top, and each takes two seats: row 0 places 0 and 1, row 2 places 4
    // and 5, the even one on the right.
    for (int row = 0; row < 3; ++row) {
        PlaceGate(2 * row, {w / 2, ys[row]});
        PlaceGate(2 * row + 1, {-w / 2, ys[row]});
    }
    AddAreaLine({0, 0.167f * h}, false, w * s);
    AddAreaLine({0, -0.167f * h}, false, w * s);
    AddAreaLine({0, 0}, true, h * s);
}

// ---- areas

bool GameParticleCannon::IsOutsideField(Vector3 p) const {
    // Points exactly on the edge still count as inside.
    return p.x < -fieldWidth / 2 || p.x > fieldWidth / 2 || p.y < -fieldHeight / 2 || p.y > fieldHeight / 2;
}

// Turns a world point into a seat by halves and bands. The caller takes -1 as "move nothing". The
// order of the tests matters in the layouts with rows: each y test assumes that the lower rows
// have already been ruled out.
int GameParticleCannon::GetOwnerOfAreaAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float w = fieldWidth;
    const bool inCentralBand = -w / 2 < p.y && p.y < w / 2;
    switch (numPlayers) {
    case 1: return p.x > 0 && inCentralBand ? 0 : -1;
    case 2: return inCentralBand ? (p.x > 0 ? 0 : 1) : -1;
    case 3:
        if (p.x < 0) return inCentralBand ? 1 : -1;
        return p.y < 0 ? 0 : 2;
    case 4:
        if (p.y < 0) return p.x > 0 ? 0 : 1;
        return p.x > 0 ? 2 : 3;
    case 5: return GetOwnerOfAreaOn5PlayersFieldAt(p);
    case 6:
        if (p.y < -0.1667f * w) return p.x > 0 ? 0 : 1;
        if (p.y < 0.1667f * w) return p.x > 0 ? 2 : 3;
        return p.x > 0 ? 4 : 5;
    default: Log::Error("Unexpected num players: " + std::to_string(numPlayers)); return -1;
    }
}

int GameParticleCannon::GetOwnerOfAreaOn1PlayerFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    return p.x > 0 && -fieldWidth / 2 < p.y && p.y < fieldWidth / 2 ? 0 : -1;
}

int GameParticleCannon::GetOwnerOfAreaOn2PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p) || !(-fieldWidth / 2 < p.y && p.y < fieldWidth / 2)) return -1;
    return p.x > 0 ? 0 : 1;
}

int GameParticleCannon::GetOwnerOfAreaOn3PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    if (p.x < 0) return -fieldWidth / 2 < p.y && p.y < fieldWidth / 2 ? 1 : -1;
    return p.y < 0 ? 0 : 2;
}

int GameParticleCannon::GetOwnerOfAreaOn4PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    if (p.y < 0) return p.x > 0 ? 0 : 1;
    return p.x > 0 ? 2 : 3;
}

// The two sides are cut differently, so x is tested first; x = 0 belongs to the left. For a height
// of 2.5 the point (-0.5, 0.5) lies between 0 and 0.83 and gives seat 3, while (-0.5, 1) lies
// above the left side's last area and gives -1.
int GameParticleCannon::GetOwnerOfAreaOn5PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float w = fieldWidth, h = fieldHeight;
    if (p.x > 0) {
        if (p.y < -0.1667f * w) return 0;
        if (p.y < 0.1667f * w) return 2;
        return 4;
    }
    if (p.y < -0.333f * h) return -1;
    if (p.y < 0) return 1;
    if (p.y < 0.333f * h) return 3;
    return -1;
}

int GameParticleCannon::GetOwnerOfAreaOn6PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float w = fieldWidth;
    if (p.y < -0.1667f * w) return p.x > 0 ? 0 : 1;
    if (p.y < 0.1667f * w) return p.x > 0 ? 2 : 3;
    return p.x > 0 ? 4 : 5;
}

// ---- reflectors

void GameParticleCannon::CreateReflectors() {
    reflectors = SeatPieces::CreateForSeats(scene(), prefabReflector, numPlayers, "Reflector", true);
}

void GameParticleCannon::HideAllReflectors() { SeatPieces::HideAll(reflectors); }

void GameParticleCannon::PlaceReflectorOfPlayerAt(int player, Vector3 worldPos) {
    float x = worldPos.x;
    if (glueReflectorsToSides) {
        // With a width of 2 and the scene's distance of 0.17 the centre is at x = 0.83 on the
        // right and -0.83 on the left. Only the height then follows the touch; without gluing, x
        // follows it as well.
        const float glued = fieldWidth / 2 - distanceOfReflectorFromBorder;
        x = player % 2 == 0 ? glued : -glued;
    }
    SeatPieces::ShowAt(Seat(reflectors, player), {x, worldPos.y});
}

void GameParticleCannon::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // The tap arrives in screen coordinates, while areas and reflectors are in world units.
    const Vector3 world = camera->ScreenToWorldPoint(tapPos);
    const int owner = GetOwnerOfAreaAt(world);
    // A touch in an area without an owner leaves the reflectors as they are.
    if (owner >= 0) PlaceReflectorOfPlayerAt(owner, world);
}

int GameParticleCannon::GetOwnerOfReflector(const Collider2D* collider) const {
    // Callers read a negative result as "not a reflector", which is how walls and other particles
    // are told apart from one.
    return SeatPieces::SeatOf(reflectors, collider);
}

int GameParticleCannon::GetOwnerOfGate(const Collider2D* collider) const { return SeatPieces::SeatOf(gates, collider); }

// ---- particles

void GameParticleCannon::CreateParticles() {
    particles.clear();
    // Without a template the pool stays empty, and SendNewParticle then finds nothing to shoot.
    if (!prefabParticle) return;
    particles.reserve(static_cast<size_t>(maxParticles));
    const Color primary = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    for (int i = 0; i < maxParticles; ++i) {
        Object& o = scene().Instantiate(*prefabParticle, {0, -fieldHeight / 2, 0}, 0);
        o.SetName("Particle" + std::to_string(i + 1));
        auto* particle = o.GetComponent<Particle>();
        // A template that lacks the component still works: it is added to the copy.
        if (!particle) particle = &o.AddComponent<Particle>();
        // Bound before its first shot, because a particle without a game drops its contacts
        // unreported.
        particle->BindToGame(this);
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->color = primary;
        // Inactive means free: the active flag is the pool's only record of which particles may be
        // shot.
        o.SetActive(false);
        particles.push_back(particle);
    }
}

void GameParticleCannon::HideAllParticles() {
    for (Particle* p : particles) p->object()->SetActive(false);
}

bool GameParticleCannon::IsParticleInPlay(const Particle* particle) const {
    return particle && particle->object()->activeSelf();
}

void GameParticleCannon::UpdateParticlesFrequency() {
    // Scaled by frame time, so the pace does not depend on the frame rate. From 1 second, at 0.01
    // per second, the floor of 0.3 is reached after 70 seconds of play. An initial pause below the
    // floor is lifted to it on the first update.
    pauseBtwParticles = std::max(minPauseBtwParticles,
                                 pauseBtwParticles - engine().time().deltaTime * decreasePauseBtwParticlesByPerSec);
}

void GameParticleCannon::UpdateNewParticleSpeed() {
    // Affects later shots only; particles in flight keep the speed they were given. Starting at 1
    // and growing by 0.01 per second, a shot after a minute leaves at about 1.6. Nothing caps it
    // during a round.
    particleSpeed += engine().time().deltaTime * increaseParticleSpeedByPerSec;
}

void GameParticleCannon::HideParticlesOutside() {
    // Beyond the field's own edge at 0.5 of the height, so a particle is well out before it
    // vanishes: 2 units from the middle for a height of 2.5. Only y is tested, since walls close
    // the sides.
    const float limit = 0.8f * fieldHeight;
    for (Particle* p : particles) {
        if (!IsParticleInPlay(p)) continue;
        const float y = p->object()->position().y;
        if (y > limit || y < -limit) p->object()->SetActive(false);
    }
}

void GameParticleCannon::RegularlySendNewParticles() {
    const float now = engine().time().time;
    if (now - timestampLastParticleSent <= pauseBtwParticles) return;
    // Set to the present time and not to the time the shot was due, so a long frame is followed by
    // one shot, not by a burst catching up.
    timestampLastParticleSent = now;
    SendNewParticle();
}

Particle* GameParticleCannon::GetNextAvailableParticle() {
    for (Particle* p : particles)
        if (!IsParticleInPlay(p)) return p;
    // All in flight: the oldest slot is taken back, wherever that particle is.
    return particles.empty() ? nullptr : particles.front();
}

void GameParticleCannon::SendNewParticle() {
    const Vector3 d = MathUtils::GetRandom2DDirection();
    Particle* particle = GetNextAvailableParticle();
    if (!particle) return;
    Object& o = *particle->object();
    o.SetPosition({0, -fieldHeight / 2, 0});
    o.SetActive(true);
    if (Rigidbody2D* body = BodyOf(particle)) {
        // Taking the absolute value of y turns a downward direction upwards and keeps its angle to
        // the wall. A direction of (0.6, -0.8) at speed 1.5 gives the velocity (0.9, 1.2).
        body->SetVelocity({d.x * particleSpeed, std::fabs(d.y) * particleSpeed});
        // A reused particle may still carry spin from its last flight.
        body->SetAngularVelocity(0);
    }
    auto* sprite = o.GetComponent<SpriteRenderer>();
    // With an empty pool the particle keeps the sprite it has.
    if (sprite && !particleSpritePool.empty())
        sprite->sprite = particleSpritePool[static_cast<size_t>(Random::Range(0, static_cast<int>(particleSpritePool.size())))];
    // Drawn anew at every shot, so a pool slot has no lasting colour. With two players, owners 2
    // to 5 match nobody, and such a particle is worth one point to whoever reflects it.
    particle->owner = Random::Range(0, kParticleColours);
    if (sprite) sprite->color = PlayersColors::GetColorOfPlayer(particle->owner);
    PlaySound(audioShot);
}

// Stops the particles but leaves them visible and active, so the final picture stays until the
// next round is scheduled. They still count as in play, which is why the contact handlers check
// the game state as well.
void GameParticleCannon::FreezeParticles() {
    for (Particle* p : particles)
        if (Rigidbody2D* body = BodyOf(p)) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
}

void GameParticleCannon::PlaySound(const AudioClipPtr& clip) {
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), clip);
}

// ---- contacts

void GameParticleCannon::OnParticleEnteredCollisionWith(Particle* particle, Collider2D* otherCollider) {
    // A particle taken out of play earlier in the same step (exploded, re-shot) no longer counts.
    if (!IsParticleInPlay(particle)) return;
    // Gates are checked first and end the handling: with several players, touching one neither
    // scores nor plays the bounce sound.
    const int gateOwner = GetOwnerOfGate(otherCollider);
    if (gateOwner >= 0) {
        OnParticleEnteredGateOfPlayer(particle, gateOwner);
        return;
    }
    const int p = GetOwnerOfReflector(otherCollider);
    // After the round's end a frozen particle's last contact scores nothing.
    if (p < 0 || gameState != RUNNING) {
        PlaySound(audioBounce);
        return;
    }
    // For a particle with owner 2, the reflector of seat 2 earns three points and that of seat 0
    // earns one.
    if (p == particle->owner) EarnPoints(3, p);
    else Earn1Point(p);
}

void GameParticleCannon::OnParticleEnteredGateOfPlayer(Particle* particle, int ownerOfGate) {
    // Only the first particle to reach the lone player's gate explodes and ends the round: a second
    // one in the same step finds the round over.
    if (numPlayers != 1 || ownerOfGate != 0 || gameState != RUNNING) return;
    ExplodeParticle(particle);
    EndRound();
}

void GameParticleCannon::ExplodeParticle(Particle* particle) {
    if (!particle) return;
    // At most one explosion exists at a time, since the member can track only one.
    DestroyExplosion();
    if (prefabExplosion) {
        // The position is read while the particle is still where it hit; it goes back to the pool
        // only at the end of the method.
        Object& o = scene().Instantiate(*prefabExplosion, particle->object()->position(), 0);
        o.SetName("Explosion");
        explosion = o.GetComponent<SpriteRenderer>();
        // The player's colour replaces the template's tint but keeps its transparency, 0.9 in this
        // scene. A copy without a sprite renderer could not be tracked through the member, so it
        // is destroyed at once.
        const auto* templateSprite = prefabExplosion->GetComponent<SpriteRenderer>();
        if (explosion)
            explosion->color = PlayersColors::GetColorOfPlayerWithAlpha(particle->owner,
                                                                        templateSprite ? templateSprite->color.a : 1);
        else o.Destroy();
    }
    particle->object()->SetActive(false);
    PlaySound(audioExplosion);
}

void GameParticleCannon::DestroyExplosion() {
    if (explosion) explosion->object()->Destroy();
    // Cleared so that a repeated call, from the next explosion or the next round, does not destroy
    // the same object twice.
    explosion = nullptr;
}

// ---- round cycle

void GameParticleCannon::OnNewRoundScheduled() {
    HideAllReflectors();
    HideAllParticles();
    // Speed and pause drift throughout a round, so both return to their initial values here. The
    // time of the last shot is kept: the first shot of the new round waits only for what is left
    // of the pause since then.
    particleSpeed = initialParticleSpeed;
    pauseBtwParticles = initialPauseBtwParticles;
    DestroyExplosion();
    fingers_.Clear();
}

void GameParticleCannon::OnRoundStarted() {}

void GameParticleCannon::OnRoundEnded() { FreezeParticles(); }

void GameParticleCannon::Update() {
    GameSameScreenMultiplayerScored::Update();
    // Outside interactive play nothing below runs, so the pause and speed stand still too.
    if (!IsGameInteractable()) return;
    UpdateParticlesFrequency();
    UpdateNewParticleSpeed();
    // Comes before the shot, so a particle that has just left the field can be the one fired in
    // this same frame.
    HideParticlesOutside();
    RegularlySendNewParticles();
    if (const Camera* camera = scene().MainCamera())
        fingers_.Follow(
            engine().input(), *camera, [this](Vector3 p) { return GetOwnerOfAreaAt(p); },
            [this](int player, Vector3 p) { PlaceReflectorOfPlayerAt(player, p); });
}
