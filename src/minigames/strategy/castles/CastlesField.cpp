/*
 * Runs the castle field: it lays out a random map of castles and roads, gives start castles to the
 * seats, turns taps and computer decisions into marching armies and settles their contacts.
 * SetUpField and CreateCastles come first; MakeNewMap must precede AssignPlayersToCastles, which
 * reads the connections. UpdateField drives growth, computer seats and stray armies, while battles
 * arrive separately through OnArmyEnteredCollisionWith. Armies and neighbouring castles point at
 * entries of the castle list, so that list must not grow or reallocate while a map is in use.
 */
#include "CastlesField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ArmyCollisionTrigger.h"
#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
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
// A castle that finds no place in 1000 tries ends the whole attempt, and the next attempt starts
// from nothing, up to 100 times.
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

int CastlesField::CompareCastlesByDistanceFromCastle::Compare(const Castle* a, const Castle* b) const {
    const Vector3 from = castleToMeasureDistanceFrom->castleCollider->position();
    // Squared distances sort in the same order as real ones and save the square root.
    const float da = (a->castleCollider->position() - from).SqrMagnitude();
    const float db = (b->castleCollider->position() - from).SqrMagnitude();
    return da < db ? -1 : (da > db ? 1 : 0);
}

void CastlesField::DeclareFieldSettings(SettingsDeclaration& d) {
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
    d.Field("prefabCastle", prefabCastle);
    d.Field("prefabRoad", prefabRoad);
    d.Field("prefabArrow", prefabArrow);
    d.Field("prefabCastleGround", prefabCastleGround).CanBeNull();
    d.Field("growCastlesPopulationPerSecBy", growCastlesPopulationPerSecBy).CanBeZero();
    // CanCastleSendArmies divides by this share, so it has to be above 0.
    d.Field("shareOfCastlePopulationInNewArmy", shareOfCastlePopulationInNewArmy);
    d.Field("minArmySize", minArmySize);
    d.Field("armyScaleForMaxSize", armyScaleForMaxSize);
    d.Field("armySpeed", armySpeed);
    d.Field("updateAIEverySec", updateAIEverySec).CanBeZero();
    d.Field("probabilityToSendArmyAtUpdate", probabilityToSendArmyAtUpdate).CanBeZero();
    d.Field("aiTargetEmptyCastlesPriority", aiTargetEmptyCastlesPriority).CanBeZero();
    d.Field("aiTargetHostileAiCastlesPriority", aiTargetHostileAiCastlesPriority).CanBeZero();
    d.Field("aiTargetOwnCastlesPriority", aiTargetOwnCastlesPriority).CanBeZero();
    d.Field("aiGracePeriodSec", aiGracePeriodSec).CanBeZero();
    d.Field("prefabArmy", prefabArmy);
    d.Field("audioArmySent", audioArmySent);
    d.Field("audioCantCreateArmy", audioCantCreateArmy);
    d.Field("audioBattle", audioBattle);
    d.Field("showPopulationNumbers", showPopulationNumbers);
    // Derived: SetUpField overwrites it with the square of minDistanceBtwCastles, so a value
    // entered here does not last.
    d.Field("minSqDistanceBtwCastles", minSqDistanceBtwCastles).Hidden();
}

void CastlesField::SetUpField(Scene& scene, AudioSource* audio) {
    // A copy of a controller brings the original's links along: it starts with a field of its own.
    castles.clear();
    // The lists are emptied without destroying what they point at, because those objects may
    // belong to the controller this one was copied from.
    armies.clear();
    idleArmies_.clear();
    castleGrounds_.clear();
    labels_ = CastlePopulationLabels{};
    scene_ = &scene;
    audio_ = audio;
    // With a width of 16, a height of 8 and a centre of 1, the field spans -8 to 8 across and -3
    // to 5 upwards.
    fieldLeft = -fieldWidth / 2;
    fieldRight = fieldWidth / 2;
    fieldTop = fieldYCenter + fieldHeight / 2;
    fieldBottom = fieldYCenter - fieldHeight / 2;
    minSqDistanceBtwCastles = minDistanceBtwCastles * minDistanceBtwCastles;
    // Half the sprite's height at the greatest population, so a number keeps its distance from the
    // centre while the castle grows. A sprite 2 units high with a maximum of 1 and a scale of 1.5
    // gives a drop of 1.5.
    if (const SpriteRenderer* sr = SpriteOf(prefabCastle); sr && sr->sprite)
        labelDropY_ = sr->sprite->WorldSize().y * 0.5f * maxCastlePopulation * castleScaleForMaxPopulation;
    // Reserved here so that sending armies and reading taps during play need no allocation up to
    // these sizes.
    armies.reserve(64);
    idleArmies_.reserve(64);
    tapHits_.reserve(16);
}



