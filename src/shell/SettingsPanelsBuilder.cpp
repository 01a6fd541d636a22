/*
 * Builds the sub-panels that open from the start screen's settings and connects them to
 * GUIStartScreen. Build runs one private method per setting. Each method gets a hidden panel from
 * StartScreenElements::SubPanel, stores its address in gui and fills it with buttons whose
 * handlers call back into gui. Those handlers hold gui by reference, so it must outlive the
 * buttons. Some methods also append to lists in gui whose order matters, because an index there
 * stands for a player count or a colour slot.
 */
#include "SettingsPanelsBuilder.h"

#include <string>

#include "ButtonNumPlayers.h"
#include "FlowGrid.h"
#include "GUIStartScreen.h"
#include "GUIUtils.h"
#include "StartScreenElements.h"
#include "framework/Assets.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Scene.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/PlayersColors.h"

namespace {
constexpr float kButton = StartScreenElements::kButton;
constexpr float kTopBar = StartScreenElements::kTopBar;
// The grid of choices, centred a little above the middle of the panel under its title.
const UiRect kChoices = UiRect::Between({0, 0.45f}, {1, 0.45f}, {12, -50}, {-12, 50});

// Each language by its own name, so a person finds theirs whatever language is shown.
std::string OwnName(const std::string& code) {
    // Static, so the table is set up once. It holds plain C strings, and a std::string is made
    // only for the name returned.
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"de", "Deutsch"},   {"es", "Español"}, {"fr", "Français"},
        {"pt", "Português"}, {"ru", "Русский"}, {"it", "Italiano"}, {"pl", "Polski"},
    };
    for (const auto& [c, n] : names)
        if (code == c) return n;
    // A code without an entry is shown as it is: "ja" gives "ja", so a language added to
    // Localization still gets a readable button before its name is added here.
    return code;
}

// Splits at the first 'x': "1280x720" has it at index 4, so "1280" and "720" become "1280 × 720".
// Text without an 'x' comes back unchanged.
std::string SizeLabel(const std::string& size) {
    const size_t x = size.find('x');
    return x == std::string::npos ? size : size.substr(0, x) + " × " + size.substr(x + 1);
}
} // namespace

// Meant to run once per GUIStartScreen: a second run would append a second set of marks and
// portraits to gui's lists and point the panel fields at the new panels. gui.sprNumPlayers must
// already be filled, since NumPlayers reads from it.
void SettingsPanelsBuilder::Build(StartScreenElements& ui, Object& root) {
    NumPlayers(ui, root);
    RoundDuration(ui, root);
    PlayersColors(ui, root);
    Languages(ui, root);
    Resolution(ui, root);
    Adverts(ui, root);
}

