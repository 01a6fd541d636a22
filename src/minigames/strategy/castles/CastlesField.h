#pragma once
// The conquest field both castles controllers play on: castles joined by roads, owned castles grow,
// armies leave along roads, fight the castles and armies they meet, and computer seats send armies
// by weighted chance. Who a seat is (a person, a computer, absent), who is allied with whom, what a
// capture earns and when a round is over are the controller's: it answers the hooks below.
// Placement is rejection sampling; roads go to the nearest castles that a road can reach without
// crossing another castle.
#include <array>
#include <vector>

#include "CastlePopulationLabels.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Geometry.h"

class AudioSource;
class Camera;
class Collider2D;
class Object;
class Scene;
class SettingsDeclaration;
class SpriteRenderer;
struct Theme;

class CastlesField {
public:
    static constexpr int NO_OWNER = -1;
    static constexpr int MAX_SEATS = 12;

    struct Castle {
        Castle(Object* castleCollider_, int owner_, float population_)
            : castleCollider(castleCollider_), owner(owner_), population(population_) {}
        Object* castleCollider = nullptr;
        int owner = NO_OWNER;
        float population = 0;
        SpriteRenderer* teamSymbol = nullptr;   // the castle's first child, where the castle has one
        std::vector<Object*> connectedRoads;   // one road per connected castle, starting here
        std::vector<Castle*> connectedCastles;  // symmetric
    };

    struct Army {
        Army(Object* armyCollider_, Castle* castleWhichSentIt_)
            : armyCollider(armyCollider_), owner(castleWhichSentIt_->owner), castleWhichSentIt(castleWhichSentIt_) {}
        Object* armyCollider = nullptr;
        int owner = NO_OWNER;
        float size = 0;
        Castle* castleWhichSentIt = nullptr;
    };

    // Orders castles by the squared distance of their centres from one castle, nearest first.
    struct CompareCastlesByDistanceFromCastle {
        const Castle* castleToMeasureDistanceFrom = nullptr;
        int Compare(const Castle* a, const Castle* b) const;
        bool operator()(const Castle* a, const Castle* b) const { return Compare(a, b) < 0; }
    };

    CastlesField() = default;
    CastlesField(const CastlesField&) = default;
    CastlesField& operator=(const CastlesField&) = default;
    virtual ~CastlesField() = default;

    // ---- map
    int desiredCastlesPerPlayerOnMap = 3;
    int maxCastlesOnMap = 10;
    float fieldWidth = 2;
    float fieldHeight = 2.2f;
    float fieldYCenter = 0.1f;
    float minDistanceBtwCastles = 0.5f;
    int minRoadsAroundCastle = 3;
    float roadWidth = 0.1f;
    float initialCastlesPopulation = 0.5f;
    float minCastlePopulation = 0.1f;
    float maxCastlePopulation = 1;
    float castleScaleForMaxPopulation = 1;
    // The least scale a castle is drawn (and touched) at, whatever its population: a weak castle
    // still reads as a castle. 0 draws every castle at population x castleScaleForMaxPopulation.
    float minCastleScale = 0;
    float castleOpacity = 1;
    float roadOpacity = 0.5f;
    const Object* prefabCastle = nullptr;
    const Object* prefabRoad = nullptr;   // its collision box is the road's touch area
    const Object* prefabArrow = nullptr;
    // Optional: a plate under every castle, as large as a full castle, in the owner's colour. It keeps
    // a weak castle's owner and place visible.
    const Object* prefabCastleGround = nullptr;
    // ---- armies and computer seats
    float growCastlesPopulationPerSecBy = 0.05f;
    float shareOfCastlePopulationInNewArmy = 0.5f;
    float minArmySize = 0.1f;
    float armyScaleForMaxSize = 1;
    float armySpeed = 1;
    float updateAIEverySec = 0.3f;
    float probabilityToSendArmyAtUpdate = 0.2f;
    float aiTargetEmptyCastlesPriority = 10;
    float aiTargetHostileAiCastlesPriority = 2;
    float aiTargetOwnCastlesPriority = 1;
    float aiGracePeriodSec = 3;
    const Object* prefabArmy = nullptr;
    AudioClipPtr audioArmySent;
    AudioClipPtr audioCantCreateArmy;
    AudioClipPtr audioBattle;
    // Numbers over the castles (population x 100) besides their drawn size.
    bool showPopulationNumbers = true;

