/*
 * Runs the round on two pools made at awake, insects and corpses, whose objects are switched on
 * and off instead of being created and destroyed. An insect is in play exactly while its object is
 * active. Each running frame first raises the pace, then may launch a free insect from the field's
 * edge, then moves the insects and fades the corpses. A touch turns the insects under it into
 * corpses and scores them by colour. For a lone player, both ways of losing go through
 * EndLonePlayersRound, which acts only while the round is running.
 */
#include "GameSmasher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Insect.h"
#include "minigames/common/FieldAreas.h"
#include "minigames/common/LaunchSchedule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

using Smasher::Insect;

namespace {
// Insects wear any of the six colours, however many play.
constexpr int kColours = 6;

// Falls back to 1, fully opaque, when there is no template or it has no sprite.
float TemplateAlpha(const Object* prefab) {
    const auto* sprite = prefab ? prefab->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : 1;
}

// The drawing faces up; turned to face where it runs.
float HeadingDeg(Vector2 v) { return std::atan2(v.y, v.x) * kRadToDeg - 90; }
} // namespace

// ---------------------------------------------------------------- settings and building

void GameSmasher::DeclareSettings(SettingsDeclaration& d) {
    // The last number given to each Range and AtLeast equals the field's initial value in the
    // header, so a change to one belongs in both places.
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabInsect", prefabInsect);
    d.Field("prefabCorpse", prefabCorpse);
    d.Field("maxInsects", maxInsects).Range(1, 200, 15);
    d.Field("maxCorpses", maxCorpses).Range(1, 500, 30);
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 3);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 4);
    d.Field("initPauseBtwNewInsects", initPauseBtwNewInsects).CanBeZero().AtLeast(0, 0.3);
    d.Field("decreasePauseBtwNewInsectsPerSecBy", decreasePauseBtwNewInsectsPerSecBy).CanBeZero().AtLeast(0, 0.002);
    d.Field("minPauseBtwNewInsects", minPauseBtwNewInsects).CanBeZero().AtLeast(0, 0.2);
    d.Field("initNewAvgInsectSpeed", initNewAvgInsectSpeed).Range(0.01, 50, 1);
    d.Field("increaseNewAvgInsectSpeedPerSecBy", increaseNewAvgInsectSpeedPerSecBy).CanBeZero().Range(0, 5, 0.01);
    // Above 1 an insect could run backwards, out of the field it was sent into.
    d.Field("newInsectSpeedVariationPlusMinus", newInsectSpeedVariationPlusMinus).CanBeZero().Range(0, 0.9, 0.2);
    d.Field("corpseDecayDurationSec", corpseDecayDurationSec).AtLeast(0.1, 20);
    d.Field("audioSmash", audioSmash);
    d.Field("audioRoundLost", audioRoundLost);
    // The state of play below is the minigame's own, not something a scene sets.
    d.Field("insects", insects).Hidden();
    d.Field("corpses", corpses).Hidden();
    d.Field("timestampsCorpsesShown", timestampsCorpsesShown).Hidden();
    d.Field("nextCorpseToShowIndex", nextCorpseToShowIndex).Hidden();
    d.Field("curPauseBtwNewInsects", curPauseBtwNewInsects).Hidden();
    d.Field("timestampLastInsectShown", timestampLastInsectShown).Hidden();
    d.Field("curNewAvgInsectSpeed", curNewAvgInsectSpeed).Hidden();
    d.Field("nextInsectOwner", nextInsectOwner).Hidden();
}

void GameSmasher::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource_ = object()->GetComponent<AudioSource>();
    // Kept from the template because a pooled corpse's own alpha has been faded by the time it is
    // used again.
    corpseAlpha_ = TemplateAlpha(prefabCorpse);
    // Corpses go under the insects, so a corpse never takes a tap meant for a live one.
    CreateCorpses();
    CreateInsects();
    nextInsectOwner = 0;
}

void GameSmasher::CreateInsects() {
    insects.clear();
    if (!prefabInsect) return;
    insects.reserve(static_cast<size_t>(maxInsects));
    // The copies start a hundred field sizes out, at (300, 400) for a 3 by 4 field, so none lies
    // in the field before it is switched off. SendNewInsectRunning gives each its real position.
    const Vector3 far{100 * fieldWidth, 100 * fieldHeight, 0};
    for (int i = 0; i < maxInsects; ++i) {
        Object& o = scene().Instantiate(*prefabInsect, far, 0);
        o.SetName("Insect" + std::to_string(i + 1));
        insects.push_back(&o.AddComponent<Insect>());
        o.SetActive(false);
    }
}

