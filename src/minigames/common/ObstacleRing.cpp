/*
 * Makes a list of obstacles from one template, sets them all moving at one velocity and re-places
 * single ones behind the obstacle before them. The list belongs to the caller, and its order is
 * the order of the ring. Either the whole ring is made or the list ends up empty.
 */
#include "ObstacleRing.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

bool ObstacleRing::Create(Scene& scene, const Template& t, int count, float parkX, const std::string& where,
                          std::vector<Collider2D*>& ring) {
    // Obstacles from an earlier call are destroyed first, so the same list can be passed in again.
    CleanUp(ring);
    for (int i = 0; i < count; ++i) {
        Object& o = scene.Instantiate(t.prefab, {parkX, 100.f * static_cast<float>(i), 0}, 0);
        o.SetName(t.namePrefix + std::to_string(i + 1));
        Collider2D* collider = o.GetComponent<Collider2D>();
        if (!collider) {
            // Nothing could touch or pass such obstacles: play on without them.
            Log::Error(t.field + " has no Collider2D in " + where);
            // This copy is not in the list yet, so CleanUp would miss it and it has to be
            // destroyed on its own.
            o.Destroy();
            CleanUp(ring);
            return false;
        }
        ring.push_back(collider);
    }
    return true;
}

void ObstacleRing::CleanUp(std::vector<Collider2D*>& ring) {
    for (Collider2D* o : ring)
        if (o) o->object()->Destroy();
    ring.clear();
}

void ObstacleRing::SetVelocity(const std::vector<Collider2D*>& ring, Vector2 velocity) {
    for (Collider2D* o : ring)
        if (auto* body = o ? o->object()->GetComponent<Rigidbody2D>() : nullptr) body->SetVelocity(velocity);
}

// Slot i and the slot before it must both hold a collider. The predecessor's current x is read, so
// when two neighbours re-enter in one frame the predecessor has to be placed first.
void ObstacleRing::PlaceBehindPredecessor(const std::vector<Collider2D*>& ring, int i, float gap, float entryX,
                                          float y, float rotationDeg, RingTravel travel) {
    const int count = static_cast<int>(ring.size());
    if (i < 0 || i >= count) return;
    // Adding count before the remainder keeps the index from going negative: in a ring of 5, slot
    // 0 looks at slot 4.
    const float predecessorX = ring[static_cast<size_t>((i + count - 1) % count)]->object()->position().x;
    // Leftwards with entryX 5 and gap 2, a predecessor at 4.5 gives 6.5, while one at 1 would give
    // 3 and is held at 5.
    const float x = travel == RingTravel::Leftwards ? std::max(entryX, predecessorX + gap)
                                                    : std::min(entryX, predecessorX - gap);
    Object& o = *ring[static_cast<size_t>(i)]->object();
    o.SetPosition({x, y, 0});
    o.SetRotation(rotationDeg);
}
