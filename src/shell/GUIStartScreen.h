#pragma once
// The start screen's controller: launches minigames (a chosen one or a random one) behind the
// scene-loading panel, and holds the settings all minigames share — number of players, player
// colours, round duration, theme, sound, language and window size — in one settings panel with at
// most one sub-panel open. Every launch of the program first asks how many play. Settings are stored
// as they change; minigames read them when they are created.
#include <memory>
#include <string>
#include <vector>

#include "framework/CheckedComponent.h"
#include "platform/core/Geometry.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiEvent.h"

class Button;
class ColorPicker;
class Image;
class ScrollRect;
class SceneLoadOperation;
class Text;

class GUIStartScreen : public ComponentBase<GUIStartScreen, CheckedComponent> {
public:
    Image* btnImgNumPlayers = nullptr;
    std::vector<std::shared_ptr<const Sprite>> sprNumPlayers;  // index = players - 1
    Image* btnImgSound = nullptr;
    std::shared_ptr<const Sprite> sprSoundOn, sprSoundOff;
    Image* panelLanguages = nullptr;
    Image* panelTranslators = nullptr;
    Image* panelPlayersColors = nullptr;
    Image* panelNumPlayers = nullptr;
    Image* panelRoundDuration = nullptr;
    Image* panelResolution = nullptr;
    std::vector<Image*> btnImgPlayerPortrait;            // index = player
    std::vector<Image*> imgPlayerPortraitSelectionMark;  // index = player
    std::vector<Image*> imgNumPlayersSelectionMark;      // index = players - 1: marks the stored count
    ScrollRect* scrollPlayersPortraits = nullptr;        // the row the portraits scroll in
    ColorPicker* colorPicker = nullptr;
    int playerForWhomIsSettingColor = 0;
    Button* btnRoundDuration = nullptr;
    Object* lineRoundDuration = nullptr;
    Image* btnImgRoundDuration = nullptr;
    std::vector<Image*> themedButtonImages;
    std::vector<Text*> themedButtonLabels;  // words on buttons, drawn like their icons
    Image* panelSettings = nullptr;
    Image* imgSceneLoadingPanel = nullptr;
    Image* imgSceneLoadingProgressBarBg = nullptr;
    Image* imgSceneLoadingProgressBarFill = nullptr;
    Text* txtSceneLoadingMsg = nullptr;

    // Set once the number of players was chosen in this run of the program.
    static bool hasSetNumPlayersAfterLaunch;
    static const std::vector<std::string> MINIGAME_SCENES_IN_RANDOM_SELECTION;
    static const std::vector<std::string> MINIGAME_SCENES_IN_RANDOM_SELECTION_IOS;
    static const std::vector<std::string> MINIGAME_SCENES_OUTSIDE_RANDOM_SELECTION;

    // The scenes of the random selection that this build has, in the list's order.
    static std::vector<std::string> AvailableMinigames();
    // The launcher's cards: the random selection's scenes, then the others this build has.
    static std::vector<std::string> LauncherMinigames();
    // A random minigame of this build other than `activeScene`; `activeScene` itself when there is
    // no other.
    static std::string GetSceneNameOfARandomMinigame(const std::string& activeScene);

    // ---- bound to the scene's buttons
    void LoadScene(const std::string& sceneName);
    void LoadRandomMinigame();
    void OnSettingsPressed() { OpenSettings(); }
    void OpenSettings();
    void CloseSettings();
    void OpenNumPlayersPanel();
    void SetNumPlayers(int numPlayers);
    void OpenRoundDurationPanel();
    void SetRoundDuration(int roundDuration);
    void OpenPlayersColorsPanel();
    void SelectPlayerForSettingColor(int player);
    void SetColorForSelectedPlayer(Color color);
    void ResetPlayersColorsToDefaults();
    void ToggleSound();
    void ToggleGUITheme();
    void OpenLanguagesPanel();
    void OnLanguageSelected();
    void OpenResolutionPanel();
    void SetResolution(const std::string& resolution);
    void OnBackPressed();
    void OnClosePressed();
    void OnRateGamePressed();
    void OnMoreGamesPressed();
    void OnDownloadStringsPressed();
    void OnUploadStringsPressed();
    void RateUs();

    void ApplyCurrentGUITheme();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isLoadingScene() const { return loadingLevelProgress != nullptr; }
    // Whether one of the sub-panels is shown.
    bool isSubPanelOpen() const;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

private:
    void CloseAllSubPanels();
    void HoldSettingsWritesForColorDrag(bool hold);
    void RefreshNumPlayersButton();
    void RefreshSoundButton();
    void RefreshRoundDurationButton();
    void ShowTinted(Image* panel);
    void UpdateLoadingPanel(float progress);
    // "1280x720" -> 1280 and 720; false when either number is missing.
    static bool ParseSize(const std::string& text, int& width, int& height);

    std::shared_ptr<SceneLoadOperation> loadingLevelProgress;
    ListenerId colorPickerListener = 0;
    ListenerId colorDragListener = 0;
    bool isHoldingSettingsWrites = false;
};
