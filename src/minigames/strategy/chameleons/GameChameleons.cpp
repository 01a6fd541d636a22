/*
 * Keeps up to MAX_PLAYERS chameleons, their tongues and a fixed pool of insects going through a
 * round. OnAwake builds these objects, and OnNewRoundScheduled puts the same ones back to their
 * starting state instead of creating new ones. While the game is RUNNING, Update launches and
 * moves the insects first, then turns each resting chameleon or pulls in its tongue. Taps and
 * insect contacts come in separately, through HandleOnTouchDownEvent and
 * OnInsectEnteredCollisionWith. What these paths share is isInsideMouth, which decides whether a
 * chameleon turns, can shoot or can catch, and each insect's link to the section it sticks to.
 */
#include "GameChameleons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "Insect.h"
#include "framework/GUITheme.h"
#include "minigames/common/FieldAreas.h"
#include "minigames/common/FieldFrame.h"
#include "minigames/common/LaunchSchedule.h"
#include "minigames/common/SceneParts.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/AudioUtils.h"
#include "services/PlayersColors.h"

using Chameleons::Insect;

namespace {
constexpr float kWallThickness = 0.1f;
constexpr float kTipScale = 1.5f;
// A chameleon closer than this (squared) to the centre has no way to face it.
constexpr float kOnCentreSq = 1e-10f;

// Gives the shortest text that reads back as the same float, so 0.6f comes out as 0.6. to_chars
// writes no terminating null, so the end of the text is taken from res.ptr.
std::string Format(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Positive degrees turn counter-clockwise: {1, 0} by 90 becomes about {0, 1}. The length is kept,
// so turning a velocity changes the heading but not the speed.
Vector2 Rotated(Vector2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Insects are drawn heading +x: they turn to the way they fly.
void FaceFlight(Insect& insect) {
    // A zero velocity has no heading, and atan2(0, 0) would give 0 and swing the insect round to
    // +x, so its rotation is left as it was.
    const Vector2 v = insect.curVelocity;
    if (v.x != 0 || v.y != 0) insect.object()->SetRotation(std::atan2(v.y, v.x) * kRadToDeg);
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameChameleons::DeclareSettings(SettingsDeclaration& d) {
    // The last number in each Range and AtLeast below equals the member's initialiser in the
    // header, so a changed default has to be changed in both places.
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabChameleon", prefabChameleon);
    d.Field("prefabTongueSection", prefabTongueSection);
    d.Field("prefabInsect", prefabInsect);
    d.Field("prefabReachLine", prefabReachLine).CanBeNull();
    d.Field("fieldBorder", fieldBorder);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    // The sections stay evenly spaced from the mouth to the tip: a tongue needs two at least.
    d.Field("numSectionsInTongue", numSectionsInTongue).Range(2, 100, 6);
    d.Field("maxFullyStretchedDistBtwTongueSections", maxFullyStretchedDistBtwTongueSections).Range(0.001, 10, 0.6);
    // Its range reaches as high as that of the maximum, so the two can still contradict each other
    // here. CorrectTongueStrengths settles that in OnAwake.
    d.Field("minFullyStretchedDistBtwTongueSections", minFullyStretchedDistBtwTongueSections)
        .CanBeZero()
        .Range(0, 10, 0.2);
    d.Field("restoreTongueStrengthPerSec", restoreTongueStrengthPerSec).CanBeZero().AtLeast(0, 0.1);
    d.Field("tongueThrustCost", tongueThrustCost).CanBeZero().AtLeast(0, 0.2);
    d.Field("chameleonRotationAngleSpeedPerSec", chameleonRotationAngleSpeedPerSec).CanBeZero().Range(0, 720, 10);
    // A tongue that never comes back would leave its chameleon without a shot for the whole round.
    d.Field("tongueRetractionSpeedPerSec", tongueRetractionSpeedPerSec).Range(0.01, 100, 1);
    // The smallest side of 0.5 leaves 0.25 from wall to centre, which is also the upper limit of
    // chameleonDistFromBorder. Lowering one means lowering the other.
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.5);
    // A chameleon must stand inside the field.
    d.Field("chameleonDistFromBorder", chameleonDistFromBorder).CanBeZero().Range(0, 0.25, 0.1);
    d.Field("initPauseBtwNewInsects", initPauseBtwNewInsects).CanBeZero().AtLeast(0, 0.3);
    d.Field("decreasePauseBtwNewInsectsPerSecBy", decreasePauseBtwNewInsectsPerSecBy).CanBeZero().AtLeast(0, 0.01);
    d.Field("initNewAvgInsectSpeed", initNewAvgInsectSpeed).Range(0.01, 50, 1);
    d.Field("increaseNewAvgInsectSpeedPerSecBy", increaseNewAvgInsectSpeedPerSecBy).CanBeZero().Range(0, 5, 0.01);
    // Above 1 an insect could fly backwards, out of the field it was sent into.
    d.Field("newInsectSpeedVariationPlusMinus", newInsectSpeedVariationPlusMinus).CanBeZero().Range(0, 0.9, 0.2);
    d.Field("changeDirectionOfInsectsEverySec", changeDirectionOfInsectsEverySec).AtLeast(0.01, 1);
    d.Field("insectMaxSingleDistortionAngle", insectMaxSingleDistortionAngle).CanBeZero().Range(0, 180, 100);
    d.Field("maxInsects", maxInsects).Range(1, 200, 15);
    d.Field("scoreForEatingSameColorInsect", scoreForEatingSameColorInsect).Range(1, 100, 3);
    d.Field("scoreForEatingWrongColorInsect", scoreForEatingWrongColorInsect).Range(1, 100, 1);
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(0.1, 2);
    d.Field("audioTongueThrust", audioTongueThrust);
    d.Field("audioInsectGlued", audioInsectGlued);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("chameleons", chameleons).Hidden();
    d.Field("insects", insects).Hidden();
    d.Field("curPauseBtwNewInsects", curPauseBtwNewInsects).Hidden();
    d.Field("timestampLastInsectShown", timestampLastInsectShown).Hidden();
    d.Field("nextInsectOwner", nextInsectOwner).Hidden();
    d.Field("curNewAvgInsectSpeed", curNewAvgInsectSpeed).Hidden();
    d.Field("timestampDirectionOfInsectsChanged", timestampDirectionOfInsectsChanged).Hidden();
    d.Field("timestampTurnStarted", timestampTurnStarted).Hidden();
}

void GameChameleons::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource_ = object()->GetComponent<AudioSource>();
    // The order matters from here on: tongue sections are children of the chameleons, and putting
    // a tongue in the mouth measures its reach line from the chameleon's position and rotation, so
    // the chameleons must already stand and face the right way.
    CorrectTongueStrengths();
    PutFieldBorders();
    CreateChameleons();
    CreateTongues();
    CreateInsects();
    // Set here and not in OnNewRoundScheduled, so the order of insect colours carries on from one
    // round to the next.
    nextInsectOwner = 0;
    timestampDirectionOfInsectsChanged = 0;
    if (turnProgressBar) {
        // Read before the first redraw of the bar, then handed to each later redraw as the scale
        // the bar has at the start of a turn.
        turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
        TurnBar::TintForPlayer(turnProgressBar, 0);
    }
    ShowTurnBar(false);
}

// With a minimum of 0.8 and a maximum of 0.6, the std::max in ThrustTongueForChameleon would make
// a shot strengthen the tongue from 0.6 to 0.8. Lowering the minimum to 0.6 gives a tongue of
// constant strength instead.
void GameChameleons::CorrectTongueStrengths() {
    // The weakest tongue cannot be stronger than the rested one.
    if (minFullyStretchedDistBtwTongueSections <= maxFullyStretchedDistBtwTongueSections) return;
    Log::Warning(TypeName() + ": minFullyStretchedDistBtwTongueSections is " +
                 Format(minFullyStretchedDistBtwTongueSections) +
                 " but must be at most maxFullyStretchedDistBtwTongueSections. Setting "
                 "minFullyStretchedDistBtwTongueSections to " +
                 Format(maxFullyStretchedDistBtwTongueSections));
    minFullyStretchedDistBtwTongueSections = maxFullyStretchedDistBtwTongueSections;
}

void GameChameleons::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // Before PutFieldBorders has run, walls_ is empty and the loop does nothing; the walls then
    // take the current theme's colour as they are created.
    for (Object* wall : walls_)
        if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->color = theme.gameObjectPrimaryColor;
}

void GameChameleons::PutFieldBorders() {
    if (!fieldBorder) return;
    FieldFrame::PutWalls(scene(), *fieldBorder, FieldSize(), kWallThickness,
                         GUITheme::CurrentTheme().gameObjectPrimaryColor, walls_);
}

void GameChameleons::CreateChameleons() {
    chameleons.clear();
    if (!prefabChameleon) return;
    const float alpha = SceneParts::TemplateAlpha(prefabChameleon);
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        const Vector2 at = FieldAreas::HomeOf(numPlayers, p, FieldSize(), chameleonDistFromBorder);
        Object& o = scene().Instantiate(*prefabChameleon, {at.x, at.y, 0}, 0);
        o.SetName("Chameleon" + std::to_string(p + 1));
        auto* sprite = o.GetComponent<SpriteRenderer>();
        if (sprite) sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, alpha);
        if (!o.GetComponent<Collider2D>()) Log::Error(prefabChameleon->name() + " has no Collider2D: nothing is eaten");
        // Pushed even when the sprite is null, so that the index in the list stays the player's
        // number. Code that uses an entry has to check it for null.
        chameleons.push_back(sprite);
        // Must follow the push_back, since ResetChameleonRotation finds the chameleon through the
        // list.
        ResetChameleonRotation(p);
    }
}

