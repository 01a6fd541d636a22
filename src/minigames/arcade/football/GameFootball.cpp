/*
 * Keeps a ball bouncing between gates and reflectors that players place with their fingers, and
 * credits a goal to whoever's reflector touched it last. OnAwake builds the field, and from then
 * on one seat index ties together a gate, a reflector and an area. A touch becomes a world point,
 * then the seat owning that area, then the position of that seat's reflector. Contacts of the ball
 * arrive in OnBallEnteredCollisionWith, which either handles a gate or records the new kicker.
 * Update sets the ball's speed each frame, so physics decides only its direction.
 */
#include "GameFootball.h"

#include <cmath>
#include <string>

#include "Ball.h"
#include "framework/GUITheme.h"
#include "minigames/common/SeatPieces.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/MathUtils.h"
#include "services/PlayersColors.h"

namespace {
constexpr float kLineThickness = 0.05f;
// A velocity no longer than this counts as standing still, which keeps AccelerateBall from
// dividing by zero.
constexpr float kMinDirectionLength = 0.00001f;
} // namespace

void GameFootball::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabBall", prefabBall);
    d.Field("prefabReflector", prefabReflector);
    d.Field("prefabGate", prefabGate);
    d.Field("prefabAreaBorder", prefabAreaBorder);
    d.Field("fieldBorder", fieldBorder);
    // Smaller fields leave no room to play; a ball faster than 50 units a second crosses the field
    // between two frames.
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.5);
    d.Field("initialBallSpeed", initialBallSpeed).Range(0.01, 50, 1);
    // At 0 the ball keeps its initial speed for the whole round.
    d.Field("increaseBallSpeedByPerSec", increaseBallSpeedByPerSec).CanBeZero().Range(0, 5, 0.01);
    d.Field("audioBounce", audioBounce);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("ball", ball).Hidden();
    d.Field("reflectors", reflectors).Hidden();
    d.Field("gates", gates).Hidden();
    d.Field("curBallSpeed", curBallSpeed).Hidden();
    d.Field("lastPlayerKickingBall", lastPlayerKickingBall).Hidden();
    d.Field("numPlayersIncludingAIs", numPlayersIncludingAIs).Hidden();
}

void GameFootball::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    // A lone player gets the two-seat field, with seat 1 as the opponent's. This has to be settled
    // before the lines below, as gates, reflectors and area borders all depend on the count.
    numPlayersIncludingAIs = numPlayers == 1 ? 2 : numPlayers;
    CreateField();
    CreateReflectors();
    CreateBall();
    fingers_.Clear();
}

// Besides recolouring the field, this is how ResetBall gives the ball its neutral look. A ball
// that someone has kicked keeps the kicker's colour through a theme change.
void GameFootball::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    for (Object* wall : walls_)
        if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectPrimaryColor;
    for (Object* line : areaBorders_)
        if (auto* sprite = line->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectSecondaryColor;
    // A ball nobody kicked yet wears the text colour, which stands out on the field in every theme.
    if (ball && lastPlayerKickingBall < 0)
        if (auto* sprite = ball->object()->GetComponent<SpriteRenderer>()) {
            const auto* templateSprite = prefabBall ? prefabBall->GetComponent<SpriteRenderer>() : nullptr;
            sprite->color = GFXUtils::ColorWithAlpha(theme.fontColor, templateSprite ? templateSprite->color.a : 1);
        }
}

// ---- field

void GameFootball::CreateField() {
    // Gates come first because the set-up methods below only move and scale existing ones.
    CreateGates();
    PutFieldBorders();
    switch (numPlayersIncludingAIs) {
    case 2: SetUpFieldFor2Players(); break;
    case 3: SetUpFieldFor3Players(); break;
    case 4: SetUpFieldFor4Players(); break;
    case 5: SetUpFieldFor5Players(); break;
    case 6: SetUpFieldFor6Players(); break;
    default: Log::Error("Unexpected num players including AIs: " + std::to_string(numPlayersIncludingAIs)); break;
    }
}

void GameFootball::CreateGates() {
    // A gate's position in this list is its seat, which is what GetOwnerOfGate hands back.
    gates = SeatPieces::CreateForSeats(scene(), prefabGate, numPlayersIncludingAIs, "Gate", false);
}

