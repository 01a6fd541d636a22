/*
 * Runs each round over two shared structures: the floater slots, indexed by player, and the ring
 * of line segments. Scheduling a round rebuilds the floaters and lays the line out again, both at
 * rest; the start gives them gravity and speed, and the end halts them. While the game is
 * interactable, Update first recycles segments that have left and then counts crossings. A tap
 * reaches a pair through its button's index, and contacts reported by the floaters empty slots
 * until no pair is left, which ends the round.
 */
#include "GameFloaters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Floater.h"
#include "framework/GUITheme.h"
#include "minigames/common/PlayerButtons.h"
#include "platform/audio/AudioSource.h"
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
// The flat start of the line begins at this same x. With segments of length 1 the first centre
// lies at -1.5, so that segment slides half a unit before it is recycled.
constexpr float kLineExitX = -2;  // a segment whose centre passes this is appended anew

// Passing null through lets the loops over the slots skip dead pairs without a check of their own.
Rigidbody2D* BodyOf(const Collider2D* c) { return c ? c->object()->GetComponent<Rigidbody2D>() : nullptr; }
// Dereferences the collider unchecked, so a caller has to rule out a dead player's null slot
// first.
Vector2 CentreOf(const Collider2D* c) {
    const Vector3 p = c->object()->position();
    return {p.x, p.y};
}
// A negative index would wrap to a huge one, so callers test the sign before converting.
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

void GameFloaters::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabUpperFloater", prefabUpperFloater);
    d.Field("prefabLowerFloater", prefabLowerFloater);
    d.Field("prefabFlapButton", prefabFlapButton);
    d.Field("leftmostFloaterXPos", leftmostFloaterXPos).CanBeNegative().CanBeZero();
    d.Field("desiredDistanceBtwFloaters", desiredDistanceBtwFloaters).AtLeast(0, 0.25);
    d.Field("maxRightmostFloaterXPos", maxRightmostFloaterXPos).CanBeNegative().CanBeZero();
    d.Field("upperFloaterYPosAtStart", upperFloaterYPosAtStart).CanBeNegative().CanBeZero();
    d.Field("lowerFloaterYPosAtStart", lowerFloaterYPosAtStart).CanBeNegative().CanBeZero();
    // A flap that does not lift, or no gravity at all, leaves nothing to play.
    d.Field("ySpeedAfterFlap", ySpeedAfterFlap).AtLeast(0.01, 1);
    d.Field("gravity", gravity).AtLeast(0.01, 0.5);
    d.Field("audioFloaterDeath", audioFloaterDeath);
    d.Field("prefabLine", prefabLine);
    // A segment of no length would never carry the line anywhere; a slope of 90 degrees or more
    // would turn it back on itself.
    d.Field("minLineLength", minLineLength).AtLeast(0.01, 0.1);
    d.Field("maxLineLength", maxLineLength).AtLeast(0.01, 1);
    d.Field("maxLineAngle", maxLineAngle).Range(0, 89, 80).CanBeZero();
    d.Field("minYLinePos", minYLinePos).CanBeNegative().CanBeZero();
    d.Field("maxYLinePos", maxYLinePos).CanBeNegative().CanBeZero();
    d.Field("lineSpeed", lineSpeed).AtLeast(0.01, 1);
    d.Field("numHorizLinesAtStart", numHorizLinesAtStart).Range(0, MAX_LINES, 4).CanBeZero();
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("upperFloaters", upperFloaters).Hidden();
    d.Field("lowerFloaters", lowerFloaters).Hidden();
    d.Field("flapButtons", flapButtons).Hidden();
}

void GameFloaters::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    // Buttons and segments are made once and reused by every round; only the floaters are made
    // anew when a round is scheduled.
    CreateFlapButtons();
    CreateLines();
    upperFloaters.reserve(At(numPlayers));
    lowerFloaters.reserve(At(numPlayers));
}

// ---- flap buttons

std::vector<Vector3> GameFloaters::CalculateFlapButtonsPositons(int numPlayers) {
    static constexpr Vector3 kLeft{-0.9f, -1.3f, 1}, kMiddle{0, -1.3f, 1}, kRight{0.9f, -1.3f, 1};
    static constexpr Vector3 kTopRight{0.9f, 1.52f, 1}, kLeftAbove{-0.9f, -0.7f, 1}, kRightAbove{0.9f, -0.7f, 1};
    // Row k of the table serves k + 1 players, and the place within a row is the player index.
    // With four players, player 0 taps at the left of the bottom row and player 3 at the top
    // right.
    return PlayerButtons::PositionsFor(numPlayers, {{kMiddle},
                                                    {kLeft, kRight},
                                                    {kLeft, kMiddle, kRight},
                                                    {kLeft, kMiddle, kRight, kTopRight},
                                                    {kLeft, kMiddle, kRight, kTopRight, kLeftAbove},
                                                    {kLeft, kMiddle, kRight, kTopRight, kLeftAbove, kRightAbove}});
}