// Makes six choices, each a cell with two children: the button with its icon, and the outline that
// marks the selection. The outline is a sibling of the button, not its child.
void SettingsPanelsBuilder::NumPlayers(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelNumPlayers", "NUM_PLAYERS_QUESTION", [&gui] { gui.OnBackPressed(); });
    gui.panelNumPlayers = &panel;
    Object& grid = *ui.Grid(*panel.object(), "NumPlayersGrid", kChoices, {12, 12}).object();
    constexpr float kSize = 88;
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "ButtonNumPlayers" + std::to_string(n);
        // A cell holds the button and, beside it, the mark of the stored count (the fading of a
        // button that does not fit the screen whitens every image inside the button).
        Object& cell = ui.scene().CreateObject("CellNumPlayers" + std::to_string(n), &grid);
        // The cell has the same 88-unit square as the button centred in it, so insets measured
        // from the cell also fit the button.
        MinigameSceneSkeleton::Place(cell.AddComponent<RectTransform>(), {0, 1}, {0, 0}, {kSize, kSize});
        Object& b = MinigameSceneSkeleton::Panel(ui.scene(), cell, name, {0.5f, 0.5f}, {0, 0}, {kSize, kSize}, kSize * 0.22f);
        // The sprite list starts at zero while counts start at one, so count n uses entry n - 1.
        // The list needs at least six entries, as there is no bounds check here.
        UiBuilder::AddImage(b, {.name = name + "Icon", .rect = UiRect::Fill(8),
                                .sprite = gui.sprNumPlayers[static_cast<size_t>(n - 1)], .preserveAspect = true,
                                .raycastTarget = false});
        // n is captured by value: the handler runs long after the loop variable is gone.
        b.AddComponent<Button>().onClick.AddListener([&gui, n] { gui.SetNumPlayers(n); });
        b.AddComponent<ButtonNumPlayers>().numPlayers = n;
        // The negative inset pushes the outline 5 units past the cell on each side: 88 + 10 = 98,
        // the same size the sprite is requested at.
        Image& mark = UiBuilder::AddImage(
            cell, {.name = name + "SelectionMark", .rect = UiRect::Fill(-5),
                .sprite = SpriteCache::ShapeSprite(Shape::RoundedRectOutline, {1, 1}, kSize + 10, 0.26f),
                .raycastTarget = false});
        // Appended in the order of n, so the mark for count n sits at index n - 1.
        gui.imgNumPlayersSelectionMark.push_back(&mark);
    }
}

// Makes six tiles, numbered 0 to 5. That number, not a length in seconds, is what gui receives, so
// reordering the tiles changes what a given choice means.
void SettingsPanelsBuilder::RoundDuration(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelRoundDuration", "ROUND_DURATION_TITLE", [&gui] { gui.OnBackPressed(); });
    gui.panelRoundDuration = &panel;
    Object& grid = *ui.Grid(*panel.object(), "RoundDurationGrid", kChoices, {12, 12}).object();
    const Assets* assets = Assets::Instance();
    // Used for the labels alone. Tile 2 reads 60 seconds but passes 2 to SetRoundDuration. The
    // size must match the d < 5 test below.
    static constexpr int kSeconds[] = {30, 45, 60, 90, 120};
    for (int d = 0; d <= 5; ++d) {
        std::shared_ptr<const Sprite> icon;
        // Assets may have no instance, or fewer sprites than there are tiles. The tile is then
        // built with a null icon and still works as a button.
        if (assets && static_cast<size_t>(d) < assets->sprRoundDuration.size())
            icon = assets->sprRoundDuration[static_cast<size_t>(d)];
        auto tile = ui.IconTile(grid, "ButtonRoundDuration" + std::to_string(d), icon, 72, 88, 28, true,
                                [&gui, d] { gui.SetRoundDuration(d); });
        // The number goes in through the $SECONDS placeholder, so one translated phrase serves
        // five tiles and each language can put the number where it belongs. Tile 5 has no number
        // and uses a term of its own.
        if (d < 5) StartScreenElements::Localize(tile.label, "ROUND_SECONDS", "", "$SECONDS", std::to_string(kSeconds[d]));
        else StartScreenElements::Localize(tile.label, "ROUND_UNLIMITED");
    }
}