void GameFootball::PutFieldBorders() {
    if (!fieldBorder) return;
    // Each wall is centred on an edge of the field, so half of its 0.1 thickness reaches inside.
    // On a field of 2 x 2.5 the top wall sits at y 1.25 with its inner face at 1.2. The factor 1.5
    // makes the walls overlap at the corners, leaving no gap for the ball.
    const float w = fieldWidth, h = fieldHeight;
    const struct {
        Vector2 position, scale;
    } borders[] = {{{0, 0.5f * h}, {1.5f * w, 0.1f}},
                   {{0, -0.5f * h}, {1.5f * w, 0.1f}},
                   {{-0.5f * w, 0}, {0.1f, 1.5f * h}},
                   {{0.5f * w, 0}, {0.1f, 1.5f * h}}};
    for (const auto& b : borders) {
        Object& wall = scene().Instantiate(*fieldBorder, {b.position.x, b.position.y, 0}, 0);
        wall.SetName("FieldBorder");
        wall.SetLocalScale({b.scale.x, b.scale.y, 1});
        if (auto* sprite = wall.GetComponent<SpriteRenderer>())
            sprite->color = GUITheme::CurrentTheme().gameObjectPrimaryColor;
        // Kept so that a later theme change can recolour the wall.
        walls_.push_back(&wall);
    }
}

void GameFootball::AddAreaBorder(Vector2 position, Vector2 scale, float rotationDeg) {
    // Only a line that was really made is recorded, so the recolouring loop meets no null entries.
    if (Object* line = SeatPieces::AddLine(scene(), prefabAreaBorder, position, scale, rotationDeg,
                                           GUITheme::CurrentTheme().gameObjectSecondaryColor)) {
        line->SetName("AreaBorder");
        areaBorders_.push_back(line);
    }
}

namespace {
Collider2D* Seat(const std::vector<Collider2D*>& pieces, int seat) {
    // Yields null for a seat without a piece; a negative seat turns into a huge index and ends up
    // there too.
    return static_cast<size_t>(seat) < pieces.size() ? pieces[static_cast<size_t>(seat)] : nullptr;
}
} // namespace

void GameFootball::SetUpFieldFor1Player() {
    const float w = fieldWidth, h = fieldHeight;
    SeatPieces::Place(Seat(gates, 0), {0, -0.5f * h}, {0.5f * w, 0.2f});
    AddAreaBorder({0, 0}, {1.5f * w, kLineThickness});
}

void GameFootball::SetUpFieldFor2Players() {
    const float w = fieldWidth, h = fieldHeight;
    // Gates are 0.2 thick against 0.1 for the walls and share their centre line, so they stand out
    // by 0.05. With a height of 2.5 the lower gate's face is at y -1.15 and the wall's at -1.2, so
    // the ball meets the gate first.
    const Vector2 horizontal{0.5f * w, 0.2f};
    SeatPieces::Place(Seat(gates, 0), {0, -0.5f * h}, horizontal);
    SeatPieces::Place(Seat(gates, 1), {0, 0.5f * h}, horizontal);
    AddAreaBorder({0, 0}, {1.5f * w, kLineThickness});
}

void GameFootball::SetUpFieldFor3Players() {
    const float w = fieldWidth, h = fieldHeight;
    // Side gates take their length from the field's width as well, so every gate is equally long
    // whatever the height.
    const Vector2 horizontal{0.5f * w, 0.2f}, vertical{0.2f, 0.5f * w};
    SeatPieces::Place(Seat(gates, 0), {0, -0.5f * h}, horizontal);
    // Seats 1 and 2 share the upper two thirds of the field, from -0.167 h to 0.5 h, and 0.167 h
    // is the middle of that stretch.
    SeatPieces::Place(Seat(gates, 1), {-0.5f * w, 0.167f * h}, vertical);
    SeatPieces::Place(Seat(gates, 2), {0.5f * w, 0.167f * h}, vertical);
    AddAreaBorder({0, -0.167f * h}, {1.5f * w, kLineThickness});
    AddAreaBorder({0, 0.167f * h}, {kLineThickness, 0.667f * h * 1.5f});
}

void GameFootball::SetUpFieldFor4Players() {
    const float w = fieldWidth, h = fieldHeight;
    const Vector2 horizontal{0.5f * w, 0.2f}, vertical{0.2f, 0.5f * w};
    SeatPieces::Place(Seat(gates, 0), {0, -0.5f * h}, horizontal);
    SeatPieces::Place(Seat(gates, 1), {0, 0.5f * h}, horizontal);
    SeatPieces::Place(Seat(gates, 2), {-0.5f * w, 0}, vertical);
    SeatPieces::Place(Seat(gates, 3), {0.5f * w, 0}, vertical);
    // The borders run along the field's diagonals. For 2 x 2.5 the angle is atan(1.25), about 51.3
    // degrees, and the diagonal of about 3.2 is stretched to 4.8 so that it passes under the
    // walls. GetOwnerOfAreaOn4PlayersFieldAt divides the field by the same slope.
    const float a = std::atan(h / w) * kRadToDeg;
    const float length = 1.5f * std::sqrt(w * w + h * h);
    AddAreaBorder({0, 0}, {length, kLineThickness}, a);
    AddAreaBorder({0, 0}, {length, kLineThickness}, -a);
}

