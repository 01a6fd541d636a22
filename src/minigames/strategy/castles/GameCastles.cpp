#include "GameCastles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ArmyCollisionTrigger.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/MathUtils.h"
#include "services/PlayersColors.h"

namespace {
constexpr int kWholeMapAttempts = 100;
constexpr int kTriesPerCastle = 1000;

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void Remove(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
} // namespace

// ---------------------------------------------------------------- set-up

int GameCastles::CompareCastlesByDistanceFromCastle::Compare(const Castle* a, const Castle* b) const {
    const Vector3 from = castleToMeasureDistanceFrom->castleCollider->position();
    const float da = (a->castleCollider->position() - from).SqrMagnitude();
    const float db = (b->castleCollider->position() - from).SqrMagnitude();
    return da < db ? -1 : (da > db ? 1 : 0);
}

void GameCastles::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("desiredCastlesPerPlayerOnMap", desiredCastlesPerPlayerOnMap);
    d.Field("maxCastlesOnMap", maxCastlesOnMap);
    d.Field("fieldWidth", fieldWidth);
    d.Field("fieldHeight", fieldHeight);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative();
    d.Field("minDistanceBtwCastles", minDistanceBtwCastles).CanBeZero();
    d.Field("minRoadsAroundCastle", minRoadsAroundCastle).CanBeZero();
    d.Field("roadWidth", roadWidth);
    d.Field("initialCastlesPopulation", initialCastlesPopulation);
    d.Field("minCastlePopulation", minCastlePopulation);
    d.Field("maxCastlePopulation", maxCastlePopulation);
    d.Field("castleScaleForMaxPopulation", castleScaleForMaxPopulation);
    d.Field("minCastleScale", minCastleScale).CanBeZero();
    d.Field("castleOpacity", castleOpacity).CanBeZero();
    d.Field("roadOpacity", roadOpacity).CanBeZero();
    d.Field("includeAIPlayersInMultiplayer", includeAIPlayersInMultiplayer);
    d.Field("prefabCastle", prefabCastle);
    d.Field("prefabRoad", prefabRoad);
    d.Field("prefabArrow", prefabArrow);
    d.Field("prefabCastleGround", prefabCastleGround).CanBeNull();
    d.Field("growCastlesPopulationPerSecBy", growCastlesPopulationPerSecBy).CanBeZero();
    d.Field("shareOfCastlePopulationInNewArmy", shareOfCastlePopulationInNewArmy);
    d.Field("minArmySize", minArmySize);
    d.Field("armyScaleForMaxSize", armyScaleForMaxSize);
    d.Field("armySpeed", armySpeed);
    d.Field("updateAIEverySec", updateAIEverySec).CanBeZero();
    d.Field("probabilityToSendArmyAtUpdate", probabilityToSendArmyAtUpdate).CanBeZero();
    d.Field("aiTargetEmptyCastlesPriority", aiTargetEmptyCastlesPriority).CanBeZero();
    d.Field("aiTargetHumanCastlesPriority", aiTargetHumanCastlesPriority).CanBeZero();
    d.Field("aiTargetHostileAiCastlesPriority", aiTargetHostileAiCastlesPriority).CanBeZero();
    d.Field("aiTargetOwnCastlesPriority", aiTargetOwnCastlesPriority).CanBeZero();
    d.Field("aiGracePeriodSec", aiGracePeriodSec).CanBeZero();
    d.Field("prefabArmy", prefabArmy);
    d.Field("audioArmySent", audioArmySent);
    d.Field("audioCantCreateArmy", audioCantCreateArmy);
    d.Field("audioBattle", audioBattle);
    d.Field("showPopulationNumbers", showPopulationNumbers);
    d.Field("minSqDistanceBtwCastles", minSqDistanceBtwCastles).Hidden();
}

