/*
 * Drives the start screen as a small state machine made of panel visibility: what is open is read
 * from the panels themselves, not from a separate state variable. Creation closes everything and
 * draws the buttons from the stored settings; the first Start in a run then opens the player count
 * question. Each opener closes the other sub-panels first, and each setter stores its value before
 * refreshing the buttons that read it back. A launch goes through LoadScene, whose operation
 * Update then polls to move the progress bar. Outward links are passed on to ShellStandIns.
 */
#include "GUIStartScreen.h"

#include <algorithm>
#include <charconv>

#include "ButtonNumPlayers.h"
#include "Shell.h"
#include "ShellStandIns.h"
#include "framework/Assets.h"
#include "framework/GUITheme.h"
#include "framework/Game.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/display/Display.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/MyAudioSettings.h"
#include "services/PlayersColors.h"

bool GUIStartScreen::hasSetNumPlayersAfterLaunch = false;

// Candidates only: AvailableMinigames drops the names that SceneRegistry does not know, so an
// entry must match its registered scene name exactly to be drawn.
const std::vector<std::string> GUIStartScreen::MINIGAME_SCENES_IN_RANDOM_SELECTION{
    "GameAppReviewer", "GameAreas", "GameBingo", "GameBombs", "GameCastles", "GameChameleons", "GameConveyer",
    "GameCrossing", "GameCrossing2", "GameDancers", "GameDodgers", "GameFlappers", "GameFloaters", "GameFootball",
    "GameHunt", "GameJigsawPuzzle", "GameJumpers", "GameMath", "GameMaze", "GameMaze2", "GamePairs",
    "GameParticleCannon", "GamePolygons", "GameRacing", "GameReaction", "GameRecallShapes", "GameRows", "GameRunners",
    "GameSmasher", "GameSquares", "GameSteps", "GameSwitchers", "GameTapCircles", "GameTapTiles", "GameTunnel",
    "GameZoo"};

const std::vector<std::string> GUIStartScreen::MINIGAME_SCENES_IN_RANDOM_SELECTION_IOS{
    "GameAreas", "GameBingo", "GameCastles", "GameChameleons", "GameConveyer", "GameDancers", "GameDodgers",
    "GameFootball", "GameHunt", "GameJigsawPuzzle", "GameJumpers", "GameMath", "GameMaze", "GameMaze2",
    "GameParticleCannon", "GamePolygons", "GameRacing", "GameReaction", "GameRecallShapes", "GameRows", "GameSmasher",
    "GameSquares", "GameTapCircles", "GameZoo"};

// On the launcher but never drawn at random.
const std::vector<std::string> GUIStartScreen::MINIGAME_SCENES_OUTSIDE_RANDOM_SELECTION{"GameCastlesTeamed"};

namespace {
// A null panel is skipped, so the controller also works in a scene that leaves some widgets unset.
void Show(Image* panel, bool shown) {
    if (panel) panel->object()->SetActive(shown);
}

bool IsShown(const Image* panel) { return panel && panel->object()->activeSelf(); }

void Tint(Image* image, Color color) {
    if (image) image->color = color;
}
} // namespace

void GUIStartScreen::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("btnImgNumPlayers", btnImgNumPlayers);
    d.Field("sprNumPlayers", sprNumPlayers);
    d.Field("btnImgSound", btnImgSound);
    d.Field("sprSoundOn", sprSoundOn);
    d.Field("sprSoundOff", sprSoundOff);
    d.Field("panelLanguages", panelLanguages);
    d.Field("panelTranslators", panelTranslators);
    d.Field("panelPlayersColors", panelPlayersColors);
    d.Field("panelNumPlayers", panelNumPlayers);
    d.Field("panelRoundDuration", panelRoundDuration);
    d.Field("panelResolution", panelResolution);
    d.Field("btnImgPlayerPortrait", btnImgPlayerPortrait);
    d.Field("imgPlayerPortraitSelectionMark", imgPlayerPortraitSelectionMark);
    d.Field("imgNumPlayersSelectionMark", imgNumPlayersSelectionMark);
    d.Field("scrollPlayersPortraits", scrollPlayersPortraits);
    d.Field("colorPicker", colorPicker);
    // Zero is a valid value here because it selects the first player.
    d.Field("playerForWhomIsSettingColor", playerForWhomIsSettingColor).CanBeZero();
    d.Field("btnRoundDuration", btnRoundDuration);
    d.Field("lineRoundDuration", lineRoundDuration);
    d.Field("btnImgRoundDuration", btnImgRoundDuration);
    d.Field("themedButtonImages", themedButtonImages);
    d.Field("themedButtonLabels", themedButtonLabels);
    d.Field("panelSettings", panelSettings);
    d.Field("imgSceneLoadingPanel", imgSceneLoadingPanel);
    d.Field("imgSceneLoadingProgressBarBg", imgSceneLoadingProgressBarBg);
    d.Field("imgSceneLoadingProgressBarFill", imgSceneLoadingProgressBarFill);
    d.Field("txtSceneLoadingMsg", txtSceneLoadingMsg);
}

