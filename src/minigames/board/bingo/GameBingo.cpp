/*
 * Plays bingo: each player holds a card of shapes drawn from one list per round, and one shown
 * shape decides which touches count. The card objects are built once at awake; each new round
 * redraws prefabsShapes, then fills the cards with indices into it. Play advances on two paths,
 * touches ending in OnShapeTapped and the shared timer checked from Update, and either can end the
 * round or show another shape. Both rely on correctShapeIndex, an index into the same list. With
 * unusable prefabs isBuilt stays false, and the round, timer and touch handlers do nothing with
 * the cards.
 */
#include "GameBingo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// Converts an index for the vectors without a range check, so callers must pass a value that is
// not negative.
size_t At(int i) { return static_cast<size_t>(i); }
// A card's mark: its side as a share of a card slot, and at most (world units).
constexpr float kCardMarkShare = 0.55f, kCardMarkMaxSide = 0.13f;

// The caller works out valid, and this only replaces the value and logs what it became. The
// isfinite tests at the calls matter because an infinite size would pass a plain "greater than 0"
// test.
void FixFloat(float& value, const char* name, bool valid, float fallback) {
    if (valid) return;
    value = fallback;
    Log::Warning(std::string("GameBingo: ") + name + " cannot be used. Setting " + name + " to " + std::to_string(value));
}

// Accepts null and returns the renderer, not its image: the renderer can exist while its sprite is
// still null, which is why BuildCardObjects tests that separately.
const SpriteRenderer* SpriteOf(const Object* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }
} // namespace

// ---------------------------------------------------------------- settings and building

void GameBingo::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("topArea", topArea);
    d.Field("fieldWidth", fieldWidth);
    d.Field("fieldHeight", fieldHeight);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative();
    timer.DeclareSettings(d);
    d.Field("initialTurnDurationLimit1Player", initialTurnDurationLimit1Player);
    d.Field("prefabsShapesPool", prefabsShapesPool);
    d.Field("shapesPerCard", shapesPerCard);
    d.Field("shapeOpacity", shapeOpacity);
    d.Field("shapeFillOfSlot", shapeFillOfSlot);
    d.Field("prefabCrossedOut", prefabCrossedOut);
    d.Field("prefabStrip", prefabStrip).CanBeNull();
    d.Field("audioIncorrect", audioIncorrect);
    d.Field("audioTimeout", audioTimeout);
}

void GameBingo::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // This must come before the victory score and the card objects, because it may lower
    // shapesPerCard and both are derived from it.
    CorrectSettings();
    SetScoreForVictoryWithoutTimer(shapesPerCard);
    timer.StoreLaidOutBarScale();
    timer.ShowBar(false);
    // BuildCardObjects and SwitchShape dereference these renderers without further tests.
    // std::all_of is true for an empty pool, so it is the shapesPerCard test that catches that
    // case: CorrectSettings has set it to 0 by then.
    const bool usable = SpriteOf(prefabCrossedOut) && shapesPerCard >= 1 &&
                        std::all_of(prefabsShapesPool.begin(), prefabsShapesPool.end(),
                                    [](const Object* o) { return SpriteOf(o) != nullptr; });
    if (!usable) {
        Log::Error("GameBingo needs sprites on prefabCrossedOut and on every shape of prefabsShapesPool, and at "
                   "least 2 shapes; there are no cards");
        return;
    }
    BuildCardObjects();
    isBuilt = true;
}

