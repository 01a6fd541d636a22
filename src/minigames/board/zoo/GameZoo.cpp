/*
 * Shows one random shape after another in the central area and lets players race to grab it with
 * their buttons. SwitchShape starts each turn: it picks a template, takes a copy from the pool,
 * restarts the turn clock and clears wasShapeGrabbedThisTurn. A touch on a button leads to
 * GrabShapeForPlayer, which scores the shape but leaves it in place until UpdateTurnProgress sees
 * the time limit pass and switches again. Collected animals are further pooled copies, listed per
 * player but laid out in one common table.
 */
#include "GameZoo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "framework/SeatButtons.h"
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
#include "services/GameObjectsPool.h"
#include "services/PlayersColors.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }

void FixFloat(float& value, const char* name, float fallback, float least, float most) {
    if (std::isfinite(value) && value >= least && value <= most) return;
    value = fallback;
    Log::Warning(std::string("GameZoo: ") + name + " must be from " + std::to_string(least) + " to " +
                 std::to_string(most) + ". Setting " + name + " to " + std::to_string(fallback));
}

// Null entries are not counted, so passing nullptr as except counts all real templates. One listed
// twice counts twice and is drawn twice as often by PickOtherThan.
int CountUsable(const std::vector<const Object*>& list, const Object* except) {
    int n = 0;
    for (const Object* o : list) n += o && o != except;
    return n;
}

// A uniformly random usable template of `list` other than `except`, or none. Counting first and
// then taking the k-th never loops, whatever the list holds.
const Object* PickOtherThan(const std::vector<const Object*>& list, const Object* except) {
    const int n = CountUsable(list, except);
    if (n == 0) return nullptr;
    // k is lowered only on usable entries. For a list A, null, B, C without B, n is 2; with k = 1,
    // A lowers it to 0, null and B are skipped, and C is returned.
    int k = Random::Range(0, n);
    for (const Object* o : list)
        if (o && o != except && k-- == 0) return o;
    return nullptr;
}
} // namespace

GameZoo::GameZoo() : prefabsAnimalShapes(2, nullptr), prefabsOtherShapes(2, nullptr) {}

// Live state such as btnGrab, displayedShape and collectedAnimals is left out: two games holding
// the same pooled instances would both return them to the pool.
GameZoo::GameZoo(const GameZoo& other)
    : ComponentBase(other), prefabGrabButton(other.prefabGrabButton), centralArea(other.centralArea),
      prefabsAnimalShapes(other.prefabsAnimalShapes), prefabsOtherShapes(other.prefabsOtherShapes),
      probabilityOfAnimal(other.probabilityOfAnimal), turnProgressBar(other.turnProgressBar),
      turnProgressBarBg(other.turnProgressBarBg), turnDurationLimitSec(other.turnDurationLimitSec),
      initialTurnDurationLimitSec(other.initialTurnDurationLimitSec),
      minimalTurnDurationLimitSec(other.minimalTurnDurationLimitSec),
      initialTurnDurationLimit1Player(other.initialTurnDurationLimit1Player),
      minimalTurnDurationLimit1Player(other.minimalTurnDurationLimit1Player),
      shortenTurnDurationLimitBySecPerTurn(other.shortenTurnDurationLimitBySecPerTurn),
      collectedAnimalsOpacity(other.collectedAnimalsOpacity), collectedAnimalsScale(other.collectedAnimalsScale),
      numRowsInCommonAnimalsTable(other.numRowsInCommonAnimalsTable), audioNewShape(other.audioNewShape) {}

void GameZoo::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabGrabButton", prefabGrabButton);
    d.Field("centralArea", centralArea);
    d.Field("prefabsAnimalShapes", prefabsAnimalShapes);
    d.Field("prefabsOtherShapes", prefabsOtherShapes);
    d.Field("probabilityOfAnimal", probabilityOfAnimal).CanBeZero();
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("turnDurationLimitSec", turnDurationLimitSec).Hidden();
    d.Field("initialTurnDurationLimitSec", initialTurnDurationLimitSec);
    d.Field("minimalTurnDurationLimitSec", minimalTurnDurationLimitSec);
    d.Field("initialTurnDurationLimit1Player", initialTurnDurationLimit1Player);
    d.Field("minimalTurnDurationLimit1Player", minimalTurnDurationLimit1Player);
    d.Field("shortenTurnDurationLimitBySecPerTurn", shortenTurnDurationLimitBySecPerTurn).CanBeZero();
    d.Field("collectedAnimalsOpacity", collectedAnimalsOpacity);
    d.Field("collectedAnimalsScale", collectedAnimalsScale);
    d.Field("numRowsInCommonAnimalsTable", numRowsInCommonAnimalsTable);
    d.Field("audioNewShape", audioNewShape);
}

