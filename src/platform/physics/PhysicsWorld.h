#pragma once
// The Box2D world of one scene (scene.Extension<PhysicsWorld>()): 1 unit = 1 metre, y up.
// Each fixed step: bodies whose objects game code moved are moved first, Box2D steps, moving bodies
// write their poses back to their objects, the own overlap pass adds the trigger contacts Box2D
// leaves out (neither body dynamic), and the recorded contacts are delivered to every enabled
// component of both objects (and of the rigidbody's object when that is an ancestor).
// Delivery works on a copy, so callbacks may destroy, hide, move and instantiate freely. Contacts of
// an object whose destroy is pending are still delivered; once the scene frees it, nothing names it.
// Queries see game-code moves made since the last step and never return hidden or destroyed objects.
// They allocate nothing: callers pass the vectors to fill (cleared first).
#include <box2d/b2_world.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ColliderShapes.h"
#include "ContactLedger.h"
#include "ContactListener.h"
#include "RaycastHit2D.h"
#include "TriggerOverlapPass.h"
#include "platform/core/Geometry.h"
#include "platform/core/SceneExtension.h"

class Scene;
class Collider2D;
class PhysicsBody;

class PhysicsWorld : public SceneExtension {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    void FixedStep(float dt) override;
    void OnObjectDestroyed(Object& object) override;
    // No body that moves is awake.
    bool IsStill() const override;

    // ---- queries
    Collider2D* OverlapPoint(Vector2 point);
    size_t OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out);
    size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out);
    size_t OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, std::vector<Collider2D*>& out);
    // The closest collider (triggers included) along the ray; `direction` need not be normalised.
    // A collider the ray starts inside is not hit (Box2D finds no entry point for it).
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance);
    // Whether the two shapes overlap now, whatever their bodies are (false if either takes no part).
    bool IsTouching(const Collider2D& a, const Collider2D& b);

    // Moves the bodies of objects that game code moved since the last sync (done by every step and query).
    void SyncTransforms();

    // For what this class does not wrap. Not to be stepped, and no bodies of ours destroyed through it.
    b2World& box2d() { return world_; }

private:
    friend class Collider2D;
    friend class PhysicsBody;
    friend class Rigidbody2D;

    void AddBody(PhysicsBody* body);
    void RemoveBody(PhysicsBody* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    // Every collider re-checks which body it belongs to at the next sync.
    void MarkCollidersDirty();
    uint64_t NextSerial() { return nextSerial_++; }
    void DestroyBodySilently(b2Body* body);
    void Deliver();
    void DeliverSide(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA);
    size_t OverlapShapeAll(const b2Shape& shape, std::vector<Collider2D*>& out);

    b2World world_;
    ContactLedger ledger_;
    ContactListener listener_;
    TriggerOverlapPass overlapPass_;
    ColliderShapes shapes_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactEvent> delivering_;
    uint64_t nextSerial_ = 1;
};
