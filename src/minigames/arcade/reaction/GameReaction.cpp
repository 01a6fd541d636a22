/*
 * Scatters each player's coloured copies of the same shapes over a field and shows one shape at a
 * time in the centre as the target to tap. OnNewRoundScheduled chooses the shapes, creates the
 * copies and places them, in that order; OnRoundStarted then shows the first target. From there
 * taps and the turn clock drive the round, and both lead to SwitchShape or EndRound. A shape is
 * known by its index, which means the same template in the list of every player and in
 * targetCopies, so a tap is judged by comparing the index with correctShapeIndex.
 */
#include "GameReaction.h"

#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// A negative index would turn into a huge one, so numbers from outside are tested before they get
// here.
size_t At(int i) { return static_cast<size_t>(i); }
// With fewer, the target could never change.
constexpr int kMinShapesInPlay = 2;
} // namespace

// ---------------------------------------------------------------- settings and building

void GameReaction::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("fieldWidth", fieldWidth).AtLeast(0.5, 2.2);
    d.Field("fieldHeight", fieldHeight).AtLeast(0.5, 2.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0.1);
    d.Field("minDistanceBetweenShapes", minDistanceBetweenShapes).CanBeZero().AtLeast(0, 0.3);
    d.Field("centralArea", centralArea);
    d.Field("prefabsShapesPool", prefabsShapesPool);
    // Indexed by the number of players itself: a game for two reads entry 2, so the table needs
    // one entry more than the largest number of players.
    d.Field("numShapesPerPlayer", numShapesPerPlayer);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("initialTurnDurationLimitSec", initialTurnDurationLimitSec).AtLeast(0.1, 3);
    d.Field("initialTurnDurationLimit1Player", initialTurnDurationLimit1Player).AtLeast(0.1, 2);
    d.Field("shortenTurnDurationLimitBySecPerTurn", shortenTurnDurationLimitBySecPerTurn).CanBeZero().AtLeast(0, 0.01);
    d.Field("minimalTurnDurationLimitSec", minimalTurnDurationLimitSec).AtLeast(0.05, 0.3);
    d.Field("shapeOpacity", shapeOpacity).Range(0.05, 1, 1);
    d.Field("audioIncorrect", audioIncorrect);
    d.Field("audioTimeout", audioTimeout);
}

void GameReaction::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // Squared once here, so that the distance test needs no square root. A later change of
    // minDistanceBetweenShapes has no effect until this is computed again.
    minSqDistanceBtwShapes = minDistanceBetweenShapes * minDistanceBetweenShapes;
    // The full width has to be read before the bar is first redrawn, since every redraw is scaled
    // from it.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
    shapesRoot = &scene().CreateObject("Shapes");
    // No list can outgrow the pool, because the number of shapes in play is capped at its size.
    for (auto& shapes : shapesOfPlayers) shapes.reserve(prefabsShapesPool.size());
    prefabsShapes.reserve(prefabsShapesPool.size());
    targetCopies.reserve(prefabsShapesPool.size());
}

void GameReaction::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (centralArea) centralArea->color = theme.gameObjectSecondaryColor;
    if (turnProgressBar) turnProgressBar->color = theme.gameObjectPrimaryColor;
    if (turnProgressBarBg) turnProgressBarBg->color = GFXUtils::ColorWithAlpha(theme.gameObjectSecondaryColor, 1);
    // Hidden targets are recoloured too, so a change of theme in mid-round also reaches those
    // still to be shown. The players' shapes keep their players' colours.
    for (SpriteRenderer* t : targetCopies)
        if (t) t->color = theme.fontColor;
}

// ---------------------------------------------------------------- a new round

void GameReaction::OnNewRoundScheduled() {
    // Each step works on the result of the one before: the chosen templates, then their copies,
    // then the places of the copies.
    SetShapesPrefabsDependingOnNumPlayers();
    CreateShapes();
    PlaceShapesRandomly();
    ShowTurnBar(false);
    // ResetTurnProgress changes this limit during play, so every round has to start again from the
    // setting.
    turnDurationLimitSec = numPlayers == 1 ? initialTurnDurationLimit1Player : initialTurnDurationLimitSec;
}