void GameFootball::SetUpFieldFor5Players() {
    const float w = fieldWidth, h = fieldHeight;
    const Vector2 horizontal{0.5f * w, 0.2f}, vertical{0.2f, 0.5f * w};
    // Seat 0 has the top here, whereas with two to four seats it has the bottom. GetOwnerOfAreaAt
    // follows the same numbering.
    SeatPieces::Place(Seat(gates, 0), {0, 0.5f * h}, horizontal);
    SeatPieces::Place(Seat(gates, 1), {-0.5f * w, 0.1f * h}, vertical);
    SeatPieces::Place(Seat(gates, 2), {0.5f * w, 0.1f * h}, vertical);
    // Each of these gates is half a field wide, so together they fill the bottom edge: on a width
    // of 2 they cover -1 to 0 and 0 to 1.
    SeatPieces::Place(Seat(gates, 3), {-0.25f * w, -0.5f * h}, horizontal);
    SeatPieces::Place(Seat(gates, 4), {0.25f * w, -0.5f * h}, horizontal);
    AddAreaBorder({0, 0.3f * h}, {1.5f * w, kLineThickness});
    AddAreaBorder({0, -0.1f * h}, {1.5f * w, kLineThickness});
    AddAreaBorder({0, -0.1f * h}, {kLineThickness, 0.8f * h * 1.5f});
}

void GameFootball::SetUpFieldFor6Players() {
    const float w = fieldWidth, h = fieldHeight;
    const Vector2 vertical{0.2f, 0.5f * w};
    // Seats 0 to 2 run down the left side and 3 to 5 down the right, so seats facing each other
    // differ by 3.
    const float ys[] = {0.33f * h, 0, -0.33f * h};
    for (int i = 0; i < 3; ++i) {
        SeatPieces::Place(Seat(gates, i), {-0.5f * w, ys[i]}, vertical);
        SeatPieces::Place(Seat(gates, i + 3), {0.5f * w, ys[i]}, vertical);
    }
    AddAreaBorder({0, 0.167f * h}, {1.5f * w, kLineThickness});
    AddAreaBorder({0, -0.167f * h}, {1.5f * w, kLineThickness});
    AddAreaBorder({0, 0}, {kLineThickness, 1.5f * h});
}

// ---- areas

bool GameFootball::IsOutsideField(Vector3 p) const {
    // Points exactly on an edge still count as inside.
    return p.x < -0.5f * fieldWidth || p.x > 0.5f * fieldWidth || p.y < -0.5f * fieldHeight || p.y > 0.5f * fieldHeight;
}

// Maps a point to the seat whose area holds it, or to -1 outside the field. The dividing heights
// repeat those of the drawn borders and of the methods per player count below, so they have to
// change together; otherwise a touch near a line would go to a seat other than the one the player
// sees.
int GameFootball::GetOwnerOfAreaAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float h = fieldHeight;
    switch (numPlayersIncludingAIs) {
    // The dividing line itself belongs to the upper seat.
    case 2: return p.y < 0 ? 0 : 1;
    case 3: return p.y < -0.167f * h ? 0 : (p.x < 0 ? 1 : 2);
    case 4: return GetOwnerOfAreaOn4PlayersFieldAt(p);
    case 5:
        // With a height of 2.5 the divisions lie at y 0.75 and -0.25, so the point (0.3, 0.2)
        // falls in the middle band, on the right, and belongs to seat 2.
        if (p.y > 0.3f * h) return 0;
        if (p.y > -0.1f * h) return p.x < 0 ? 1 : 2;
        return p.x < 0 ? 3 : 4;
    case 6:
        if (p.y > 0.167f * h) return p.x < 0 ? 0 : 3;
        if (p.y > -0.167f * h) return p.x < 0 ? 1 : 4;
        return p.x < 0 ? 2 : 5;
    default: Log::Error("Unexpected num players including AIs: " + std::to_string(numPlayersIncludingAIs)); return -1;
    }
}

int GameFootball::GetOwnerOfAreaOn1PlayerFieldAt(Vector3 p) const { return IsOutsideField(p) || p.y >= 0 ? -1 : 0; }

int GameFootball::GetOwnerOfAreaOn2PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    return p.y < 0 ? 0 : 1;
}

