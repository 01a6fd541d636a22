/*
 * Lays out a grid of cards, hides two copies of each chosen picture on them and lets the player on
 * turn open two in search of a pair. A touch runs from HandleOnTouchDownEvent through
 * OnSpriteTapped and OnCardTapped to FlipCard, which remembers the first card and has the pair
 * judged at the second. A match marks both cards with their owner and gives a bonus turn; a
 * mismatch stays visible until a delayed call hides it and passes the turn. Meanwhile
 * isShowing2FlippedCards holds back card taps and the turn timer. A card is face up exactly while
 * its picture object is active, and the end of the round is read from that state too.
 */
#include "GamePairs.h"

#include <cmath>

#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "minigames/common/TurnBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// Beyond this the cards get too small to touch.
constexpr int kMaxCardsPerSide = 12;

size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

// ---------------------------------------------------------------- settings and building

void GamePairs::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabsCardPicturesPool", prefabsCardPicturesPool);
    d.Field("cardPicturesOpacity", cardPicturesOpacity).CanBeZero().Range(0, 1, 1);
    d.Field("cardPictureScale", cardPictureScale).AtLeast(0.05, 1);
    d.Field("prefabCard", prefabCard);
    d.Field("rows", rows).Range(1, kMaxCardsPerSide, 6);
    d.Field("columns", columns).Range(1, kMaxCardsPerSide, 6);
    d.Field("distanceBtwCards", distanceBtwCards).AtLeast(0.01, 0.2);
    d.Field("fieldYCenter", fieldYCenter).CanBeZero().CanBeNegative().Range(-100, 100, 0);
    d.Field("turnProgressBar", turnProgressBar);
    d.Field("turnProgressBarBg", turnProgressBarBg).CanBeNull();
    d.Field("turnDurationLimitSec", turnDurationLimitSec).AtLeast(0.1, 2);
    d.Field("show2FlippedCardsForSec", show2FlippedCardsForSec).CanBeZero().AtLeast(0, 1);
    d.Field("field", field);
    d.Field("audioFlipCard", audioFlipCard);
    d.Field("audioTimeout", audioTimeout);
}

void GamePairs::OnAwake() {
    // The base fixes the number of players; with one player it leaves the round unlimited.
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // Null pictures must be gone before CalculateNumPairs, which takes the size of the pool as the
    // number of usable pictures.
    EnsureSettingsUsable();
    CalculateNumPairs();
    turns.InitAI(numPlayers, 1);
    // Without a sprite to copy, isFieldBuilt stays false, and the round callbacks and touch
    // handling return before they index the empty grids.
    if (prefabCard && prefabCard->GetComponent<SpriteRenderer>()) {
        CreateField();
        isFieldBuilt = true;
    } else {
        Log::Error("GamePairs needs a sprite on prefabCard; the field stays empty");
    }
    // Kept from before the first redraw: later redraws change the bar's scale but still need its
    // full length.
    if (turnProgressBar) turnProgressBarXScaleAtTurnStart = TurnBar::LaidOutXScale(turnProgressBar);
    cardIndices.reserve(At(rows * columns));
}

void GamePairs::EnsureSettingsUsable() {
    // Single fields are corrected where they are declared.
    // Null entries cannot be drawn: they leave the pool (the set-up check has named them).
    std::erase(prefabsCardPicturesPool, nullptr);
}

void GamePairs::CalculateNumPairs() {
    if (rows * columns % 2 != 0) {
        Log::Error("Num cards in Pairs minigame must be even, or there will be one extra card without a match. "
                   "Adding 1 more row to fix this.");
        // An odd count means both sides are odd, so one more row always makes it even: 5 by 5
        // becomes 6 by 5, 30 cards.
        ++rows;
    }
    // Every pair needs a picture of its own: a grid larger than the pool allows loses rows (and
    // columns), keeping an even number of cards.
    const int pool = static_cast<int>(prefabsCardPicturesPool.size());
    if (rows * columns / 2 > pool) {
        // Both conditions are needed. With 10 pictures and a 6 by 7 grid, 3 rows give 21 cards,
        // and 21 / 2 = 10 would fit the pool, but one card would have no partner. The loop goes on
        // to 2 rows, 14 cards and 7 pairs.
        while (rows * columns / 2 > pool || rows * columns % 2 != 0) {
            // Rows go first, down to one, then columns. An empty pool ends at 0 columns, which
            // means no cards and no pairs.
            if (rows > 1) --rows;
            else if (columns > 0) --columns;
            else break;
        }
        Log::Warning("GamePairs: prefabsCardPicturesPool holds " + std::to_string(pool) +
                     " pictures, too few for the grid. Setting rows to " + std::to_string(rows) +
                     " and columns to " + std::to_string(columns));
    }
    // From here on numPairs is at most the size of the pool, and two cards per pair fill the grid
    // exactly.
    numPairs = rows * columns / 2;
}

