/*
 * Assembles the start scene in code. Build makes the camera object with GUIStartScreen on it, then
 * the canvas, and passes a StartScreenElements to helpers that create the launcher and the
 * settings. The helpers leave pointers to what they make in gui and in StartScreenLayout, and
 * button handlers lead back to gui. AddDragFix and AddDisplayTools are public because Shell also
 * applies them to minigame scenes.
 */
#include "StartScreenBuilder.h"

#include <cctype>
#include <filesystem>

#include "EventSystemDragFix.h"
#include "FlowGrid.h"
#include "FullScreenKey.h"
#include "GUIStartScreen.h"
#include "ScreenshotsMaker.h"
#include "SettingsPanelsBuilder.h"
#include "StartScreenLayout.h"
#include "StartScreenElements.h"
#include "framework/Assets.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/system/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
using Skeleton = MinigameSceneSkeleton;
constexpr float kButton = StartScreenElements::kButton;
constexpr float kTopBar = StartScreenElements::kTopBar;
// Launcher tiles: big enough to read and hit on a phone held flat (about 2 cm there).
constexpr float kCard = 100, kTileWidth = 104, kTileLabel = 34;

// Looks for a drawing named after the scene, such as minigames/GameTapTiles.svg in the sprites
// folder, and falls back to a placeholder. A new minigame therefore has an icon before one is
// drawn.
std::shared_ptr<const Sprite> MinigameIcon(const std::string& sceneName) {
    const std::string file = "minigames/" + sceneName + ".svg";
    std::error_code ec;
    // The overload with an error code does not throw. If the file system reports an error the
    // result is false, and the placeholder is used.
    const bool drawn = std::filesystem::exists(Files::AssetsFolder() / "sprites" / file, ec);
    return StartScreenElements::Icon(drawn ? file : "shell/minigame_placeholder.svg", 256);
}

// "GameTapTiles" -> "Tap Tiles": the name a minigame shows until its own text is translated.
std::string ReadableName(const std::string& sceneName) {
    // rfind with position 0 matches only at the start, so "Game" is dropped as a prefix and kept
    // anywhere else in the name.
    const std::string bare = sceneName.rfind("Game", 0) == 0 ? sceneName.substr(4) : sceneName;
    std::string out;
    for (size_t i = 0; i < bare.size(); ++i) {
        // Puts a space before each capital except the first letter. A run of capitals is split
        // too: "GameABTest" becomes "A B Test". The cast is needed because isupper is undefined
        // for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(bare[i]))) out += ' ';
        out += bare[i];
    }
    return out;
}

// Room the title leaves at its right for the random and settings buttons.
constexpr float kTitleLeft = 62, kTitleWidth = 200, kTitleRightReserve = 8 + kButton + 10 + kButton * 1.5f + 8;

