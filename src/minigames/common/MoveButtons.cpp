/*
 * Builds the player buttons under a parent object and afterwards tells which player a sprite
 * belongs to. The list of sprites is the shared state: slot p stands for player p, counted from 0,
 * and Create fills it from a list of positions such as the one computed here. Showing and hiding
 * only switch objects on and off, so a slot keeps its player for the next round.
 */
#include "MoveButtons.h"

#include <algorithm>

#include "framework/PlayerMarks.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "framework/SeatButtons.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

std::vector<Vector3> MoveButtons::CalculateMoveButtonsPositons(int numPlayers) {
    static constexpr Vector3 kLeft{-0.9f, -1.2f, 1}, kMiddle{0, -1.2f, 1}, kRight{0.9f, -1.2f, 1};
    switch (numPlayers) {
    case 1: return {kMiddle};
    case 2: return {kLeft, kRight};
    case 3: return {kLeft, kMiddle, kRight};
    case 4: return {kLeft, kMiddle, kRight, {0.9f, 1.75f, 1}};
    case 5: return {kLeft, kMiddle, kRight, {0.9f, 1.75f, 1}, {-0.9f, -0.5f, 1}};
    case 6: return {kLeft, kMiddle, kRight, {0.9f, 1.6f, 1}, {-0.9f, -0.5f, 1}, {0.9f, -0.5f, 1}};
    default:
        Log::Error("Unexpected number of players: " + std::to_string(numPlayers));
        // A negative count would become a huge size when cast, so it is raised to 0 first: -2
        // gives an empty list, 7 gives seven entries.
        return std::vector<Vector3>(static_cast<size_t>(std::max(0, numPlayers)));
    }
}

void MoveButtons::Create(Scene& scene, const Object* prefab, Object& parent, const std::vector<Vector3>& positions,
                         const std::string& namePrefix) {
    buttons_.assign(positions.size(), nullptr);
    if (!prefab) return;
    const auto* templateSprite = prefab->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (size_t p = 0; p < positions.size(); ++p) {
        Object& button = scene.Instantiate(*prefab, &parent);
        button.SetLocalPosition(positions[p]);
        button.SetName(namePrefix + std::to_string(p + 1));
        auto* sprite = button.GetComponent<SpriteRenderer>();
        if (sprite)
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(static_cast<int>(p)), alpha);
        PlayerMarks::MarkButton(button, static_cast<int>(p));
        // Stored even when null: a copy without a sprite leaves its slot empty, and later players
        // keep their index.
        buttons_[p] = sprite;
    }
    SeatButtons::Register(scene, buttons_);
}

void MoveButtons::ShowAll() {
    for (SpriteRenderer* b : buttons_)
        if (b) b->object()->SetActive(true);
}

void MoveButtons::Hide(int player) {
    if (player >= 0 && static_cast<size_t>(player) < buttons_.size() && buttons_[static_cast<size_t>(player)])
        buttons_[static_cast<size_t>(player)]->object()->SetActive(false);
}

int MoveButtons::PlayerOf(const SpriteRenderer* touched) const {
    // Empty slots hold null, so a null touch would match one and then be dereferenced.
    if (!touched) return -1;
    for (size_t p = 0; p < buttons_.size(); ++p)
        if (buttons_[p] == touched && touched->object()->activeInHierarchy()) return static_cast<int>(p);
    return -1;
}

// Ignores the active state, so a hidden button still counts here although PlayerOf no longer finds
// it.
bool MoveButtons::IsButton(const Object* object) const {
    return object && std::any_of(buttons_.begin(), buttons_.end(),
                                 [&](const SpriteRenderer* b) { return b && b->object() == object; });
}
