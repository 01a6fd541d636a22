/*
 * Builds the grid of buttons once, refills it with numbers for each round and judges every press
 * against the last number its owner reached. OnAwake corrects the settings and derives the counts
 * used as sizes and indices, so it must run before a round is scheduled. OnNewRoundScheduled
 * scatters the numbers and clears progress, and OnRoundStarted arms the timer when one player is
 * alone. After that a click listener leads to OnButtonWithNumberPressed while Update watches the
 * timer, and either path can end the round. A button is addressed by row and column or by one id,
 * row * buttonColumns + column.
 */
#include "GameMath.h"

#include <cmath>
#include <cstdio>

#include "framework/GUITheme.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"
#include "services/RandomnessUtils.h"

namespace {
// Beyond this the buttons get too small to press.
constexpr int kMaxButtonsPerSide = 12;

size_t At(int i) { return static_cast<size_t>(i); }

// Corrects a grid side in place. The two ends differ: 0 becomes the fallback, while 20 is cut to
// the maximum of 12.
void FixCount(int& value, const char* name, int fallback) {
    if (value >= 1 && value <= kMaxButtonsPerSide) return;
    value = value < 1 ? fallback : kMaxButtonsPerSide;
    Log::Warning(std::string("GameMath: ") + name + " must be 1 to " + std::to_string(kMaxButtonsPerSide) +
                 ". Setting " + name + " to " + std::to_string(value));
}

// Looks at direct children only and takes the first text found. Null means the template has no
// label; code that writes or reads labels checks for it.
Text* TextBelow(Object& o) {
    for (const auto& child : o.children())
        if (Text* t = child->GetComponent<Text>()) return t;
    return nullptr;
}

std::string Colored(Color c, int number) {
    // Clamping comes before scaling so that each channel fits two hex digits: 0.5 gives 127.5,
    // rounds to 128 and prints as 80, while 1.7 prints as FF.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255)); };
    // Eight hex digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return "<color=#" + std::string(hex) + ">" + std::to_string(number) + "</color>";
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameMath::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("canvas", canvas);
    d.Field("prefabButtonWithNumber", prefabButtonWithNumber);
    d.Field("buttonRows", buttonRows);
    d.Field("buttonColumns", buttonColumns);
    d.Field("numberOpacity", numberOpacity);
    timer.DeclareSettings(d);
    d.Field("audioWrong", audioWrong);
}

void GameMath::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // Must precede the counts below: they multiply and divide the corrected rows and columns.
    CorrectSettings();
    numButtons = buttonRows * buttonColumns;
    CheckIfNumButtonsValid();
    // Integer division gives every player the same share and drops the remainder: 36 buttons among
    // five players make 7 numbers each, 35 in all, and one button stays empty.
    numNumbers = numButtons / numPlayers;
    lastNumberPressedByPlayer.assign(At(numPlayers), 0);
    // If this fails, isBuilt stays false and the grids stay empty, so scheduling a round skips the
    // distribution instead of indexing into them.
    if (canvas && prefabButtonWithNumber && prefabButtonWithNumber->GetComponent<Button>() &&
        prefabButtonWithNumber->GetComponent<RectTransform>()) {
        CreateButtonsWithNumbers();
        isBuilt = true;
    } else {
        Log::Error("GameMath needs a canvas and a button template with a rectangle; there are no buttons");
    }
    // A correct press earns one point, so a player who reaches the last number has exactly
    // numNumbers points.
    SetScoreForVictoryWithoutTimer(numNumbers);
    if (numPlayers == 1) timer.StoreLaidOutBarScale();
    timer.ShowBar(false);  // with several players for good

    // The players' numbers together never exceed numButtons, so refilling these lists each round
    // stays within the reserved space.
    buttonIDs.reserve(At(numButtons));
    coloredNumbers.reserve(At(numButtons));
    numberTexts.reserve(At(numPlayers * numNumbers));
    // Player by player, then number by number: AssignColoredNumberToButtonID computes its index
    // from this order.
    for (int p = 0; p < numPlayers; ++p)
        for (int k = 1; k <= numNumbers; ++k)
            numberTexts.push_back(Colored(PlayersColors::GetColorOfPlayerWithAlpha(p, numberOpacity), k));
}

void GameMath::CorrectSettings() {
    FixCount(buttonRows, "buttonRows", 6);
    FixCount(buttonColumns, "buttonColumns", 6);
    // The finite test is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(numberOpacity) || numberOpacity <= 0 || numberOpacity > 1) {
        numberOpacity = 1;
        Log::Warning("GameMath: numberOpacity must be above 0 and at most 1. Setting numberOpacity to 1");
    }
    timer.CorrectSettings("GameMath");
}