void GameZoo::EnsureSettingsUsable() {
    FixFloat(probabilityOfAnimal, "probabilityOfAnimal", 0.5f, 0, 1);
    // A shape shown for no time at all would switch every frame.
    FixFloat(minimalTurnDurationLimitSec, "minimalTurnDurationLimitSec", 0.7f, 0.05f, 60);
    FixFloat(minimalTurnDurationLimit1Player, "minimalTurnDurationLimit1Player", 0.4f, 0.05f, 60);
    // The minimum is corrected first because it is the lower limit here, and the fallback rises
    // with it. With a minimum of 0.7, an initial 0.5 becomes 1; with a minimum of 3, an initial 2
    // becomes 3.
    FixFloat(initialTurnDurationLimitSec, "initialTurnDurationLimitSec", std::max(1.f, minimalTurnDurationLimitSec),
             minimalTurnDurationLimitSec, 60);
    FixFloat(initialTurnDurationLimit1Player, "initialTurnDurationLimit1Player",
             std::max(1.f, minimalTurnDurationLimit1Player), minimalTurnDurationLimit1Player, 60);
    FixFloat(shortenTurnDurationLimitBySecPerTurn, "shortenTurnDurationLimitBySecPerTurn", 0.01f, 0, 60);
    FixFloat(collectedAnimalsOpacity, "collectedAnimalsOpacity", 1, 0.01f, 1);
    FixFloat(collectedAnimalsScale, "collectedAnimalsScale", 0.25f, 0.01f, 10);
    if (numRowsInCommonAnimalsTable < 1 || numRowsInCommonAnimalsTable > 100) {
        numRowsInCommonAnimalsTable = 4;
        Log::Warning("GameZoo: numRowsInCommonAnimalsTable must be from 1 to 100. Setting numRowsInCommonAnimalsTable to 4");
    }
}

void GameZoo::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    EnsureSettingsUsable();
    // The bar's full width has to be read before any turn redraws it, since later redraws are
    // measured against this value.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
    // This only reports: with a single usable template the game still runs and repeats it.
    if (CountUsable(prefabsAnimalShapes, nullptr) < 2 || CountUsable(prefabsOtherShapes, nullptr) < 2)
        Log::Error("prefabsAnimalShapes and prefabsOtherShapes must have at least 2 elements each!");
    CreateGrabButtons();
    // There is a list for every possible player, whatever numPlayers is, so a player number can
    // index it directly.
    collectedAnimals.assign(At(MAX_PLAYERS), {});
    // The reserve saves reallocations and is no limit: a list may grow past the table's slots.
    const int slots = numRowsInCommonAnimalsTable * ANIMALS_PER_TABLE_ROW;
    for (auto& list : collectedAnimals) list.reserve(At(slots));
}

void GameZoo::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    if (centralArea) centralArea->color = theme.gameObjectSecondaryColor;
    if (turnProgressBar) turnProgressBar->color = theme.gameObjectPrimaryColor;
    // A grabbed shape keeps the colour of the player who took it until the next switch.
    if (displayedShape && !wasShapeGrabbedThisTurn) displayedShape->color = theme.fontColor;
}

float GameZoo::Now() const { return engine().time().time; }

// ---- grab buttons

Vector3 GameZoo::GetGrabButtonPosition(int player, int numPlayers) {
    // A lone player sits in the middle of the bottom edge. Otherwise seats 0 and 1 are at the
    // bottom, 2 and 3 at the top, 4 and 5 halfway up the sides, so from two players on, adding one
    // moves nobody.
    if (numPlayers == 1 && player == 0) return {0, -1.2f, 1};
    switch (player) {
    case 0: return {-0.85f, -1.2f, 1};
    case 1: return {0.85f, -1.2f, 1};
    case 2: return {0.85f, 1.2f, 1};
    case 3: return {-0.85f, 1.2f, 1};
    case 4: return {0.85f, 0, 1};
    case 5: return {-0.85f, 0, 1};
    default: return {0, 0, 1};
    }
}

std::vector<Vector3> GameZoo::CalculateGrabButtonsPositons() const {
    std::vector<Vector3> positions;
    if (numPlayers < 1 || numPlayers > MAX_PLAYERS) {
        Log::Error("Unexpected number of players: " + std::to_string(numPlayers));
        return positions;
    }
    for (int p = 0; p < numPlayers; ++p) positions.push_back(GetGrabButtonPosition(p, numPlayers));
    return positions;
}