// ---- creation and frames

void GUIStartScreen::OnAwake() {
    CheckedComponent::OnAwake();
    Shell::Install();
    ShellStandIns::RefreshLinks();
    // Everything is hidden before the first frame whatever the scene had active; Start runs later
    // and may open the settings again for the player count question.
    Show(panelSettings, false);
    CloseAllSubPanels();
    RefreshNumPlayersButton();
    RefreshSoundButton();
    RefreshRoundDurationButton();
    ApplyCurrentGUITheme();
    ShellStandIns::ShowInterstitialSometimes();
    ShellStandIns::InitRatingPanel(0);
}

void GUIStartScreen::Start() {
    // The flag is static, so coming back from a minigame creates a new start screen that does not
    // ask again.
    if (hasSetNumPlayersAfterLaunch) return;
    Show(panelSettings, true);
    OpenNumPlayersPanel();
}

void GUIStartScreen::Update() {
    if (engine().input().GetKeyDown(Key::Back)) {
        OnBackPressed();
        // Back takes the whole frame; the progress bar catches up on the next one.
        return;
    }
    if (loadingLevelProgress) UpdateLoadingPanel(loadingLevelProgress->progress());
}

// ---- panels

bool GUIStartScreen::isSubPanelOpen() const {
    return IsShown(panelLanguages) || IsShown(panelTranslators) || IsShown(panelPlayersColors) ||
           IsShown(panelNumPlayers) || IsShown(panelRoundDuration) || IsShown(panelResolution);
}

void GUIStartScreen::CloseAllSubPanels() {
    // The openers rely on this to keep at most one sub-panel open. It also hides the loading
    // panel, which isSubPanelOpen does not count.
    for (Image* panel : {panelLanguages, panelTranslators, panelNumPlayers, panelRoundDuration, panelPlayersColors,
                         panelResolution, imgSceneLoadingPanel})
        Show(panel, false);
    // An id of 0 means that no listener is attached. Removing both here keeps repeated openings of
    // the colour panel from stacking listeners, which would handle each change several times.
    if (colorPicker && colorPickerListener) colorPicker->onValueChanged.RemoveListener(colorPickerListener);
    if (colorPicker && colorDragListener) colorPicker->onDragChanged.RemoveListener(colorDragListener);
    colorPickerListener = colorDragListener = 0;
    // If the panel closes in the middle of a drag, the drag's end may not be reported any more, so
    // the hold is released here as well.
    HoldSettingsWritesForColorDrag(false);
}

// The hold belongs to SharedPreferences, not to this component, and would outlive it if the scene
// went away during a drag.
void GUIStartScreen::OnDestroy() { HoldSettingsWritesForColorDrag(false); }

void GUIStartScreen::HoldSettingsWritesForColorDrag(bool hold) {
    // A drag changes the colour at every step; the settings are written once, when it ends.
    if (hold == isHoldingSettingsWrites) return;
    isHoldingSettingsWrites = hold;
    SharedPreferences::HoldWrites(hold);
}

void GUIStartScreen::ShowTinted(Image* panel) {
    // The colour is taken at each opening because a theme change recolours just the sub-panels
    // that are open at that moment.
    Tint(panel, GUITheme::CurrentTheme().cameraBackgroundColor);
    Show(panel, true);
}

void GUIStartScreen::OpenSettings() { Show(panelSettings, true); }