Vector3 GamePairs::CardCenter(int row, int column) const {
    const float d = distanceBtwCards;
    // Centres the grid on x = 0 and y = fieldYCenter, with row 0 at the top. At distance 1, six
    // columns lie from -2.5 to 2.5.
    return {d * static_cast<float>(column) - d * static_cast<float>(columns - 1) * 0.5f,
            fieldYCenter + d * static_cast<float>(rows - 1) * 0.5f - d * static_cast<float>(row), 0};
}

// Runs once: the card backs stay for all rounds, while ResetField and PlacePicturesOnCards replace
// the pictures on them.
void GamePairs::CreateField() {
    cards.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    picturesOnCards.assign(At(rows), std::vector<SpriteRenderer*>(At(columns), nullptr));
    prefabsOfPicturesOnCards.assign(At(rows), std::vector<const Object*>(At(columns), nullptr));
    cardOwner.assign(At(rows), std::vector<int>(At(columns), NO_OWNER));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The backs take the background's colour: the backdrop frames them and the pictures stand out.
            SpriteRenderer* back = scene().Instantiate(*prefabCard, CardCenter(r, c)).GetComponent<SpriteRenderer>();
            // Used without a null test because OnAwake has checked that prefabCard carries a
            // sprite.
            back->color = GUITheme::CurrentTheme().cameraBackgroundColor;
            cards[At(r)][At(c)] = back;
        }
}

void GamePairs::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // Bounds come from the grid itself, so a theme applied before the field is built finds nothing
    // to colour.
    for (int r = 0; r < static_cast<int>(cards.size()); ++r)
        for (int c = 0; c < static_cast<int>(cards[At(r)].size()); ++c) {
            if (cards[At(r)][At(c)]) cards[At(r)][At(c)]->color = theme.cameraBackgroundColor;
            SpriteRenderer* picture = picturesOnCards[At(r)][At(c)];
            // Matched pictures are skipped, since their colour shows who won them.
            if (picture && cardOwner[At(r)][At(c)] == NO_OWNER) picture->color = theme.fontColor;
        }
    // While a player is on turn the backdrop carries the tint set by ProceedToNextTurn, which a
    // theme change must not overwrite.
    if (field && turns.GetPlayerMakingTurn() < 0) field->color = theme.gameObjectSecondaryColor;
    if (turnProgressBarBg) turnProgressBarBg->color = theme.gameObjectPrimaryColor;
}

// ---------------------------------------------------------------- a new round's cards

void GamePairs::ResetField() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Last round's picture objects are destroyed before their pointers are dropped;
            // placing new ones first would leave the old ones in the scene.
            if (SpriteRenderer*& picture = picturesOnCards[At(r)][At(c)]) scene().Destroy(picture->object());
            picturesOnCards[At(r)][At(c)] = nullptr;
            prefabsOfPicturesOnCards[At(r)][At(c)] = nullptr;
            cardOwner[At(r)][At(c)] = NO_OWNER;
        }
}

void GamePairs::PlacePicturesOnCards() {
    BuildListOfCardIndices();
    PickRandomSubsetOfPicturesForCards();
    // Two cells per picture use up the index list exactly: 18 pictures take all 36 cells of a 6 by
    // 6 grid. As each drawn index is removed, no cell gets two pictures.
    for (const Object* picture : prefabsUsedCardPictures)
        for (int k = 0; k < 2; ++k) {
            const int index = RandomnessUtils::GetAndRemoveRandomElementFromList(cardIndices);
            // Turns the index into a cell: with 6 columns, 14 is row 2, column 2.
            PlacePictureOnCard(*picture, index / columns, index % columns);
        }
}