void CastlesField::CreateCastles(int count) {
    if (!prefabCastle || !scene_) count = 0;  // reported by the settings check; the field stays empty
    const size_t n = static_cast<size_t>(std::max(count, 0));
    castles.reserve(n);
    for (int i = 0; i < count; ++i) {
        Object& o = scene_->Instantiate(*prefabCastle);
        o.SetName("Castle" + std::to_string(i + 1));
        castles.emplace_back(&o, NO_OWNER, 0.f);
        if (Object* symbol = o.GetChild(0)) castles.back().teamSymbol = SpriteOf(symbol);
        if (prefabCastleGround) {
            Object& ground = scene_->Instantiate(*prefabCastleGround);
            ground.SetName("CastleGround" + std::to_string(i + 1));
            castleGrounds_.push_back(&ground);
        }
    }
    sortedCastles_.reserve(n);
    availableCastles_.reserve(n);
    castlesOfPlayer_.reserve(n);
    targetWeights_.reserve(n);
    // By now each ground stands at its castle's own index, which is how ApplyOwnerColors finds it.
    for (Castle& c : castles) {
        SetCastleOwner(c, NO_OWNER);
        SetCastlePopulation(c, initialCastlesPopulation);
    }
    // About as many armies as the seats keep marching at their busiest, made before play.
    while (prefabArmy && armies.size() + idleArmies_.size() < n) {
        // Each pass makes one army and retires it at once, so the pool grows until there is one
        // army per castle. The position is provisional, since TakeArmyObject moves the army before
        // use.
        Object& army = MakeArmyObject({0, fieldBottom, 0});
        RetireArmyObject(&army);
    }
}

void CastlesField::DestroyCastles() {
    // Armies go first because they hold pointers to the castles that sent them. They are retired,
    // not destroyed, so the pool remains for the next set of castles.
    CleanUpArmies();
    for (Castle& c : castles) {
        CleanUpRoadsAroundCastle(c);
        c.castleCollider->Destroy();
    }
    castles.clear();
    for (Object* ground : castleGrounds_) ground->Destroy();
    castleGrounds_.clear();
}

// Without an object named Canvas the labels stay unbuilt, and later calls to them find no badge to
// change.
void CastlesField::BuildLabels(Scene& scene, int count) {
    if (Object* canvas = scene.Find("Canvas")) {
        labels_.Build(scene, *canvas, count);
        labels_.ApplyTheme(GUITheme::CurrentTheme());
    }
}

// Arrows take the background colour whoever holds the castle, so they are painted here.
// ApplyOwnerColors covers what follows the owner, including whether an arrow is shown.
void CastlesField::ApplyFieldTheme(const Theme& theme) {
    const Color arrowColor = GFXUtils::ColorWithMultAlpha(theme.cameraBackgroundColor, TemplateAlpha(prefabArrow));
    for (Castle& c : castles) {
        ApplyOwnerColors(c);
        for (Object* road : c.connectedRoads)
            if (SpriteRenderer* arrow = SpriteOf(road->GetChild(0))) arrow->color = arrowColor;
    }
    labels_.ApplyTheme(theme);
}

// ---------------------------------------------------------------- the map of a round


void CastlesField::MakeNewMap() {
    // The order matters: road lengths come from the castles' places, and the overlap test uses
    // their sprites at the current scale. Populations and positions must therefore be settled
    // before any road is made.
    ResetCastles();
    PlaceCastlesRandomly();
    PlaceCastleGrounds();
    ConnectCastlesWithRoads();
}

void CastlesField::ResetCastles() {
    for (Castle& c : castles) {
        SetCastleOwner(c, NO_OWNER);
        SetCastlePopulation(c, initialCastlesPopulation);
        // Removes the road objects only; the neighbour lists are cleared by CleanUpRoads just
        // before new roads are made.
        CleanUpRoadsAroundCastle(c);
    }
}

// A connection consists of two half roads, each listed at the castle it starts from. This removes
// the near halves; the far ones stay with the neighbours.
void CastlesField::CleanUpRoadsAroundCastle(Castle& castle) {
    for (Object* road : castle.connectedRoads) road->Destroy();
    castle.connectedRoads.clear();
}

void CastlesField::PlaceCastlesRandomly() {
    const int attempts = TryPlaceCastlesManyTimes();
    if (attempts > 0)
        Log::Info("Placed castles after " + std::to_string(attempts) + " attempts");
    else
        Log::Error("Failed to place castles! Try decreasing the number of castles or the required distance "
                   "between them!");
}

int CastlesField::TryPlaceCastlesManyTimes() {
    for (int attempt = 1; attempt <= kWholeMapAttempts; ++attempt)
        if (TryPlaceCastles()) return attempt;
    return -1;
}

