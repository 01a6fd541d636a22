#pragma once
// Math: a grid of interface buttons shows numbers in the players' colours; each player owns the
// numbers 1 to N, scattered at random. Players race to press their own numbers in ascending order:
// each correct press scores, and the first to reach N ends the round. A press out of order only
// buzzes; alone it ends the round, and every press must come within a limit that shortens with each.
#include <string>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/OnePlayerTurnTimer.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Button;
class Object;
class Text;

class GameMath : public ComponentBase<GameMath, GameSameScreenMultiplayerScored> {
public:
    static constexpr int NO_OWNER = -1;

    struct ColoredNumber {
        int owner = NO_OWNER;  // NO_OWNER: the button shows no number this round
        int number = 0;
    };

    // ---- settings (filled in by the scene)
    Object* canvas = nullptr;  // parent of the buttons
    const Object* prefabButtonWithNumber = nullptr;  // a button with a child text; its size is the pitch
    int buttonRows = 6, buttonColumns = 6;
    float numberOpacity = 1;
    OnePlayerTurnTimer timer;  // one player only
    AudioClipPtr audioWrong;

    void Update() override;
    void ApplyCurrentGUITheme() override;

    // Called by each button's click listener.
    void OnButtonWithNumberPressed(int row, int column);

    // ---- views for tests and the benchmarks
    ColoredNumber GetColoredNumber(int row, int column) const;
    int GetNumNumbers() const { return numNumbers; }
    int GetLastNumberPressedByPlayer(int player) const;
    Button* GetButton(int row, int column) const;
    std::string GetButtonText(int row, int column) const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;

private:
    void CorrectSettings();
    void CheckIfNumButtonsValid() const;
    void CreateButtonsWithNumbers();
    void AddListenerToButton(Button& button, int row, int column);
    void DistributeNumbersAcrossButtons();
    void ClearButton(int buttonID);
    const std::vector<int>& GetListOfNumbersAccendingFrom0ToX(int x);
    const std::vector<ColoredNumber>& CreateListOfColoredNumbers(int count);
    void AssignColoredNumberToButtonID(ColoredNumber coloredNumber, int buttonID);
    void Reset1PlayerTurnTimer();
    void Update1PlayerTurnTimer();
    void Update1PlayerTimerBar();
    float Now() const;

    std::vector<std::vector<Button*>> buttonsWithNumbers;
    std::vector<std::vector<Text*>> buttonTexts;
    std::vector<std::vector<ColoredNumber>> coloredNumbersOnButtons;
    int numButtons = 0;
    int numNumbers = 0;
    std::vector<int> lastNumberPressedByPlayer;
    // Reused at every scheduling.
    std::vector<int> buttonIDs;
    std::vector<ColoredNumber> coloredNumbers;
    std::vector<std::string> numberTexts;  // per player and number, made once
    float barAlpha = -1;  // the bar's own alpha, read before its first tint: the theme's is multiplied by it
    bool isBuilt = false;
    AudioSource* audioSource = nullptr;
};