// The index of a button must equal its player's index: taps and KillFloater both rely on it.
void GameFloaters::CreateFlapButtons() {
    flapButtons = PlayerButtons::Create(scene(), prefabFlapButton, CalculateFlapButtonsPositons(numPlayers), "FlapButton");
}

// Undoes the hiding that KillFloater did during the previous round.
void GameFloaters::ShowAllFlapButtons() { PlayerButtons::ShowAll(flapButtons); }

// ---- floaters

void GameFloaters::CreateFloaters() {
    // Pairs can outlive a round that its limit ended. They are destroyed before the slots are
    // overwritten, since afterwards nothing here would point to them.
    SceneObjectUtils::DestroyAndNullifyArray(upperFloaters);
    SceneObjectUtils::DestroyAndNullifyArray(lowerFloaters);
    const int n = numPlayers;
    upperFloaters.assign(At(n), nullptr);
    lowerFloaters.assign(At(n), nullptr);
    // The desired gap shrinks when the row would pass the rightmost x. With the default range of
    // -1 to -0.5, two players stand 0.25 apart, while five get 0.5 / 4 = 0.125 and the last one
    // stands exactly at -0.5. A single player needs no gap, and the case is split off because n -
    // 1 would be a division by zero.
    const float a = n >= 2 ? std::min(desiredDistanceBtwFloaters,
                                      (maxRightmostFloaterXPos - leftmostFloaterXPos) / static_cast<float>(n - 1))
                           : 0.f;
    for (int p = 0; p < n; ++p) {
        const float x = leftmostFloaterXPos + a * static_cast<float>(p);
        // Yields null when the template or its collider is missing, so that slot simply stays
        // empty.
        auto make = [&](const Object* prefab, float y, const char* name) -> Collider2D* {
            if (!prefab) return nullptr;
            Object& f = scene().Instantiate(*prefab, {x, y, 0}, prefab->localRotation());
            f.SetName(name + std::to_string(p + 1));
            if (auto* sprite = f.GetComponent<SpriteRenderer>()) {
                // The player's colour replaces the template's, but the template's transparency is
                // kept.
                const auto* templateSprite = prefab->GetComponent<SpriteRenderer>();
                sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(p),
                                                         templateSprite ? templateSprite->color.a : 1);
            }
            Collider2D* collider = f.GetComponent<Collider2D>();
            // The slots hold colliders, so an object without one could be neither tracked nor
            // touched.
            if (!collider) {
                Log::Error(prefab->name() + " has no Collider2D in " + Location());
                f.Destroy();
                return nullptr;
            }
            f.AddComponent<Floaters::Floater>().BindToGame(this);
            return collider;
        };
        // Sharing the index p is what makes the two a pair; x is shared too, so one crossing test
        // on the upper floater serves both.
        upperFloaters[At(p)] = make(prefabUpperFloater, upperFloaterYPosAtStart, "UpperFloater");
        lowerFloaters[At(p)] = make(prefabLowerFloater, lowerFloaterYPosAtStart, "LowerFloater");
    }
}

// Gravity and velocity both have to go: without gravity alone, a body would keep drifting at its
// last speed.
void GameFloaters::FreezeFloaters() {
    for (const auto* side : {&upperFloaters, &lowerFloaters})
        for (Collider2D* f : *side)
            if (Rigidbody2D* body = BodyOf(f)) {
                body->SetGravityScale(0);
                body->SetVelocity({0, 0});
            }
}

void GameFloaters::UnfreezeFloaters() {
    for (const auto* side : {&upperFloaters, &lowerFloaters})
        for (Collider2D* f : *side)
            if (Rigidbody2D* body = BodyOf(f)) body->SetGravityScale(gravity);
}

// The velocity is replaced, not added to, so a flap lifts equally from any fall: at -0.8 and a
// flap speed of 1 the pair goes to 1, not to 0.2.
void GameFloaters::FlapWingsOfFloaterOfPlayer(int player) {
    // OnAwake only reserves room, so the slots have size 0 until the first round is scheduled and
    // a tap before that stops here.
    if (player < 0 || At(player) >= upperFloaters.size()) return;
    // Both floaters of the pair together, so the pair moves as one.
    for (Collider2D* f : {upperFloaters[At(player)], lowerFloaters[At(player)]})
        if (Rigidbody2D* body = BodyOf(f)) body->SetVelocity({0, ySpeedAfterFlap});
}

bool GameFloaters::IsColliderAFloater(const Collider2D* collider) const {
    // Null is ruled out first because the slots of dead pairs are null and would match it.
    return collider && (std::find(upperFloaters.begin(), upperFloaters.end(), collider) != upperFloaters.end() ||
                        std::find(lowerFloaters.begin(), lowerFloaters.end(), collider) != lowerFloaters.end());
}