// Builds the top bar and the scrolling grid of minigames under it, and gives layout the pointers
// and sizes it needs to arrange them.
void Launcher(StartScreenElements& ui, Object& root, StartScreenLayout& layout) {
    GUIStartScreen& gui = ui.gui();
    ui.ThemedIconButton(root, "ButtonQuit", "ui/button_close.svg", {0, 1}, {8, -8}, {kButton, kButton},
                        [&gui] { gui.OnClosePressed(); });
    // The title is a fixed name, so it is plain text without a LocalizedText.
    Text& title = UiBuilder::AddText(root, {.name = "LabelTitle", .rect = UiRect::At({0, 1}, {kTitleLeft, -8}, {kTitleWidth, kButton}),
                              .text = "Vornask", .fontSize = 26, .alignment = TextAnchor::MiddleLeft, .bestFit = true,
                              .raycastTarget = false});
    ui.ThemedIconButton(root, "ButtonSettings", "ui/button_settings.svg", {1, 1}, {-8, -8}, {kButton, kButton},
                        [&gui] { gui.OnSettingsPressed(); });
    // The offset clears the settings button: its margin of 8, its width kButton and a gap of 10.
    // Changing that button's size or margin moves this one as well.
    ui.ThemedIconButton(root, "ButtonRandom", "ui/button_random.svg", {1, 1}, {-8 - kButton - 10, -8},
                        {kButton * 1.5f, kButton}, [&gui] { gui.LoadRandomMinigame(); });

    ScrollRect& scroll = UiBuilder::AddScrollView(
        root, {.name = "LauncherScroll", .rect = UiRect::Between({0, 0}, {1, 1}, {8, 0}, {-8, -kTopBar}),
               .horizontal = false, .vertical = true});
    Object& content = *scroll.content->object();
    FlowGrid& grid = content.AddComponent<FlowGrid>();
    grid.spacing = {10, 10};
    grid.padding = 4;
    grid.fitHeight = true;
    layout.title = title.object()->GetComponent<RectTransform>();
    layout.titleLeft = kTitleLeft;
    layout.titleMaxWidth = kTitleWidth;
    // Adds up what stands at the right: a margin of 8, the settings button, a gap of 10, the
    // random button at one and a half widths, and 8 more. That is 26 + 2.5 * kButton, and must
    // follow any change to those two buttons.
    layout.titleRightReserve = kTitleRightReserve;
    // Upright, the cards grow until their rows fill the height: four minigames take two rows of two.
    layout.launcher = {.grid = &grid, .area = scroll.object()->GetComponent<RectTransform>(), .maxScale = 2};
    // The scene name serves as button name, icon file, translation term and load target. The
    // handler copies it because it outlives the loop.
    for (const std::string& name : GUIStartScreen::LauncherMinigames()) {
        auto tile = ui.IconTile(content, "Button" + name, MinigameIcon(name), kCard, kTileWidth, kTileLabel, false,
                                [&gui, name] { gui.LoadScene(name); });
        // Replaces the size of 12 that IconTile sets, as these tiles are larger than the settings
        // tiles.
        tile.label.fontSize = 14;
        // GameTapTiles looks up "MINIGAME_GameTapTiles" and shows "Tap Tiles" while there is no
        // translation.
        StartScreenElements::Localize(tile.label, "MINIGAME_" + name, ReadableName(name));
    }
}