bool CastlesField::TryPlaceCastles() {
    PlaceAllCastlesFarOutsideField();
    // Places castles one after another and does not move the earlier ones again. Each is measured
    // only against those before it, so the first takes its first position, while a later one may
    // find no room left and fail the attempt.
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

void CastlesField::PlaceAllCastlesFarOutsideField() {
    // Each castle waits at a place of its own: with a field width of 16 the first stands at x =
    // 16000 and the second at 32000.
    for (size_t i = 0; i < castles.size(); ++i)
        castles[i].castleCollider->SetPosition({fieldWidth * 1000 * static_cast<float>(i + 1), 0, 0});
}

// Grounds are separate objects, so they do not scale with a castle's population, but they have to
// be moved whenever the castles are.
void CastlesField::PlaceCastleGrounds() {
    for (size_t i = 0; i < castleGrounds_.size() && i < castles.size(); ++i)
        castleGrounds_[i]->SetPosition(castles[i].castleCollider->position());
}

// Exactly the minimum distance is accepted: with a minimum of 2, the squared distance is compared
// with 4 and 4 itself passes.
bool CastlesField::IsFarEnoughFromLowerCastles(size_t index) const {
    const Vector3 p = castles[index].castleCollider->position();
    for (size_t j = 0; j < index; ++j)
        if ((castles[j].castleCollider->position() - p).SqrMagnitude() < minSqDistanceBtwCastles) return false;
    return true;
}

void CastlesField::ConnectCastlesWithRoads() {
    // Every neighbour list has to be empty before the first road is made, because connecting one
    // castle also writes to the list of the other.
    CleanUpRoads();
    for (Castle& c : castles) CreateRoadsAroundCastle(c);
}

void CastlesField::CleanUpRoads() {
    for (Castle& c : castles) {
        CleanUpRoadsAroundCastle(c);
        c.connectedCastles.clear();
    }
}

void CastlesField::CreateRoadsAroundCastle(Castle& castle) {
    // Connections made from the other side count. With a minimum of 3 and 2 neighbours already,
    // one more is sought; a castle picked by many neighbours can end up above the minimum.
    const int need = minRoadsAroundCastle - static_cast<int>(castle.connectedCastles.size());
    if (need > 0) ConnectCastleToXNearestUnconnectedCastles(castle, need);
}

void CastlesField::ConnectCastleToXNearestUnconnectedCastles(Castle& castle, int need) {
    sortedCastles_.clear();
    for (Castle& c : castles) sortedCastles_.push_back(&c);
    std::sort(sortedCastles_.begin(), sortedCastles_.end(), CompareCastlesByDistanceFromCastle{&castle});
    int made = 0;
    for (Castle* other : sortedCastles_) {
        // The castle itself normally sorts first; skipping it by identity also covers a castle that
        // stands on exactly the same point.
        if (other == &castle) continue;
        // Only successful connections count, so when a road would cross another castle the next
        // nearest is tried. The castle ends with fewer than `need` if the list runs out. The
        // neighbour test has to come before ConnectCastles, which already creates roads.
        if (made < need && !Contains(castle.connectedCastles, other) && ConnectCastles(castle, *other)) ++made;
    }
}

bool CastlesField::ConnectCastles(Castle& a, Castle& b) {
    // Both halves are really placed and then tested, since the overlap test needs actual sprite
    // bounds. Either both castles gain a neighbour and a half road, or both new halves are taken
    // away again, which keeps the neighbour lists symmetric.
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

bool CastlesField::IsRoadOverappingWithCastlesExcept(const Object& road, const Castle& except) const {
    const SpriteRenderer* roadSprite = SpriteOf(&road);
    if (!roadSprite) return false;
    for (const Castle& c : castles) {
        // A half road starts at the centre of its own castle and would overlap it every time. The
        // castle at the other end is tested, because the half stops midway.
        if (&c == &except) continue;
        const SpriteRenderer* castleSprite = SpriteOf(c.castleCollider);
        if (castleSprite && GFXUtils::AreSpriteBoundsColliding(*roadSprite, *castleSprite)) return true;
    }
    return false;
}

void CastlesField::RemoveRoadsConnectingCastles(Castle& a, Object* roadAtA, Castle& b, Object* roadAtB) {
    for (Object* road : {roadAtA, roadAtB}) {
        if (!road) continue;
        // Each half is already listed at its host, so it must leave that list before it is
        // destroyed. Removing it from the other castle's list as well has no effect, which saves
        // asking whose it is.
        Remove(a.connectedRoads, road);
        Remove(b.connectedRoads, road);
        road->Destroy();
    }
}

Object* CastlesField::PlaceRoadNearCastleConnectingToCastle(Castle& host, const Castle& target) {
    if (!prefabRoad || !scene_) return nullptr;
    const Theme& theme = GUITheme::CurrentTheme();
    Object& road = scene_->Instantiate(*prefabRoad);
    // The collision box is the road's measure: its length becomes half the distance between the
    // castles, its width roadWidth.
    const Collider2D* box = road.GetComponent<Collider2D>();
    const SpriteRenderer* sprite = SpriteOf(&road);
    // Measured before the road is turned: the bounds are an upright rectangle and would not give
    // the length and width of a slanted road. Without a collider the sprite is measured, and
    // without either a unit square is assumed.
    const Rect bounds = box ? box->bounds() : (sprite ? sprite->bounds() : Rect(0, 0, 1, 1));
    const Vector3 s = road.localScale();
    const Vector3 from = host.castleCollider->position();
    const Vector3 d = target.castleCollider->position() - from;
    const float length = d.xy().Magnitude();
    // For castles 8 apart and a template 2 long at scale 1, the new scale is 8 * 0.5 / 2 = 2,
    // which makes the half road 4 long. A template side of 0 keeps its scale, avoiding a division
    // by zero.
    road.SetLocalScale({bounds.width > 0 ? length * 0.5f / bounds.width * s.x : s.x,
                        bounds.height > 0 ? roadWidth / bounds.height * s.y : s.y, 1});
    // Attached before the road turns, so the arrow keeps its place relative to the road template.
    if (prefabArrow) {
        Object& arrow = scene_->Instantiate(*prefabArrow);
        if (SpriteRenderer* a = SpriteOf(&arrow))
            a->color = GFXUtils::ColorWithMultAlpha(theme.cameraBackgroundColor, TemplateAlpha(prefabArrow));
        arrow.SetParent(&road, true);
        // Stays hidden until ApplyOwnerColors finds that a human seat holds the castle.
        arrow.SetActive(false);
    }
    // The half road reaches from the castle to the midpoint, so its own centre lies a quarter of
    // the way. With castles at x = 0 and 8 it covers 0 to 4 and is centred at 2.
    // FindTappedRoadOfCastle relies on this when it doubles the distance.
    road.SetPosition(from + d * 0.25f);
    road.SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
    if (SpriteRenderer* r = SpriteOf(&road))
        r->color = GFXUtils::ColorWithMultAlpha(theme.gameObjectSecondaryColor, roadOpacity);
    host.connectedRoads.push_back(&road);
    return &road;
}

int CastlesField::NumSeatsInPlay() const {
    int n = 0;
    for (int seat = 0; seat < MAX_SEATS; ++seat) n += IsSeatHuman(seat) || IsSeatComputer(seat) ? 1 : 0;
    return n;
}

void CastlesField::AssignPlayersToCastles() {
    availableCastles_.clear();
    for (Castle& c : castles) availableCastles_.push_back(&c);
    const int inPlay = NumSeatsInPlay();
    // Done once before any seat draws, so well-connected castles are left out for all seats alike.
    RemoveCastlesWithTooManyConnectionsFromListOfAvailable(inPlay);
    int seatsStillWithoutCastle = inPlay;
    for (int seat = 0; seat < MAX_SEATS; ++seat) {
        if (!IsSeatHuman(seat) && !IsSeatComputer(seat)) continue;
        if (availableCastles_.empty()) {
            Log::Error("Castles: no castle left for seat " + std::to_string(seat + 1));
            // Seats after this one are left without a castle too, and OnStartCastleGiven is not
            // called for them.
            return;
        }
        const int index = Random::Range(0, static_cast<int>(availableCastles_.size()));
        Castle& chosen = *availableCastles_[static_cast<size_t>(index)];
        SetCastleOwner(chosen, seat);
        OnStartCastleGiven(seat);
        availableCastles_.erase(availableCastles_.begin() + index);
        --seatsStillWithoutCastle;
        // Keeps later seats from starting next door, as long as enough castles remain for them.
        RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(chosen, seatsStillWithoutCastle);
    }
}

void CastlesField::RemoveCastlesWithTooManyConnectionsFromListOfAvailable(int seatsInPlay) {
    const auto seats = static_cast<size_t>(std::max(seatsInPlay, 0));
    // Stops as soon as the list is down to one castle per seat, even if well-connected ones
    // remain. The index moves on only when nothing was erased, because erasing brings the next
    // castle to the same position.
    for (size_t i = 0; i < availableCastles_.size() && availableCastles_.size() > seats;) {
        if (static_cast<int>(availableCastles_[i]->connectedCastles.size()) > minRoadsAroundCastle)
            availableCastles_.erase(availableCastles_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CastlesField::RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(const Castle& chosen,
                                                                                       int seatsLeft) {
    for (Castle* neighbour : chosen.connectedCastles) {
        // Tested again before each neighbour: with 4 castles listed and 2 seats waiting, at most 2
        // neighbours are taken out.
        if (static_cast<int>(availableCastles_.size()) <= seatsLeft) return;
        Remove(availableCastles_, neighbour);
    }
}

void CastlesField::SetCastleOwner(Castle& castle, int newOwner) {
    // The owner is written first, since both calls below read it from the castle.
    castle.owner = newOwner;
    ApplyOwnerColors(castle);
    OnCastleOwnerShown(castle);
}

void CastlesField::ApplyOwnerColors(Castle& castle) {
    const Theme& theme = GUITheme::CurrentTheme();
    const bool neutral = castle.owner == NO_OWNER;
    if (SpriteRenderer* sr = SpriteOf(castle.castleCollider))
        sr->color = neutral ? GFXUtils::ColorWithMultAlpha(theme.gameObjectPrimaryColor, castleOpacity)
                            : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabCastle));
    const Color roadColor = neutral ? GFXUtils::ColorWithMultAlpha(theme.gameObjectSecondaryColor, roadOpacity)
                                    : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabRoad));
    // Worked out from the castle's address, so `castle` must be an element of the list; a copy
    // would give a meaningless index.
    const size_t index = static_cast<size_t>(&castle - castles.data());
    const float groundAlpha = TemplateAlpha(prefabCastleGround);
    if (index < castleGrounds_.size())
        if (SpriteRenderer* ground = SpriteOf(castleGrounds_[index]))
            ground->color = neutral ? GFXUtils::ColorWithAlpha(theme.gameObjectPrimaryColor, groundAlpha)
                                    : PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, groundAlpha);
    // Arrows mark where a player can tap: only on the roads of castles that people hold.
    const bool showArrows = IsSeatHuman(castle.owner);
    for (Object* road : castle.connectedRoads) {
        if (SpriteRenderer* sr = SpriteOf(road)) sr->color = roadColor;
        if (Object* arrow = road->GetChild(0); arrow && arrow->activeSelf() != showArrows) arrow->SetActive(showArrows);
    }
}