void GameZoo::CreateGrabButtons() {
    btnGrab.clear();
    const SpriteRenderer* sprite = prefabGrabButton ? prefabGrabButton->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
        Log::Error("GameZoo needs prefabGrabButton with a sprite: nobody can grab");
        return;
    }
    const std::vector<Vector3> positions = CalculateGrabButtonsPositons();
    for (int p = 0; p < static_cast<int>(positions.size()); ++p) {
        Object& copy = scene().Instantiate(*prefabGrabButton, positions[At(p)], prefabGrabButton->rotation());
        copy.SetName("GrabButton" + std::to_string(p));
        auto* s = copy.GetComponent<SpriteRenderer>();
        s->color = PlayersColors::GetColorOfPlayerWithAlpha(p, sprite->color.a);
        PlayerMarks::MarkButton(copy, p);
        // The index in btnGrab is the player number, which HandleOnTouchDownEvent relies on, so
        // buttons must be added in player order without gaps.
        btnGrab.push_back(s);
    }
    SeatButtons::Register(scene(), btnGrab);
}

void GameZoo::ShowAllGrabButtons() {
    for (SpriteRenderer* b : btnGrab) b->object()->SetActive(true);
}

// ---- the round

void GameZoo::OnNewRoundScheduled() {
    TurnBar::Show(turnProgressBar, turnProgressBarBg, false);
    // ResetTurnProgress changes the limit turn by turn, so a new round has to put it back to the
    // starting value.
    turnDurationLimitSec = numPlayers == 1 ? initialTurnDurationLimit1Player : initialTurnDurationLimitSec;
    ShowAllGrabButtons();
    ResetCollectedAnimals();
    HideDisplayedShape();
    numShapesShown = 0;
}

void GameZoo::OnRoundStarted() {
    TurnBar::Show(turnProgressBar, turnProgressBarBg, true);
    // SwitchShape also runs ResetTurnProgress, so even the first shape's limit has been through
    // one shortening.
    SwitchShape();
    lastUsedIndexInCommonAnimalsTable = 0;
}

void GameZoo::OnRoundEnded() { TurnBar::Show(turnProgressBar, turnProgressBarBg, false); }

void GameZoo::ResetCollectedAnimals() {
    for (auto& list : collectedAnimals) {
        // The list is emptied right after its instances return to the pool, so no pointer to a
        // returned one stays behind.
        for (SpriteRenderer* animal : list) GameObjectsPool::FreeInstance(animal->object());
        list.clear();
    }
}

void GameZoo::HideDisplayedShape() {
    if (displayedShape) GameObjectsPool::FreeInstance(displayedShape->object());
    // Clearing the pointer keeps a second call from returning the same instance twice.
    displayedShape = nullptr;
}

// ---- shapes

void GameZoo::SwitchShape() {
    PickNextShapePrefab();
    HideDisplayedShape();
    if (prefabDisplayedShape) {
        const Vector3 at = centralArea ? centralArea->object()->position() : Vector3{};
        Object& copy = GameObjectsPool::GetObjectInstance(*prefabDisplayedShape, at, 0);
        // A reused copy may have served in the collection table: back to the template's size and order.
        copy.SetLocalScale(prefabDisplayedShape->localScale());
        displayedShape = copy.GetComponent<SpriteRenderer>();
        const auto* look = prefabDisplayedShape->GetComponent<SpriteRenderer>();
        if (displayedShape && look) {
            displayedShape->sortingOrder = look->sortingOrder;
            displayedShape->color = GUITheme::CurrentTheme().fontColor;
        }
        ++numShapesShown;
    }
    // From here on the steps run even without a shape: turns go on with an empty centre, and
    // touches are ignored.
    AudioUtils::PlaySound(audioSource, audioNewShape);
    ResetTurnProgress();
    wasShapeGrabbedThisTurn = false;
}

void GameZoo::PickNextShapePrefab() {
    // Never the template just shown: a different one of the kind drawn, else a different one of the
    // other kind; only when nothing differs at all does the shape stay the same.
    bool animal = Random::Value() < probabilityOfAnimal;
    const Object* previous = prefabDisplayedShape;
    const Object* next = PickOtherThan(animal ? prefabsAnimalShapes : prefabsOtherShapes, previous);
    // If the only animal was just shown, an animal draw finds nothing and the shape comes from the
    // other list, so the real share of animals can differ from probabilityOfAnimal.
    if (!next) {
        animal = !animal;
        next = PickOtherThan(animal ? prefabsAnimalShapes : prefabsOtherShapes, previous);
    }
    if (!next && previous) {
        next = previous;
        // The kind was flipped above, so it is looked up again for the repeated template. One that
        // is in both lists counts as an animal.
        animal = std::find(prefabsAnimalShapes.begin(), prefabsAnimalShapes.end(), previous) != prefabsAnimalShapes.end();
    }
    if (!next && !reportedNoShapes) {
        Log::Error("GameZoo has no shape to show: prefabsAnimalShapes and prefabsOtherShapes are empty");
        reportedNoShapes = true;
    }
    // With nothing to show this is false, so a one-player timeout doesn't end the round over a
    // missing animal.
    isDisplayedShapeAnAnimal = next && animal;
    prefabDisplayedShape = next;
}