// Lays out, from the top down, the reset button in the corner, a sideways-scrolling strip of
// portraits, one per colour slot, and the colour picker.
void SettingsPanelsBuilder::PlayersColors(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelPlayersColors", "PLAYERS_COLORS_TITLE", [&gui] { gui.OnBackPressed(); });
    gui.panelPlayersColors = &panel;
    Object& p = *panel.object();
    ui.ThemedIconButton(p, "ButtonResetPlayersColors", "ui/button_reset.svg", {1, 1}, {-8, -8}, {kButton, kButton},
                        [&gui] { gui.ResetPlayersColorsToDefaults(); });

    constexpr float kPortrait = 60, kStep = 68;
    // The leading :: is needed: inside this class the bare name PlayersColors finds the method
    // being defined, not the service class.
    const int count = ::PlayersColors::NUM_COLORS;
    // The strip is 72 units high, just under the top bar. Portraits are 60 wide and start every 68
    // units after a margin of 8, so the content width leaves the same margin at the end. With 6
    // slots the content is 416 wide and the last portrait runs from 348 to 408.
    ScrollRect& row = UiBuilder::AddScrollView(
        p, {.name = "PortraitsScroll", .rect = UiRect::Between({0, 1}, {1, 1}, {16, -kTopBar - 72}, {-16, -kTopBar}),
            .contentSize = {8 + count * kStep, 0}, .horizontal = true, .vertical = false});
    gui.scrollPlayersPortraits = &row;
    Object& content = *row.content->object();
    // Both sprites are fetched once before the loop and shared by all the portraits.
    const auto portrait = StartScreenElements::Icon("shell/portrait.svg", 160);
    const auto mark = SpriteCache::ShapeSprite(Shape::Ring, {1, 1}, 160, 0.08f);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        Object& b = ui.scene().CreateObject("ButtonPlayerPortrait" + n, &content);
        // The clear image draws nothing but gives the button an area to press; the portrait and
        // ring inside it have raycastTarget off.
        UiBuilder::BuildImage(b, {.rect = UiRect::At({0, 0.5f}, {8 + i * kStep, 0}, {kPortrait, kPortrait}),
                                  .color = Color::Clear()});
        b.AddComponent<Button>().onClick.AddListener([&gui, i] { gui.SelectPlayerForSettingColor(i); });
        // This list and the selection marks below grow together, one entry per pass, so index i
        // means the same slot in both and in SelectPlayerForSettingColor(i).
        gui.btnImgPlayerPortrait.push_back(&UiBuilder::AddImage(
            b, {.name = "ImagePlayerPortrait" + n, .rect = UiRect::Fill(6), .sprite = portrait, .preserveAspect = true,
                .raycastTarget = false}));
        Image& m = UiBuilder::AddImage(b, {.name = "ImagePlayerPortraitSelectionMark" + n, .rect = UiRect::Fill(),
                                           .sprite = mark, .raycastTarget = false});
        gui.imgPlayerPortraitSelectionMark.push_back(&m);
    }

    // Starts 84 units below the top bar, which leaves 12 units under the 72-unit portrait strip.
    gui.colorPicker = &ColorPicker::Create(p, {.name = "ColorPicker",
                                               .rect = UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kTopBar - 84}, {300, 196}},
                                               .hueBarWidth = 30, .gap = 14, .handleSize = 20});
}

// Builds two panels: the list of languages, and the translators' panel that a corner button opens
// on top of it.
void SettingsPanelsBuilder::Languages(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelLanguages", "LANGUAGES_TITLE", [&gui] { gui.OnBackPressed(); });
    gui.panelLanguages = &panel;
    Object& grid = *ui.Grid(*panel.object(), "LanguagesGrid", kChoices, {12, 12}).object();
    // The handler captures code by value, so it keeps its own copy of the string and does not
    // depend on the list this loop walks through.
    for (const std::string& code : Localization::Languages())
        ui.WordButton(grid, "ButtonLanguage" + code, OwnName(code), {150, kButton}, [&gui, code] {
            // The language is switched before gui is told, so whatever gui does in response
            // already runs with the new language.
            Localization::SetLanguage(code);
            gui.OnLanguageSelected();
        });
    // The translators' panel does not exist yet at this point, so the handler captures gui and
    // looks the pointer up when pressed.
    ui.ThemedIconButton(*panel.object(), "ButtonShowTranslators", "shell/translate.svg", {1, 1}, {-8, -8},
                        {kButton, kButton}, [&gui] {
                            if (gui.panelTranslators) gui.panelTranslators->object()->SetActive(true);
                        });

    // Shown over the languages by the button above; its back button closes only itself.
    Image& translators = ui.SubPanel(root, "PanelTranslators", "TRANSLATORS_TITLE", [&gui] {
        if (gui.panelTranslators) gui.panelTranslators->object()->SetActive(false);
    });
    gui.panelTranslators = &translators;
    Object& t = *translators.object();
    Text& text = ui.Label(t, "LabelTranslators", "TRANSLATORS_TEXT", 16,
                          UiRect::Between({0, 1}, {1, 1}, {24, -kTopBar - 80}, {-24, -kTopBar}));
    text.bestFit = true;
    Object& actions = *ui.Grid(t, "TranslatorsGrid", UiRect::Between({0, 0.35f}, {1, 0.35f}, {12, -50}, {-12, 50}),
                               {24, 12}).object();
    // Unlike the choices above, these two tiles carry an action each, and their work is done by
    // gui. The icons are registered as themed.
    auto download = ui.IconTile(actions, "ButtonDownloadStrings", StartScreenElements::Icon("shell/download.svg"), 64,
                                120, 28, true, [&gui] { gui.OnDownloadStringsPressed(); });
    StartScreenElements::Localize(download.label, "TRANSLATE_DOWNLOAD");
    auto upload = ui.IconTile(actions, "ButtonUploadStrings", StartScreenElements::Icon("shell/upload.svg"), 64, 120, 28,
                              true, [&gui] { gui.OnUploadStringsPressed(); });
    StartScreenElements::Localize(upload.label, "TRANSLATE_SEND");
}