    // Derived at set-up from the values above.
    float minSqDistanceBtwCastles = 0.25f;

    // The only ways in which a castle's owner and population change.
    void SetCastleOwner(Castle& castle, int newOwner);
    void SetCastlePopulation(Castle& castle, float newPopulation);
    // Called by the armies' contact reporters; changes nothing unless the round is running.
    void OnArmyEnteredCollisionWith(Collider2D& armyCollider, Collider2D& otherCollider);
    // The connected castle a computer castle sends its army to, drawn by owner weights; nullptr
    // when the castle has no road (or no target has any weight).
    Castle* GetMostValuableTargetToAttackAtFromCastle(const Castle& castle);
    // The weight of a connected castle for the computer seat that holds `from`.
    float TargetWeight(const Castle& from, const Castle& target) const;

    // For tests and the script dump, castles in their fixed index order. Owners and populations are
    // changed only through the two operations above.
    std::vector<Castle>& GetCastles() { return castles; }
    const std::vector<Castle>& GetCastles() const { return castles; }
    const std::vector<Army>& GetArmies() const { return armies; }
    Rect GetFieldRect() const { return Rect::MinMax(fieldLeft, fieldBottom, fieldRight, fieldTop); }
    bool CanCastleSendArmies(const Castle& castle) const;
    // Seats 0 .. 11 that still hold a castle or have an army on the way.
    std::array<bool, MAX_SEATS> SeatsStillOnField() const;

protected:
    // ---- what the controller answers
    virtual Scene& FieldScene() = 0;
    virtual float FieldNow() const = 0;
    virtual float FieldRoundStartedAt() const = 0;
    virtual bool IsFieldRunning() const = 0;
    virtual bool IsSeatHuman(int seat) const = 0;
    virtual bool IsSeatComputer(int seat) const = 0;
    // Allied seats' castles and armies never fight; a seat is always its own ally.
    virtual bool AreAllies(int seatA, int seatB) const { return seatA == seatB; }
    // The weight of a castle held by `owner`, another seat than the deciding computer seat.
    virtual float WeightOfCastleHeldByOther(int decidingSeat, int owner) const = 0;
    // How often a decision of this computer seat leaves out targets its army could not take.
    virtual float ChanceToLookBeforeAttacking(int /*seat*/) const { return 0; }
    virtual void OnStartCastleGiven(int /*seat*/) {}
    virtual void OnCastleCaptured(int /*attacker*/, int /*previousOwner*/) {}
    virtual void OnArmyKilled() {}
    virtual void OnCastleOwnerShown(Castle& /*castle*/) {}

    // ---- for the controllers
    void SetUpField(Scene& scene, AudioSource* audio);
    // Makes `count` castle objects (and their plates), neutral, named Castle1 ...
    void CreateCastles(int count);
    // Destroys every castle with its roads and plate, and every army.
    void DestroyCastles();
    // New places, plates and roads for the castles there are; owners neutral, populations initial.
    void MakeNewMap();
    // One start castle for each seat in play (human or computer), seats 0 .. 11 in order.
    void AssignPlayersToCastles();
    void UpdateField();
    void ShowPopulationNumbers(const Camera* camera);
    void ApplyFieldTheme(const Theme& theme);
    void HandleFieldTap(Vector3 world);
    void FreezeArmies();
    void CleanUpArmies();
    // The labels for up to `count` castles; built once, at set-up.
    void BuildLabels(Scene& scene, int count);
    int NumSeatsInPlay() const;