void GUIStartScreen::CloseSettings() {
    // Sub-panels close first so that the next OpenSettings starts without one, and so that the
    // colour listeners and a held write do not outlast the settings panel.
    CloseAllSubPanels();
    Show(panelSettings, false);
}

void GUIStartScreen::OnBackPressed() {
    // Any open sub-panel closes first, the resolution and translators panels too, so the key always
    // goes back one step.
    if (isSubPanelOpen())
        CloseAllSubPanels();
    else if (IsShown(panelSettings))
        CloseSettings();
    else
        OnClosePressed();
}

void GUIStartScreen::OnClosePressed() { Display::Current().Quit(); }

// ---- number of players and round duration

void GUIStartScreen::OpenNumPlayersPanel() {
    CloseAllSubPanels();
    ShowTinted(panelNumPlayers);
    // The stored count is marked, so the question shows what was chosen last time.
    const int stored = SharedPreferences::GetInt("num_players", 2);
    // Index i stands for i + 1 players: a stored 3 lights the mark at index 2 and turns the others
    // off. A stored count without a mark lights none.
    for (size_t i = 0; i < imgNumPlayersSelectionMark.size(); ++i)
        if (Image* mark = imgNumPlayersSelectionMark[i]) mark->object()->SetActive(static_cast<int>(i) + 1 == stored);
}

void GUIStartScreen::SetNumPlayers(int numPlayers) {
    ShellStandIns::ShowBanner();
    // Stored first, because both refreshes below read the count back from the preferences instead
    // of taking it as an argument.
    SharedPreferences::SetInt("num_players", numPlayers);
    RefreshNumPlayersButton();
    CloseAllSubPanels();
    // The count decides whether the round duration button is there at all: changing from 1 to 2
    // players brings it back, with its icon brought up to date.
    RefreshRoundDurationButton();
    // The first choice of the run answers the question that Start opened, so the settings close
    // too and the launcher is free. Later choices come from the open settings panel and return to
    // it.
    if (!hasSetNumPlayersAfterLaunch) {
        hasSetNumPlayersAfterLaunch = true;
        CloseSettings();
    }
}

void GUIStartScreen::OpenRoundDurationPanel() {
    CloseAllSubPanels();
    ShowTinted(panelRoundDuration);
}

void GUIStartScreen::SetRoundDuration(int roundDuration) {
    SharedPreferences::SetInt("round_duration", roundDuration);
    CloseAllSubPanels();
    RefreshRoundDurationButton();
}

void GUIStartScreen::RefreshNumPlayersButton() {
    // An empty icon list must stop here: the clamp below would get an upper bound of 0 under a
    // lower bound of 1, which std::clamp does not allow.
    if (!btnImgNumPlayers || sprNumPlayers.empty()) return;
    const int n = SharedPreferences::GetInt("num_players", 2);
    // A stored count outside the icons (a damaged file) shows the nearest one.
    btnImgNumPlayers->sprite = sprNumPlayers[static_cast<size_t>(std::clamp(n, 1, static_cast<int>(sprNumPlayers.size())) - 1)];
}

void GUIStartScreen::RefreshSoundButton() {
    if (btnImgSound) btnImgSound->sprite = MyAudioSettings::IsSoundOn() ? sprSoundOn : sprSoundOff;
}

void GUIStartScreen::RefreshRoundDurationButton() {
    // With a single player the button and its dividing line are hidden, and the icon is left as it
    // was until the count changes.
    const bool shown = SharedPreferences::GetInt("num_players", 2) != 1;
    if (btnRoundDuration) btnRoundDuration->object()->SetActive(shown);
    if (lineRoundDuration) lineRoundDuration->SetActive(shown);
    if (!shown || !btnImgRoundDuration) return;
    const Assets* assets = Assets::Instance();
    // Also keeps `last` from becoming -1, which would be an invalid upper bound for the clamp.
    if (!assets || assets->sprRoundDuration.empty()) return;
    const int last = static_cast<int>(assets->sprRoundDuration.size()) - 1;
    const int d = SharedPreferences::GetInt("round_duration", 5);
    // The duration is the index itself, unlike the player count, which is shifted by one. With 6
    // sprites, a stored 5 shows index 5, a stored 9 also shows index 5, and a negative value shows
    // index 0.
    btnImgRoundDuration->sprite = assets->sprRoundDuration[static_cast<size_t>(std::clamp(d, 0, last))];
}