void GameChameleons::CreateTongues() {
    // A tongue exists for each entry, even a null one, so tongues can be indexed wherever
    // chameleons can.
    tongues.assign(chameleons.size(), Tongue{});
    reachLines_.clear();
    for (size_t p = 0; p < chameleons.size(); ++p) {
        if (!chameleons[p]) continue;
        Object& chameleon = *chameleons[p]->object();
        const Color colour = PlayersColors::GetColorOfPlayer(static_cast<int>(p));
        Tongue& tongue = tongues[p];
        if (prefabTongueSection) {
            const float alpha = SceneParts::TemplateAlpha(prefabTongueSection);
            for (int i = 0; i < numSectionsInTongue; ++i) {
                // As a child of the chameleon a section lies along the parent's local +x axis, so
                // the tongue points the way the chameleon faces without any further calculation.
                Object& s = scene().Instantiate(*prefabTongueSection, &chameleon);
                s.SetName("TongueSection" + std::to_string(i + 1));
                auto* sprite = s.GetComponent<SpriteRenderer>();
                if (sprite) sprite->color = Color(colour.r, colour.g, colour.b, alpha);
                tongue.sections.push_back(sprite);
            }
            // back() needs at least one section, which the lower limit of 2 on numSectionsInTongue
            // provides.
            if (SpriteRenderer* tip = tongue.sections.back()) {
                const Vector3 scale = tip->object()->localScale();
                tip->object()->SetLocalScale({scale.x * kTipScale, scale.y * kTipScale, scale.z});
            }
        }
        if (prefabReachLine) {
            Object& line = scene().Instantiate(*prefabReachLine, &chameleon);
            line.SetName("ReachLine");
            if (auto* sprite = line.GetComponent<SpriteRenderer>())
                sprite->color = Color(colour.r, colour.g, colour.b, SceneParts::TemplateAlpha(prefabReachLine));
            // Indexed by player later on. The chameleons come from one prefab, so either each has
            // a sprite or none has, and skipping null ones above does not shift the indices.
            reachLines_.push_back(&line);
        }
        // Strength and reach line have to be in place before the tongue is put away, because that
        // call sizes the line from the strength.
        tongue.fullyStretchedDistBtwSections = maxFullyStretchedDistBtwTongueSections;
        PutTongueInsideMouth(static_cast<int>(p));
    }
}

