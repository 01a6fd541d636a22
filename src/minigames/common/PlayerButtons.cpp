/*
 * Makes one coloured button per player from a template and finds the player again from a tap or a
 * collider. The class keeps no state: Create returns the list, and the caller hands it back to the
 * other methods. Index p in that list is player p, counted from 0, and a slot may be null.
 */
#include "PlayerButtons.h"

#include "platform/core/Camera.h"
#include "framework/PlayerMarks.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "framework/SeatButtons.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
size_t At(int i) { return static_cast<size_t>(i); }
} // namespace

std::vector<Vector3> PlayerButtons::PositionsFor(int numPlayers, const std::vector<std::vector<Vector3>>& byCount) {
    // The lower bound is tested first, since a negative count would wrap when cast and 0 would
    // index before the table. The row must also have the right length: 3 players read row 2, which
    // has to hold exactly 3 positions.
    if (numPlayers >= 1 && At(numPlayers) <= byCount.size() && byCount[At(numPlayers - 1)].size() == At(numPlayers))
        return byCount[At(numPlayers - 1)];
    Log::Error("Unexpected number of players: " + std::to_string(numPlayers));
    return std::vector<Vector3>(At(std::max(0, numPlayers)));
}

std::vector<SpriteRenderer*> PlayerButtons::Create(Scene& scene, const Object* prefab,
                                                   const std::vector<Vector3>& positions,
                                                   const std::string& namePrefix) {
    std::vector<SpriteRenderer*> buttons(positions.size(), nullptr);
    // The list keeps its full length without a template, so callers can still index it by player.
    if (!prefab) return buttons;
    const auto* templateSprite = prefab->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (size_t p = 0; p < positions.size(); ++p) {
        Object& button = scene.Instantiate(*prefab, positions[p], prefab->localRotation());
        button.SetName(namePrefix + std::to_string(p + 1));
        auto* sprite = button.GetComponent<SpriteRenderer>();
        if (sprite)
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(static_cast<int>(p)), alpha);
        PlayerMarks::MarkButton(button, static_cast<int>(p));
        // Null when the copy has no sprite; the slot is kept so that the following players do not
        // move up.
        buttons[p] = sprite;
    }
    SeatButtons::Register(scene, buttons);
    return buttons;
}

void PlayerButtons::ShowAll(const std::vector<SpriteRenderer*>& buttons) {
    for (SpriteRenderer* b : buttons)
        if (b) b->object()->SetActive(true);
}

// Only the frontmost sprite is compared, so another sprite drawn over a button takes the tap and
// the result is -1.
int PlayerButtons::PlayerAt(const std::vector<SpriteRenderer*>& buttons, const Camera* camera, Vector3 tapPos) {
    if (!camera) return -1;
    const SpriteRenderer* touched = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    // A null sprite would otherwise equal an empty slot and name that slot's player.
    if (!touched) return -1;
    for (size_t p = 0; p < buttons.size(); ++p)
        if (buttons[p] == touched) return static_cast<int>(p);
    return -1;
}

// A collider and a sprite are different components, so they are matched through the object that
// carries both.
bool PlayerButtons::IsAButton(const std::vector<SpriteRenderer*>& buttons, const Collider2D* collider) {
    if (!collider) return false;
    for (const SpriteRenderer* b : buttons)
        if (b && b->object() == collider->object()) return true;
    return false;
}