// ---- player colours

void GUIStartScreen::OpenPlayersColorsPanel() {
    CloseAllSubPanels();
    Tint(panelPlayersColors, GUITheme::CurrentTheme().cameraBackgroundColor);
    if (scrollPlayersPortraits) scrollPlayersPortraits->SetHorizontalNormalizedPosition(0);
    // Portraits are tinted from the stored colours at each opening, so they are right even if the
    // colours were changed elsewhere.
    for (size_t i = 0; i < btnImgPlayerPortrait.size(); ++i)
        Tint(btnImgPlayerPortrait[i], PlayersColors::GetColorOfPlayer(static_cast<int>(i)));
    Show(panelPlayersColors, true);
    // Runs before the listeners are attached, so giving the picker its starting colour is not
    // taken for a choice by the user and stored.
    SelectPlayerForSettingColor(0);
    if (colorPicker) {
        // The lambdas capture this, so they must not stay attached longer than the component is in
        // use; CloseAllSubPanels removes them by the ids kept here.
        colorPickerListener = colorPicker->onValueChanged.AddListener([this](Color c) { SetColorForSelectedPlayer(c); });
        colorDragListener =
            colorPicker->onDragChanged.AddListener([this](bool dragging) { HoldSettingsWritesForColorDrag(dragging); });
    }
}

void GUIStartScreen::SelectPlayerForSettingColor(int player) {
    // The index must lie in 0 to NUM_COLORS - 1; anything else leaves the selection, the picker
    // and the marks untouched.
    if (player < 0 || player >= PlayersColors::NUM_COLORS) {
        Log::Warning("No player " + std::to_string(player) + " to set a colour for; keeping player " +
                     std::to_string(playerForWhomIsSettingColor));
        return;
    }
    // Must be set before the picker gets its new colour. The picker's change listener stores into
    // this player, so with the order reversed a change event could write the new player's colour
    // over the previous player's.
    playerForWhomIsSettingColor = player;
    if (colorPicker) colorPicker->SetColor(PlayersColors::GetColorOfPlayer(player));
    for (size_t i = 0; i < imgPlayerPortraitSelectionMark.size(); ++i)
        if (Image* mark = imgPlayerPortraitSelectionMark[i]) mark->object()->SetActive(static_cast<int>(i) == player);
}

void GUIStartScreen::SetColorForSelectedPlayer(Color color) {
    PlayersColors::SetColorOfPlayer(playerForWhomIsSettingColor, color);
    // The colour is stored even when the scene has fewer portraits than there are colours; only
    // the tint needs a portrait to exist.
    const auto p = static_cast<size_t>(playerForWhomIsSettingColor);
    if (p < btnImgPlayerPortrait.size()) Tint(btnImgPlayerPortrait[p], color);
}

void GUIStartScreen::ResetPlayersColorsToDefaults() {
    PlayersColors::ResetToDefaults();
    for (size_t i = 0; i < btnImgPlayerPortrait.size(); ++i)
        Tint(btnImgPlayerPortrait[i], PlayersColors::GetColorOfPlayer(static_cast<int>(i)));
    // Selecting player 0 again also loads that player's default colour into the picker, which
    // would otherwise go on showing the colour from before the reset.
    SelectPlayerForSettingColor(0);
}

// ---- theme, sound, language, resolution