void GameCastles::OnAwake() {
    // A copy of a controller brings the original's links along: it starts with a field of its own
    // (cleared first, as the base's theming already walks the castles).
    castles.clear();
    armies.clear();
    castleGrounds_.clear();
    labels_ = CastlePopulationLabels{};
    GameSameScreenMultiplayerScored::OnAwake();
    audio_ = object()->GetComponent<AudioSource>();
    fieldLeft = -fieldWidth / 2;
    fieldRight = fieldWidth / 2;
    fieldTop = fieldYCenter + fieldHeight / 2;
    fieldBottom = fieldYCenter - fieldHeight / 2;
    minSqDistanceBtwCastles = minDistanceBtwCastles * minDistanceBtwCastles;
    InitAI();
    CreateCastles();
}

void GameCastles::InitAI() {
    isPlayerAI.fill(false);
    numPlayersIncludingAIs = (numPlayers == 1 || includeAIPlayersInMultiplayer) ? MAX_PLAYERS : numPlayers;
    for (int i = numPlayers; i < MAX_PLAYERS; ++i) isPlayerAI[static_cast<size_t>(i)] = true;
}

bool GameCastles::IsPlayerAI(int seat) const {
    return seat >= 0 && seat < MAX_PLAYERS && isPlayerAI[static_cast<size_t>(seat)];
}

void GameCastles::CreateCastles() {
    numCastles = std::min(maxCastlesOnMap, numPlayersIncludingAIs * desiredCastlesPerPlayerOnMap);
    if (numCastles < numPlayersIncludingAIs) {
        Log::Error("GameCastles: " + std::to_string(numCastles) + " castles are too few for " +
                   std::to_string(numPlayersIncludingAIs) + " seats; placing " +
                   std::to_string(numPlayersIncludingAIs) + " castles instead");
        numCastles = numPlayersIncludingAIs;
    }
    if (!prefabCastle) numCastles = 0;  // reported by the settings check; the field stays empty
    castles.reserve(static_cast<size_t>(numCastles));
    for (int i = 0; i < numCastles; ++i) {
        Object& o = scene().Instantiate(*prefabCastle);
        o.SetName("Castle" + std::to_string(i + 1));
        castles.emplace_back(&o, NO_OWNER, 0.f);
        if (prefabCastleGround) {
            Object& ground = scene().Instantiate(*prefabCastleGround);
            ground.SetName("CastleGround" + std::to_string(i + 1));
            castleGrounds_.push_back(&ground);
        }
    }
    if (const SpriteRenderer* sr = SpriteOf(prefabCastle); sr && sr->sprite)
        labelDropY_ = sr->sprite->WorldSize().y * 0.5f * maxCastlePopulation * castleScaleForMaxPopulation;
    const size_t n = castles.size();
    sortedCastles_.reserve(n);
    availableCastles_.reserve(n);
    castlesOfPlayer_.reserve(n);
    targetWeights_.reserve(n);
    armies.reserve(64);
    tapHits_.reserve(16);
    if (Object* canvas = scene().Find("Canvas")) {
        labels_.Build(scene(), *canvas, static_cast<int>(n));
        labels_.ApplyTheme(GUITheme::CurrentTheme());
    }
}

void GameCastles::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    const Color arrowColor = GFXUtils::ColorWithMultAlpha(theme.cameraBackgroundColor, TemplateAlpha(prefabArrow));
    for (Castle& c : castles) {
        ApplyOwnerColors(c);
        for (Object* road : c.connectedRoads)
            if (SpriteRenderer* arrow = SpriteOf(road->GetChild(0))) arrow->color = arrowColor;
    }
    labels_.ApplyTheme(theme);
}

// ---------------------------------------------------------------- the map of a round

void GameCastles::OnNewRoundScheduled() {
    CleanUpArmies();
    MakeNewMap();
    AssignPlayersToCastles();
}

void GameCastles::MakeNewMap() {
    ResetCastles();
    PlaceCastlesRandomly();
    PlaceCastleGrounds();
    ConnectCastlesWithRoads();
    SetScoreForVictoryWithoutTimer(numCastles);
}