    std::vector<Castle> castles;  // reserved before castles are made: Castle pointers stay valid
    std::vector<Army> armies;

private:
    void ResetCastles();
    void CleanUpRoadsAroundCastle(Castle& castle);
    void PlaceCastlesRandomly();
    int TryPlaceCastlesManyTimes();
    bool TryPlaceCastles();
    void PlaceAllCastlesFarOutsideField();
    bool IsFarEnoughFromLowerCastles(size_t index) const;
    void ConnectCastlesWithRoads();
    void CleanUpRoads();
    void CreateRoadsAroundCastle(Castle& castle);
    void ConnectCastleToXNearestUnconnectedCastles(Castle& castle, int need);
    bool ConnectCastles(Castle& a, Castle& b);
    bool IsRoadOverappingWithCastlesExcept(const Object& road, const Castle& except) const;
    void RemoveRoadsConnectingCastles(Castle& a, Object* roadAtA, Castle& b, Object* roadAtB);
    Object* PlaceRoadNearCastleConnectingToCastle(Castle& host, const Castle& target);
    void RemoveCastlesWithTooManyConnectionsFromListOfAvailable(int seats);
    void RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(const Castle& chosen, int seatsLeft);
    void ApplyOwnerColors(Castle& castle);
    void PlaceCastleGrounds();

    const Object* FindTappedRoadOfCastle(const Castle& castle, Vector3 tap) const;
    void SendArmyFromCastleAtTarget(Castle& castle, Vector3 target);
    void DoSendArmyFromCastleAtTarget(Castle& castle, Vector3 target);
    // Armies are kept hidden once they end and shown again for the next one sent, so sending and
    // killing armies allocates nothing once the field has had as many at once as it will have.
    // (GameObjectsPool would wake every component of a reused copy again, and the settings checks
    // of a woken component allocate; an army needs nothing but to be shown.)
    Object& MakeArmyObject(Vector3 at);
    Object& TakeArmyObject(Vector3 at);
    void RetireArmyObject(Object* armyObject);
    void SetArmySize(Army& army, float size);
    void GrowCastles();
    void DestroyAnyBuggedArmiesOutsideField();
    bool IsPointInsideField(Vector3 p) const;
    Army* FindArmy(const Object* armyObject);
    Castle* FindCastle(const Object* castleObject);
    void ProcessCollisionOfArmyWithCastle(Army& army, Castle& castle);
    void ProcessCollisionOfArmies(Army& a1, Army& a2);
    void KillArmy(Object* armyObject);
    void UpdateAIsIfGracePeriodEnded();
    void UpdateAIs();
    void DoUpdateAIs();
    void UpdateAIForPlayer(int seat);
    void SendAIArmyFromCastleAtRandomDirection(Castle& castle);

    void PlaySound(const AudioClipPtr& clip);
    static SpriteRenderer* SpriteOf(const Object* o);
    static float TemplateAlpha(const Object* prefab);

    Scene* scene_ = nullptr;
    float fieldLeft = -1, fieldRight = 1, fieldTop = 1.2f, fieldBottom = -1;
    float timestapLastTimeCastlesGrew = 0;
    float timestampAILastUpdated = 0;

    // Reused buffers, so play allocates nothing frame by frame.
    std::vector<Castle*> sortedCastles_;
    std::vector<Castle*> availableCastles_;
    std::vector<Castle*> castlesOfPlayer_;
    std::vector<float> targetWeights_;
    std::vector<Collider2D*> tapHits_;
    std::vector<Object*> idleArmies_;  // hidden army objects, the last one retired taken first
    CastlePopulationLabels labels_;
    std::vector<Object*> castleGrounds_;  // index = castle index
    float labelDropY_ = 0;                // labels stand at the foot of a full castle
    AudioSource* audio_ = nullptr;

protected:
    // Settings of the field, declared by each controller with its own.
    void DeclareFieldSettings(SettingsDeclaration& d);
};