void GUIStartScreen::ApplyCurrentGUITheme() {
    // The order of steps matters: ApplyToResources recolours the whole scene, and the steps after
    // it put back the exceptions. An exception to the general pass belongs below that call.
    const Theme& theme = GUITheme::CurrentTheme();
    if (Camera* cam = scene().MainCamera()) cam->backgroundColor = theme.cameraBackgroundColor;
    for (Image* image : themedButtonImages) Tint(image, theme.btnImageColor);
    Tint(panelSettings, theme.cameraBackgroundColor);
    if (Object* ads = scene().Find("AdsPanel")) Tint(ads->GetComponent<Image>(), theme.dialogColor);
    GUITheme::ApplyToResources(scene());
    // The theme pass gives every text the font colour, meant for the background; words on buttons
    // take the icon colour so they stay readable on every theme's buttons.
    for (Text* label : themedButtonLabels)
        if (label) label->color = theme.btnImageColor;
    // Marks drawn on the panel's background, not on buttons.
    for (Image* mark : imgPlayerPortraitSelectionMark) Tint(mark, theme.fontColor);
    for (Image* mark : imgNumPlayersSelectionMark) Tint(mark, theme.fontColor);
    // The line takes the font colour's red, green and blue but a fixed alpha of 0.35, so it stays
    // fainter than text in each theme. It has to be coloured even while hidden for a single
    // player, since showing it later does not tint it.
    if (lineRoundDuration)
        if (auto* line = lineRoundDuration->GetComponentInChildren<Image>(true))
            line->color = Color(theme.fontColor.r, theme.fontColor.g, theme.fontColor.b, 0.35f);
    // The theme pass gives every button its opaque colours; the number buttons that are too big for
    // this screen fade again.
    for (ButtonNumPlayers* b : scene().FindComponents<ButtonNumPlayers>())
        if (b->hasStarted()) b->ApplyFading();
    // Open panels take the new background at once.
    for (Image* panel : {panelLanguages, panelTranslators, panelNumPlayers, panelRoundDuration, panelPlayersColors,
                         panelResolution})
        if (IsShown(panel)) Tint(panel, theme.cameraBackgroundColor);
}

void GUIStartScreen::ToggleGUITheme() {
    GUITheme::ToggleTheme();
    // Runs at once so that the camera, the buttons and the open panels change together with the
    // theme.
    ApplyCurrentGUITheme();
}

void GUIStartScreen::ToggleSound() {
    MyAudioSettings::SetSoundOn(!MyAudioSettings::IsSoundOn());
    RefreshSoundButton();
}

void GUIStartScreen::OpenLanguagesPanel() {
    CloseAllSubPanels();
    const Color bg = GUITheme::CurrentTheme().cameraBackgroundColor;
    Tint(panelLanguages, bg);
    // The translators panel is only tinted, not shown, so its background already matches the theme
    // when it is opened from elsewhere.
    Tint(panelTranslators, bg);
    Show(panelLanguages, true);
}

void GUIStartScreen::OnLanguageSelected() { CloseAllSubPanels(); }

void GUIStartScreen::OpenResolutionPanel() {
    CloseAllSubPanels();
    ShowTinted(panelResolution);
    if (!panelResolution) return;
    const Resolution screen = Display::Current().currentResolution();
    std::vector<Button*> buttons;
    // Buttons hidden by an earlier opening have to be gathered too; otherwise they could not come
    // back after a move to a larger screen.
    panelResolution->object()->GetComponentsInChildren(buttons, true);
    static const std::string kPrefix = "ButtonResolution";
    for (Button* b : buttons) {
        const std::string& name = b->object()->name();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        if (name.rfind(kPrefix, 0) != 0) continue;  // the panel's other buttons (back, full screen)
        int w = 0, h = 0;
        if (!ParseSize(name.substr(kPrefix.size()), w, h)) continue;
        // Both sides must fit. For "ButtonResolution1280x1024" the parsed size is 1280 by 1024, so
        // on a 1366x768 screen the button is hidden for its height although its width fits.
        b->object()->SetActive(w <= screen.width && h <= screen.height);
    }
}

bool GUIStartScreen::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    // Without a separator there is nothing to split, and the pointer arithmetic below needs a real
    // position.
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    // For "1280x720", x is 4: the first call reads characters 0 to 3 and the second reads
    // characters 5 to 7. Parsing stops at the first character that is not part of a number.
    auto [wEnd, wErr] = std::from_chars(begin, begin + x, width);
    auto [hEnd, hErr] = std::from_chars(begin + x + 1, begin + text.size(), height);
    // The error codes catch missing digits and values too large for int. On false one of the
    // outputs may already have been written, so callers must not use them.
    return wErr == std::errc() && hErr == std::errc() && wEnd != begin && hEnd != begin + x + 1;
}

void GUIStartScreen::SetResolution(const std::string& resolution) {
    int w = 0, h = 0;
    if (!ParseSize(resolution, w, h)) {
        Log::Warning("Resolution \"" + resolution + "\" is not WIDTHxHEIGHT; the window keeps its size");
        return;
    }
    // The last argument asks for a window, so choosing a size also leaves full screen.
    Display::Current().SetResolution(w, h, false);
    CloseAllSubPanels();
}