void GamePairs::BuildListOfCardIndices() {
    cardIndices.clear();
    for (int i = 0; i < rows * columns; ++i) cardIndices.push_back(i);
}

void GamePairs::PickRandomSubsetOfPicturesForCards() {
    // Depends on CalculateNumPairs having kept numPairs within the pool.
    prefabsUsedCardPictures = RandomnessUtils::CreateRandomShallowSubsetOfSet(prefabsCardPicturesPool, numPairs);
}

void GamePairs::PlacePictureOnCard(const Object& prefab, int row, int column) {
    Object& copy = scene().Instantiate(prefab, CardCenter(row, column), prefab.localRotation());
    const Vector3 s = prefab.localScale();
    // Scales the picture in the plane only; its depth scale stays that of the template.
    copy.SetLocalScale({s.x * cardPictureScale, s.y * cardPictureScale, s.z});
    SpriteRenderer* picture = copy.GetComponent<SpriteRenderer>();
    if (picture) picture->color = GUITheme::CurrentTheme().fontColor;
    picturesOnCards[At(row)][At(column)] = picture;
    // The template's address is what identifies the picture: two cards match when they hold the
    // same one.
    prefabsOfPicturesOnCards[At(row)][At(column)] = &prefab;
}

void GamePairs::HideAllPictures() {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) ShowPicture(r, c, false);
}

// ---------------------------------------------------------------- round cycle

void GamePairs::OnNewRoundScheduled() {
    // A restart while a mismatch is shown must not let its turning back reach the new round.
    StopShowing2FlippedCards();
    // Clears the old round's turn state before the check for a field, so this happens even when no
    // cards could be built.
    ShowTurnBar(false);
    turns.Clear();
    ForgetTurnedCards();
    if (!isFieldBuilt) return;
    ResetField();
    PlacePicturesOnCards();
    // Needed for the rules as well as the look: a picture left active would count as face up,
    // could not be tapped and would help end the round.
    HideAllPictures();
    if (field) field->color = GUITheme::CurrentTheme().gameObjectSecondaryColor;
    // The one-player score counts down from the number of cards. Set, not earned: the start dialog
    // is no moment for the success sound.
    if (numPlayers == 1) SetScore(rows * columns, 0);
}

void GamePairs::OnRoundStarted() {
    if (!isFieldBuilt) return;
    ShowTurnBar(AreTurnsTimed());
    // Opens the first turn through the same path as all later ones, so clock, bar and backdrop
    // start consistent.
    ProceedToNextTurn(false);
}

void GamePairs::OnRoundEnded() {
    // Cancels a pending turning back, so a mismatch on show at the end of the round stays face up.
    StopShowing2FlippedCards();
    ShowTurnBar(false);
}

bool GamePairs::IsGameInteractable() {
    // Adding the mismatch pause here also stops the turn timer, because Update asks this method.
    return GameSameScreenMultiplayerScored::IsGameInteractable() && !isShowing2FlippedCards;
}

void GamePairs::Update() {
    GameSameScreenMultiplayerScored::Update();
    // No timeout can strike while a mismatch is shown. The turn that follows starts its clock
    // afresh, so the pause costs nobody time.
    if (!isFieldBuilt || !AreTurnsTimed() || !IsGameInteractable()) return;
    UpdateTurnProgress();
}

// ---------------------------------------------------------------- touches and cards

void GamePairs::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!isFieldBuilt) return;
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    // The frontmost sprite may be a card's back or the picture on it; OnSpriteTapped accepts
    // either for the same card.
    OnSpriteTapped(GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos));
}

void GamePairs::OnSpriteTapped(const SpriteRenderer* sprite) {
    // Null means the touch hit no sprite. A sprite that belongs to no card falls through the
    // search below without effect.
    if (!sprite || !sprite->object()->activeInHierarchy()) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (cards[At(r)][At(c)] == sprite || picturesOnCards[At(r)][At(c)] == sprite) {
                // Whoever touched: the card is turned for the player on turn.
                OnCardTapped(r, c);
                return;
            }
}

