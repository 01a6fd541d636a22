#pragma once
// A Box2D body for its object (and the colliders on it and on its children). Settings made before
// Awake (by a scene builder, or on a template) are kept and used when the body is made at Awake;
// setters afterwards change the live body. The body follows the object's transform when game code
// sets it, and a moving body writes its pose back to the object after every step.
// Hidden or disabled: the body takes part in nothing until shown again (velocity is kept).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class PhysicsBody;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public ComponentBase<Rigidbody2D> {
public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);
    // A copy takes the settings and, once awake, makes a body of its own.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return settings_.type; }
    void SetBodyType(RigidbodyType2D type);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return settings_.drag; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool isBullet() const { return settings_.isBullet; }
    void SetBullet(bool bullet);

    // From the densities and areas of the attached colliders (0 before Awake).
    float mass() const;
    Vector2 position() const;
    // Forces act during the next step; impulses change the velocity at once. Need a live body.
    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);
    // Moves the body to `target` during the next step (its velocity for that step is what gets it
    // there; the old one is restored after). Before Awake it just places the object.
    void MovePosition(Vector2 target);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    friend class Collider2D;
    friend class PhysicsBody;
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        Vector2 velocity;
        float angularVelocity = 0;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool isBullet = false;
    };
    // The live body, made on first need (Awake, or a collider on this object waking first).
    PhysicsBody* EnsureBody();
    bool Accept(float value, bool nonNegative, const char* what) const;
    // Anything that changes how the body moves wakes it.
    void WakeBody();

    Settings settings_;
    std::unique_ptr<PhysicsBody> body_;
};