int GameFootball::GetOwnerOfAreaOn3PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    return p.y < -0.167f * fieldHeight ? 0 : (p.x < 0 ? 1 : 2);
}

int GameFootball::GetOwnerOfAreaOn4PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    // All four areas meet in the centre, so it belongs to nobody.
    if (p.x == 0 && p.y == 0) return -1;
    // Handled apart because the slope test below divides by x.
    if (p.x == 0) return p.y < 0 ? 0 : 1;
    if (p.y == 0) return p.x < 0 ? 2 : 3;
    const float r = fieldHeight / fieldWidth;
    // A point flatter than the diagonal lies in a side area. On 2 x 2.5 the limit is 1.25: (0.5,
    // 0.5) has slope 1 and goes to seat 3 on the right, while (0.5, 1) has slope 2 and goes to
    // seat 1 at the top. A point on the diagonal counts as top or bottom.
    if (std::fabs(p.y) / std::fabs(p.x) < r) return p.x < 0 ? 2 : 3;
    return p.y < 0 ? 0 : 1;
}

int GameFootball::GetOwnerOfAreaOn5PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float h = fieldHeight;
    if (p.y > 0.3f * h) return 0;
    if (p.y > -0.1f * h) return p.x < 0 ? 1 : 2;
    return p.x < 0 ? 3 : 4;
}

int GameFootball::GetOwnerOfAreaOn6PlayersFieldAt(Vector3 p) const {
    if (IsOutsideField(p)) return -1;
    const float h = fieldHeight;
    if (p.y > 0.167f * h) return p.x < 0 ? 0 : 3;
    if (p.y > -0.167f * h) return p.x < 0 ? 1 : 4;
    return p.x < 0 ? 2 : 5;
}

// ---- reflectors

void GameFootball::CreateReflectors() {
    reflectors = SeatPieces::CreateForSeats(scene(), prefabReflector, numPlayersIncludingAIs, "Reflector", true);
}

void GameFootball::HideAllReflectors() { SeatPieces::HideAll(reflectors); }

int GameFootball::GetSeatTouchedAt(Vector3 worldPos) const {
    const int owner = GetOwnerOfAreaAt(worldPos);
    // A lone player may only place the reflector of seat 0; touches in the other half are turned
    // away.
    if (numPlayers == 1 && owner != 0) return -1;
    return owner;
}

void GameFootball::PlaceReflectorOfPlayerAt(int player, Vector3 worldPos) {
    SeatPieces::ShowAt(Seat(reflectors, player), {worldPos.x, worldPos.y});
}

void GameFootball::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // Areas and reflectors are measured in world units, so the screen position is converted before
    // the lookup.
    const Vector3 world = camera->ScreenToWorldPoint(tapPos);
    const int seat = GetSeatTouchedAt(world);
    // Outside the field or in a half that may not be touched there is no seat, and no reflector
    // moves.
    if (seat >= 0) PlaceReflectorOfPlayerAt(seat, world);
}

int GameFootball::GetOwnerOfReflector(const Collider2D* collider) const { return SeatPieces::SeatOf(reflectors, collider); }

int GameFootball::GetOwnerOfGate(const Collider2D* collider) const { return SeatPieces::SeatOf(gates, collider); }

// ---- ball

Rigidbody2D* GameFootball::BallBody() const { return ball ? ball->object()->GetComponent<Rigidbody2D>() : nullptr; }

// Leaves ball null when the template or its collider is missing. The methods that move or recolour
// the ball test for that, so the game then runs without one.
void GameFootball::CreateBall() {
    if (!prefabBall) return;
    Object& o = scene().Instantiate(*prefabBall, {0, 0, 0}, 0);
    o.SetName("Ball");
    ball = o.GetComponent<Collider2D>();
    if (!ball) {
        Log::Error("prefabBall has no Collider2D in " + Location());
        o.Destroy();
        return;
    }
    // Connected last, once the collider is known, so contacts are reported only for a usable ball.
    o.AddComponent<Football::Ball>().BindToGame(this);
}

void GameFootball::ResetBall() {
    // Has to precede the theme call, which recolours the ball only while nobody has kicked it; the
    // other way round it would start the round in the last kicker's colour.
    lastPlayerKickingBall = -1;
    if (!ball) return;
    ball->object()->SetPosition({0, 0, 0});
    ApplyCurrentGUITheme();
}

void GameFootball::SendBallInRandomDirection() {
    // Must be set anew each round, because AccelerateBall raises it in every Update, between
    // rounds as well.
    curBallSpeed = initialBallSpeed;
    const Vector3 d = MathUtils::GetRandom2DDirection();
    if (Rigidbody2D* body = BallBody()) body->SetVelocity({d.x * initialBallSpeed, d.y * initialBallSpeed});
}