// Both buttons are created with empty words and then localized through their label, because
// WordButton takes literal text, not a term.
void SettingsPanelsBuilder::Adverts(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelAdverts", "ADVERTS_TITLE", [&gui] { gui.OnBackPressed(); });
    gui.panelAdverts = &panel;
    Object& grid = *ui.Grid(*panel.object(), "AdvertsGrid", kChoices, {16, 12}).object();
    Button& toggle = ui.WordButton(grid, "ButtonToggleAdverts", "", {220, kButton}, [&gui] { gui.ToggleAdverts(); });
    // Relies on WordButton adding its label as the button's first child. The pointer is kept in
    // gui because this text is a switch whose wording depends on a state; the term set next is
    // just its starting text.
    gui.txtAdvertsSwitch = toggle.object()->GetChild(0)->GetComponent<Text>();
    StartScreenElements::Localize(*gui.txtAdvertsSwitch, "ADVERTS_ON");
    Button& consent = ui.WordButton(grid, "ButtonChangeConsent", "", {220, kButton}, [&gui] { gui.ChangeAdvertsConsent(); });
    StartScreenElements::Localize(*consent.object()->GetChild(0)->GetComponent<Text>(), "ADVERTS_CHANGE_CONSENT");
}

// Offers the sizes of kResolutions as buttons, plus a corner button for full screen.
void SettingsPanelsBuilder::Resolution(StartScreenElements& ui, Object& root) {
    GUIStartScreen& gui = ui.gui();
    Image& panel = ui.SubPanel(root, "PanelResolution", "RESOLUTION_TITLE", [&gui] { gui.OnBackPressed(); });
    gui.panelResolution = &panel;
    Object& grid = *ui.Grid(*panel.object(), "ResolutionGrid", kChoices, {12, 12}).object();
    // Each entry gets a button here, without a look at the screen's size. The text itself
    // ("1280x720") is part of the button's name and is what SetResolution receives; the spaced
    // form from SizeLabel is for display.
    for (const char* size : kResolutions) {
        const std::string s = size;
        ui.WordButton(grid, "ButtonResolution" + s, SizeLabel(s), {140, kButton}, [&gui, s] { gui.SetResolution(s); });
    }
    // The handler captures nothing, as it calls a static function and does not go through gui.
    ui.ThemedIconButton(*panel.object(), "ButtonFullScreen", "ui/button_fullscreen.svg", {1, 1}, {-8, -8},
                        {kButton, kButton}, [] { GUIUtils::SetFullscreenAtNativeResolution(); });
}
