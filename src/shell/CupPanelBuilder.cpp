/*
 * Builds the cup panel and the panel for choosing minigames under the given root and wires their
 * buttons to one CupLauncher. The launcher is created first because the click handlers refer to
 * it. No cup logic runs here: a tap goes straight to a launcher method, and the launcher is handed
 * the panels, the resume button and the order labels it works with.
 */
#include "CupPanelBuilder.h"

#include <string>

#include "CupLauncher.h"
#include "FlowGrid.h"
#include "GUIStartScreen.h"
#include "StartScreenElements.h"
#include "framework/Cup.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

void CupPanelBuilder::Build(StartScreenElements& ui, Object& root) {
    constexpr float kButton = StartScreenElements::kButton;
    Object& holder = ui.scene().CreateObject("CupLauncher", &root);
    // The handlers below hold this reference, not a copy, so the launcher must live as long as the
    // buttons; its object and theirs hang under the same root.
    CupLauncher& launcher = holder.AddComponent<CupLauncher>();
    // Left of the random and settings buttons.
    ui.ThemedIconButton(root, "ButtonCup", "cup/standings.svg", {1, 1}, {-8 - kButton - 10 - kButton * 1.5f - 10, -8},
                        {kButton, kButton}, [&launcher] { launcher.Open(); });

    Image& panel = ui.SubPanel(root, "PanelCup", "CUP_TITLE", [&launcher] { launcher.Close(); });
    // A band 100 units high around the panel's middle, inset by 12 at the sides, which leaves room
    // for one row of the tiles 96 high.
    Object& grid = *ui.Grid(*panel.object(), "CupLengthsGrid",
                            UiRect::Between({0, 0.5f}, {1, 0.5f}, {12, -50}, {-12, 50}), {16, 12}).object();
    for (int length : Cup::kLengths) {
        // The length is captured by value because the loop variable is gone by the time the tile
        // is pressed.
        auto tile = ui.IconTile(grid, "ButtonCupLength" + std::to_string(length), StartScreenElements::Icon("cup/standings.svg"),
                                72, 96, 28, true, [&launcher, length] { launcher.StartRandomCup(length); });
        StartScreenElements::Localize(tile.label, "CUP_LENGTH", "", "$COUNT", std::to_string(length));
    }
    auto resume = ui.IconTile(grid, "ButtonCupResume", StartScreenElements::Icon("ui/button_start.svg"), 72, 96, 28, true,
                              [&launcher] { launcher.ResumeCup(); });
    StartScreenElements::Localize(resume.label, "CUP_RESUME");
    auto choose = ui.IconTile(grid, "ButtonCupChoose", StartScreenElements::Icon("ui/button_players.svg"), 72, 96, 28, true,
                              [&launcher] { launcher.OpenChoosing(); });
    StartScreenElements::Localize(choose.label, "CUP_CHOOSE");
    // This has to follow the resume tile, whose object it passes on.
    launcher.Init(ui.gui(), panel, *resume.button.object());

    // Choosing: every minigame as a card; a tap adds it to the list (its number shows the order)
    // or takes it out again.
    Image& picking = ui.SubPanel(root, "PanelCupChoose", "CUP_CHOOSE", [&launcher] { launcher.CloseChoosing(); });
    launcher.InitChoosing(picking);
    // The 70 units left free at the bottom hold the go button, which starts at 10 and is 52 high,
    // so it ends at 62.
    ScrollRect& scroll = UiBuilder::AddScrollView(
        *picking.object(), {.name = "CupChoicesScroll",
                            .rect = UiRect::Between({0, 0}, {1, 1}, {8, 70}, {-8, -StartScreenElements::kTopBar}),
                            .horizontal = false, .vertical = true});
    Object& content = *scroll.content->object();
    FlowGrid& choices = content.AddComponent<FlowGrid>();
    choices.spacing = {8, 8};
    choices.padding = 4;
    // The content grows with its rows, which gives the vertical scroll view its length; sideways
    // the cards wrap instead.
    choices.fitHeight = true;
    for (const std::string& name : GUIStartScreen::AvailableMinigames()) {
        auto tile = ui.IconTile(content, "ButtonCupPick" + name, StartScreenElements::Icon("minigames/" + name + ".svg", 192),
                                56, 76, 22, false, [&launcher, name] { launcher.TogglePick(name); });
        tile.label.fontSize = 12;
        StartScreenElements::Localize(tile.label, "MINIGAME_" + name, name);
        // A badge in the card's corner holds the order number (coloured by the launcher, after the theme).
        Image& badge = UiBuilder::AddImage(*tile.card.object(),
                                           {.name = "CupPickBadge" + name, .rect = UiRect::At({1, 1}, {-3, -3}, {24, 24}),
                                            .sprite = SpriteCache::ShapeSprite(Shape::Circle, {1, 1}, 64),
                                            .raycastTarget = false});
        // Neither badge nor number takes raycasts, so a tap on that corner still reaches the card.
        Text& order = UiBuilder::AddText(*badge.object(), {.name = "CupPickOrder" + name, .rect = UiRect::Fill(),
                                                           .fontSize = 16, .raycastTarget = false});
        launcher.AddChoice(name, order);
    }
    // A child of the panel, not of the scrolled content, so it stays in place while the cards
    // move.
    ui.ThemedIconButton(*picking.object(), "ButtonCupChosenGo", "ui/button_start.svg", {0.5f, 0}, {0, 10}, {120, 52},
                        [&launcher] { launcher.StartChosenCup(); });
}