void GamePairs::OnCardTapped(int row, int column) {
    // Two cards a turn: a third waits until the pair has been judged and the next turn begun.
    if (secondCardRow >= 0 || isShowing2FlippedCards) return;
    // Ignores matched cards as well as a second tap on the first card, which would otherwise be
    // paired with itself.
    if (!IsCardFaceUp(row, column)) FlipCard(row, column);
}

void GamePairs::FlipCard(int row, int column) {
    ShowPicture(row, column, true);
    AudioUtils::PlaySound(audioSource, audioFlipCard);
    // A row of -1 means no card is open yet. The first card is only remembered; the second falls
    // through and triggers the judging.
    if (firstCardRow < 0) {
        firstCardRow = row;
        firstCardColumn = column;
        return;
    }
    secondCardRow = row;
    secondCardColumn = column;
    CheckIf2FlippedCardsMatch();
}

void GamePairs::ShowPicture(int row, int column, bool shown) {
    if (SpriteRenderer* picture = picturesOnCards[At(row)][At(column)]) picture->object()->SetActive(shown);
}

void GamePairs::CheckIf2FlippedCardsMatch() {
    // Blocks further cards while the pair is judged. A match lifts it at once, a mismatch only
    // after the delay.
    isShowing2FlippedCards = true;
    const int player = turns.GetPlayerMakingTurn();
    const Object* first = prefabsOfPicturesOnCards[At(firstCardRow)][At(firstCardColumn)];
    const Object* second = prefabsOfPicturesOnCards[At(secondCardRow)][At(secondCardColumn)];
    // The null test keeps two cells without a picture from counting as a pair.
    if (first && first == second) {
        SetCurPlayerAsCardOwner(firstCardRow, firstCardColumn);
        SetCurPlayerAsCardOwner(secondCardRow, secondCardColumn);
        Earn1Point(player);
        isShowing2FlippedCards = false;
        // Asked only right after a match, when no unmatched card is open, so all cards face up
        // means all cards matched.
        if (AreAllCardsMatched()) EndRound();
        else ProceedToNextTurn(true);
        return;
    }
    // One fail sound: with one player the lost point plays it.
    if (numPlayers == 1) EarnPoints(-1, player);
    else if (Assets* a = Assets::Instance()) AudioUtils::PlaySound(audioSource, a->audioPlayerFail);
    // The handle is kept so that a restart or the end of the round can cancel the call before it
    // fires.
    turningBack = scene().Invoke(object(), show2FlippedCardsForSec, [this] { TurnMismatchedCardsBack(); });
}

void GamePairs::TurnMismatchedCardsBack() {
    // The call has fired, so there is nothing left to cancel.
    turningBack = 0;
    // The cards are hidden before ProceedToNextTurn, which forgets their positions.
    if (firstCardRow >= 0) ShowPicture(firstCardRow, firstCardColumn, false);
    if (secondCardRow >= 0) ShowPicture(secondCardRow, secondCardColumn, false);
    AudioUtils::PlaySound(audioSource, audioFlipCard);
    ProceedToNextTurn(false);
    // Cleared last: taps stay blocked until the new turn has begun with no cards remembered.
    isShowing2FlippedCards = false;
}

void GamePairs::StopShowing2FlippedCards() {
    // Zero stands for no pending call, so calling this repeatedly does no harm.
    if (turningBack != 0) scene().CancelInvoke(turningBack);
    turningBack = 0;
    isShowing2FlippedCards = false;
}

void GamePairs::SetCurPlayerAsCardOwner(int row, int column) {
    const int player = turns.GetPlayerMakingTurn();
    // Besides recording the winner, this keeps ApplyCurrentGUITheme from repainting the picture.
    cardOwner[At(row)][At(column)] = player;
    if (SpriteRenderer* picture = picturesOnCards[At(row)][At(column)])
        picture->color = PlayersColors::GetColorOfPlayerWithAlpha(player, cardPicturesOpacity);
}