// Settles the number of shapes in three steps: the table's entry, then at least kMinShapesInPlay,
// then at most the size of the pool. An entry of 1 becomes 2, and an entry of 8 with a pool of 5
// becomes 5.
void GameReaction::SetShapesPrefabsDependingOnNumPlayers() {
    int n = kMinShapesInPlay;
    if (numPlayers >= 0 && At(numPlayers) < numShapesPerPlayer.size()) {
        n = numShapesPerPlayer[At(numPlayers)];
    } else {
        // A table too short for this many players would be read past its end.
        Log::Error("numShapesPerPlayer has no entry for " + std::to_string(numPlayers) + " players in " + Location() +
                   "; using " + std::to_string(n) + " shapes");
    }
    if (n < kMinShapesInPlay) {
        Log::Warning("GameReaction: numShapesPerPlayer[" + std::to_string(numPlayers) + "] is " + std::to_string(n) +
                     " but the target needs at least " + std::to_string(kMinShapesInPlay) +
                     " shapes to change. Using " + std::to_string(kMinShapesInPlay));
        n = kMinShapesInPlay;
    }
    // The pool has the last word, so the result can still fall below the minimum if the pool holds
    // fewer than two shapes. SwitchShape handles one shape and none.
    const int poolSize = static_cast<int>(prefabsShapesPool.size());
    if (poolSize < n) {
        Log::Error("Shapes pool not enough! Only " + std::to_string(poolSize) + " shapes are available but for " +
                   std::to_string(numPlayers) + " players " + std::to_string(n) + " shapes are needed!");
        n = poolSize;
    }
    PopulatePrefabsWithRandomShapesFromPool(n);
}

void GameReaction::PopulatePrefabsWithRandomShapesFromPool(int numShapes) {
    // Drawn once a round and shared: all players and the target use this same selection in the
    // same order.
    prefabsShapes = RandomnessUtils::CreateRandomShallowSubsetOfSet(prefabsShapesPool, numShapes);
}

// Destroys the copies of the last round and empties the lists with them, so that no pointer to a
// destroyed sprite is left behind.
void GameReaction::CleanUpShapes() {
    for (auto& shapes : shapesOfPlayers) {
        for (SpriteRenderer* s : shapes) scene().Destroy(s->object());
        shapes.clear();
    }
    for (SpriteRenderer* t : targetCopies) scene().Destroy(t->object());
    targetCopies.clear();
    // It pointed at one of the targets just destroyed, and SwitchShape would otherwise try to hide
    // that object when the next round starts.
    shapeToMatch = nullptr;
}

void GameReaction::CreateShapes() {
    CleanUpShapes();
    // New copies wait far outside the field until PlaceShapesRandomly brings them in.
    const Vector3 far{100 * fieldWidth, 100 * fieldHeight, 0};
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        for (size_t i = 0; i < prefabsShapes.size(); ++i) {
            Object& copy = scene().Instantiate(*prefabsShapes[i], far, 0, shapesRoot);
            copy.SetName("Shape" + std::to_string(p) + "_" + std::to_string(i));
            auto* sprite = copy.GetComponent<SpriteRenderer>();
            if (!sprite) {
                Log::Error("The shape template " + prefabsShapes[i]->name() + " has no sprite in " + Location());
                scene().Destroy(&copy);
                // A template without a sprite is left out for every player alike, so the indexes
                // of the others still agree between players.
                continue;
            }
            sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, shapeOpacity);
            shapesOfPlayers[At(p)].push_back(sprite);
        }
    }
    // The target in the centre: one copy of each shape, made now and shown in turn, so that a new
    // target during play makes nothing.
    const Vector3 centre = centralArea ? centralArea->object()->position() : Vector3{0, fieldYCenter, 0};
    const Color ink = GUITheme::CurrentTheme().fontColor;
    // Goes through the templates in the same order as the loop above and skips the same ones. That
    // keeps targetCopies[i] the same shape as entry i of each player, which OnShapeTapped depends
    // on.
    for (size_t i = 0; i < prefabsShapes.size(); ++i) {
        Object& copy = scene().Instantiate(*prefabsShapes[i], centre, 0, shapesRoot);
        copy.SetName("ShapeToMatch" + std::to_string(i));
        copy.SetLocalScale({1.6f, 1.6f, 1});
        auto* sprite = copy.GetComponent<SpriteRenderer>();
        if (!sprite) {
            scene().Destroy(&copy);
            continue;
        }
        sprite->color = ink;
        // The players' copies keep the order of the template, so the target is drawn above them.
        sprite->sortingOrder += 2;
        copy.SetActive(false);
        targetCopies.push_back(sprite);
    }
}

// ---------------------------------------------------------------- scattering the shapes