void GameCastles::ResetCastles() {
    for (Castle& c : castles) {
        SetCastleOwner(c, NO_OWNER);
        SetCastlePopulation(c, initialCastlesPopulation);
        CleanUpRoadsAroundCastle(c);
    }
}

void GameCastles::CleanUpRoadsAroundCastle(Castle& castle) {
    for (Object* road : castle.connectedRoads) road->Destroy();
    castle.connectedRoads.clear();
}

void GameCastles::PlaceCastlesRandomly() {
    const int attempts = TryPlaceCastlesManyTimes();
    if (attempts > 0)
        Log::Info("Placed castles after " + std::to_string(attempts) + " attempts");
    else
        Log::Error("Failed to place castles! Try decreasing the number of castles or the required distance "
                   "between them!");
}

int GameCastles::TryPlaceCastlesManyTimes() {
    for (int attempt = 1; attempt <= kWholeMapAttempts; ++attempt)
        if (TryPlaceCastles()) return attempt;
    return -1;
}

bool GameCastles::TryPlaceCastles() {
    PlaceAllCastlesFarOutsideField();
    for (size_t k = 0; k < castles.size(); ++k) {
        bool placed = false;
        for (int t = 0; t < kTriesPerCastle && !placed; ++t) {
            const float x = Random::Range(fieldLeft, fieldRight);
            const float y = Random::Range(fieldBottom, fieldTop);
            castles[k].castleCollider->SetPosition({x, y, 0});
            placed = IsFarEnoughFromLowerCastles(k);
        }
        if (!placed) return false;
    }
    return true;
}

void GameCastles::PlaceAllCastlesFarOutsideField() {
    for (size_t i = 0; i < castles.size(); ++i)
        castles[i].castleCollider->SetPosition({fieldWidth * 1000 * static_cast<float>(i + 1), 0, 0});
}

void GameCastles::PlaceCastleGrounds() {
    for (size_t i = 0; i < castleGrounds_.size() && i < castles.size(); ++i)
        castleGrounds_[i]->SetPosition(castles[i].castleCollider->position());
}

bool GameCastles::IsFarEnoughFromLowerCastles(size_t index) const {
    const Vector3 p = castles[index].castleCollider->position();
    for (size_t j = 0; j < index; ++j)
        if ((castles[j].castleCollider->position() - p).SqrMagnitude() < minSqDistanceBtwCastles) return false;
    return true;
}

void GameCastles::ConnectCastlesWithRoads() {
    CleanUpRoads();
    for (Castle& c : castles) CreateRoadsAroundCastle(c);
}

void GameCastles::CleanUpRoads() {
    for (Castle& c : castles) {
        CleanUpRoadsAroundCastle(c);
        c.connectedCastles.clear();
    }
}

void GameCastles::CreateRoadsAroundCastle(Castle& castle) {
    const int need = minRoadsAroundCastle - static_cast<int>(castle.connectedCastles.size());
    if (need > 0) ConnectCastleToXNearestUnconnectedCastles(castle, need);
}

void GameCastles::ConnectCastleToXNearestUnconnectedCastles(Castle& castle, int need) {
    sortedCastles_.clear();
    for (Castle& c : castles) sortedCastles_.push_back(&c);
    std::sort(sortedCastles_.begin(), sortedCastles_.end(), CompareCastlesByDistanceFromCastle{&castle});
    int made = 0;
    for (Castle* other : sortedCastles_) {
        // The castle itself normally sorts first; skipping it by identity also covers a castle that
        // stands on exactly the same point.
        if (other == &castle) continue;
        if (made < need && !Contains(castle.connectedCastles, other) && ConnectCastles(castle, *other)) ++made;
    }
}

