/*
 * Maps each seat to its button's sprite and works out where that button lies on the screen.
 * PressPoint is the centre of ScreenRect, so both give nothing in the same cases.
 */
#include "SeatButtons.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"

void SeatButtons::Register(Scene& scene, const std::vector<SpriteRenderer*>& buttons) {
    SeatButtons& seats = scene.Extension<SeatButtons>();
    // Cleared first, so a shorter list leaves no button of the earlier one behind.
    seats.buttons_.fill(nullptr);
    for (size_t s = 0; s < buttons.size() && s < seats.buttons_.size(); ++s) seats.buttons_[s] = buttons[s];
}

bool SeatButtons::HasButtons() const {
    return std::any_of(buttons_.begin(), buttons_.end(), [](const SpriteRenderer* b) { return b != nullptr; });
}

std::optional<Vector2> SeatButtons::PressPoint(int seat) const {
    const std::optional<Rect> r = ScreenRect(seat);
    if (!r) return std::nullopt;
    return r->center();
}

std::optional<Rect> SeatButtons::ScreenRect(int seat) const {
    if (seat < 0 || seat >= MAX_SEATS) return std::nullopt;
    const SpriteRenderer* button = buttons_[static_cast<size_t>(seat)];
    const Camera* camera = scene_.MainCamera();
    if (!button || !camera || !button->object()->activeInHierarchy()) return std::nullopt;
    const auto* area = button->object()->GetComponent<Collider2D>();
    // The collider's bounds are preferred, as they may differ from the drawing's.
    const Rect r = area ? area->bounds() : button->bounds();
    const Vector3 a = camera->WorldToScreenPoint({r.x, r.y, 0});
    const Vector3 b = camera->WorldToScreenPoint({r.xMax(), r.yMax(), 0});
    // Corners may swap under a turned camera: x values of 300 and 100 still give left 100 and
    // width 200.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void SeatButtons::OnObjectDestroyed(Object& object) {
    // Drops the pointer before it can dangle; the seat then counts as having no button.
    for (SpriteRenderer*& b : buttons_)
        if (b && b->object() == &object) b = nullptr;
}
