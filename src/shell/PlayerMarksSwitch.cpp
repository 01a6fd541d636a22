/*
 * Pushes the shared shown-or-hidden choice and the seats' colours into the icon and followed
 * marks, on each frame and at once after a change. The marks are held as plain pointers, so they
 * must outlive this component.
 */
#include "PlayerMarksSwitch.h"

#include "framework/PlayerMarks.h"
#include "platform/ui/Image.h"
#include "services/PlayersColors.h"

void PlayerMarksSwitch::Init(Image& icon, std::shared_ptr<const Sprite> shown, std::shared_ptr<const Sprite> hidden) {
    icon_ = &icon;
    shown_ = std::move(shown);
    hidden_ = std::move(hidden);
    Refresh();
}

void PlayerMarksSwitch::Follow(Image& mark, int player) {
    marks_.emplace_back(&mark, player);
    Refresh();
}

void PlayerMarksSwitch::Toggle() {
    PlayerMarks::ToggleShown();
    Refresh();
}

void PlayerMarksSwitch::Refresh() {
    const bool shown = PlayerMarks::AreShown();
    if (icon_) icon_->sprite = shown ? shown_ : hidden_;
    // The colour picker may have changed a colour since the last frame.
    for (auto& [mark, player] : marks_) {
        mark->color = PlayersColors::GetColorOfPlayer(player);
        // Changes the active state only when it differs.
        if (mark->object()->activeSelf() != shown) mark->object()->SetActive(shown);
    }
}