bool GamePairs::AreAllCardsMatched() const {
    // Relies on its caller for the meaning of the result: a card that is merely open counts here
    // just like a matched one.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!IsCardFaceUp(r, c)) return false;
    return true;
}

// ---------------------------------------------------------------- turns

void GamePairs::ProceedToNextTurn(bool isBonusTurnForTheSamePlayer) {
    // Starts the new turn at the current time. The steps below read the player and elapsed time
    // from turns, so this has to come first.
    turns.ProceedToNextTurn(Now(), isBonusTurnForTheSamePlayer);
    if (AreTurnsTimed() && turnProgressBar) {
        TurnBar::TintForPlayer(turnProgressBar, turns.GetPlayerMakingTurn());
        // Redrawn at once rather than at the next Update, so the bar does not show the previous
        // turn's length in the new player's colour.
        UpdateTurnProgressBar();
    }
    turns.TintBackdrop(field, 0.33f);
    // Each turn starts with no card chosen. This does not hide anything, so callers turn back
    // unmatched cards beforehand.
    ForgetTurnedCards();
}

void GamePairs::ForgetTurnedCards() { firstCardRow = firstCardColumn = secondCardRow = secondCardColumn = -1; }

// One answer decides whether the bar is shown, whether it is redrawn and whether a turn can time
// out.
bool GamePairs::AreTurnsTimed() const { return TurnCycle::AreTurnsTimed(roundDuration, numPlayers, false); }

void GamePairs::UpdateTurnProgress() {
    // Pairs has no computer seats: only a timeout can be due.
    if (turns.WhatIsDue(Now(), turnDurationLimitSec, 0) != TurnCycle::Due::Timeout) {
        UpdateTurnProgressBar();
        return;
    }
    AudioUtils::PlaySound(audioSource, audioTimeout);
    // A single opened card has to be turned back here; left active, it could not be tapped again
    // and would pass for matched in AreAllCardsMatched.
    if (firstCardRow >= 0) ShowPicture(firstCardRow, firstCardColumn, false);
    if (secondCardRow >= 0) ShowPicture(secondCardRow, secondCardColumn, false);
    ProceedToNextTurn(false);
}

void GamePairs::UpdateTurnProgressBar() {
    // Works from the scale saved in OnAwake and the elapsed time, so the bar's length does not
    // build on the previous frame's.
    TurnBar::Redraw(turnProgressBar, turnProgressBarXScaleAtTurnStart, turns.Elapsed(Now()), turnDurationLimitSec);
}

void GamePairs::ShowTurnBar(bool shown) { TurnBar::Show(turnProgressBar, turnProgressBarBg, shown); }

// ---------------------------------------------------------------- helpers and views

float GamePairs::Now() const { return engine().time().time; }

bool GamePairs::IsInGrid(int row, int column) const {
    // The row is tested before it is used as an index. Before the field is built the grid is empty
    // and every position is outside.
    return row >= 0 && column >= 0 && row < static_cast<int>(picturesOnCards.size()) &&
           column < static_cast<int>(picturesOnCards[At(row)].size());
}

bool GamePairs::IsCardFaceUp(int row, int column) const {
    if (!IsInGrid(row, column)) return false;
    const SpriteRenderer* picture = picturesOnCards[At(row)][At(column)];
    // Reads the flag that ShowPicture sets on the picture object itself. A cell without a picture
    // counts as face down.
    return picture && picture->object()->activeSelf();
}

const Object* GamePairs::GetPictureTemplateOnCard(int row, int column) const {
    // Tells which picture lies on a card even while it is face down; null outside the grid or
    // before pictures are placed.
    return IsInGrid(row, column) ? prefabsOfPicturesOnCards[At(row)][At(column)] : nullptr;
}

int GamePairs::GetCardOwner(int row, int column) const {
    return IsInGrid(row, column) ? cardOwner[At(row)][At(column)] : NO_OWNER;
}

bool GamePairs::IsTurnBarShown() const { return TurnBar::IsShown(turnProgressBar); }

float GamePairs::GetTurnProgressBarXScale() const {
    // Reads 0 when the scene has no bar.
    return turnProgressBar ? turnProgressBar->object()->localScale().x : 0;
}