void GameReaction::PlaceShapesRandomly() {
    if (!TryPlaceShapesRandomlyManyTimes()) Log::Error("Can't place shapes! Try setting fewer shape types!");
}

bool GameReaction::TryPlaceShapesRandomlyManyTimes() {
    // One budget of tries for the whole search, passed by reference and used up across the
    // attempts. It bounds the work when the shapes can't fit, even if attempts are left.
    int triesLeft = MAX_PLACEMENT_TRIES_IN_ALL;
    for (int attempt = 0; attempt < MAX_PLACEMENT_ATTEMPTS && triesLeft > 0; ++attempt)
        if (TryPlaceShapesRandomly(triesLeft)) return true;
    return false;
}

// One attempt at a complete layout. Shapes are placed by player and then by index, the order by
// which IsShapeIntersectingWithAlreadyPlacedShapes tells which ones already have a place.
bool GameReaction::TryPlaceShapesRandomly(int& triesLeft) {
    PutAllShapesOfAllPlayersFarOutside();
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        for (size_t i = 0; i < shapesOfPlayers[At(p)].size(); ++i) {
            bool placed = false;
            for (int t = 0; t < MAX_TRIES_PER_SHAPE && triesLeft > 0 && !placed; ++t) {
                --triesLeft;
                placed = TryPlaceShapeRandomly(static_cast<int>(i), p);
            }
            // One shape without a place gives up the whole layout, as the shapes placed before it
            // may be what leaves no room. The next attempt scatters all of them anew.
            if (!placed) return false;
        }
    }
    return true;
}

void GameReaction::PutAllShapesOfAllPlayersFarOutside() {
    // The lists of players who aren't taking part are empty, so going through all of them does no
    // harm.
    for (int p = 0; p < MAX_PLAYERS; ++p) PutAllShapesOfPlayerFarOutside(p);
}

void GameReaction::PutAllShapesOfPlayerFarOutside(int player) {
    for (SpriteRenderer* s : shapesOfPlayers[At(player)])
        s->object()->SetPosition({100 * fieldWidth, 100 * fieldHeight, 0});
}

bool GameReaction::TryPlaceShapeRandomly(int shapeIndex, int player) {
    SpriteRenderer& shape = *shapesOfPlayers[At(player)][At(shapeIndex)];
    // The ranges hold for the shape's position, not its edges. A field 2.2 high centred on 0.1
    // gives heights from -1.0 to 1.2.
    const float x = Random::Range(-fieldWidth / 2, fieldWidth / 2);
    const float y = Random::Range(-fieldHeight / 2, fieldHeight / 2);
    // Moved before it is tested, because both tests read the position from the object. A refused
    // shape stays there until the next try moves it.
    shape.object()->SetPosition({x, fieldYCenter + y, 0});
    // The central area is kept free by the bounds of the sprites, whereas shapes are kept apart by
    // the distance between their positions.
    if (centralArea && GFXUtils::AreSpriteBoundsColliding(shape, *centralArea)) return false;
    return !IsShapeIntersectingWithAlreadyPlacedShapes(shape, shapeIndex, player);
}

bool GameReaction::IsShapeIntersectingWithAlreadyPlacedShapes(const SpriteRenderer& shape, int shapeIndex,
                                                              int shapeOwner) const {
    const Vector3 at = shape.object()->position();
    for (int p = 0; p <= shapeOwner; ++p) {
        const auto& shapes = shapesOfPlayers[At(p)];
        // All shapes of earlier players have a place, but of the owner's only those before this
        // one. For shape 1 of player 2 that means everything of players 0 and 1, and shape 0 of
        // player 2.
        const size_t end = p < shapeOwner ? shapes.size() : At(shapeIndex);
        for (size_t i = 0; i < end; ++i) {
            const Vector3 other = shapes[i]->object()->position();
            const float dx = other.x - at.x, dy = other.y - at.y;
            // With a distance of 0.3 the limit is 0.09: offsets of 0.2 and 0.2 give 0.08 and are
            // too close, 0.3 and 0.1 give 0.10 and pass. A distance of 0 lets shapes overlap
            // freely.
            if (dx * dx + dy * dy < minSqDistanceBtwShapes) return true;  // exactly the distance is fine
        }
    }
    return false;
}

// ---------------------------------------------------------------- the round

void GameReaction::OnRoundStarted() {
    ShowTurnBar(true);
    // Shows the first target and starts its clock, so time spent between scheduling and start
    // doesn't count.
    SwitchShape();
}

void GameReaction::OnRoundEnded() { ShowTurnBar(false); }