// Builds the settings panel itself. Tiles appear in the order they are created: players, round
// duration, the dividing line, then the entries of the table.
void SettingsPanel(StartScreenElements& ui, Object& root, StartScreenLayout& layout) {
    GUIStartScreen& gui = ui.gui();
    Object& o = ui.scene().CreateObject("PanelSettings", &root);
    // Built by hand instead of through SubPanel, so it is not deactivated here.
    gui.panelSettings = &UiBuilder::BuildImage(o, {.rect = UiRect::Fill()});
    ui.ThemedIconButton(o, "ButtonSettingsBack", "ui/button_back.svg", {0, 1}, {8, -8}, {kButton, kButton},
                        [&gui] { gui.OnBackPressed(); });
    ui.Label(o, "LabelSettingsTitle", "SETTINGS_TITLE", 22,
             UiRect::Between({0, 1}, {1, 1}, {kTopBar, -kTopBar + 8}, {-kTopBar, -8}));

    FlowGrid& grid = ui.Grid(o, "SettingsGrid", UiRect::Between({0, 0.45f}, {1, 0.45f}, {12, -50}, {-12, 50}),
                             {8, 14});
    Object& g = *grid.object();
    layout.settings = {.grid = &grid, .area = nullptr, .maxScale = 1.8f};
    layout.topBar = kTopBar;
    // Seven tiles and the line fit one row at the reference width.
    constexpr float kCell = 64, kWidth = 76, kLabel = 26;
    // Seven tiles of 76, the line of 3 and seven gaps of 8 come to 591 units, the figure to check
    // when adding a tile. This one starts without an icon; gui keeps its image and holds the
    // sprites for the counts.
    auto players = ui.IconTile(g, "ButtonOpenNumPlayers", nullptr, kCell, kWidth, kLabel, false,
                               [&gui] { gui.OpenNumPlayersPanel(); });
    StartScreenElements::Localize(players.label, "SETTING_PLAYERS");
    gui.btnImgNumPlayers = &players.icon;

    const Assets* assets = Assets::Instance();
    // Starts with the last round-duration sprite, or with none if Assets has no instance. Button,
    // image and line are all kept in gui.
    auto round = ui.IconTile(g, "ButtonOpenRoundDuration", assets ? assets->sprRoundDuration.back() : nullptr, kCell,
                             kWidth, kLabel, true, [&gui] { gui.OpenRoundDurationPanel(); });
    StartScreenElements::Localize(round.label, "SETTING_ROUND");
    gui.btnRoundDuration = &round.button;
    gui.btnImgRoundDuration = &round.icon;
    Object& line = ui.scene().CreateObject("LineRoundDuration", &g);
    // The line is a grid item of its own, 3 wide and as high as a card. The image inside is 8
    // shorter at both ends, so 48 of the 64 units are drawn, and a radius of 1.5 rounds the ends
    // fully.
    UiBuilder::Place(line, UiRect::At({0, 1}, {0, 0}, {3, kCell}));
    UiBuilder::AddImage(line, {.name = "LineRoundDurationImage", .rect = UiRect::Between({0, 0}, {1, 1}, {0, 8}, {0, -8}),
                               .cornerRadius = 1.5f,
                               .raycastTarget = false});
    gui.lineRoundDuration = &line;

    struct Entry {
        const char* name;
        const char* svg;
        const char* term;
        // A pointer to a member function lets one loop wire every row; it is called on gui when
        // the tile is pressed.
        void (GUIStartScreen::*action)();
    };
    const Entry entries[] = {
        {"ButtonOpenPlayersColors", "ui/button_colors.svg", "SETTING_COLORS", &GUIStartScreen::OpenPlayersColorsPanel},
        {"ButtonToggleTheme", "ui/button_theme.svg", "SETTING_THEME", &GUIStartScreen::ToggleGUITheme},
        {"ButtonToggleSound", "ui/button_sound_on.svg", "SETTING_SOUND", &GUIStartScreen::ToggleSound},
        {"ButtonOpenLanguages", "ui/button_language.svg", "SETTING_LANGUAGE", &GUIStartScreen::OpenLanguagesPanel},
        {"ButtonOpenResolution", "ui/button_resolution.svg", "SETTING_WINDOW", &GUIStartScreen::OpenResolutionPanel},
    };
    for (const Entry& e : entries) {
        // Copied to a local so the handler can hold it by value. The table lives on this
        // function's stack, and a reference into it would dangle by the first press.
        auto action = e.action;
        auto tile = ui.IconTile(g, e.name, StartScreenElements::Icon(e.svg), kCell, kWidth, kLabel, true,
                                [&gui, action] { (gui.*action)(); });
        StartScreenElements::Localize(tile.label, e.term);
        // The sound tile is recognised by its action, not its position, so rows can be reordered.
        // Its image is kept so that the icon can be exchanged for the two sprites loaded below.
        if (action == &GUIStartScreen::ToggleSound) gui.btnImgSound = &tile.icon;
    }
    gui.sprSoundOn = StartScreenElements::Icon("ui/button_sound_on.svg");
    gui.sprSoundOff = StartScreenElements::Icon("ui/button_sound_off.svg");
}

void AdsPanel(Scene& scene, Object& root) {
    // Where the banner goes, top right, once an advert service shows one.
    Object& ads = Skeleton::Panel(scene, root, "AdsPanel", {1, 1}, {-8, -kTopBar}, {234, 40}, 8);
    Skeleton::Label(scene, ads, "AdsPanelText", "", 12, {0.5f, 0.5f}, {0, 0}, {224, 36});
    // Hidden at the start, so no empty frame is seen.
    ads.SetActive(false);
}

