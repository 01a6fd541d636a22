#pragma once
// Real-time conquest on one shared field: castles joined by roads, one start castle per seat, owned
// castles grow, a tap on a road sends half of its castle's population along it, armies fight the
// castles they reach and each other, and computer seats fill free seats and play by weighted chance.
// Every round gets a fresh random map (placement by rejection sampling, roads to the nearest castles
// that a road can reach without crossing another castle). The map is built while the start dialog is
// shown; only owners and populations change while the round runs.
#include <array>
#include <vector>

#include "CastlePopulationLabels.h"
#include "framework/GameSameScreenMultiplayerScored.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Collider2D;
class SpriteRenderer;

class GameCastles : public ComponentBase<GameCastles, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    struct Castle {
        Castle(Object* castleCollider_, int owner_, float population_)
            : castleCollider(castleCollider_), owner(owner_), population(population_) {}
        Object* castleCollider = nullptr;
        int owner = NO_OWNER;
        float population = 0;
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
    bool includeAIPlayersInMultiplayer = false;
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
    float aiTargetHumanCastlesPriority = 5;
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

    void Update() override;
    void ApplyCurrentGUITheme() override;

    // The only ways in which a castle's owner and population change.
    void SetCastleOwner(Castle& castle, int newOwner);
    void SetCastlePopulation(Castle& castle, float newPopulation);
    // Called by the armies' contact reporters; changes nothing unless the round is running.
    void OnArmyEnteredCollisionWith(Collider2D& armyCollider, Collider2D& otherCollider);
    // The connected castle a computer castle sends its army to, drawn by owner weights; nullptr
    // when the castle has no road (or no target has any weight).
    Castle* GetMostValuableTargetToAttackAtFromCastle(const Castle& castle);

    // For tests and the script dump, castles in their fixed index order. Owners and populations are
    // changed only through the two operations above.
    std::vector<Castle>& GetCastles() { return castles; }
    const std::vector<Castle>& GetCastles() const { return castles; }
    const std::vector<Army>& GetArmies() const { return armies; }
    int GetNumPlayersIncludingAIs() const { return numPlayersIncludingAIs; }
    bool IsPlayerAI(int seat) const;
    Rect GetFieldRect() const { return Rect::MinMax(fieldLeft, fieldBottom, fieldRight, fieldTop); }
    bool CanCastleSendArmies(const Castle& castle) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override {}
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 position) override;

private:
    // ---- set-up and map
    void InitAI();
    void CreateCastles();
    void MakeNewMap();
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
    void AssignPlayersToCastles();
    void RemoveCastlesWithTooManyConnectionsFromListOfAvailable();
    void RemoveConnectedCastlesFromListOfAvailableIfStillEnoughForOtherPlayers(const Castle& chosen, int seatsLeft);
    void ApplyOwnerColors(Castle& castle);
    void PlaceCastleGrounds();
    void ShowPopulationNumbers();

    // ---- play
    const Object* FindTappedRoadOfCastle(const Castle& castle, Vector3 tap) const;
    void SendArmyFromCastleAtTarget(Castle& castle, Vector3 target);
    void DoSendArmyFromCastleAtTarget(Castle& castle, Vector3 target);
    void SetArmySize(Army& army, float size);
    void GrowCastles();
    void DestroyAnyBuggedArmiesOutsideField();
    bool IsPointInsideField(Vector3 p) const;
    Army* FindArmy(const Object* armyObject);
    Castle* FindCastle(const Object* castleObject);
    void ProcessCollisionOfArmyWithCastle(Army& army, Castle& castle);
    void ProcessCollisionOfArmies(Army& a1, Army& a2);
    void KillArmy(Object* armyObject);
    void CheckForRoundEndCondition();
    void FreezeArmies();
    void CleanUpArmies();
    // ---- computer seats
    void UpdateAIsIfGracePeriodEnded();
    void UpdateAIs();
    void DoUpdateAIs();
    void UpdateAIForPlayer(int seat);
    void SendAIArmyFromCastleAtRandomDirection(Castle& castle);

    bool IsHuman(int seat) const { return seat >= 0 && seat < MAX_PLAYERS && !IsPlayerAI(seat); }
    float Now() const;
    void PlaySound(const AudioClipPtr& clip);
    static SpriteRenderer* SpriteOf(const Object* o);
    static float TemplateAlpha(const Object* prefab);

    float fieldLeft = -1, fieldRight = 1, fieldTop = 1.2f, fieldBottom = -1;
    int numPlayersIncludingAIs = 0;
    std::array<bool, MAX_PLAYERS> isPlayerAI{};
    int numCastles = 0;
    std::vector<Castle> castles;  // sized once at set-up: Castle pointers stay valid
    std::vector<Army> armies;
    float timestapLastTimeCastlesGrew = 0;
    float timestampAILastUpdated = 0;

    // Reused buffers, so play allocates nothing frame by frame.
    std::vector<Castle*> sortedCastles_;
    std::vector<Castle*> availableCastles_;
    std::vector<Castle*> castlesOfPlayer_;
    std::vector<float> targetWeights_;
    std::vector<Collider2D*> tapHits_;
    CastlePopulationLabels labels_;
    std::vector<Object*> castleGrounds_;  // index = castle index
    float labelDropY_ = 0;                // labels stand at the foot of a full castle
    AudioSource* audio_ = nullptr;
};