// Only logs, and tests all three counts whatever the current number of players. A 6 by 6 grid
// passes; 5 by 5 gives 25 and logs three errors.
void GameMath::CheckIfNumButtonsValid() const {
    // Five and six players are not checked: a few buttons may stay empty for them.
    for (int count : {2, 3, 4})
        if (numButtons % count != 0)
            Log::Error("Some buttons can't be filled with colored numbers! Number of buttons (" +
                       std::to_string(buttonRows) + "*" + std::to_string(buttonColumns) + "=" +
                       std::to_string(numButtons) + ") doesn't divide by possibleNumPlayers (" + std::to_string(count) +
                       ")");
}

void GameMath::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    // A negative barAlpha means not read yet. Reading it again at a later theme change would pick
    // up an alpha that is already multiplied, and the bar could fade with each change.
    if (timer.turnProgressBar && barAlpha < 0) barAlpha = timer.turnProgressBar->color.a;  // before the first tint
    if (timer.turnProgressBar)
        timer.turnProgressBar->color = GFXUtils::ColorWithMultAlpha(theme.gameObjectPrimaryColor, barAlpha);
    if (timer.turnProgressBarBg) timer.turnProgressBarBg->color = theme.gameObjectSecondaryColor;
}

void GameMath::CreateButtonsWithNumbers() {
    const Vector2 size = prefabButtonWithNumber->GetComponent<RectTransform>()->sizeDelta();
    const float w = size.x, h = size.y;
    // All three grids get their full size before the loop, which then writes by index.
    buttonsWithNumbers.assign(At(buttonRows), std::vector<Button*>(At(buttonColumns), nullptr));
    buttonTexts.assign(At(buttonRows), std::vector<Text*>(At(buttonColumns), nullptr));
    coloredNumbersOnButtons.assign(At(buttonRows), std::vector<ColoredNumber>(At(buttonColumns)));
    for (int r = 0; r < buttonRows; ++r)
        for (int c = 0; c < buttonColumns; ++c) {
            Object& o = scene().Instantiate(*prefabButtonWithNumber, canvas);
            o.SetName("ButtonWithNumber" + std::to_string(r) + "_" + std::to_string(c));
            o.SetSiblingIndex(0);  // behind the dialogs and the score row
            // Centres the columns on 0 and the rows on 20, with row 0 at the top. With a 72 by 38
            // template and a 6 by 6 grid, x runs from -180 to 180 and y from 115 down to -75.
            const float x = w * (1 - static_cast<float>(buttonColumns)) * 0.5f + w * static_cast<float>(c);
            const float y = h * (static_cast<float>(buttonRows) - 1) * 0.5f + 20 - h * static_cast<float>(r);
            o.GetComponent<RectTransform>()->SetAnchoredPosition({x, y});
            Button& button = *o.GetComponent<Button>();
            buttonsWithNumbers[At(r)][At(c)] = &button;
            buttonTexts[At(r)][At(c)] = TextBelow(o);
            AddListenerToButton(button, r, c);
        }
}

void GameMath::AddListenerToButton(Button& button, int row, int column) {
    // Row and column are copied into the listener, so each button keeps its own cell. The
    // component is held by bare pointer and must outlive the clicks.
    button.onClick.AddListener([this, row, column] { OnButtonWithNumberPressed(row, column); });
}

// ---------------------------------------------------------------- numbers

void GameMath::DistributeNumbersAcrossButtons() {
    // Every button is set or emptied: one left without a number (five players on 36) shows nothing
    // rather than last round's number.
    for (int id = 0; id < numButtons; ++id) ClearButton(id);
    GetListOfNumbersAccendingFrom0ToX(numButtons);
    CreateListOfColoredNumbers(numNumbers);
    // Each draw removes an element from both lists, so no number and no button is used twice. The
    // loop ends when the shorter list is empty; ids left over belong to buttons that stay cleared.
    while (!coloredNumbers.empty() && !buttonIDs.empty()) {
        const ColoredNumber number = RandomnessUtils::GetAndRemoveRandomElementFromList(coloredNumbers);
        const int id = RandomnessUtils::GetAndRemoveRandomElementFromList(buttonIDs);
        AssignColoredNumberToButtonID(number, id);
    }
}

void GameMath::ClearButton(int buttonID) {
    // Splits the id by the number of columns: with 6 columns, id 14 is row 2, column 2.
    const int r = buttonID / buttonColumns, c = buttonID % buttonColumns;
    // The default value has NO_OWNER, which the press handler ignores, so the cell is dead even
    // apart from the disabled button.
    coloredNumbersOnButtons[At(r)][At(c)] = ColoredNumber{};
    if (Text* t = buttonTexts[At(r)][At(c)]) t->text.clear();
    buttonsWithNumbers[At(r)][At(c)]->interactable = false;
}

const std::vector<int>& GameMath::GetListOfNumbersAccendingFrom0ToX(int x) {
    buttonIDs.clear();
    for (int i = 0; i < x; ++i) buttonIDs.push_back(i);
    return buttonIDs;
}