// Creates a full-size cover with a message above a progress bar, hands the parts to gui and leaves
// the whole hidden.
void LoadingPanel(Scene& scene, Object& root, GUIStartScreen& gui) {
    Object& loading = scene.CreateObject("PanelLoading", &root);
    loading.AddComponent<RectTransform>().FillParent();
    gui.imgSceneLoadingPanel = &loading.AddComponent<Image>();
    Object& label = Skeleton::Label(scene, loading, "LabelLoading", "", 20, {0.5f, 0.5f}, {0, 22}, {400, 36});
    gui.txtSceneLoadingMsg = label.GetComponent<Text>();
    gui.txtSceneLoadingMsg->alignment = TextAnchor::MiddleCenter;
    Object& barBg = Skeleton::Panel(scene, loading, "ProgressBarLoadingBg", {0.5f, 0.5f}, {0, -10}, {300, 16}, 8);
    gui.imgSceneLoadingProgressBarBg = barBg.GetComponent<Image>();
    Object& fill = scene.CreateObject("ProgressBarLoadingFill", &barBg);
    // An inset of 3 inside the 300 by 16 bar leaves 294 by 10, so the radius of 5 below gives the
    // fill round ends like those of its background.
    fill.AddComponent<RectTransform>().FillParent(3);
    gui.imgSceneLoadingProgressBarFill = &fill.AddComponent<Image>();
    gui.imgSceneLoadingProgressBarFill->cornerRadius = 5;
    loading.SetActive(false);
}

} // namespace

void StartScreenBuilder::AddDisplayTools(Scene& scene) {
    // Stays for the whole run; the copy each later scene brings removes itself.
    Object& tools = scene.CreateObject("DisplayTools");
    auto& shots = tools.AddComponent<ScreenshotsMaker>();
    // Two short bursts of noise, the second lower, longer and quieter, make the shutter sound, so
    // no audio file is needed.
    const ToneDef shutter[] = {
        {.wave = Waveform::Noise, .frequency = 9000, .duration = 0.03f, .volume = 0.35f,
         .envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.008f}},
        {.wave = Waveform::Noise, .frequency = 5000, .duration = 0.05f, .volume = 0.25f,
         .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.2f, .release = 0.015f}, .seed = 7},
    };
    shots.audioMakeScreenshot = ClipSynth::Sequence("screenshot", shutter, 0.04f);
    tools.AddComponent<FullScreenKey>();
}

// Adds the fix to the canvas's own object; it needs the canvas pointer to relate its threshold to
// reference pixels.
void StartScreenBuilder::AddDragFix(Canvas& canvas) {
    auto& dragFix = canvas.object()->AddComponent<EventSystemDragFix>();
    dragFix.rootCanvas = &canvas;
    dragFix.dragThreshold = 5;  // reference pixels: the same finger travel on every display
}

void StartScreenBuilder::Build(Scene& scene) {
    Object& cameraObject = Skeleton::CreateCameraObject(scene);
    cameraObject.AddComponent<AudioSource>();
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    GUIStartScreen& gui = cameraObject.AddComponent<GUIStartScreen>();
    // Must come before SettingsPanelsBuilder::Build, which reads these six sprites by index. The
    // sprite for n players is at n - 1.
    for (int n = 1; n <= 6; ++n)
        gui.sprNumPlayers.push_back(StartScreenElements::Icon("shell/players_" + std::to_string(n) + ".svg", 192));

    Canvas& canvas = Skeleton::CreateRootCanvas(scene, "Canvas");
    Object& root = *canvas.object();
    AddDragFix(canvas);

    StartScreenLayout& layout = root.AddComponent<StartScreenLayout>();
    layout.canvas = &canvas;
    // This object is gone when Build returns. Handlers must capture gui, which lives on the camera
    // object, and never ui.
    StartScreenElements ui(scene, gui);
    // The order of these calls is the order of the siblings under the canvas: sub-panels come
    // after the settings panel they cover, and the loading panel comes after them all.
    Launcher(ui, root, layout);
    AdsPanel(scene, root);
    SettingsPanel(ui, root, layout);
    SettingsPanelsBuilder::Build(ui, root);
    LoadingPanel(scene, root, gui);
    AddDisplayTools(scene);
}
