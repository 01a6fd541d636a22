#pragma once
// Box2D makes no contact at all, not even for sensors, between two bodies of which neither is
// dynamic. This pass fills the gap after each step: every trigger collider on a static or kinematic
// body is tested against the fixtures of other static and kinematic bodies (broad-phase AABB query,
// then b2TestOverlap), and the pairs that start or stop overlapping are reported to the ledger.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

class b2World;
class b2Fixture;
class Collider2D;
class ContactLedger;

class TriggerOverlapPass : private b2QueryCallback {
public:
    TriggerOverlapPass();

    void Run(b2World& world, const std::vector<Collider2D*>& colliders, ContactLedger& ledger);
    // Drops the records naming `collider` without reporting (it is about to be freed).
    void Forget(const Collider2D* collider);

private:
    struct Pair {
        uint64_t keyA, keyB;
        Collider2D* a;
        Collider2D* b;
        bool operator<(const Pair& o) const { return keyA < o.keyA || (keyA == o.keyA && keyB < o.keyB); }
        bool operator==(const Pair& o) const { return keyA == o.keyA && keyB == o.keyB; }
    };
    bool ReportFixture(b2Fixture* fixture) override;

    std::vector<Pair> current_;  // sorted
    std::vector<Pair> found_;
    Collider2D* trigger_ = nullptr;
    b2Fixture* triggerFixture_ = nullptr;
};