void GameChameleons::CreateInsects() {
    insects.clear();
    if (!prefabInsect) return;
    insects.reserve(static_cast<size_t>(maxInsects));
    // A new insect is active until the SetActive(false) below. At a hundred field sizes from the
    // centre it is nowhere near a tongue in the meantime.
    const Vector3 far{100 * fieldWidth, 100 * fieldHeight, 0};
    for (int i = 0; i < maxInsects; ++i) {
        Object& o = scene().Instantiate(*prefabInsect, far, 0);
        o.SetName("Insect" + std::to_string(i + 1));
        Insect& insect = o.AddComponent<Insect>();
        insect.BindToGame(this);
        insects.push_back(&insect);
        o.SetActive(false);
    }
}

// ---------------------------------------------------------------- the round

void GameChameleons::OnNewRoundScheduled() {
    // Insects first: one still stuck to a tongue leaves it before the tongue goes back in.
    HideAllInsects();
    timestampLastInsectShown = 0;
    // UpdateInsectSchedule works on these two values throughout a round, so each round starts
    // again from the settings.
    curPauseBtwNewInsects = initPauseBtwNewInsects;
    curNewAvgInsectSpeed = initNewAvgInsectSpeed;
    ShowTurnBar(false);
    for (size_t p = 0; p < chameleons.size(); ++p) {
        const int player = static_cast<int>(p);
        // Rotation and strength are restored before the tongue is put away, as its reach line is
        // drawn from both. A tongue tired in the last round starts this one rested.
        ResetChameleonRotation(player);
        tongues[p].fullyStretchedDistBtwSections = maxFullyStretchedDistBtwTongueSections;
        PutTongueInsideMouth(player);
    }
}