// Moves on to the next target and restarts the turn. It is used for the start of a round, a
// correct tap and, with several players, a timeout.
void GameReaction::SwitchShape() {
    const int n = static_cast<int>(targetCopies.size());
    if (n == 0) return;
    // Uniform among the other shapes, drawn once: never the same twice in a row, never a loop.
    int next = 0;
    if (n >= kMinShapesInPlay) {
        next = Random::Range(0, n - 1);
        // Draws from the current target upwards move up by one to step over it: with 4 shapes and
        // 1 showing, a draw of 0, 1 or 2 becomes 0, 2 or 3. The index outlives a round, so it may
        // lie beyond a shorter list; then there is nothing to step over.
        if (next >= correctShapeIndex && correctShapeIndex < n) ++next;
    }
    correctShapeIndex = next;
    // The old target is hidden before the new one is shown. With a single shape in play both are
    // the same object, and the other order would leave it hidden.
    if (shapeToMatch) shapeToMatch->object()->SetActive(false);
    shapeToMatch = targetCopies[At(correctShapeIndex)];
    shapeToMatch->color = GUITheme::CurrentTheme().fontColor;
    shapeToMatch->object()->SetActive(true);
    ResetTurnProgress();
}

void GameReaction::ResetTurnProgress() {
    timestampTurnStarted = Now();
    // Every new target passes the limit through here, the first of a round included. It must come
    // before the bar is redrawn, which measures the elapsed time against the new limit.
    turnDurationLimitSec = TurnBar::ShortenedLimit(turnDurationLimitSec, shortenTurnDurationLimitBySecPerTurn,
                                                   minimalTurnDurationLimitSec);
    UpdateTurnProgressBar();
}

void GameReaction::Update() {
    GameSameScreenMultiplayerScored::Update();
    // Turns can run out only while the game is interactable.
    if (IsGameInteractable()) UpdateTurnProgress();
}

void GameReaction::UpdateTurnProgress() {
    if (Now() - timestampTurnStarted > turnDurationLimitSec) {
        AudioUtils::PlaySound(audioSource, audioTimeout);
        // Running out of time ends the game for a single player, while several players just get a
        // new target and nobody's score changes.
        if (numPlayers == 1) EndRound();
        else SwitchShape();
    } else {
        UpdateTurnProgressBar();
    }
}

void GameReaction::UpdateTurnProgressBar() {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, Now() - timestampTurnStarted,
                    turnDurationLimitSec);
}

void GameReaction::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

bool GameReaction::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }

// ---------------------------------------------------------------- touches

void GameReaction::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const SpriteRenderer* s = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    // The target and the area around it are no answers, so tapping them costs nothing, even for a
    // single player, whose round a wrong shape would end.
    if (!s || !s->object()->activeInHierarchy() || s == centralArea || s == shapeToMatch) return;
    ProcessTapOnShape(s);
}

// Turns the tapped sprite into its index and owner by comparing pointers. A sprite that belongs to
// no player is ignored.
void GameReaction::ProcessTapOnShape(const SpriteRenderer* s) {
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        const auto& shapes = shapesOfPlayers[At(p)];
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i] != s) continue;
            OnShapeTapped(static_cast<int>(i), p);
            return;  // the first match only: the tap may have changed the round
        }
    }
}

void GameReaction::OnShapeTapped(int shapeIndex, int shapeOwner) {
    if (numPlayers == 1) {
        // Alone, the first wrong shape ends the round; the points earned so far stay.
        if (shapeOwner != 0 || shapeIndex != correctShapeIndex) {
            EndRound();
            return;
        }
        Earn1Point(0);
        SwitchShape();
        return;
    }
    // With several players a mistake only makes a sound: it takes no points and leaves the target
    // and its clock running.
    if (shapeIndex != correctShapeIndex) {
        AudioUtils::PlaySound(audioSource, audioIncorrect);
        return;
    }
    Earn1Point(shapeOwner);  // whoever tapped: the colour scores
    SwitchShape();
}

SpriteRenderer* GameReaction::GetShapeOfPlayer(int player, int shapeIndex) const {
    // A player or shape index out of range gives null.
    if (player < 0 || player >= MAX_PLAYERS || shapeIndex < 0) return nullptr;
    const auto& shapes = shapesOfPlayers[At(player)];
    return At(shapeIndex) < shapes.size() ? shapes[At(shapeIndex)] : nullptr;
}

float GameReaction::Now() const { return engine().time().time; }