void GameSmasher::CreateCorpses() {
    corpses.clear();
    // Sized for the full pool even if fewer corpses are made, so each index into corpses has a
    // time of its own.
    timestampsCorpsesShown.assign(static_cast<size_t>(maxCorpses), 0);
    if (!prefabCorpse) return;
    corpses.reserve(static_cast<size_t>(maxCorpses));
    for (int i = 0; i < maxCorpses; ++i) {
        Object& o = scene().Instantiate(*prefabCorpse, {0, 0, 0}, 0);
        o.SetName("Corpse" + std::to_string(i + 1));
        auto* sprite = o.GetComponent<SpriteRenderer>();
        if (!sprite) {
            // A copy without a sprite could be neither tinted nor faded. Leaving it out keeps null
            // pointers out of the list, which the other methods use unchecked.
            o.Destroy();
            continue;
        }
        o.SetActive(false);
        corpses.push_back(sprite);
    }
}

// ---------------------------------------------------------------- the round

void GameSmasher::OnNewRoundScheduled() {
    HideAll();
    // A decoy smashed in an earlier round must not end this one at its first touch.
    decoySmashed_ = false;
    nextCorpseToShowIndex = 0;
    curPauseBtwNewInsects = initPauseBtwNewInsects;
    timestampLastInsectShown = 0;
    curNewAvgInsectSpeed = initNewAvgInsectSpeed;
}

void GameSmasher::HideAll() {
    for (Insect* i : insects) i->object()->SetActive(false);
    for (SpriteRenderer* c : corpses) c->object()->SetActive(false);
}

void GameSmasher::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (gameState != RUNNING) return;
    // Pause and speed advance before the launch check, so an insect sent in this frame already
    // uses the new values.
    LaunchSchedule::SpeedUp(curPauseBtwNewInsects, curNewAvgInsectSpeed, engine().time().deltaTime,
                            decreasePauseBtwNewInsectsPerSecBy, increaseNewAvgInsectSpeedPerSecBy,
                            minPauseBtwNewInsects);
    if (LaunchSchedule::IsDue(Now(), timestampLastInsectShown, curPauseBtwNewInsects)) SendNewInsectRunning();
    UpdateInsects();
    UpdateCorpses();
}

float GameSmasher::Now() const { return engine().time().time; }

int GameSmasher::NumInsectsShown() const {
    int n = 0;
    for (const Insect* i : insects) n += i->IsShown() ? 1 : 0;
    return n;
}

// Reuses the first hidden insect in pool order. With all maxInsects running nothing is launched,
// so the pool's size caps how many are on the field.
void GameSmasher::SendNewInsectRunning() {
    Insect* insect = nullptr;
    for (Insect* i : insects)
        if (!i->IsShown()) {
            insect = i;
            break;
        }
    if (!insect) return;
    insect->owner = Random::Range(0, kColours);
    Object& o = *insect->object();
    // The colour is set at each launch because a pooled insect still wears its previous owner's.
    // The alpha comes from the template, so only the tint changes.
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(insect->owner, TemplateAlpha(prefabInsect));
    const Vector2 at = LaunchSchedule::RandomPointOnPerimeter(FieldSize());
    const float speed = LaunchSchedule::VariedSpeed(curNewAvgInsectSpeed, newInsectSpeedVariationPlusMinus);
    insect->curVelocity = LaunchSchedule::Aim(at, LaunchSchedule::RandomPointIn(FieldSize()), speed);
    o.SetPosition({at.x, at.y, 0});
    // Must follow the new velocity. Running right gives 0 - 90 = -90 degrees, running straight up
    // gives 0.
    o.SetRotation(HeadingDeg(insect->curVelocity));
    o.SetActive(true);
}

void GameSmasher::UpdateInsects() {
    const float dt = engine().time().deltaTime;
    for (Insect* i : insects) {
        if (!i->IsShown()) continue;
        Object& o = *i->object();
        const Vector3 at = o.position();
        // The position is tested before this frame's step, so an insect that steps over the edge
        // is taken off in the next frame.
        if (!FieldAreas::IsInside(FieldSize(), {at.x, at.y})) {
            o.SetActive(false);
            // Alone, an insect of one's own colour that gets away ends the round.
            if (numPlayers == 1 && i->owner == 0) EndLonePlayersRound();
            // Once the escape has ended the round, the remaining insects keep the places they had.
            if (gameState != RUNNING) return;
            continue;
        }
        o.SetPosition({at.x + i->curVelocity.x * dt, at.y + i->curVelocity.y * dt, 0});
    }
}