bool GameFloaters::IsColliderAButton(const Collider2D* collider) const {
    return PlayerButtons::IsAButton(flapButtons, collider);
}

void GameFloaters::OnFloaterEnteredCollisionWith(Collider2D* floater, Collider2D* other) {
    // Once the round is over nothing dies any more (the other contacts of the last step included).
    if (!IsGameInteractable() || !other) return;
    // Whatever is not recognised here kills, so a new kind of object with a collider is deadly to
    // floaters unless it is exempted on this line.
    if (IsColliderAFloater(other) || IsColliderAButton(other)) return;
    // The slots must be emptied before the check, or the last pair would still count as alive.
    KillFloater(floater);
    if (AreAllFloatersDead()) EndRound();
}

void GameFloaters::KillFloater(Collider2D* floater) {
    if (!floater) return;
    auto player = [&](const std::vector<Collider2D*>& side) -> int {
        const auto it = std::find(side.begin(), side.end(), floater);
        return it == side.end() ? -1 : static_cast<int>(it - side.begin());
    };
    // The reported collider may be either half of the pair, so both sides are searched for its
    // index.
    int p = player(upperFloaters);
    if (p < 0) p = player(lowerFloaters);
    // Its pair is gone already (its partner touched something in the same step) or it never
    // was one of ours.
    if (p < 0) return;
    // Played on the game's own object, as the floater that was hit is destroyed just below.
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), audioFloaterDeath);
    // Both slots are cleared at once. That makes a second contact from the partner find no index,
    // and it lets AreAllFloatersDead look at one side only.
    for (auto* side : {&upperFloaters, &lowerFloaters}) {
        if (Collider2D* f = (*side)[At(p)]) f->object()->Destroy();
        (*side)[At(p)] = nullptr;
    }
    if (SpriteRenderer* button = flapButtons[At(p)]) button->object()->SetActive(false);
}

// The upper side stands for the whole pair, since KillFloater clears both slots together. With no
// floaters created yet the answer is true.
bool GameFloaters::AreAllFloatersDead() const {
    for (int p = 0; p < numPlayers && At(p) < upperFloaters.size(); ++p)
        if (upperFloaters[At(p)]) return false;
    return true;
}

// ---- the line

void GameFloaters::CreateLines() {
    lines.assign(MAX_LINES, Line{});
    if (!prefabLine) return;
    const Color color = GUITheme::CurrentTheme().gameObjectPrimaryColor;
    for (int i = 0; i < MAX_LINES; ++i) {
        // Parked far to the left and 100 units apart, clear of the floaters and of each other,
        // until a round lays the line out.
        Object& o = scene().Instantiate(*prefabLine, {-1000, 100.f * static_cast<float>(i), 0}, 0);
        o.SetName("Line" + std::to_string(i + 1));
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->color = color;
        lines[At(i)].collider = o.GetComponent<Collider2D>();
        if (!lines[At(i)].collider) {
            // Nothing could touch or pass such a line: play on without it.
            Log::Error("prefabLine has no Collider2D in " + Location());
            // Segments not reached yet still have a null collider, hence the test. Clearing the
            // ring then turns the loops over it into no-ops.
            for (Line& line : lines)
                if (line.collider) line.collider->object()->Destroy();
            o.Destroy();
            lines.clear();
            return;
        }
    }
}

// Start, end, angle and length must be set before this call, which only carries them over to the
// object. The template is one unit long, so the length serves as a factor on its x scale, while
// the thickness stays the template's.
void GameFloaters::UpdateLineSprite(Line& line) {
    Object& o = *line.collider->object();
    const Vector3 templateScale = prefabLine->localScale();
    o.SetRotation(0);
    o.SetLocalScale({line.length * templateScale.x, templateScale.y, 1});
    o.SetRotation(line.angle);
    const Vector2 mid = (line.start + line.end) / 2;
    o.SetPosition({mid.x, mid.y, 0});
}

void GameFloaters::SetUpDefaultLinesStart() {
    // Capped by the ring's size, which is 0 after CreateLines gave up.
    const int flat = std::min(numHorizLinesAtStart, static_cast<int>(lines.size()));
    for (int i = 0; i < flat; ++i) {
        Line& line = lines[At(i)];
        line.angle = 0;
        line.length = maxLineLength;
        // Four flat segments of length 1 cover x from -2 to 2 at height 0, end to end.
        line.start = {maxLineLength * static_cast<float>(i) - 2, 0};
        line.end = {maxLineLength * static_cast<float>(i + 1) - 2, 0};
        UpdateLineSprite(line);
    }
    // Ascending order matters: each segment attaches to the one before it, which must already be
    // in its new place.
    for (int i = flat; i < static_cast<int>(lines.size()); ++i) LoopLine(i);
    // Only crossings during the round count.
    for (Line& line : lines) line.xPosInPrevUpdate = CentreOf(line.collider).x;
}