void GameChameleons::OnRoundStarted() {
    if (numPlayers != 1) return;
    ShowTurnBar(true);
    // The turn is timed from here and not from the moment the round was scheduled, so waiting
    // before play uses up none of it.
    timestampTurnStarted = Now();
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, 0, turnDurationLimitSec);
}

void GameChameleons::OnRoundEnded() {
    // Tongues, chameleons and insects change only while the round runs: they stand still now.
    if (numPlayers == 1) ShowTurnBar(false);
}

void GameChameleons::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (gameState != RUNNING) return;
    UpdateInsectSchedule();
    UpdateInsects();
    ChangeDirectionOfInsects();
    // A tongue coming in can eat insects and score, so the state is checked again before each
    // chameleon and before the timer: once the round is over, the remaining chameleons stay as
    // they are.
    for (size_t p = 0; p < chameleons.size() && gameState == RUNNING; ++p) UpdateChameleon(static_cast<int>(p));
    if (numPlayers == 1 && gameState == RUNNING) Update1PlayerTurnTimer();
}

// Catching insects does not extend the turn, since the start time is set in OnRoundStarted alone.
// With the limit at 2 the round ends about two seconds after it began.
void GameChameleons::Update1PlayerTurnTimer() {
    if (TurnBar::RedrawOrRunOut(turnProgressBar, turnProgressBarXScaleAtTurnStart, timestampTurnStarted, Now(),
                                turnDurationLimitSec))
        EndRound();
}

void GameChameleons::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

float GameChameleons::Now() const { return engine().time().time; }

// ---------------------------------------------------------------- chameleons and tongues

Vector2 GameChameleons::ChameleonPosition(int player) const {
    // A player out of range or without a sprite gets the origin, which is also the field's centre,
    // so the result does not tell a caller that the chameleon is missing.
    if (player < 0 || static_cast<size_t>(player) >= chameleons.size() || !chameleons[static_cast<size_t>(player)])
        return {0, 0};
    const Vector3 p = chameleons[static_cast<size_t>(player)]->object()->position();
    return {p.x, p.y};
}

float GameChameleons::ChameleonFacing(int player) const {
    if (player < 0 || static_cast<size_t>(player) >= chameleons.size() || !chameleons[static_cast<size_t>(player)])
        return 0;
    return chameleons[static_cast<size_t>(player)]->object()->rotation();
}

float GameChameleons::TongueReach(int player) const {
    if (player < 0 || static_cast<size_t>(player) >= tongues.size()) return 0;
    // n sections have n - 1 gaps, as the first one stays in the mouth. Six sections at strength
    // 0.6 reach 5 * 0.6 = 3; at the weakest, 0.2, they reach 1.
    return static_cast<float>(numSectionsInTongue - 1) * tongues[static_cast<size_t>(player)].fullyStretchedDistBtwSections;
}

void GameChameleons::ResetChameleonRotation(int player) {
    // A negative player becomes a huge size_t and fails the same bounds test.
    if (static_cast<size_t>(player) >= chameleons.size() || !chameleons[static_cast<size_t>(player)]) return;
    const Vector2 at = ChameleonPosition(player);
    // The field is centred on the origin, so the way to its centre is the negated position. A
    // chameleon at (0, 1.15) gets atan2(-1.15, 0), which is -90 degrees, straight down.
    const float facing = at.x * at.x + at.y * at.y < kOnCentreSq ? 0 : std::atan2(-at.y, -at.x) * kRadToDeg;
    chameleons[static_cast<size_t>(player)]->object()->SetRotation(facing);
}