bool GameCastles::ConnectCastles(Castle& a, Castle& b) {
    Object* roadAtA = PlaceRoadNearCastleConnectingToCastle(a, b);
    Object* roadAtB = PlaceRoadNearCastleConnectingToCastle(b, a);
    if (!roadAtA || !roadAtB || IsRoadOverappingWithCastlesExcept(*roadAtA, a) ||
        IsRoadOverappingWithCastlesExcept(*roadAtB, b)) {
        RemoveRoadsConnectingCastles(a, roadAtA, b, roadAtB);
        return false;
    }
    a.connectedCastles.push_back(&b);
    b.connectedCastles.push_back(&a);
    return true;
}

bool GameCastles::IsRoadOverappingWithCastlesExcept(const Object& road, const Castle& except) const {
    const SpriteRenderer* roadSprite = SpriteOf(&road);
    if (!roadSprite) return false;
    for (const Castle& c : castles) {
        if (&c == &except) continue;
        const SpriteRenderer* castleSprite = SpriteOf(c.castleCollider);
        if (castleSprite && GFXUtils::AreSpriteBoundsColliding(*roadSprite, *castleSprite)) return true;
    }
    return false;
}

void GameCastles::RemoveRoadsConnectingCastles(Castle& a, Object* roadAtA, Castle& b, Object* roadAtB) {
    for (Object* road : {roadAtA, roadAtB}) {
        if (!road) continue;
        Remove(a.connectedRoads, road);
        Remove(b.connectedRoads, road);
        road->Destroy();
    }
}

Object* GameCastles::PlaceRoadNearCastleConnectingToCastle(Castle& host, const Castle& target) {
    if (!prefabRoad) return nullptr;
    const Theme& theme = GUITheme::CurrentTheme();
    Object& road = scene().Instantiate(*prefabRoad);
    // The collision box is the road's measure: its length becomes half the distance between the
    // castles, its width roadWidth.
    const Collider2D* box = road.GetComponent<Collider2D>();
    const SpriteRenderer* sprite = SpriteOf(&road);
    const Rect bounds = box ? box->bounds() : (sprite ? sprite->bounds() : Rect(0, 0, 1, 1));
    const Vector3 s = road.localScale();
    const Vector3 from = host.castleCollider->position();
    const Vector3 d = target.castleCollider->position() - from;
    const float length = d.xy().Magnitude();
    road.SetLocalScale({bounds.width > 0 ? length * 0.5f / bounds.width * s.x : s.x,
                        bounds.height > 0 ? roadWidth / bounds.height * s.y : s.y, 1});
    // Attached before the road turns, so the arrow keeps its place relative to the road template.
    if (prefabArrow) {
        Object& arrow = scene().Instantiate(*prefabArrow);
        if (SpriteRenderer* a = SpriteOf(&arrow))
            a->color = GFXUtils::ColorWithMultAlpha(theme.cameraBackgroundColor, TemplateAlpha(prefabArrow));
        arrow.SetParent(&road, true);
        arrow.SetActive(false);
    }
    road.SetPosition(from + d * 0.25f);
    road.SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
    if (SpriteRenderer* r = SpriteOf(&road))
        r->color = GFXUtils::ColorWithMultAlpha(theme.gameObjectSecondaryColor, roadOpacity);
    host.connectedRoads.push_back(&road);
    return &road;
}

void GameCastles::AssignPlayersToCastles() {
    availableCastles_.clear();
    for (Castle& c : castles) availableCastles_.push_back(&c);
    RemoveCastlesWithTooManyConnectionsFromListOfAvailable();
    for (int seat = 0; seat < numPlayersIncludingAIs; ++seat) {
        if (availableCastles_.empty()) {
            Log::Error("GameCastles: no castle left for seat " + std::to_string(seat + 1));
            return;
        }
        const int index = Random::Range(0, static_cast<int>(availableCastles_.size()));
        Castle& chosen = *availableCastles_[static_cast<size_t>(index)];
        SetCastleOwner(chosen, seat);
        if (IsHuman(seat)) SetScore(1, seat);
        availableCastles_.erase(availableCastles_.begin() + index);
        const int seatsStillWithoutCastle = numPlayersIncludingAIs - seat - 1;
        RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(chosen, seatsStillWithoutCastle);
    }
}

