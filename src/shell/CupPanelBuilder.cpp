#include "CupPanelBuilder.h"

#include <string>

#include "CupLauncher.h"
#include "FlowGrid.h"
#include "StartScreenElements.h"
#include "framework/Cup.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void CupPanelBuilder::Build(StartScreenElements& ui, Object& root) {
    constexpr float kButton = StartScreenElements::kButton;
    Object& holder = ui.scene().CreateObject("CupLauncher", &root);
    CupLauncher& launcher = holder.AddComponent<CupLauncher>();
    // Left of the random and settings buttons.
    ui.ThemedIconButton(root, "ButtonCup", "cup/standings.svg", {1, 1}, {-8 - kButton - 10 - kButton * 1.5f - 10, -8},
                        {kButton, kButton}, [&launcher] { launcher.Open(); });

    Image& panel = ui.SubPanel(root, "PanelCup", "CUP_TITLE", [&launcher] { launcher.Close(); });
    Object& grid = *ui.Grid(*panel.object(), "CupLengthsGrid",
                            UiRect::Between({0, 0.5f}, {1, 0.5f}, {12, -50}, {-12, 50}), {16, 12}).object();
    for (int length : Cup::kLengths) {
        auto tile = ui.IconTile(grid, "ButtonCupLength" + std::to_string(length), StartScreenElements::Icon("cup/standings.svg"),
                                72, 96, 28, true, [&launcher, length] { launcher.StartRandomCup(length); });
        StartScreenElements::Localize(tile.label, "CUP_LENGTH", "", "$COUNT", std::to_string(length));
    }
    auto resume = ui.IconTile(grid, "ButtonCupResume", StartScreenElements::Icon("ui/button_start.svg"), 72, 96, 28, true,
                              [&launcher] { launcher.ResumeCup(); });
    StartScreenElements::Localize(resume.label, "CUP_RESUME");
    launcher.Init(ui.gui(), panel, *resume.button.object());
}