int GameChameleons::NearestChameleonTo(Vector2 worldPos) const {
    // Alone, a tap anywhere shoots, so the position is not looked at.
    if (numPlayers == 1) return chameleons.empty() ? -1 : 0;
    int nearest = -1;
    float best = 0;
    for (size_t p = 0; p < chameleons.size(); ++p) {
        if (!chameleons[p]) continue;
        const Vector2 at = ChameleonPosition(static_cast<int>(p));
        const float dx = worldPos.x - at.x, dy = worldPos.y - at.y, d = dx * dx + dy * dy;
        // Squared distances are enough for comparing. The strict < is what leaves a tie with the
        // lower index.
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(p);
            best = d;
        }
    }
    return nearest;
}

void GameChameleons::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(tapPos);
    const int player = NearestChameleonTo({world.x, world.y});
    // A tap that comes while the nearest tongue is out is dropped: it is neither kept for later
    // nor passed on to the next nearest chameleon.
    if (player >= 0 && tongues[static_cast<size_t>(player)].isInsideMouth) ThrustTongueForChameleon(player);
}

void GameChameleons::PutTongueInsideMouth(int player) {
    Tongue& tongue = tongues[static_cast<size_t>(player)];
    // Hidden inside the mouth: nothing meets a tongue at rest, and a section shot out over an insect
    // already on the chameleon meets it afresh.
    for (SpriteRenderer* s : tongue.sections) {
        if (!s) continue;
        s->object()->SetLocalPosition({0, 0, 0});
        s->object()->SetActive(false);
    }
    // Set before UpdateReachLine, which shows the line only for a tongue marked as inside the
    // mouth.
    tongue.isInsideMouth = true;
    UpdateReachLine(player);
}

void GameChameleons::ThrustTongueForChameleon(int player) {
    Tongue& tongue = tongues[static_cast<size_t>(player)];
    for (size_t i = 0; i < tongue.sections.size(); ++i) {
        if (!tongue.sections[i]) continue;
        Object& s = *tongue.sections[i]->object();
        // The whole tongue appears at full stretch in one step; only its way back takes time. At
        // strength 0.6 the sections land at 0, 0.6, 1.2 and so on up to 3.
        s.SetLocalPosition({static_cast<float>(i) * tongue.fullyStretchedDistBtwSections, 0, 0});
        ShowSectionInsideField(s);
    }
    tongue.isInsideMouth = false;
    AudioUtils::PlaySound(audioSource_, audioTongueThrust);
    // The cost is taken after the sections are placed, so it shortens the next shot and not this
    // one. With the defaults, shots without a rest go out at 0.6, 0.4, 0.2 and then stay at 0.2.
    tongue.fullyStretchedDistBtwSections = std::max(minFullyStretchedDistBtwTongueSections,
                                                    tongue.fullyStretchedDistBtwSections - tongueThrustCost);
    UpdateReachLine(player);
}

void GameChameleons::UpdateChameleon(int player) {
    if (!chameleons[static_cast<size_t>(player)]) return;
    Tongue& tongue = tongues[static_cast<size_t>(player)];
    // While the tongue is out the chameleon neither turns nor regains strength, so the tongue
    // comes back along the line it was shot on.
    if (!tongue.isInsideMouth) {
        UpdateChameleonTongueRetraction(player);
        return;
    }
    const float dt = engine().time().deltaTime;
    // Even players turn clockwise, odd ones counter-clockwise.
    const float turn = chameleonRotationAngleSpeedPerSec * dt * (player % 2 == 1 ? 1.f : -1.f);
    Object& chameleon = *chameleons[static_cast<size_t>(player)]->object();
    // remainder folds the angle into -180 to 180, so 182 becomes -178. The angle stays small
    // however long the chameleon turns, and keeps its float precision.
    chameleon.SetRotation(std::remainder(chameleon.rotation() + turn, 360.f));
    // At 0.1 per second, the 0.2 that one shot costs takes two seconds of rest to win back.
    tongue.fullyStretchedDistBtwSections = std::min(maxFullyStretchedDistBtwTongueSections,
                                                    tongue.fullyStretchedDistBtwSections + dt * restoreTongueStrengthPerSec);
    // Both the facing and the strength may have just changed, and the line's length depends on
    // each.
    UpdateReachLine(player);
}

