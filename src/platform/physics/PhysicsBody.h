#pragma once
// One Box2D body mirrored on a scene object: the body of a Rigidbody2D, or the static body of a
// collider that has no rigidbody. Owned by that component; the world keeps a plain link to sync it.
// Destroying it destroys the Box2D body and tells the colliders still on it that they are detached.
#include <box2d/b2_body.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

class Collider2D;
class Object;
class PhysicsWorld;
class Rigidbody2D;

class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, Object& object, Rigidbody2D* rigidbody, b2BodyDef def);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Null once the world went away before the owner (the owner then builds a new body).
    b2Body* body() const { return body_; }
    Object& object() const { return *object_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }

    // Before a step or a query: moves the body to its object if game code set the transform.
    void PullTransform();
    // After a step: a moving body writes its pose to its object (not counted as a game-code move).
    void PushTransform();
    // Reaches `target` during the next step (velocity for one step, then the old one back).
    void MoveTo(Vector2 target);
    void BeginStep(float dt);
    void EndStep();
    void LoseWorld();
    // The colliders sitting on this body (told when it goes).
    void AddCollider(Collider2D* collider) { colliders_.push_back(collider); }
    void RemoveCollider(Collider2D* collider);

    // Sum of the transform versions of an object and its ancestors: any change of its world pose
    // changes it (versions only grow; reparenting bumps the object's own).
    static uint64_t ChainVersion(const Object& object);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_;
    Object* object_;
    Rigidbody2D* rigidbody_;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    uint64_t syncedVersion_ = 0;
    b2Transform poseBeforeStep_{};  // the body's pose as the step began
    size_t worldIndex_ = 0;
    bool hasMoveTarget_ = false;
    bool moving_ = false;
    Vector2 moveTarget_;
    b2Vec2 velocityBeforeMove_{0, 0};
};