void GameFootball::FreezeBall() {
    // This also holds against AccelerateBall, which finds no direction in a zero velocity and
    // leaves the ball at rest.
    if (Rigidbody2D* body = BallBody()) body->SetVelocity({0, 0});
}

// Keeps the direction the last bounce gave but imposes the wanted speed, so gains or losses in
// collisions do not add up. If curBallSpeed has reached 1.1 and the velocity is (0.9, 1.2), the
// length is 1.5, the direction (0.6, 0.8) and the new velocity (0.66, 0.88).
void GameFootball::AccelerateBall() {
    curBallSpeed += engine().time().deltaTime * increaseBallSpeedByPerSec;
    Rigidbody2D* body = BallBody();
    if (!body) return;
    const Vector2 v = body->velocity();
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    const Vector2 direction = length <= kMinDirectionLength ? Vector2{0, 0} : Vector2{v.x / length, v.y / length};
    body->SetVelocity({direction.x * curBallSpeed, direction.y * curBallSpeed});
}

void GameFootball::PutBuggedBallFromOutsideFieldBackIntoCenter() {
    // The inner faces of the walls lie inside the field, so a centre beyond its edge means the
    // ball got past a wall. Only the position changes; the ball flies on from the middle with the
    // velocity it had.
    if (ball && IsOutsideField(ball->object()->position())) ball->object()->SetPosition({0, 0, 0});
}

void GameFootball::PlayBounce() { AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioBounce); }

void GameFootball::OnBallEnteredCollisionWith(Collider2D* otherCollider) {
    // Gates are tested first, as they play the bounce themselves and never change the kicker.
    const int gateOwner = GetOwnerOfGate(otherCollider);
    if (gateOwner >= 0) {
        OnBallEnteredGateOfPlayer(gateOwner);
        return;
    }
    PlayBounce();
    // A ball frozen at the round's end may still touch a reflector in the last step: it keeps its colour.
    const int kicker = GetOwnerOfReflector(otherCollider);
    // A wall has no owner, so bouncing off one leaves the last kicker in place.
    if (kicker < 0 || gameState != RUNNING) return;
    // Stays until another reflector is hit, even after a goal, so a rebound into a further gate
    // still counts for the same player.
    lastPlayerKickingBall = kicker;
    if (auto* sprite = ball ? ball->object()->GetComponent<SpriteRenderer>() : nullptr) {
        const auto* templateSprite = prefabBall ? prefabBall->GetComponent<SpriteRenderer>() : nullptr;
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(kicker, templateSprite ? templateSprite->color.a : 1);
    }
}

void GameFootball::OnBallEnteredGateOfPlayer(int ownerOfGate) {
    PlayBounce();
    // Once the round is over, a last contact in the same step neither scores nor ends it again.
    if (gameState != RUNNING) return;
    const int k = lastPlayerKickingBall;
    // A lone player loses the round when the ball enters gate 0 and scores at the other gate, but
    // only after having touched the ball.
    if (numPlayers == 1) {
        if (ownerOfGate == 0) EndRound();
        else if (k == 0) Earn1Point(0);
        return;
    }
    // Neither an own goal nor a ball that nobody has kicked scores. If seat 2 kicked last, gate 0
    // gives player 2 a point and gate 2 gives none.
    if (k >= 0 && k != ownerOfGate) Earn1Point(k);
}

// ---- round cycle

void GameFootball::OnNewRoundScheduled() {
    // Reflectors left over from the last round are hidden, so each player has to touch their area
    // again to get one.
    HideAllReflectors();
    ResetBall();
    fingers_.Clear();
}

void GameFootball::OnRoundStarted() { SendBallInRandomDirection(); }

void GameFootball::OnRoundEnded() { FreezeBall(); }

void GameFootball::Update() {
    GameSameScreenMultiplayerScored::Update();
    // These two steps run in every state; only following the fingers below waits for an
    // interactable game.
    AccelerateBall();
    PutBuggedBallFromOutsideFieldBackIntoCenter();
    if (!IsGameInteractable()) return;
    // Dragging uses the same seat lookup and placement as the first touch, so a lone player cannot
    // reach the opponent's half by dragging either.
    if (const Camera* camera = scene().MainCamera())
        fingers_.Follow(
            engine().input(), *camera, [this](Vector3 p) { return GetSeatTouchedAt(p); },
            [this](int seat, Vector3 p) { PlaceReflectorOfPlayerAt(seat, p); });
}