void GameChameleons::UpdateChameleonTongueRetraction(int player) {
    Tongue& tongue = tongues[static_cast<size_t>(player)];
    SpriteRenderer* tip = tongue.sections.empty() ? nullptr : tongue.sections.back();
    const float s = engine().time().deltaTime * tongueRetractionSpeedPerSec;
    // Ends the retraction in the frame in which the tip would reach or pass the mouth, so no
    // section gets a negative x. A tongue without a tip ends at once too, as nothing else would
    // set isInsideMouth again.
    if (!tip || tip->object()->localPosition().x <= s) {
        EatInsectsLeftOnTongue(player);
        PutTongueInsideMouth(player);
        return;
    }
    // The tip moves by s, the others in proportion: the sections stay evenly spaced.
    const float last = static_cast<float>(tongue.sections.size() - 1);
    // With six sections and s = 0.1 the tip moves 0.1, section 2 moves 0.04 and section 0 stays
    // put, so gaps of 0.6 shrink to 0.58. The division needs at least two sections.
    for (size_t i = 0; i < tongue.sections.size(); ++i) {
        if (!tongue.sections[i]) continue;
        Object& o = *tongue.sections[i]->object();
        const Vector3 at = o.localPosition();
        o.SetLocalPosition({at.x - s * static_cast<float>(i) / last, 0, 0});
        // Sections beyond the walls move while hidden too, and reappear in their proper place once
        // they are back inside.
        ShowSectionInsideField(o);
    }
}

void GameChameleons::ShowSectionInsideField(Object& section) {
    // Beyond the walls there is nothing to catch: the tongue goes on behind them, unseen.
    const Vector3 at = section.position();
    // The way back runs straight to a mouth inside the rectangular field, so a section that is
    // inside stays inside. An insect stuck to it is therefore not hidden with it halfway.
    const bool inside = FieldAreas::IsInside(FieldSize(), {at.x, at.y});
    if (section.activeSelf() != inside) section.SetActive(inside);
}

void GameChameleons::UpdateReachLine(int player) {
    // Without prefabReachLine the list is empty and there is nothing to draw.
    if (static_cast<size_t>(player) >= reachLines_.size()) return;
    // Shows where and how far the tongue would go now, while it rests.
    Object& line = *reachLines_[static_cast<size_t>(player)];
    const bool resting = tongues[static_cast<size_t>(player)].isInsideMouth;
    line.SetActive(resting);
    if (!resting) return;
    // Drawn up to the walls at most: beyond them there is nothing to catch.
    const float reach = std::min(TongueReach(player), DistanceToWallAhead(player));
    // The sprite is centred on its own position, so a line from the mouth out to reach sits at
    // half that distance: for a reach of 2.4, at x = 1.2 with scale 2.4.
    line.SetLocalPosition({reach / 2, 0, 0});
    line.SetLocalScale({reach, prefabReachLine->localScale().y, 1});
}

// Follows the facing to each wall line it heads towards and keeps the nearest crossing. In a field
// 2.5 high, a chameleon at (0, 1.15) facing -90 degrees gets (-1.25 - 1.15) / -1 = 2.4.
float GameChameleons::DistanceToWallAhead(int player) const {
    const Vector2 at = ChameleonPosition(player);
    const float a = ChameleonFacing(player) * kDegToRad, cx = std::cos(a), cy = std::sin(a);
    float dist = std::numeric_limits<float>::infinity();
    // A component of exactly 0 meets neither wall of its pair and is skipped, which avoids
    // dividing by zero. Sine and cosine are never both 0, so dist does not stay infinite.
    if (cx > 0) dist = std::min(dist, (fieldWidth / 2 - at.x) / cx);
    if (cx < 0) dist = std::min(dist, (-fieldWidth / 2 - at.x) / cx);
    if (cy > 0) dist = std::min(dist, (fieldHeight / 2 - at.y) / cy);
    if (cy < 0) dist = std::min(dist, (-fieldHeight / 2 - at.y) / cy);
    // A chameleon on or past the wall it faces gets 0, so the reach line's scale cannot turn
    // negative.
    return std::max(0.f, dist);
}