// ---- launching

void GUIStartScreen::LoadScene(const std::string& sceneName) {
    Log::Info("sceneName: " + sceneName);
    ShellStandIns::HideBanner();
    // The first launch wins: further requests are ignored while an operation is held, and nothing
    // here clears it again, so a double tap cannot start two loads.
    if (loadingLevelProgress) return;
    auto op = engine().LoadSceneAsync(sceneName);
    // A scene that cannot be loaded gives no operation; the screen then stays usable and another
    // launch can be tried.
    if (!op) return;
    loadingLevelProgress = op;
    const Theme& theme = GUITheme::CurrentTheme();
    Show(imgSceneLoadingPanel, true);
    Tint(imgSceneLoadingPanel, theme.cameraBackgroundColor);
    Tint(imgSceneLoadingProgressBarBg, theme.dialogColor);
    Tint(imgSceneLoadingProgressBarFill, theme.fontColor);
    // Draws the empty bar at once, so the panel does not appear with the fill and text left from
    // the scene's layout until the next Update.
    UpdateLoadingPanel(0);
}

void GUIStartScreen::UpdateLoadingPanel(float progress) {
    if (txtSceneLoadingMsg) txtSceneLoadingMsg->text = Game::LoadingText(progress);
    if (!imgSceneLoadingProgressBarBg || !imgSceneLoadingProgressBarFill) return;
    auto* bg = imgSceneLoadingProgressBarBg->object()->GetComponent<RectTransform>();
    auto* fill = imgSceneLoadingProgressBarFill->object()->GetComponent<RectTransform>();
    if (!bg || !fill) return;
    // The fill covers the fraction `progress` of the background's width inside its insets.
    const float w = bg->size().x - 2 * fill->offsetMin.x;
    // The right edge is moved by a negative offset. With a background 400 wide and a left inset of
    // 10, w is 380: progress 0 gives -380, progress 0.25 gives -285 and progress 1 gives 0.
    fill->offsetMax.x = -(w - w * progress);
}

// Passing the active scene keeps the draw from returning it, and going through LoadScene gives a
// random launch the same loading panel and double-tap guard as a chosen one.
void GUIStartScreen::LoadRandomMinigame() { LoadScene(GetSceneNameOfARandomMinigame(scene().name())); }

std::vector<std::string> GUIStartScreen::AvailableMinigames() {
    std::vector<std::string> out;
    for (const std::string& name : MINIGAME_SCENES_IN_RANDOM_SELECTION)
        if (SceneRegistry::Find(name)) out.push_back(name);
    return out;
}

std::vector<std::string> GUIStartScreen::LauncherMinigames() {
    std::vector<std::string> out = AvailableMinigames();
    for (const std::string& name : MINIGAME_SCENES_OUTSIDE_RANDOM_SELECTION)
        if (SceneRegistry::Find(name)) out.push_back(name);
    return out;
}

std::string GUIStartScreen::GetSceneNameOfARandomMinigame(const std::string& activeScene) {
    // Scenes not built yet take no part; the draw is uniform over the others, as drawing from the
    // whole list until the name differs would be.
    const std::vector<std::string> names = AvailableMinigames();
    // Guarantees that the loop below can end: with an empty list, or with the active scene as the
    // sole entry, it would find nothing to return.
    const bool anyOther = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n != activeScene; });
    if (!anyOther) return activeScene;
    for (;;) {
        // Rejected draws are repeated, which keeps the others equally likely: with 3 names of
        // which one is active, each of the other two ends up with a chance of one half.
        const std::string& pick = names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
        if (pick != activeScene) return pick;
    }
}

// ---- outward links

void GUIStartScreen::OnRateGamePressed() { ShellStandIns::OpenStoreListing(); }
void GUIStartScreen::OnMoreGamesPressed() { ShellStandIns::OpenMoreGames(); }
void GUIStartScreen::OnDownloadStringsPressed() { ShellStandIns::DownloadStringsFile(); }
void GUIStartScreen::OnUploadStringsPressed() { ShellStandIns::SendCorrectedStringsFile(); }
void GUIStartScreen::RateUs() { ShellStandIns::ShowRatePanel(); }