void GameBingo::CorrectSettings() {
    // A round draws twice a card's shapes from the pool, all different.
    const int pool = static_cast<int>(prefabsShapesPool.size());
    if (shapesPerCard < 1 || 2 * shapesPerCard > pool) {
        // Takes the largest card the pool can serve. A pool of 9 cannot give the 12 shapes that
        // cards of 6 need, so the card shrinks to 4 and a round uses 8. A pool of 0 or 1 gives 0,
        // and OnAwake then builds nothing.
        const int fixed = std::max(pool / 2, 0);
        Log::Warning("GameBingo: shapesPerCard " + std::to_string(shapesPerCard) + " needs " +
                     std::to_string(2 * shapesPerCard) + " shapes in prefabsShapesPool, which holds " +
                     std::to_string(pool) + ". Setting shapesPerCard to " + std::to_string(fixed));
        shapesPerCard = fixed;
    }
    FixFloat(fieldWidth, "fieldWidth", std::isfinite(fieldWidth) && fieldWidth > 0, 2.2f);
    FixFloat(fieldHeight, "fieldHeight", std::isfinite(fieldHeight) && fieldHeight > 0, 1.5f);
    FixFloat(shapeOpacity, "shapeOpacity", std::isfinite(shapeOpacity) && shapeOpacity > 0 && shapeOpacity <= 1, 0.8f);
    FixFloat(shapeFillOfSlot, "shapeFillOfSlot", std::isfinite(shapeFillOfSlot) && shapeFillOfSlot > 0 && shapeFillOfSlot <= 1,
             0.78f);
    // The timer goes first, because the next check compares the one-player limit with the timer's
    // minimum as this call leaves it.
    timer.CorrectSettings("GameBingo");
    FixFloat(initialTurnDurationLimit1Player, "initialTurnDurationLimit1Player",
             std::isfinite(initialTurnDurationLimit1Player) &&
                 initialTurnDurationLimit1Player >= timer.minimalTurnDurationLimitSec,
             std::max(1.f, timer.minimalTurnDurationLimitSec));
}

// Makes one set of objects per seat and slot that lasts for all rounds; later code only swaps
// images and colours and toggles activity. It relies on the sprite checks in OnAwake and on at
// least one shape per card.
void GameBingo::BuildCardObjects() {
    const int P = numPlayers, S = shapesPerCard;
    const SpriteRenderer& first = *SpriteOf(prefabsShapesPool.front());
    // The scale for every card shape comes from the first pool shape alone. CreateCardForPlayer
    // later swaps the image but not the scale, so pool shapes fill their slots alike only if their
    // world sizes match.
    const float templateSize = first.sprite ? std::max(first.sprite->WorldSize().x, first.sprite->WorldSize().y) : 1.f;
    // A slot is a square limited by the tighter direction. With the default 2.2 x 1.5 field and 6
    // shapes, 2 players get min(0.367, 0.75) = 0.367, while 6 players get min(0.367, 0.25) = 0.25
    // and so shapes of 0.25 * 0.78 = 0.195.
    const float slot = std::min(fieldWidth / static_cast<float>(S), fieldHeight / static_cast<float>(P));
    const float scale = slot * shapeFillOfSlot / templateSize;
    const SpriteRenderer& cross = *SpriteOf(prefabCrossedOut);
    const float crossSize = cross.sprite ? std::max(cross.sprite->WorldSize().x, cross.sprite->WorldSize().y) : 1.f;
    const float crossScale = slot * shapeFillOfSlot / crossSize;

    Object& cards = scene().CreateObject("Cards");
    shapesOfPlayers.assign(At(P), std::vector<SpriteRenderer*>(At(S), nullptr));
    crossesOverShapesOfPlayers.assign(At(P), std::vector<SpriteRenderer*>(At(S), nullptr));
    shapeIndicesOfPlayers.assign(At(P), std::vector<int>(At(S), 0));
    for (int p = 0; p < P; ++p) {
        if (prefabStrip) {
            // The strip's centre uses the same row formula as SlotPosition, so card and strip line
            // up. Its height is the smaller of two limits: on the default field 2 players get
            // min(0.705, 0.477) = 0.477, and 6 players get min(0.235, 0.325) = 0.235, which leaves
            // a gap between neighbouring strips.
            const float stripHeight = fieldHeight / static_cast<float>(P);
            const Vector3 at{0, fieldHeight / 2 + fieldYCenter - (static_cast<float>(p) + 0.5f) * stripHeight, 0};
            Object& strip = scene().Instantiate(*prefabStrip, at, 0, &cards);
            const SpriteRenderer* s = SpriteOf(prefabStrip);
            const float h = s && s->sprite ? s->sprite->WorldSize().y : 1.f;
            // As tall as the card's row needs, not the whole strip when few play.
            strip.SetLocalScale({1, std::min(stripHeight * 0.94f, slot * 1.3f) / h, 1});
            if (auto* sprite = strip.GetComponent<SpriteRenderer>()) {
                sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, 0.12f);
                strips.push_back(sprite);
            }
        }
        // The seat's mark just left of its card, clear of the card's own shapes, and inside the
        // view the scene asks for (a narrow window shows no more than that beside the card).
        if (first.sprite) {
            Object& holder = scene().CreateObject("CardMark" + std::to_string(p + 1), &cards);
            // At the default sizes the cap decides: a slot of 0.25 would give 0.1375, so the side
            // is 0.13 and the mark starts at x = -1.1 - 0.091 = -1.191 before the camera's
            // required rectangle is considered.
            const float side = std::min(slot * kCardMarkShare, kCardMarkMaxSide);
            float x = -fieldWidth / 2 - side * 0.7f;
            if (const Camera* camera = scene().MainCamera(); camera && camera->requiredRect())
                x = std::max(x, camera->requiredRect()->x + side * 0.55f);
            holder.SetLocalPosition({x, SlotPosition(p, 0).y, 0});
            PlayerMarks::AddMark(holder, p, {0, 0}, side, first.sprite->pixelsPerUnit, first.sortingOrder + 1);
        }
        for (int i = 0; i < S; ++i) {
            Object& shape = scene().Instantiate(*prefabsShapesPool.front(), SlotPosition(p, i), 0, &cards);
            shape.SetName("CardShape" + std::to_string(p + 1) + "_" + std::to_string(i));
            shape.SetLocalScale({scale, scale, 1});
            shapesOfPlayers[At(p)][At(i)] = shape.GetComponent<SpriteRenderer>();
            Vector3 crossAt = SlotPosition(p, i);
            crossAt.z -= 1;  // nearer the viewer
            Object& x = scene().Instantiate(*prefabCrossedOut, crossAt, prefabCrossedOut->rotation(), &cards);
            x.SetLocalScale({crossScale, crossScale, 1});
            // An inactive cross means the slot is open. IsCrossed reads this same flag, so nothing
            // else may toggle these objects.
            x.SetActive(false);
            crossesOverShapesOfPlayers[At(p)][At(i)] = x.GetComponent<SpriteRenderer>();
        }
    }
    // The shown shape reuses a pool prefab too, but it is not entered in shapesOfPlayers, so a
    // touch on it matches no card slot and has no effect.
    Object& shown = scene().Instantiate(*prefabsShapesPool.front(), topArea ? topArea->object()->position() : Vector3{}, 0);
    shown.SetName("ShapeToMatch");
    shapeToMatch = shown.GetComponent<SpriteRenderer>();
    shapeToMatch->sortingOrder = topArea ? topArea->sortingOrder + 1 : shapeToMatch->sortingOrder;
    shown.SetActive(false);
    // Each card starts its draw with all 2 * shapesPerCard indices in this list, so reserving that
    // many avoids growing it later.
    remaining.reserve(At(2 * S));
}