// Attaches a segment with a random slope and length to the end of its predecessor in the ring.
void GameFloaters::LoopLine(int index) {
    const int count = static_cast<int>(lines.size());
    // Adding count keeps the index from going negative, so segment 0 follows segment 11. As the
    // segments leave in ring order, the predecessor of the leftmost one is the current right end.
    const Line& predecessor = lines[At((index + count - 1) % count)];
    Line& line = lines[At(index)];
    // The predecessor's end where it is now: laid out, then slid along with the line.
    const Vector2 moved = CentreOf(predecessor.collider) - (predecessor.start + predecessor.end) / 2;
    // A predecessor laid out from x 1 to 2 has its middle at 1.5. If its centre is now at 0.7 it
    // has slid by -0.8, so the new segment starts at 1.2; starting at 2 would leave a gap.
    line.start = predecessor.end + moved;
    // Beyond the band the line turns back towards the middle.
    const float lowest = line.start.y < minYLinePos ? 0.f : -maxLineAngle;
    const float highest = line.start.y > maxYLinePos ? 0.f : maxLineAngle;
    // With the defaults, a start at y -1.6 draws from 0 to 80 degrees and a start at 0 from -80 to
    // 80. Only the start is tested, so a segment may still end outside the band.
    line.angle = Random::Range(lowest, highest);
    line.length = Random::Range(minLineLength, maxLineLength);
    const float radians = line.angle * 3.14159265f / 180;
    // At 30 degrees and length 1 the end lies about 0.87 to the right of the start and 0.5 above
    // it.
    line.end = line.start + Vector2{std::cos(radians), std::sin(radians)} * line.length;
    UpdateLineSprite(line);
}

void GameFloaters::LoopLinesIfNeeded() {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (CentreOf(lines[At(i)].collider).x < kLineExitX) LoopLine(i);
}

// One common velocity for the whole ring keeps the segments joined while they slide.
void GameFloaters::SetLinesVelocity(float xVelocity) {
    for (Line& line : lines)
        if (Rigidbody2D* body = BodyOf(line.collider)) body->SetVelocity({xVelocity, 0});
}

void GameFloaters::StopLinesMovement() { SetLinesVelocity(0); }

// Negative because the line travels left; the setting itself is a positive speed.
void GameFloaters::ResumeLinesMovement() { SetLinesVelocity(-lineSpeed); }

void GameFloaters::CheckIfLinesMovedPastFloaters() {
    for (Line& line : lines) {
        for (int p = 0; p < static_cast<int>(upperFloaters.size()); ++p)
            if (upperFloaters[At(p)]) CheckIfLineMovedPastFloaterOfPlayer(line, p);
        // Stored only after all players were compared. Updating it inside the loop would hide the
        // crossing from the later players.
        line.xPosInPrevUpdate = CentreOf(line.collider).x;
    }
}

void GameFloaters::CheckIfLineMovedPastFloaterOfPlayer(Line& line, int player) {
    const float x = CentreOf(upperFloaters[At(player)]).x;
    // With a floater at x -1, a centre moving from -0.99 to -1.01 earns the point. A recycled
    // segment jumps the other way, from about -2 to the right end, and earns nothing because its
    // previous x was not right of the floater.
    if (x < line.xPosInPrevUpdate && x > CentreOf(line.collider).x) Earn1Point(player);
}

// ---- round cycle

void GameFloaters::OnNewRoundScheduled() {
    // Freezing acts on the bodies just created, so it has to come second.
    CreateFloaters();
    FreezeFloaters();
    SetUpDefaultLinesStart();
    StopLinesMovement();
    ShowAllFlapButtons();
}

void GameFloaters::OnRoundStarted() {
    UnfreezeFloaters();
    ResumeLinesMovement();
}

void GameFloaters::OnRoundEnded() {
    // Pairs still alive at a round limit stay where they are until the next scheduling replaces
    // them.
    FreezeFloaters();
    StopLinesMovement();
}

void GameFloaters::Update() {
    if (IsGameInteractable()) {
        LoopLinesIfNeeded();
        CheckIfLinesMovedPastFloaters();
    }
    // The base runs in every state, also while the line and the floaters rest.
    GameSameScreenMultiplayerScored::Update();
}

void GameFloaters::HandleOnTouchDownEvent(Vector3 tapPos) {
    const int player = PlayerButtons::PlayerAt(flapButtons, scene().MainCamera(), tapPos);
    // A negative index means the tap hit no player's button.
    if (player >= 0) FlapWingsOfFloaterOfPlayer(player);
}