void GameCastles::RemoveCastlesWithTooManyConnectionsFromListOfAvailable() {
    const auto seats = static_cast<size_t>(std::max(numPlayersIncludingAIs, 0));
    for (size_t i = 0; i < availableCastles_.size() && availableCastles_.size() > seats;) {
        if (static_cast<int>(availableCastles_[i]->connectedCastles.size()) > minRoadsAroundCastle)
            availableCastles_.erase(availableCastles_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void GameCastles::RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(const Castle& chosen,
                                                                                       int seatsLeft) {
    for (Castle* neighbour : chosen.connectedCastles) {
        if (static_cast<int>(availableCastles_.size()) <= seatsLeft) return;
        Remove(availableCastles_, neighbour);
    }
}

void GameCastles::SetCastleOwner(Castle& castle, int newOwner) {
    castle.owner = newOwner;
    ApplyOwnerColors(castle);
}

void GameCastles::ApplyOwnerColors(Castle& castle) {
    const Theme& theme = GUITheme::CurrentTheme();
    const bool neutral = castle.owner == NO_OWNER;
    if (SpriteRenderer* sr = SpriteOf(castle.castleCollider))
        sr->color = neutral ? GFXUtils::ColorWithMultAlpha(theme.gameObjectPrimaryColor, castleOpacity)
                            : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabCastle));
    const Color roadColor = neutral ? GFXUtils::ColorWithMultAlpha(theme.gameObjectSecondaryColor, roadOpacity)
                                    : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabRoad));
    const size_t index = static_cast<size_t>(&castle - castles.data());
    const float groundAlpha = TemplateAlpha(prefabCastleGround);
    if (index < castleGrounds_.size())
        if (SpriteRenderer* ground = SpriteOf(castleGrounds_[index]))
            ground->color = neutral ? GFXUtils::ColorWithAlpha(theme.gameObjectPrimaryColor, groundAlpha)
                                    : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, groundAlpha);
    // Arrows mark where a player can tap: only on the roads of castles that people hold.
    const bool showArrows = IsHuman(castle.owner);
    for (Object* road : castle.connectedRoads) {
        if (SpriteRenderer* sr = SpriteOf(road)) sr->color = roadColor;
        if (Object* arrow = road->GetChild(0); arrow && arrow->activeSelf() != showArrows) arrow->SetActive(showArrows);
    }
}

void GameCastles::SetCastlePopulation(Castle& castle, float newPopulation) {
    castle.population = std::max(minCastlePopulation, std::min(maxCastlePopulation, newPopulation));
    const float s = std::max(minCastleScale, castle.population * castleScaleForMaxPopulation);
    castle.castleCollider->SetLocalScale({s, s, 1});
}

// ---------------------------------------------------------------- play

void GameCastles::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (IsGameInteractable()) {
        GrowCastles();
        UpdateAIsIfGracePeriodEnded();
        DestroyAnyBuggedArmiesOutsideField();
    }
    ShowPopulationNumbers();
}

void GameCastles::ShowPopulationNumbers() {
    labels_.SetVisible(showPopulationNumbers);
    const Camera* camera = object()->GetComponent<Camera>();
    if (!showPopulationNumbers || !camera) return;
    for (size_t i = 0; i < castles.size(); ++i)
        labels_.Show(i, static_cast<int>(std::lround(castles[i].population * 100)),
                     castles[i].castleCollider->position() - Vector3{0, labelDropY_, 0}, *camera);
}

void GameCastles::OnRoundEnded() { FreezeArmies(); }

void GameCastles::HandleOnTouchDownEvent(Vector3 position) {
    const Camera* camera = object()->GetComponent<Camera>();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(position);
    scene().Extension<PhysicsWorld>().OverlapPointAll(world.xy(), tapHits_);
    // Whoever taps: the army leaves for the castle's owner, so any finger may play any human seat,
    // and a tap where roads of several human castles lie sends one army from each.
    for (Castle& c : castles)
        if (IsHuman(c.owner))
            if (const Object* road = FindTappedRoadOfCastle(c, world)) SendArmyFromCastleAtTarget(c, road->position());
}

