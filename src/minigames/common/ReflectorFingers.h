#pragma once
// Fingers held on the field keep moving the reflector they put down: each frame, every finger (or
// the held mouse button, with no finger on the glass) that went down in a player's area moves that
// player's reflector to where it is now, as long as it stays inside that same area. A finger that
// slides into a neighbour's area leaves its reflector at the border's last point inside and never
// takes the neighbour's. Several fingers follow at once, each on its own.
#include <array>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"

class ReflectorFingers {
public:
    // Forgets every finger: the next round starts with none following.
    void Clear() {
        ownerOfFinger_.fill(-1);
        ownerOfMouse_ = -1;
    }

    // ownerAt(world point) -> seat whose reflector a touch there moves, or -1;
    // place(seat, world point) moves it. Call once per frame while touches count.
    template <class OwnerAt, class Place>
    void Follow(const Input& input, const Camera& camera, OwnerAt ownerAt, Place place) {
        if (input.touchCount() > 0) {
            for (const Touch& t : input.touches()) {
                if (t.fingerId < 0 || t.fingerId >= kTrackedFingers) continue;
                int& owner = ownerOfFinger_[static_cast<size_t>(t.fingerId)];
                const Vector3 world = camera.ScreenToWorldPoint({t.position.x, t.position.y, 0});
                if (t.phase == TouchPhase::Began) {
                    owner = ownerAt(world);
                } else if (owner >= 0 && t.phase != TouchPhase::Canceled && ownerAt(world) == owner) {
                    place(owner, world);
                }
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) owner = -1;
            }
            return;
        }
        const Vector3 world = camera.ScreenToWorldPoint(input.mousePosition());
        if (input.GetMouseButtonDown()) ownerOfMouse_ = ownerAt(world);
        else if ((input.GetMouseButton() || input.GetMouseButtonUp()) && ownerOfMouse_ >= 0 && ownerAt(world) == ownerOfMouse_)
            place(ownerOfMouse_, world);
        if (!input.GetMouseButton()) ownerOfMouse_ = -1;
    }

private:
    static constexpr int kTrackedFingers = 32;
    std::array<int, kTrackedFingers> ownerOfFinger_ = Filled();
    int ownerOfMouse_ = -1;

    static std::array<int, kTrackedFingers> Filled() {
        std::array<int, kTrackedFingers> a{};
        a.fill(-1);
        return a;
    }
};