// Gives the centre of a slot, with player 0 in the top row and slot 0 at the left. On the default
// field with 6 shapes and 2 players, slots 0 and 5 lie at x = -0.917 and 0.917, and the rows at y
// = 0.075 and -0.675, evenly around fieldYCenter = -0.3.
Vector3 GameBingo::SlotPosition(int player, int slot) const {
    const float S = static_cast<float>(shapesPerCard), P = static_cast<float>(numPlayers);
    return {(fieldWidth / S) * (static_cast<float>(slot) + 0.5f) - fieldWidth / 2,
            fieldHeight / 2 + fieldYCenter - (static_cast<float>(player) + 0.5f) * (fieldHeight / P), 0};
}

void GameBingo::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (topArea) topArea->color = theme.gameObjectSecondaryColor;
    if (timer.turnProgressBar) timer.turnProgressBar->color = theme.gameObjectPrimaryColor;
    if (timer.turnProgressBarBg) timer.turnProgressBarBg->color = theme.gameObjectSecondaryColor;
    // This stays null until BuildCardObjects has run, and for good if the prefabs were unusable,
    // so the test is needed.
    if (shapeToMatch) shapeToMatch->color = theme.fontColor;
}

// ---------------------------------------------------------------- cards

void GameBingo::CreateCards() {
    CleanUpCards();
    for (int p = 0; p < numPlayers; ++p) CreateCardForPlayer(p);
}

