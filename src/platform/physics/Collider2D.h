#pragma once
// A collision shape on its object: box, circle, convex polygon or edge chain; solid or a trigger.
// It sits on the body of the nearest Rigidbody2D on its object or an ancestor (placed where its
// object is relative to that body), or on a static body of its own when there is none. The shape
// follows the object's world scale. It takes part only while it is active and enabled: a hidden
// collider has no fixtures, so nothing touches it and no query finds it.
// Settings are a Collider2DDef; the static factories make the usual ones, e.g.
//   auto& c = object.AddComponent<Collider2D>(Collider2D::Circle(0.5f));
#include <cstdint>
#include <memory>
#include <vector>

#include "Collider2DDef.h"
#include "ColliderPlacement.h"
#include "platform/core/Component.h"

class b2Fixture;
class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public ComponentBase<Collider2D> {
public:
    Collider2D();  // a 1 x 1 box
    explicit Collider2D(Collider2DDef def);
    // A copy takes the settings and, once awake, makes fixtures (and a body) of its own.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    static Collider2DDef Box(Vector2 size, Vector2 offset = {});
    static Collider2DDef Circle(float radius, Vector2 offset = {});
    static Collider2DDef Polygon(std::vector<Vector2> points);
    static Collider2DDef Edge(std::vector<Vector2> points);

    const Collider2DDef& def() const { return def_; }
    ColliderShape shape() const { return def_.shape; }
    Vector2 size() const { return def_.size; }
    float radius() const { return def_.radius; }
    Vector2 offset() const { return def_.offset; }
    const std::vector<Vector2>& points() const { return def_.points; }
    // Shape changes keep the trigger flag and the material.
    void SetBox(Vector2 size, Vector2 offset = {});
    void SetCircle(float radius, Vector2 offset = {});
    void SetPolygon(std::vector<Vector2> points);
    void SetEdge(std::vector<Vector2> points);
    void SetOffset(Vector2 offset);
    void SetDef(Collider2DDef def);

    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool trigger);
    float density() const { return def_.density; }
    void SetDensity(float density);
    float friction() const { return def_.friction; }
    void SetFriction(float friction);
    float bounciness() const { return def_.bounciness; }
    void SetBounciness(float bounciness);

    // World axis-aligned bounds of the shape at the object's current transform (hidden ones too).
    Rect bounds() const;
    // Whether the world point lies inside the shape (false while the collider takes no part).
    bool OverlapPoint(Vector2 point) const;
    Rigidbody2D* attachedRigidbody() const;
    // Order in which colliders first took part in the scene's physics (0 before): contacts are
    // reported in a stable order built on it.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class TriggerOverlapPass;

    void Attach();
    void Detach(bool silent);
    void AttachToBody();
    void LeaveBody();
    void BuildFixtures();
    void DestroyFixtures();
    void RebuildFixtures();
    void ReportProblem();
    // Called by the world before a step or a query: follows reparenting, offsets and scale.
    void SyncPlacement();
    // The body under this collider was destroyed (with its fixtures).
    void OnBodyGone();
    void LoseWorld();

    Collider2DDef def_;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    std::unique_ptr<PhysicsBody> ownBody_;
    Rigidbody2D* attachedTo_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    ColliderPlacement placement_;
    uint64_t syncedVersion_ = 0;
    uint64_t serial_ = 0;
    size_t worldIndex_ = 0;
    bool attached_ = false;
    bool orphaned_ = false;  // lost its body or world while its object lives on: attach again
    bool problemReported_ = false;
};