// ---------------------------------------------------------------- insects meeting tongues

int GameChameleons::PlayerWithSection(const Object* section) const {
    // Gives -1 for null and for objects that belong to no tongue, such as walls and the chameleons
    // themselves.
    if (!section) return -1;
    for (size_t p = 0; p < tongues.size(); ++p)
        for (const SpriteRenderer* s : tongues[p].sections)
            if (s && s->object() == section) return static_cast<int>(p);
    return -1;
}

bool GameChameleons::IsChameleonOf(int player, const Collider2D* collider) const {
    const SpriteRenderer* c = chameleons[static_cast<size_t>(player)];
    return c && collider && collider->object() == c->object();
}

// Asks for the contact as it is now. An insect that drifted onto the chameleon before the shot had
// its contact begin back then, when it was ignored. If a collider or the physics world is missing
// the answer is no, and the insect is glued instead of eaten.
bool GameChameleons::TouchesChameleon(const Insect& insect, int player) {
    const SpriteRenderer* c = chameleons[static_cast<size_t>(player)];
    const auto* mouth = c ? c->object()->GetComponent<Collider2D>() : nullptr;
    const auto* body = insect.object()->GetComponent<Collider2D>();
    PhysicsWorld* physics = scene().FindExtension<PhysicsWorld>();
    return mouth && body && physics && physics->IsTouching(*body, *mouth);
}

void GameChameleons::OnInsectEnteredCollisionWith(Insect* insect, Collider2D* other) {
    // Several contacts can begin in one step: an insect already eaten, or a round already over,
    // takes part in nothing more.
    if (!insect || !other || !insect->IsShown() || gameState != RUNNING) return;
    // Gluing needs the section's sprite, and a section may have been hidden since the contact
    // began: an insect stuck to a hidden one would vanish with it.
    if (!other->object()->GetComponent<SpriteRenderer>() || !other->object()->activeInHierarchy()) return;
    const int section = PlayerWithSection(other->object());
    for (size_t i = 0; i < chameleons.size() && insect->IsShown(); ++i) {
        const int p = static_cast<int>(i);
        // A flying insect reacts only to a section of a tongue that is out. Flying over a
        // chameleon's body does nothing, as section is then -1 and matches no player.
        if (!insect->IsGlued()) {
            if (tongues[i].isInsideMouth || section != p) continue;
            // An insect already over the mouth when the tongue goes out is eaten on the spot,
            // since its contact with the chameleon would not begin a second time.
            if (TouchesChameleon(*insect, p)) EatInsectByChameleon(*insect, p);
            else GlueInsectToTongueSection(*insect, other->object()->GetComponent<SpriteRenderer>());
        } else if (IsChameleonOf(p, other)) {
            // The points go to the chameleon that was touched, not to the tongue's owner: an
            // insect pulled across another player's chameleon feeds that one.
            EatInsectByChameleon(*insect, p);
            return;
        }
    }
}

void GameChameleons::GlueInsectToTongueSection(Insect& insect, SpriteRenderer* section) {
    insect.tongueSectionIsGluedTo = section;
    // As a child of the section the insect is carried along by the retraction. UpdateInsects and
    // ChangeDirectionOfInsects skip glued insects, so nothing else moves it.
    insect.object()->SetParent(section->object(), true);
    AudioUtils::PlaySound(audioSource_, audioInsectGlued);
}

void GameChameleons::EatInsectByChameleon(Insect& insect, int player) {
    // Hidden before the points are given, so a second contact in the same step finds it not shown
    // and cannot score it twice. HideInsect leaves owner alone, so the colour can still be
    // compared afterwards.
    HideInsect(insect);
    EarnPoints(insect.owner == player ? scoreForEatingSameColorInsect : scoreForEatingWrongColorInsect, player);
}

void GameChameleons::EatInsectsLeftOnTongue(int player) {
    // An insect still stuck when the tongue is back in would be hidden with it and lost to the pool;
    // it has reached the mouth, so it is eaten.
    for (Insect* insect : insects)
        if (insect->IsShown() && insect->IsGlued() &&
            PlayerWithSection(insect->tongueSectionIsGluedTo->object()) == player)
            EatInsectByChameleon(*insect, player);
}