// Deactivating the crosses is what reopens the slots. Without it a replaced card would still count
// as full.
void GameBingo::CleanUpCards() {
    for (auto& crosses : crossesOverShapesOfPlayers)
        for (SpriteRenderer* x : crosses) x->object()->SetActive(false);
}

// Draws a card without repeats: index numbers leave the list as they are taken. Cards are drawn
// independently, so two players may hold the same shape, and with 6 of 12 shapes on a card the
// shown one is often missing from it.
void GameBingo::CreateCardForPlayer(int player) {
    // Each slot draws uniformly from the round's shapes not yet on this card.
    remaining.clear();
    for (int k = 0; k < static_cast<int>(prefabsShapes.size()); ++k) remaining.push_back(k);
    for (int i = 0; i < shapesPerCard; ++i) {
        const int index = RandomnessUtils::GetAndRemoveRandomElementFromList(remaining);
        SpriteRenderer* shape = shapesOfPlayers[At(player)][At(i)];
        shape->sprite = SpriteOf(prefabsShapes[At(index)])->sprite;
        shape->color = PlayersColors::GetColorOfPlayerWithAlpha(player, shapeOpacity);
        // OnShapeTapped compares this index, not the image, with correctShapeIndex, so it must be
        // stored together with the sprite it stands for.
        shapeIndicesOfPlayers[At(player)][At(i)] = index;
    }
}

void GameBingo::CrossOutShape(int cardSlot, int player) {
    crossesOverShapesOfPlayers[At(player)][At(cardSlot)]->object()->SetActive(true);
}

// Valid only after the latest touch has been crossed out, since it reads the crosses and not the
// score.
bool GameBingo::AreAllShapesOfPlayerCrossed(int player) const {
    for (int i = 0; i < shapesPerCard; ++i)
        if (!IsCrossed(player, i)) return false;
    return true;
}

// ---------------------------------------------------------------- round cycle

void GameBingo::OnNewRoundScheduled() {
    timer.ShowBar(false);
    if (!isBuilt) return;
    // The list must be replaced before CreateCards, because the cards store positions in it. It
    // keeps the same length each round, so a correctShapeIndex left over from the last round is
    // still in range.
    prefabsShapes = RandomnessUtils::CreateRandomShallowSubsetOfSet(prefabsShapesPool, 2 * shapesPerCard);
    CreateCards();
    shapeToMatch->object()->SetActive(false);
    // Every round starts again from the full limit, whatever the last round left in the timer.
    timer.turnDurationLimitSec = numPlayers == 1 ? initialTurnDurationLimit1Player : timer.initialTurnDurationLimitSec;
}

void GameBingo::OnRoundStarted() {
    if (!isBuilt) return;
    timer.ShowBar(true);
    SwitchShape();
}

void GameBingo::OnRoundEnded() { timer.ShowBar(false); }

// The timer is checked only while the game is interactable, so a timeout cannot switch shapes or
// end a round outside play.
void GameBingo::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (isBuilt && IsGameInteractable()) UpdateTurnProgress();
}

// ---------------------------------------------------------------- the shown shape and its timer

void GameBingo::SwitchShape() {
    // Uniform over the other shapes in one draw: never the same twice in a row, never a retry loop.
    const int count = static_cast<int>(prefabsShapes.size());
    if (count >= 2) {
        // The draw covers one value fewer than there are shapes, and results from the current
        // index upwards move up by one. With index 4 showing, a draw of 3 stays 3 and a draw of 4
        // becomes 5, so 4 cannot come out.
        int next = Random::Range(0, count - 1);
        if (next >= correctShapeIndex) ++next;
        correctShapeIndex = next;
    } else {
        correctShapeIndex = 0;
    }
    shapeToMatch->sprite = SpriteOf(prefabsShapes[At(correctShapeIndex)])->sprite;
    shapeToMatch->color = GUITheme::CurrentTheme().fontColor;
    shapeToMatch->object()->SetActive(true);
    // The timer restarts with every shown shape, whether a touch or a timeout caused the change.
    ResetTurnProgress();
}

void GameBingo::ResetTurnProgress() { timer.Reset(Now()); }

