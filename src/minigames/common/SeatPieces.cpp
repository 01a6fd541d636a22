/*
 * Makes one physical piece per seat from a template and places, shows, hides and looks up those
 * pieces. The caller owns the list, in which the index is the seat counted from 0 and null marks a
 * seat without a piece. Methods that take pieces skip null, so a missing one needs no special
 * case. Lines are made separately and belong to no seat.
 */
#include "SeatPieces.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

std::vector<Collider2D*> SeatPieces::CreateForSeats(Scene& scene, const Object* prefab, int seats,
                                                    const std::string& name, bool hidden) {
    // Zero or a negative number of seats gives an empty list, and the loop below does not run.
    std::vector<Collider2D*> pieces(static_cast<size_t>(seats > 0 ? seats : 0), nullptr);
    if (!prefab) return pieces;
    const auto* templateSprite = prefab->GetComponent<SpriteRenderer>();
    const float alpha = templateSprite ? templateSprite->color.a : 1;
    for (int seat = 0; seat < seats; ++seat) {
        Object& o = scene.Instantiate(*prefab, {0, 0, 0}, prefab->localRotation());
        o.SetName(name + std::to_string(seat + 1));
        if (auto* sprite = o.GetComponent<SpriteRenderer>())
            sprite->color = GFXUtils::ColorWithAlpha(PlayersColors::GetColorOfPlayer(seat), alpha);
        Collider2D* collider = o.GetComponent<Collider2D>();
        if (!collider) {
            // Logged before Destroy, while the copy's name can still be read. Only this seat is
            // lost: its slot stays null and the loop goes on with the next.
            Log::Error(prefab->name() + " has no Collider2D: " + o.name() + " takes no part in play");
            o.Destroy();
            continue;
        }
        if (hidden) o.SetActive(false);
        pieces[static_cast<size_t>(seat)] = collider;
    }
    return pieces;
}

// Sets the whole pose but leaves the active state alone, so a hidden piece can be laid out before
// it is shown.
void SeatPieces::Place(Collider2D* piece, Vector2 position, Vector2 scale, float rotationDeg) {
    if (!piece) return;
    Object& o = *piece->object();
    o.SetPosition({position.x, position.y, 0});
    o.SetRotation(rotationDeg);
    o.SetLocalScale({scale.x, scale.y, 1});
}

// Returns the new line so that the caller can adjust it further, or null without a template. A
// template without a sprite still gives a line, just not a tinted one.
Object* SeatPieces::AddLine(Scene& scene, const Object* prefab, Vector2 position, Vector2 scale, float rotationDeg,
                            Color color) {
    if (!prefab) return nullptr;
    Object& line = scene.Instantiate(*prefab, {position.x, position.y, 0}, rotationDeg);
    line.SetLocalScale({scale.x, scale.y, 1});
    if (auto* sprite = line.GetComponent<SpriteRenderer>()) sprite->color = color;
    return &line;
}

int SeatPieces::SeatOf(const std::vector<Collider2D*>& pieces, const Collider2D* collider) {
    // Null marks an empty seat in the list, so a null collider would be taken for that seat.
    if (!collider) return -1;
    for (size_t seat = 0; seat < pieces.size(); ++seat)
        if (pieces[seat] == collider) return static_cast<int>(seat);
    return -1;
}

void SeatPieces::ShowAt(Collider2D* piece, Vector2 position) {
    if (!piece) return;
    Object& o = *piece->object();
    // Moved before it is activated, so it does not become active at its old place. Rotation and
    // scale stay as Place left them.
    o.SetPosition({position.x, position.y, 0});
    o.SetActive(true);
}

void SeatPieces::HideAll(const std::vector<Collider2D*>& pieces) {
    for (Collider2D* p : pieces)
        if (p) p->object()->SetActive(false);
}