const std::vector<GameMath::ColoredNumber>& GameMath::CreateListOfColoredNumbers(int count) {
    coloredNumbers.clear();
    // Two players on 36 buttons give 1 to 18 for player 0, followed by 1 to 18 for player 1.
    for (int p = 0; p < numPlayers; ++p)
        for (int k = 1; k <= count; ++k) coloredNumbers.push_back({p, k});
    return coloredNumbers;
}

void GameMath::AssignColoredNumberToButtonID(ColoredNumber coloredNumber, int buttonID) {
    const int r = buttonID / buttonColumns, c = buttonID % buttonColumns;
    coloredNumbersOnButtons[At(r)][At(c)] = coloredNumber;
    // Numbers start at 1 and the list at 0, hence the -1. With 18 numbers each, number 3 of player
    // 1 is entry 1 * 18 + 3 - 1 = 20.
    if (Text* t = buttonTexts[At(r)][At(c)])
        t->text = numberTexts[At(coloredNumber.owner * numNumbers + coloredNumber.number - 1)];
    buttonsWithNumbers[At(r)][At(c)]->interactable = true;
}

// ---------------------------------------------------------------- round cycle

void GameMath::OnNewRoundScheduled() {
    if (isBuilt) DistributeNumbersAcrossButtons();
    std::fill(lastNumberPressedByPlayer.begin(), lastNumberPressedByPlayer.end(), 0);
    timer.ShowBar(false);
}

void GameMath::OnRoundStarted() {
    if (numPlayers != 1) return;
    // The limit shrinks during a round, so it is put back before the first turn is timed.
    timer.RestoreInitialLimit();
    timer.ShowBar(true);
    Reset1PlayerTurnTimer();
}

void GameMath::OnRoundEnded() {
    if (numPlayers == 1) timer.ShowBar(false);
}

void GameMath::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (numPlayers == 1 && IsGameInteractable()) Update1PlayerTurnTimer();
}

void GameMath::OnButtonWithNumberPressed(int row, int column) {
    if (!IsGameInteractable() || row < 0 || column < 0 || row >= buttonRows || column >= buttonColumns) return;
    // A copy, so the cell itself is not touched by the press.
    const ColoredNumber n = coloredNumbersOnButtons[At(row)][At(column)];
    if (n.owner == NO_OWNER) return;  // no number on it this round
    // The press acts for the number's owner, whoever pressed.
    int& last = lastNumberPressedByPlayer[At(n.owner)];
    // Only the direct successor counts: after 4 it must be 5. Pressing 4 again is as wrong as
    // pressing 6, because a used button keeps its number.
    if (n.number == last + 1) {
        // The point and the progress are recorded before EndRound, so the round ends with the
        // final press already counted.
        EarnPoints(1, n.owner);
        last = n.number;
        if (n.number == numNumbers) EndRound();
        // Asked again because the lines above may have ended the round; the timer restarts only if
        // play goes on.
        if (numPlayers == 1 && IsGameInteractable()) Reset1PlayerTurnTimer();
    } else {
        AudioUtils::PlaySound(audioSource, audioWrong);
        // With several players a wrong press costs nothing and the owner's progress stays where it
        // was.
        if (numPlayers == 1) EndRound();
    }
}

// ---------------------------------------------------------------- one-player turn timer

void GameMath::Reset1PlayerTurnTimer() { timer.Reset(Now()); }

void GameMath::Update1PlayerTurnTimer() {
    // Running out is handled like a wrong press by a lone player: buzz, then the end of the round.
    if (timer.HasRunOut(Now())) {
        AudioUtils::PlaySound(audioSource, audioWrong);
        EndRound();
    } else {
        Update1PlayerTimerBar();
    }
}

void GameMath::Update1PlayerTimerBar() { timer.RedrawBar(Now()); }

// ---------------------------------------------------------------- helpers and views

float GameMath::Now() const { return engine().time().time; }

// Checks against the grid's real size rather than the settings, so before the grid is built every
// cell reads as NO_OWNER.
GameMath::ColoredNumber GameMath::GetColoredNumber(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(coloredNumbersOnButtons.size()) ||
        column >= static_cast<int>(coloredNumbersOnButtons[At(row)].size()))
        return {};
    return coloredNumbersOnButtons[At(row)][At(column)];
}

// An unknown player reads as 0, the same as one who has not pressed a correct number yet.
int GameMath::GetLastNumberPressedByPlayer(int player) const {
    return player >= 0 && player < static_cast<int>(lastNumberPressedByPlayer.size())
               ? lastNumberPressedByPlayer[At(player)]
               : 0;
}

Button* GameMath::GetButton(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(buttonsWithNumbers.size()) ||
        column >= static_cast<int>(buttonsWithNumbers[At(row)].size()))
        return nullptr;
    return buttonsWithNumbers[At(row)][At(column)];
}

// Empty for a cell outside the grid, a button without a label and a cleared button alike.
std::string GameMath::GetButtonText(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(buttonTexts.size()) ||
        column >= static_cast<int>(buttonTexts[At(row)].size()) || !buttonTexts[At(row)][At(column)])
        return {};
    return buttonTexts[At(row)][At(column)]->text;
}