// Fades by scaling the current alpha, so no starting alpha is stored per corpse. With a 20 second
// lifetime, a 1 second frame and an age of 5, 16 seconds were left at the frame's start and the
// alpha loses 1/16 of itself, going from 16/20 to 15/20 of its first value.
void GameSmasher::UpdateCorpses() {
    const float now = Now(), dt = engine().time().deltaTime;
    for (size_t k = 0; k < corpses.size(); ++k) {
        SpriteRenderer* c = corpses[k];
        if (!c->object()->activeSelf()) continue;
        const float age = now - timestampsCorpsesShown[k];
        if (age >= corpseDecayDurationSec) {
            c->object()->SetActive(false);
            continue;
        }
        // What is left of the lifetime at the frame's start: the alpha falls in a straight line.
        const float left = corpseDecayDurationSec - (age - dt);
        // Nothing left counts as a full step, which also avoids dividing by zero.
        const float fraction = left > 0 ? std::clamp(dt / left, 0.f, 1.f) : 1.f;
        c->color.a = std::clamp(c->color.a * (1 - fraction), 0.f, 1.f);
    }
}

// ---------------------------------------------------------------- smashing

void GameSmasher::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // Every insect under the finger is smashed, not only the top one; alone, a decoy among them
    // ends the round once they all are, whatever order the query lists them in.
    smashingUnderOneFinger_ = true;
    // A sprite belongs to an insect only if their objects are the same, so other sprites under the
    // finger are passed over.
    for (SpriteRenderer* sprite : GFXUtils::GetSpritesAtTapPos(*camera, tapPos))
        for (Insect* i : insects)
            if (i->IsShown() && i->object() == sprite->object()) SmashInsect(*i);
    // Cleared before the round may end, so a later direct call to SmashInsect ends it at once
    // again. Alone, a finger on colours 3 and 0 marks the decoy, still scores the own insect, and
    // only then loses.
    smashingUnderOneFinger_ = false;
    if (decoySmashed_) EndLonePlayersRound();
}

void GameSmasher::SmashInsect(Insect& insect) {
    // Alone, a decoy may have ended the round a moment ago under the same finger.
    if (gameState != RUNNING || !insect.IsShown()) return;
    Object& o = *insect.object();
    // Hiding comes first and makes the insect fail the IsShown test above, so it cannot be scored
    // twice. Its position and rotation can still be read for the corpse.
    o.SetActive(false);
    ShowCorpseForPlayerAt(insect.owner, o.position(), o.localRotation());
    AudioUtils::PlaySound(audioSource_, audioSmash);
    if (numPlayers == 1 && insect.owner != 0) {
        decoySmashed_ = true;
        if (!smashingUnderOneFinger_) EndLonePlayersRound();
        return;
    }
    // Colours count from 0 like the players: with two playing, owner 1 earns a point and owner 4
    // earns nobody one.
    if (insect.owner < numPlayers) Earn1Point(insect.owner);
}

// Takes corpses in turn as a ring. When all are in use the oldest one is moved to the new place,
// even if it has not finished fading.
void GameSmasher::ShowCorpseForPlayerAt(int player, Vector3 position, float rotationDeg) {
    if (corpses.empty()) return;
    // The index is a declared setting and could hold a value outside the pool, so it starts over
    // at 0 instead of reading past the end.
    if (nextCorpseToShowIndex < 0 || static_cast<size_t>(nextCorpseToShowIndex) >= corpses.size())
        nextCorpseToShowIndex = 0;
    const size_t k = static_cast<size_t>(nextCorpseToShowIndex);
    SpriteRenderer* c = corpses[k];
    c->color = PlayersColors::GetColorOfPlayerWithAlpha(player, corpseAlpha_);
    c->object()->SetPosition(position);
    c->object()->SetRotation(rotationDeg);
    c->object()->SetActive(true);
    // Restarts the lifetime; with the old time a reused corpse could vanish in the next update.
    timestampsCorpsesShown[k] = Now();
    nextCorpseToShowIndex = static_cast<int>((k + 1) % corpses.size());
}

void GameSmasher::EndLonePlayersRound() {
    // Cleared even when the round is already over, so the mark never outlives the touch that set
    // it.
    decoySmashed_ = false;
    if (gameState != RUNNING) return;
    AudioUtils::PlaySound(audioSource_, audioRoundLost);
    EndRound();
}