void CastlesField::SetCastlePopulation(Castle& castle, float newPopulation) {
    // Whatever exceeds the maximum is lost: with a maximum of 1, a castle at 0.95 that gains 0.1
    // stands at 1.
    castle.population = std::max(minCastlePopulation, std::min(maxCastlePopulation, newPopulation));
    // Scale follows population: 0.5 at a scale of 1.2 gives 0.6, unless minCastleScale is larger.
    // The collider sits on the same object, so a growing castle is also met earlier by armies.
    const float s = std::max(minCastleScale, castle.population * castleScaleForMaxPopulation);
    castle.castleCollider->SetLocalScale({s, s, 1});
}

// ---------------------------------------------------------------- play

void CastlesField::UpdateField() {
    // Growth comes first, so computer seats decide on the populations of this frame.
    GrowCastles();
    UpdateAIsIfGracePeriodEnded();
    DestroyAnyBuggedArmiesOutsideField();
}

void CastlesField::ShowPopulationNumbers(const Camera* camera) {
    // Done before the early return, so switching the setting off also hides badges that are
    // already on the screen.
    labels_.SetVisible(showPopulationNumbers);
    labels_.ShowFirst(castles.size());
    if (!showPopulationNumbers || !camera) return;
    // Populations are shown a hundredfold and rounded: 0.456 reads 46.
    for (size_t i = 0; i < castles.size(); ++i)
        labels_.Show(i, static_cast<int>(std::lround(castles[i].population * 100)),
                     castles[i].castleCollider->position() - Vector3{0, labelDropY_, 0}, *camera);
    // The same factor and rounding as above, so the numbers prepared are the ones the badges can
    // show.
    labels_.PrepareNext(static_cast<int>(std::lround(minCastlePopulation * 100)),
                        static_cast<int>(std::lround(maxCastlePopulation * 100)));
}


