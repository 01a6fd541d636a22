/*
 * Ties one input field to whichever seat the start screen is editing: typing stores the name, and
 * a change of seat reloads the field.
 */
#include "PlayerNameField.h"

#include "GUIStartScreen.h"
#include "platform/ui/InputField.h"
#include "services/PlayerNames.h"

void PlayerNameField::Init(GUIStartScreen& gui, InputField& field) {
    gui_ = &gui;
    field_ = &field;
    field.characterLimit = PlayerNames::MAX_LENGTH;
    field.onValueChanged.AddListener([this](const std::string& text) {
        if (player_ >= 0) PlayerNames::Set(player_, text);
    });
    // What was kept, so stray spaces or dropped characters do not linger in the field.
    field.onEndEdit.AddListener([this](const std::string&) { Show(player_); });
}

void PlayerNameField::Update() {
    if (gui_ && field_ && gui_->playerForWhomIsSettingColor != player_) {
        // Done while player_ still names the old seat, so an end-of-edit callback acts on that
        // one.
        if (field_->isFocused()) field_->DeactivateInputField();
        Show(gui_->playerForWhomIsSettingColor);
    }
}

void PlayerNameField::Show(int player) {
    player_ = player;
    // Without notifying, so showing a name does not store it again.
    if (field_) field_->SetTextWithoutNotify(PlayerNames::Get(player));
}