void GameZoo::ResetTurnProgress() {
    timestampTurnStarted = Now();
    const float floor = numPlayers == 1 ? minimalTurnDurationLimit1Player : minimalTurnDurationLimitSec;
    // The result is the input for the next turn, so the shortening adds up over the round, down to
    // the floor.
    turnDurationLimitSec = TurnBar::ShortenedLimit(turnDurationLimitSec, shortenTurnDurationLimitBySecPerTurn, floor);
    UpdateTurnProgressBar();
}

void GameZoo::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (IsGameInteractable()) UpdateTurnProgress();
}

void GameZoo::UpdateTurnProgress() {
    if (Now() - timestampTurnStarted > turnDurationLimitSec) {
        // Missing an animal ends a one-player round, while letting another shape pass is right.
        // With more players nobody is punished. The return leaves the missed animal on show until
        // the next round is scheduled.
        if (numPlayers == 1 && isDisplayedShapeAnAnimal && !wasShapeGrabbedThisTurn) {
            EndRound();
            return;
        }
        SwitchShape();
    } else {
        UpdateTurnProgressBar();
    }
}

void GameZoo::UpdateTurnProgressBar() {
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, Now() - timestampTurnStarted,
                    turnDurationLimitSec);
}

// ---- grabbing

void GameZoo::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    const SpriteRenderer* sprite = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (!sprite) return;
    for (int p = 0; p < static_cast<int>(btnGrab.size()); ++p) {
        if (btnGrab[At(p)] != sprite) continue;
        // The first touch takes the shape; later ones in the same turn do nothing, so slower
        // players lose no points.
        if (!wasShapeGrabbedThisTurn && displayedShape) {
            wasShapeGrabbedThisTurn = true;
            GrabShapeForPlayer(p);
        }
        return;
    }
}

// displayedShape must not be null, which the touch handler checks. A wrong grab costs a lone
// player the round, and otherwise a point and the player's newest animal.
void GameZoo::GrabShapeForPlayer(int player) {
    displayedShape->color = PlayersColors::GetColorOfPlayer(player);
    if (isDisplayedShapeAnAnimal) {
        GiveDisplayedAnimalToPlayer(player);
        Earn1Point(player);
    } else if (numPlayers == 1) {
        EndRound();
    } else {
        // The two losses are independent: a player with no animals left still loses the point.
        Remove1AnimalFromPlayer(player);
        EarnPoints(-1, player);
    }
}

Vector3 GameZoo::GetPositionForNewAnimalForPlayer(int /*player*/) {
    const int slots = numRowsInCommonAnimalsTable * ANIMALS_PER_TABLE_ROW;
    // All players share one table, filled in order of grabbing. Slot 0 is at x -0.48, y 1.7; each
    // further column adds 0.12 to x and each further row takes 0.12 from y. After the last slot
    // the modulo returns to slot 0, and new animals are placed on older ones.
    const int a = lastUsedIndexInCommonAnimalsTable % slots;
    lastUsedIndexInCommonAnimalsTable = a + 1;
    return {static_cast<float>(a % ANIMALS_PER_TABLE_ROW) * 0.12f - 0.48f,
            1.7f - static_cast<float>(a / ANIMALS_PER_TABLE_ROW) * 0.12f, 10};
}

void GameZoo::GiveDisplayedAnimalToPlayer(int player) {
    if (!prefabDisplayedShape) return;
    auto& list = collectedAnimals[At(player)];
    // This is a second copy; the one in the centre stays until the turn ends. SwitchShape undoes
    // the smaller scale and the raised order if the pool hands this instance out again.
    Object& copy = GameObjectsPool::GetObjectInstance(*prefabDisplayedShape, GetPositionForNewAnimalForPlayer(player), 0);
    copy.SetLocalScale(prefabDisplayedShape->localScale() * collectedAnimalsScale);
    auto* sprite = copy.GetComponent<SpriteRenderer>();
    if (!sprite) return;
    sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(player, collectedAnimalsOpacity);
    sprite->sortingOrder = 10;
    list.push_back(sprite);
}

void GameZoo::Remove1AnimalFromPlayer(int player) {
    auto& list = collectedAnimals[At(player)];
    if (list.empty()) return;
    // The newest animal goes first. Its slot stays empty until the table wraps round, because the
    // index is not moved back.
    GameObjectsPool::FreeInstance(list.back()->object());
    list.pop_back();
}

// ---- views

float GameZoo::GetTurnProgressBarXScale() const {
    // Without a bar the scale reads as 0.
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}

bool GameZoo::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }
