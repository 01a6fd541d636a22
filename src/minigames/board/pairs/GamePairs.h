#pragma once
// Pairs: a grid of face-down cards hides pairs of equal pictures. On their turn a player turns two
// cards over; a matching pair is claimed in the player's colour, scores a point and gives another
// turn; a mismatch is shown for a moment and turned back. With several players the turns are timed
// by a shrinking bar (except in play to a winning score). With one player nothing is timed: the
// score starts at the number of cards and every mismatch costs a point. The round ends when every
// card is face up.
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/TurnCycle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

class AudioSource;
class Object;
class SpriteRenderer;

class GamePairs : public ComponentBase<GamePairs, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    // ---- settings (filled in by the scene)
    std::vector<const Object*> prefabsCardPicturesPool;  // at least rows·columns / 2 distinct pictures
    float cardPicturesOpacity = 1;  // alpha of the player's colour on a claimed pair
    float cardPictureScale = 1;
    const Object* prefabCard = nullptr;  // the card back; its touch area is the card's
    int rows = 6, columns = 6;
    float distanceBtwCards = 0.2f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* turnProgressBar = nullptr;
    SpriteRenderer* turnProgressBarBg = nullptr;  // the track behind the bar; optional
    float turnDurationLimitSec = 2;
    float show2FlippedCardsForSec = 1;
    SpriteRenderer* field = nullptr;  // backdrop, tinted for the player on turn
    AudioClipPtr audioFlipCard;
    AudioClipPtr audioTimeout;

    void ApplyCurrentGUITheme() override;
    void Update() override;

    // ---- read-only views for tests, the benchmark's play and the script dump
    int GetPlayerMakingTurn() const { return turns.GetPlayerMakingTurn(); }
    int GetNumPairs() const { return numPairs; }
    bool IsCardFaceUp(int row, int column) const;
    // The template the card's picture was made from (two cards match when it is the same), or null.
    const Object* GetPictureTemplateOnCard(int row, int column) const;
    // The player who claimed the card's pair, NO_OWNER while it is unclaimed (or outside the grid).
    int GetCardOwner(int row, int column) const;
    bool IsShowing2FlippedCards() const { return isShowing2FlippedCards; }
    bool IsTurnBarShown() const;
    float GetTurnProgressBarXScale() const;
    float GetTurnProgressBarXScaleAtTurnStart() const { return turnProgressBarXScaleAtTurnStart; }
    // Where card (row, column) lies in the world: the tile grid.
    Vector3 CardCenter(int row, int column) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;
    // Touches and the turn timer wait while a turned pair is judged or shown.
    bool IsGameInteractable() override;

private:
    template <class T>
    using Grid = std::vector<std::vector<T>>;

    // ---- building
    void EnsureSettingsUsable();
    void CalculateNumPairs();
    void CreateField();

    // ---- a new round's cards
    void ResetField();
    void PlacePicturesOnCards();
    void BuildListOfCardIndices();
    void PickRandomSubsetOfPicturesForCards();
    void PlacePictureOnCard(const Object& prefab, int row, int column);
    void HideAllPictures();

    // ---- touches and cards
    void OnSpriteTapped(const SpriteRenderer* sprite);
    void OnCardTapped(int row, int column);
    void FlipCard(int row, int column);
    void ShowPicture(int row, int column, bool shown);
    void CheckIf2FlippedCardsMatch();
    void TurnMismatchedCardsBack();
    // Stops the turning back of a mismatch still shown: nothing of it reaches a later turn or round.
    void StopShowing2FlippedCards();
    void SetCurPlayerAsCardOwner(int row, int column);
    bool AreAllCardsMatched() const;

    // ---- turns
    void ProceedToNextTurn(bool isBonusTurnForTheSamePlayer);
    bool AreTurnsTimed() const;
    void UpdateTurnProgress();
    void UpdateTurnProgressBar();
    void ShowTurnBar(bool shown);
    void ForgetTurnedCards();

    bool IsInGrid(int row, int column) const;
    float Now() const;

    int numPairs = 0;
    Grid<SpriteRenderer*> cards;
    Grid<SpriteRenderer*> picturesOnCards;
    Grid<const Object*> prefabsOfPicturesOnCards;
    Grid<int> cardOwner;
    std::vector<const Object*> prefabsUsedCardPictures;
    std::vector<int> cardIndices;
    TurnCycle turns;  // the player on turn and when the turn began
    float turnProgressBarXScaleAtTurnStart = 1;
    int firstCardRow = -1, firstCardColumn = -1, secondCardRow = -1, secondCardColumn = -1;
    bool isShowing2FlippedCards = false;
    InvokeId turningBack = 0;  // the pending turn-back of a mismatch, 0 when none
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
};