void CastlesField::HandleFieldTap(Vector3 world) {
    if (!scene_) return;
    // Fills tapHits_, which FindTappedRoadOfCastle reads for every castle below, so one query
    // serves the whole tap.
    scene_->Extension<PhysicsWorld>().OverlapPointAll(world.xy(), tapHits_);
    // Whoever taps: the army leaves for the castle's owner, so any finger may play any human seat,
    // and a tap where roads of several human castles lie sends one army from each.
    for (Castle& c : castles)
        if (IsSeatHuman(c.owner))
            if (const Object* road = FindTappedRoadOfCastle(c, world)) SendArmyFromCastleAtTarget(c, road->position());
}

const Object* CastlesField::FindTappedRoadOfCastle(const Castle& castle, Vector3 tap) const {
    // Touch areas are wider than the drawn roads, so near its castle a finger often lies on two
    // roads of it at once: the road whose line passes closest to the finger is the one meant.
    const Object* best = nullptr;
    float bestDistanceSq = 0;
    const Vector2 from = castle.castleCollider->position().xy();
    for (const Collider2D* hit : tapHits_) {
        const Object* road = hit ? hit->object() : nullptr;
        if (!road || !road->activeInHierarchy() || road->isDestroyed()) continue;
        // Only the castle's own half counts; the far half of the same connection is listed at the
        // neighbour and sends from there.
        if (std::find(castle.connectedRoads.begin(), castle.connectedRoads.end(), road) == castle.connectedRoads.end())
            continue;
        // The road runs from the castle's centre through its own centre to the midpoint.
        const Vector2 along = (road->position().xy() - from) * 2;
        const float lengthSq = along.SqrMagnitude();
        // Where along the road the finger lies, held between the two ends so that a tap beyond an
        // end is measured to that end. For a road from (0, 0) to (4, 0) and a finger at (3, 1), t
        // is 12 / 16 = 0.75, the nearest point is (3, 0) and the squared distance is 1.
        const float t = lengthSq > 0 ? std::clamp(Vector2::Dot(tap.xy() - from, along) / lengthSq, 0.f, 1.f) : 0;
        const float distanceSq = (from + along * t - tap.xy()).SqrMagnitude();
        if (!best || distanceSq < bestDistanceSq) {
            best = road;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

// With a minimum of 0.1 and a share of 0.5 a castle needs 0.2: the army takes 0.1 and 0.1 stays
// behind.
bool CastlesField::CanCastleSendArmies(const Castle& castle) const {
    // Both the army and the castle left behind keep at least the minimum.
    return castle.population >= minCastlePopulation / shareOfCastlePopulationInNewArmy;
}

// The refusal sound is heard for taps; UpdateAIForPlayer asks CanCastleSendArmies itself, so
// computer seats do not set it off.
void CastlesField::SendArmyFromCastleAtTarget(Castle& castle, Vector3 target) {
    if (!CanCastleSendArmies(castle)) {
        PlaySound(audioCantCreateArmy);
        return;
    }
    DoSendArmyFromCastleAtTarget(castle, target);
}

void CastlesField::DoSendArmyFromCastleAtTarget(Castle& castle, Vector3 target) {
    if (!prefabArmy || !scene_) return;
    const Vector3 from = castle.castleCollider->position();
    Object& o = TakeArmyObject(from);
    if (SpriteRenderer* sr = SpriteOf(&o))
        sr->color = PlayersColors::GetColorOfPlayerWithAlpha(castle.owner, TemplateAlpha(prefabArmy));
    // Only the direction to the target matters. The velocity is set once and nothing stops the
    // army at the target, so aiming at the centre of a road carries it on towards the castle at
    // the far end.
    const Vector2 d = (target - from).xy();
    const float length = d.Magnitude();
    // Dividing by the length gives the same speed for near and far targets; a target on the
    // castle's own centre leaves the army standing instead of dividing by zero.
    if (Rigidbody2D* body = o.GetComponent<Rigidbody2D>())
        body->SetVelocity(length > 0 ? d * (armySpeed / length) : Vector2{});
    armies.emplace_back(&o, &castle);
    // Taken before the castle shrinks: a castle at 0.8 with a share of 0.5 sends 0.4 and keeps
    // 0.4.
    const float leaving = castle.population * shareOfCastlePopulationInNewArmy;
    SetCastlePopulation(castle, castle.population - leaving);
    // Raises a smaller army to minArmySize at no further cost to the castle.
    SetArmySize(armies.back(), leaving);
    PlaySound(audioArmySent);
}

Object& CastlesField::MakeArmyObject(Vector3 at) {
    Object& o = scene_->Instantiate(*prefabArmy, at, 0);
    // Added once per object, so an army taken from the pool again is still bound to this game.
    o.AddComponent<Castles::ArmyCollisionTrigger>().BindToGame(*this);
    return o;
}

Object& CastlesField::TakeArmyObject(Vector3 at) {
    if (idleArmies_.empty()) return MakeArmyObject(at);
    Object& o = *idleArmies_.back();
    idleArmies_.pop_back();
    // Moved while still inactive, so the army does not come back to life where it was retired.
    // Colour, velocity and size still belong to its last march; the caller sets them anew.
    o.SetPosition(at);
    o.SetRotation(0);
    o.SetActive(true);
    // Last of the scene's objects, where a new copy would stand: it draws over the armies sent before it.
    o.SetSiblingIndex(std::numeric_limits<int>::max());
    return o;
}

// Puts the object into the pool without touching the army list. The caller has to drop the entry
// as well, otherwise the same object would count as marching and idle at once.
void CastlesField::RetireArmyObject(Object* armyObject) {
    armyObject->SetActive(false);
    idleArmies_.push_back(armyObject);
}

void CastlesField::SetArmySize(Army& army, float size) {
    army.size = std::max(minArmySize, size);
    const float s = army.size * armyScaleForMaxSize;
    army.armyCollider->SetLocalScale({s, s, 1});
}

void CastlesField::GrowCastles() {
    const float now = FieldNow();
    // One step at most per call, and the time beyond a second is not carried over: a frame 3.5
    // seconds after the last growth still adds a single step.
    if (now - timestapLastTimeCastlesGrew <= 1) return;
    for (Castle& c : castles)
        if (c.owner != NO_OWNER) SetCastlePopulation(c, c.population + growCastlesPopulationPerSecBy);
    timestapLastTimeCastlesGrew = now;
}

// Armies march until something stops them, so one that meets no castle leaves the field and is
// removed here. The index is checked again on each pass because KillArmy calls OnArmyKilled, which
// could shorten the list further.
void CastlesField::DestroyAnyBuggedArmiesOutsideField() {
    // Backwards: a kill removes only the army at hand.
    for (size_t i = armies.size(); i-- > 0;)
        if (i < armies.size() && !IsPointInsideField(armies[i].armyCollider->position()))
            KillArmy(armies[i].armyCollider);
}

bool CastlesField::IsPointInsideField(Vector3 p) const {
    return p.x >= fieldLeft && p.x <= fieldRight && p.y >= fieldBottom && p.y <= fieldTop;
}

// The result points into the army list and is valid only until an army is added or removed.
CastlesField::Army* CastlesField::FindArmy(const Object* armyObject) {
    for (Army& a : armies)
        if (a.armyCollider == armyObject) return &a;
    return nullptr;
}

CastlesField::Castle* CastlesField::FindCastle(const Object* castleObject) {
    for (Castle& c : castles)
        if (c.castleCollider == castleObject) return &c;
    return nullptr;
}

void CastlesField::OnArmyEnteredCollisionWith(Collider2D& armyCollider, Collider2D& otherCollider) {
    // Once the result is shown nothing may change it: contacts of the same step that ended the
    // round are dropped.
    if (!IsFieldRunning()) return;
    // An army killed earlier in this step still has its object until the end of the frame.
    Army* army = FindArmy(armyCollider.object());
    if (!army) return;
    // The other collider may also be a road or something else; then neither search finds a match
    // and the contact is ignored.
    if (Castle* castle = FindCastle(otherCollider.object())) {
        ProcessCollisionOfArmyWithCastle(*army, *castle);
    } else if (Army* other = FindArmy(otherCollider.object())) {
        ProcessCollisionOfArmies(*army, *other);
    }
}

void CastlesField::ProcessCollisionOfArmyWithCastle(Army& army, Castle& castle) {
    if (army.castleWhichSentIt == &castle) return;  // still leaving its own castle
    // Copied out because KillArmy erases the entry that `army` refers to.
    Object* armyObject = army.armyCollider;
    const float size = army.size;
    const int attacker = army.owner;
    // An army entering a castle of its own seat or of an ally reinforces it.
    if (castle.owner != NO_OWNER && AreAllies(castle.owner, attacker)) {
        // People beyond maxCastlePopulation are lost when the reinforcement does not fit.
        SetCastlePopulation(castle, castle.population + size);
        KillArmy(armyObject);
        return;
    }
    // A tie goes to the defender: an army of 0.4 against a castle of 0.4 leaves the castle with
    // its owner at the minimum population.
    if (size <= castle.population) {
        SetCastlePopulation(castle, castle.population - size);
        KillArmy(armyObject);
        PlaySound(audioBattle);
        return;
    }
    // Read before SetCastleOwner replaces it, since OnCastleCaptured is told both seats.
    const int previousOwner = castle.owner;
    SetCastlePopulation(castle, castle.population - size);
    SetCastleOwner(castle, attacker);
    OnCastleCaptured(attacker, previousOwner);
    // Removed last, so that OnArmyKilled already finds the castle in the attacker's hands.
    // Otherwise a seat whose last army has just won its only castle would be missing from
    // SeatsStillOnField at that moment.
    KillArmy(armyObject);
}

void CastlesField::ProcessCollisionOfArmies(Army& a1, Army& a2) {
    // Both armies report the same meeting; the second report finds one of them gone. Armies of one
    // seat, or of allied seats, pass through each other.
    if (AreAllies(a1.owner, a2.owner)) return;
    // Taken before any kill: erasing one army shifts those behind it, after which a1 and a2 may
    // refer to other entries.
    Object* o1 = a1.armyCollider;
    Object* o2 = a2.armyCollider;
    if (a1.size > a2.size) {
        // The winner shrinks before the loser is erased, while both references still hold. An army
        // of 0.5 meeting one of 0.2 goes on with 0.3, or with minArmySize if that is larger.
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

void CastlesField::KillArmy(Object* armyObject) {
    const auto it =
        std::find_if(armies.begin(), armies.end(), [&](const Army& a) { return a.armyCollider == armyObject; });
    // An army that is already gone is ignored, so a second kill does not put its object into the
    // pool twice.
    if (it == armies.end()) return;
    // Erased before the hook runs, so OnArmyKilled no longer finds this army among those that keep
    // a seat alive.
    armies.erase(it);
    RetireArmyObject(armyObject);
    OnArmyKilled();
}

// A seat without castles still counts while one of its armies is marching, since that army may yet
// take a castle.
std::array<bool, CastlesField::MAX_SEATS> CastlesField::SeatsStillOnField() const {
    std::array<bool, MAX_SEATS> alive{};
    for (const Castle& c : castles)
        if (c.owner >= 0 && c.owner < MAX_SEATS) alive[static_cast<size_t>(c.owner)] = true;
    for (const Army& a : armies)
        if (a.owner >= 0 && a.owner < MAX_SEATS) alive[static_cast<size_t>(a.owner)] = true;
    return alive;
}

void CastlesField::FreezeArmies() {
    for (Army& a : armies)
        if (Rigidbody2D* body = a.armyCollider->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
}

// Unlike KillArmy this does not call OnArmyKilled, so clearing the field is not reported as
// losses.
void CastlesField::CleanUpArmies() {
    for (Army& a : armies) RetireArmyObject(a.armyCollider);
    armies.clear();
}

// ---------------------------------------------------------------- computer seats

void CastlesField::UpdateAIsIfGracePeriodEnded() {
    if (FieldNow() - FieldRoundStartedAt() > aiGracePeriodSec) UpdateAIs();
}

void CastlesField::UpdateAIs() {
    // With an interval of 0 the computer seats decide whenever the clock has moved on since their
    // last update.
    if (FieldNow() - timestampAILastUpdated <= updateAIEverySec) return;
    DoUpdateAIs();
    timestampAILastUpdated = FieldNow();
}

void CastlesField::DoUpdateAIs() {
    for (int seat = 0; seat < MAX_SEATS; ++seat)
        if (IsSeatComputer(seat)) UpdateAIForPlayer(seat);
}

void CastlesField::UpdateAIForPlayer(int seat) {
    castlesOfPlayer_.clear();
    for (Castle& c : castles)
        if (c.owner == seat) castlesOfPlayer_.push_back(&c);
    for (Castle* c : castlesOfPlayer_) {
        if (!CanCastleSendArmies(*c)) continue;
        // A full castle sends without a draw, because further growth there would be lost; the
        // others send with the given probability at each update.
        if (c->population >= maxCastlePopulation || Random::Value() < probabilityToSendArmyAtUpdate)
            SendAIArmyFromCastleAtRandomDirection(*c);
    }
}

// The choice is not an even one: it is drawn by weight among the connected castles.
void CastlesField::SendAIArmyFromCastleAtRandomDirection(Castle& castle) {
    // A castle without roads has nowhere to go and keeps its people.
    if (Castle* target = GetMostValuableTargetToAttackAtFromCastle(castle))
        SendArmyFromCastleAtTarget(castle, target->castleCollider->position());
}

CastlesField::Castle* CastlesField::GetMostValuableTargetToAttackAtFromCastle(const Castle& castle) {
    const std::vector<Castle*>& candidates = castle.connectedCastles;
    if (candidates.empty()) return nullptr;
    targetWeights_.clear();
    // Weight i belongs to candidate i; the code below relies on the two lists staying in step.
    for (const Castle* t : candidates) targetWeights_.push_back(TargetWeight(castle, *t));
    // A careful decision leaves out the castles its army could not take; with none left, a castle
    // that still has room keeps its people and grows on.
    const float careful = ChanceToLookBeforeAttacking(castle.owner);
    if (careful > 0 && Random::Value() < careful) {
        // The same size the army would get from DoSendArmyFromCastleAtTarget, including the raise
        // to minArmySize.
        const float armySize = std::max(minArmySize, castle.population * shareOfCastlePopulationInNewArmy);
        bool any = false;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Castle& t = *candidates[i];
            const bool friendly = t.owner != NO_OWNER && AreAllies(t.owner, castle.owner);
            // An equal army counts as too weak, matching ProcessCollisionOfArmyWithCastle, where a
            // tie leaves the castle to its owner.
            if (!friendly && armySize <= t.population) targetWeights_[i] = 0;
            any = any || targetWeights_[i] > 0;
        }
        if (!any) {
            // A full castle gains nothing by waiting, so its weights are restored and it attacks
            // regardless of the odds.
            if (castle.population < maxCastlePopulation) return nullptr;
            for (size_t i = 0; i < candidates.size(); ++i) targetWeights_[i] = TargetWeight(castle, *candidates[i]);
        }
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

float CastlesField::TargetWeight(const Castle& from, const Castle& target) const {
    // Neutral castles are sorted out first, so WeightOfCastleHeldByOther is asked only about
    // castles that another seat holds.
    if (target.owner == NO_OWNER) return aiTargetEmptyCastlesPriority;
    if (target.owner == from.owner) return aiTargetOwnCastlesPriority;
    return WeightOfCastleHeldByOther(from.owner, target.owner);
}

// ---------------------------------------------------------------- helpers

void CastlesField::PlaySound(const AudioClipPtr& clip) { AudioUtils::PlaySound(audio_, clip); }

SpriteRenderer* CastlesField::SpriteOf(const Object* o) { return o ? o->GetComponent<SpriteRenderer>() : nullptr; }

float CastlesField::TemplateAlpha(const Object* prefab) {
    // Read from the template because colouring overwrites the alpha of the copies. Without a
    // template or a sprite the result is fully opaque.
    const SpriteRenderer* sr = SpriteOf(prefab);
    return sr ? sr->color.a : 1.f;
}