void GameBingo::UpdateTurnProgress() {
    if (!timer.HasRunOut(Now())) {
        UpdateTurnProgressBar();
        return;
    }
    AudioUtils::PlaySound(audioSource, audioTimeout);
    // Alone, a timeout loses only if the player could have touched the shape; one that is missing
    // from the card or already crossed is simply replaced. With several players a timeout never
    // ends the round.
    if (numPlayers == 1 && CanDisplayedShapeBeMatched()) EndRound();
    else SwitchShape();
}

void GameBingo::UpdateTurnProgressBar() { timer.RedrawBar(Now()); }

// Recomputes the limit from the score when a single player's card is replaced. With a start of 1
// s, 0.01 s per turn and 12 points it gives 0.88 s, but never less than the minimum. It must run
// before SwitchShape, which resets the timer.
void GameBingo::SlowDownTurnsTimerAtSingleplayerCardReset() {
    const int score = GetScores().empty() ? 0 : GetScores()[0];
    timer.turnDurationLimitSec =
        std::max(timer.minimalTurnDurationLimitSec,
                 initialTurnDurationLimit1Player - timer.shortenTurnDurationLimitBySecPerTurn * static_cast<float>(score));
}

// Looks at player 0 only, so it is meaningful just for a one-player game.
bool GameBingo::CanDisplayedShapeBeMatched() const { return SlotOfShownShape(0) >= 0; }

// ---------------------------------------------------------------- touches

void GameBingo::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isBuilt) return;
    const Camera* camera = scene().MainCamera();
    if (camera) ProcessTapOnSprite(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

// Finds the slot by comparing renderer pointers. Sprites that are not card shapes, such as a
// strip, fall through without a sound or penalty.
void GameBingo::ProcessTapOnSprite(SpriteRenderer* sprite) {
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int p = 0; p < numPlayers; ++p)
        for (int i = 0; i < shapesPerCard; ++i)
            if (shapesOfPlayers[At(p)][At(i)] == sprite) {
                OnShapeTapped(i, p);
                return;
            }
}

void GameBingo::OnShapeTapped(int cardSlot, int shapeOwner) {
    // A second touch on a crossed slot counts as wrong even if its shape is showing again. With
    // several players a wrong touch only plays the sound; alone it ends the round.
    if (shapeIndicesOfPlayers[At(shapeOwner)][At(cardSlot)] != correctShapeIndex || IsCrossed(shapeOwner, cardSlot)) {
        AudioUtils::PlaySound(audioSource, audioIncorrect);
        if (numPlayers == 1) EndRound();
        return;
    }
    // The point goes to the card's owner, whoever touched; the shape changes at once.
    Earn1Point(shapeOwner);
    // The cross must be set before the full-card test below, and the point earned before the timer
    // limit is recomputed from the score.
    CrossOutShape(cardSlot, shapeOwner);
    if (AreAllShapesOfPlayerCrossed(shapeOwner)) {
        if (numPlayers > 1) {
            EndRound();
            return;
        }
        SlowDownTurnsTimerAtSingleplayerCardReset();
        CreateCards();
    }
    SwitchShape();
}

// ---------------------------------------------------------------- helpers and views

float GameBingo::Now() const { return engine().time().time; }

// Out-of-range arguments, and any call before the cards exist, give -1. That never equals
// correctShapeIndex, so SlotOfShownShape finds nothing for such a player.
int GameBingo::GetShapeIndex(int player, int slot) const {
    if (player < 0 || slot < 0 || player >= static_cast<int>(shapeIndicesOfPlayers.size()) || slot >= shapesPerCard)
        return -1;
    return shapeIndicesOfPlayers[At(player)][At(slot)];
}

bool GameBingo::IsCrossed(int player, int slot) const {
    if (player < 0 || slot < 0 || player >= static_cast<int>(crossesOverShapesOfPlayers.size()) || slot >= shapesPerCard)
        return false;
    return crossesOverShapesOfPlayers[At(player)][At(slot)]->object()->activeSelf();
}

// A card holds each index at most once, so the first match is the only one; a match that is
// already crossed gives -1.
int GameBingo::SlotOfShownShape(int player) const {
    for (int i = 0; i < shapesPerCard; ++i)
        if (GetShapeIndex(player, i) == correctShapeIndex && !IsCrossed(player, i)) return i;
    return -1;
}