const Object* GameCastles::FindTappedRoadOfCastle(const Castle& castle, Vector3 tap) const {
    // Touch areas are wider than the drawn roads, so near its castle a finger often lies on two
    // roads of it at once: the road whose line passes closest to the finger is the one meant.
    const Object* best = nullptr;
    float bestDistanceSq = 0;
    const Vector2 from = castle.castleCollider->position().xy();
    for (const Collider2D* hit : tapHits_) {
        const Object* road = hit ? hit->object() : nullptr;
        if (!road || !road->activeInHierarchy() || road->isDestroyed()) continue;
        if (std::find(castle.connectedRoads.begin(), castle.connectedRoads.end(), road) == castle.connectedRoads.end())
            continue;
        // The road runs from the castle's centre through its own centre to the midpoint.
        const Vector2 along = (road->position().xy() - from) * 2;
        const float lengthSq = along.SqrMagnitude();
        const float t = lengthSq > 0 ? std::clamp(Vector2::Dot(tap.xy() - from, along) / lengthSq, 0.f, 1.f) : 0;
        const float distanceSq = (from + along * t - tap.xy()).SqrMagnitude();
        if (!best || distanceSq < bestDistanceSq) {
            best = road;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

bool GameCastles::CanCastleSendArmies(const Castle& castle) const {
    // Both the army and the castle left behind keep at least the minimum.
    return castle.population >= minCastlePopulation / shareOfCastlePopulationInNewArmy;
}

void GameCastles::SendArmyFromCastleAtTarget(Castle& castle, Vector3 target) {
    if (!CanCastleSendArmies(castle)) {
        PlaySound(audioCantCreateArmy);
        return;
    }
    DoSendArmyFromCastleAtTarget(castle, target);
}

void GameCastles::DoSendArmyFromCastleAtTarget(Castle& castle, Vector3 target) {
    if (!prefabArmy) return;
    const Vector3 from = castle.castleCollider->position();
    Object& o = scene().Instantiate(*prefabArmy, from, 0);
    if (SpriteRenderer* sr = SpriteOf(&o))
        sr->color = PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabArmy));
    o.AddComponent<Castles::ArmyCollisionTrigger>().BindToGame(*this);
    const Vector2 d = (target - from).xy();
    const float length = d.Magnitude();
    if (Rigidbody2D* body = o.GetComponent<Rigidbody2D>())
        body->SetVelocity(length > 0 ? d * (armySpeed / length) : Vector2{});
    armies.emplace_back(&o, &castle);
    const float leaving = castle.population * shareOfCastlePopulationInNewArmy;
    SetCastlePopulation(castle, castle.population - leaving);
    SetArmySize(armies.back(), leaving);
    PlaySound(audioArmySent);
}

void GameCastles::SetArmySize(Army& army, float size) {
    army.size = std::max(minArmySize, size);
    const float s = army.size * armyScaleForMaxSize;
    army.armyCollider->SetLocalScale({s, s, 1});
}

void GameCastles::GrowCastles() {
    const float now = Now();
    if (now - timestapLastTimeCastlesGrew <= 1) return;
    for (Castle& c : castles)
        if (c.owner != NO_OWNER) SetCastlePopulation(c, c.population + growCastlesPopulationPerSecBy);
    timestapLastTimeCastlesGrew = now;
}

void GameCastles::DestroyAnyBuggedArmiesOutsideField() {
    // Backwards: a kill removes only the army at hand.
    for (size_t i = armies.size(); i-- > 0;)
        if (i < armies.size() && !IsPointInsideField(armies[i].armyCollider->position()))
            KillArmy(armies[i].armyCollider);
}

bool GameCastles::IsPointInsideField(Vector3 p) const {
    return p.x >= fieldLeft && p.x <= fieldRight && p.y >= fieldBottom && p.y <= fieldTop;
}

GameCastles::Army* GameCastles::FindArmy(const Object* armyObject) {
    for (Army& a : armies)
        if (a.armyCollider == armyObject) return &a;
    return nullptr;
}

GameCastles::Castle* GameCastles::FindCastle(const Object* castleObject) {
    for (Castle& c : castles)
        if (c.castleCollider == castleObject) return &c;
    return nullptr;
}

void GameCastles::OnArmyEnteredCollisionWith(Collider2D& armyCollider, Collider2D& otherCollider) {
    // Once the result is shown nothing may change it: contacts of the same step that ended the
    // round are dropped.
    if (gameState != RUNNING) return;
    // An army killed earlier in this step still has its object until the end of the frame.
    Army* army = FindArmy(armyCollider.object());
    if (!army) return;
    if (Castle* castle = FindCastle(otherCollider.object())) {
        ProcessCollisionOfArmyWithCastle(*army, *castle);
    } else if (Army* other = FindArmy(otherCollider.object())) {
        ProcessCollisionOfArmies(*army, *other);
    }
}

void GameCastles::ProcessCollisionOfArmyWithCastle(Army& army, Castle& castle) {
    if (army.castleWhichSentIt == &castle) return;  // still leaving its own castle
    Object* armyObject = army.armyCollider;
    const float size = army.size;
    const int attacker = army.owner;
    if (castle.owner == attacker) {
        SetCastlePopulation(castle, castle.population + size);
        KillArmy(armyObject);
        return;
    }
    if (size <= castle.population) {
        SetCastlePopulation(castle, castle.population - size);
        KillArmy(armyObject);
        PlaySound(audioBattle);
        return;
    }
    // A capture: the score calls play the shared success and fail sounds.
    if (IsHuman(attacker)) Earn1Point(attacker);
    if (IsHuman(castle.owner)) EarnPoints(-1, castle.owner);
    SetCastlePopulation(castle, castle.population - size);
    SetCastleOwner(castle, attacker);
    KillArmy(armyObject);
}

void GameCastles::ProcessCollisionOfArmies(Army& a1, Army& a2) {
    // Both armies report the same meeting; the second report finds one of them gone. Armies of one
    // seat pass through each other.
    if (a1.owner == a2.owner) return;
    Object* o1 = a1.armyCollider;
    Object* o2 = a2.armyCollider;
    if (a1.size > a2.size) {
        SetArmySize(a1, a1.size - a2.size);
        KillArmy(o2);
    } else if (a1.size < a2.size) {
        SetArmySize(a2, a2.size - a1.size);
        KillArmy(o1);
    } else {
        KillArmy(o1);
        KillArmy(o2);
    }
    PlaySound(audioBattle);
}

void GameCastles::KillArmy(Object* armyObject) {
    const auto it =
        std::find_if(armies.begin(), armies.end(), [&](const Army& a) { return a.armyCollider == armyObject; });
    if (it == armies.end()) return;
    armyObject->Destroy();
    armies.erase(it);
    CheckForRoundEndCondition();
}

void GameCastles::CheckForRoundEndCondition() {
    if (gameState != RUNNING) return;
    std::array<int, MAX_PLAYERS> castlesOwned{}, armiesOwned{};
    for (const Castle& c : castles)
        if (c.owner >= 0 && c.owner < MAX_PLAYERS) ++castlesOwned[static_cast<size_t>(c.owner)];
    for (const Army& a : armies)
        if (a.owner >= 0 && a.owner < MAX_PLAYERS) ++armiesOwned[static_cast<size_t>(a.owner)];
    int humansAlive = 0, aisAlive = 0;
    bool humanHoldsCastle = false, humanHasArmy = false;
    for (int s = 0; s < numPlayersIncludingAIs && s < MAX_PLAYERS; ++s) {
        const int ownedCastles = castlesOwned[static_cast<size_t>(s)];
        const int ownedArmies = armiesOwned[static_cast<size_t>(s)];
        const bool alive = ownedCastles > 0 || ownedArmies > 0;
        if (IsHuman(s)) {
            humansAlive += alive ? 1 : 0;
            humanHoldsCastle = humanHoldsCastle || ownedCastles > 0;
            humanHasArmy = humanHasArmy || ownedArmies > 0;
        } else {
            aisAlive += alive ? 1 : 0;
        }
    }
    const bool justOneHumanAndNoAIs = humansAlive == 1 && aisAlive == 0;
    const bool allHumansOut = !humanHoldsCastle && !humanHasArmy;
    if (justOneHumanAndNoAIs || allHumansOut) EndRound();
}

void GameCastles::FreezeArmies() {
    for (Army& a : armies)
        if (Rigidbody2D* body = a.armyCollider->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
}

void GameCastles::CleanUpArmies() {
    for (Army& a : armies) a.armyCollider->Destroy();
    armies.clear();
}

// ---------------------------------------------------------------- computer seats

void GameCastles::UpdateAIsIfGracePeriodEnded() {
    if (Now() - roundStartedAt > aiGracePeriodSec) UpdateAIs();
}

void GameCastles::UpdateAIs() {
    if (Now() - timestampAILastUpdated <= updateAIEverySec) return;
    DoUpdateAIs();
    timestampAILastUpdated = Now();
}

void GameCastles::DoUpdateAIs() {
    for (int seat = 0; seat < numPlayersIncludingAIs; ++seat)
        if (IsPlayerAI(seat)) UpdateAIForPlayer(seat);
}

void GameCastles::UpdateAIForPlayer(int seat) {
    castlesOfPlayer_.clear();
    for (Castle& c : castles)
        if (c.owner == seat) castlesOfPlayer_.push_back(&c);
    for (Castle* c : castlesOfPlayer_) {
        if (!CanCastleSendArmies(*c)) continue;
        if (c->population >= maxCastlePopulation || Random::Value() < probabilityToSendArmyAtUpdate)
            SendAIArmyFromCastleAtRandomDirection(*c);
    }
}

void GameCastles::SendAIArmyFromCastleAtRandomDirection(Castle& castle) {
    // A castle without roads has nowhere to go and keeps its people.
    if (Castle* target = GetMostValuableTargetToAttackAtFromCastle(castle))
        SendArmyFromCastleAtTarget(castle, target->castleCollider->position());
}

GameCastles::Castle* GameCastles::GetMostValuableTargetToAttackAtFromCastle(const Castle& castle) {
    const std::vector<Castle*>& candidates = castle.connectedCastles;
    if (candidates.empty()) return nullptr;
    targetWeights_.clear();
    for (const Castle* t : candidates) {
        float w = aiTargetHostileAiCastlesPriority;
        if (t->owner == NO_OWNER)
            w = aiTargetEmptyCastlesPriority;
        else if (IsHuman(t->owner))
            w = aiTargetHumanCastlesPriority;
        else if (t->owner == castle.owner)
            w = aiTargetOwnCastlesPriority;
        targetWeights_.push_back(w);
    }
    MathUtils::NormalizeProbabilities(targetWeights_);
    const int index = MathUtils::GetRandomIntFromDistribution(targetWeights_);
    if (index >= 0) return candidates[static_cast<size_t>(index)];
    // The draw landed past the weights' sum (rounding, or no weight at all): the last target that
    // has any weight, or none.
    for (size_t i = candidates.size(); i-- > 0;)
        if (targetWeights_[i] > 0) return candidates[i];
    return nullptr;
}

// ---------------------------------------------------------------- helpers

float GameCastles::Now() const { return engine().time().time; }

void GameCastles::PlaySound(const AudioClipPtr& clip) { AudioUtils::PlaySound(audio_, clip); }

SpriteRenderer* GameCastles::SpriteOf(const Object* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

float GameCastles::TemplateAlpha(const Object* prefab) {
    const SpriteRenderer* sr = SpriteOf(prefab);
    return sr ? sr->color.a : 1.f;
}
