/*
 * Adds the identity controls to an existing colour panel and connects each to the component that
 * runs it. The marks button toggles a PlayerMarksSwitch, which also follows the mark placed on
 * each portrait found. The portraits are looked up by name in the scene, so they must be built
 * before this runs; one that is not found is skipped.
 */
#include "PlayerIdentityPanelBuilder.h"

#include <string>

#include "PlayerMarksSwitch.h"
#include "PlayerNameField.h"
#include "StartScreenElements.h"
#include "framework/PlayerMarks.h"
#include "platform/core/Scene.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"

void PlayerIdentityPanelBuilder::Build(StartScreenElements& ui, Object& colorsPanel) {
    constexpr float kButton = StartScreenElements::kButton;
    // From the right edge: an 8 margin, one button's width, then a gap of 10, so this tile sits
    // left of a button of the same size in the corner.
    Button& marks = ui.ThemedIconButton(colorsPanel, "ButtonTogglePlayerMarks", "ui/button_marks_on.svg", {1, 1},
                                        {-8 - kButton - 10, -8}, {kButton, kButton}, {});
    PlayerMarksSwitch& marksSwitch = marks.object()->AddComponent<PlayerMarksSwitch>();
    // Child 0 must be the button's icon, since the switch swaps its sprite.
    marksSwitch.Init(*marks.object()->GetChild(0)->GetComponent<Image>(),
                     StartScreenElements::Icon("ui/button_marks_on.svg"),
                     StartScreenElements::Icon("ui/button_marks_off.svg"));
    // The switch lives on the button's own object, which is why the listener can hold it by
    // reference.
    marks.onClick.AddListener([&marksSwitch] { marksSwitch.Toggle(); });
    // The name of the seat being edited, left of the colour picker and high on the screen, where an
    // on-screen keyboard leaves it in view.
    InputField& field = UiBuilder::AddInputField(
        colorsPanel, {.name = "InputPlayerName", .rect = UiRect::At({0, 1}, {16, -StartScreenElements::kTopBar - 84}, {140, 36}),
                      .cornerRadius = 8, .placeholder = Localization::Translate("PLAYER_NAME_PLACEHOLDER"),
                      .fontSize = 16, .textColor = Color::FromRgba8(0x2B, 0x2D, 0x42), .padding = 8});
    colorsPanel.AddComponent<PlayerNameField>().Init(ui.gui(), field);

    // The seats' portraits carry their marks in a corner.
    for (int p = 0; p < PlayerMarks::NUM_MARKS; ++p)
        if (Object* portrait = colorsPanel.scene()->Find("ButtonPlayerPortrait" + std::to_string(p)))
            marksSwitch.Follow(PlayerMarks::ShowMark(*portrait, p, UiRect::At({1, 0}, {2, -2}, {22, 22})), p);
}