// ---------------------------------------------------------------- insects

void GameChameleons::HideInsect(Insect& insect) {
    Object& o = *insect.object();
    // Taken off its section before being switched off, so the pooled insect no longer follows a
    // tongue.
    o.SetParent(nullptr, true);
    // Leaving a scaled parent, such as the enlarged tip, can change the local scale, so it is set
    // back for the next launch.
    o.SetLocalScale({1, 1, 1});
    o.SetActive(false);
    insect.tongueSectionIsGluedTo = nullptr;
    insect.curVelocity = {0, 0};
}

void GameChameleons::HideAllInsects() {
    for (Insect* insect : insects) HideInsect(*insect);
}

int GameChameleons::NumInsectsShown() const {
    int n = 0;
    for (const Insect* insect : insects) n += insect->IsShown() ? 1 : 0;
    return n;
}

void GameChameleons::UpdateInsectSchedule() {
    // Both values change in step with the frame's time, so the pace depends on how long the round
    // has run and not on the frame rate.
    LaunchSchedule::SpeedUp(curPauseBtwNewInsects, curNewAvgInsectSpeed, engine().time().deltaTime,
                            decreasePauseBtwNewInsectsPerSecBy, increaseNewAvgInsectSpeedPerSecBy);
    // The clock runs from the start of the game, so the round's first insect comes in its first frame.
    if (LaunchSchedule::IsDue(Now(), timestampLastInsectShown, curPauseBtwNewInsects)) SendNewInsectFlying();
}

void GameChameleons::SendNewInsectFlying() {
    Insect* insect = nullptr;
    for (Insect* candidate : insects)
        if (!candidate->IsShown()) {
            insect = candidate;
            break;
        }
    // With the whole pool in the field the launch is skipped before nextInsectOwner moves on, so
    // no colour loses its turn.
    if (!insect) return;
    HideInsect(*insect);
    insect->owner = nextInsectOwner;
    nextInsectOwner = LaunchSchedule::NextOwner(insect->owner, numPlayers);
    if (auto* sprite = insect->object()->GetComponent<SpriteRenderer>())
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(insect->owner, SceneParts::TemplateAlpha(prefabInsect));
    const LaunchSchedule::Launch launch =
        LaunchSchedule::FromPerimeter(FieldSize(), curNewAvgInsectSpeed, newInsectSpeedVariationPlusMinus);
    // Position, velocity and heading are set while the insect is still inactive, so it does not
    // show up or touch anything where it was last hidden.
    insect->object()->SetPosition({launch.position.x, launch.position.y, 0});
    insect->curVelocity = launch.velocity;
    FaceFlight(*insect);
    insect->object()->SetActive(true);
}

void GameChameleons::UpdateInsects() {
    const float dt = engine().time().deltaTime;
    for (Insect* insect : insects) {
        if (!insect->IsShown() || insect->IsGlued()) continue;
        Object& o = *insect->object();
        const Vector3 at = o.position();
        Vector2 to{at.x, at.y};
        // to goes in as the old position and comes back as the new one. When Fly returns false the
        // insect returns to the pool without a score.
        if (LaunchSchedule::Fly(to, insect->curVelocity, FieldSize(), dt)) o.SetPosition({to.x, to.y, 0});
        else HideInsect(*insect);
    }
}

void GameChameleons::ChangeDirectionOfInsects() {
    if (Now() - timestampDirectionOfInsectsChanged < changeDirectionOfInsectsEverySec) return;
    // Set to the current time and not advanced by one interval, so a long frame causes a single
    // change of direction instead of several in a row. The timer is shared: the insects in flight
    // turn in the same frame, each by its own random angle.
    timestampDirectionOfInsectsChanged = Now();
    for (Insect* insect : insects) {
        if (!insect->IsShown() || insect->IsGlued()) continue;
        // With the default of 100 a turn can exceed a right angle, so an insect may head back
        // towards the side it came from.
        const float turn = Random::Range(-insectMaxSingleDistortionAngle, insectMaxSingleDistortionAngle);
        insect->curVelocity = Rotated(insect->curVelocity, turn);
        FaceFlight(*insect);
    }
}
