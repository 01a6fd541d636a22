/*
 * Gives physics tests a common way to build a scene, step it and read back contacts. SetUp
 * captures the log and loads an empty scene; Load hands a builder to the registered scene function
 * through a static slot, then refreshes the scene and world pointers. Objects made by Add carry a
 * ContactLog that writes into the fixture's log vector, which Heard empties as it returns it. Time
 * passes only through Tick, so a test first arranges its objects, then ticks, then checks.
 */
#pragma once
// A running engine with an empty scene, and a component that writes down every contact it hears:
// "a enter b" / "a exit b" for triggers, "a hit b" / "a leave b" for collisions (a = the receiver).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

// The registered scene function captures nothing, so the builder reaches it through this slot. As
// a static inside an inline function it is one object for all test files, built on first use
// whatever the order of static initialisation.
inline std::function<void(Scene&)>& PendingBuild() {
    static std::function<void(Scene&)> build;
    return build;
}

inline const bool kSceneRegistered = SceneRegistry::Add("PhysicsTestScene", [](Scene& s) {
    if (PendingBuild()) PendingBuild()(s);
}) && SceneRegistry::Add("PhysicsTestNext", [](Scene&) {});

class ContactLog : public ComponentBase<ContactLog> {
public:
    explicit ContactLog(std::vector<std::string>* out = nullptr) : log(out) {}
    std::vector<std::string>* log;
    std::function<void(ContactLog&, Collider2D&)> onTriggerEnter;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override {
        Write("enter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Write("hit", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Write("leave", *c.collider); }

private:
    // A log built without a target vector stays silent, but still records collisions and runs its
    // callback.
    void Write(const char* what, Collider2D& other) {
        if (log) log->push_back(object()->name() + " " + what + " " + other.object()->name());
    }
};

struct PhysicsFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        ASSERT_TRUE(kSceneRegistered);
        Log::StartCapture();
        Log::SetEcho(false);
        Log::ClearCaptured();
        Load({});
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetEcho(true);
    }

    // The slot is emptied after loading because builders often capture a test's locals by
    // reference and must not run in a later load. Both pointers change here, so objects and
    // colliders have to be looked up again afterwards.
    void Load(std::function<void(Scene&)> build) {
        PendingBuild() = std::move(build);
        engine.LoadScene("PhysicsTestScene");
        PendingBuild() = nullptr;
        scene = engine.activeScene();
        world = &scene->Extension<PhysicsWorld>();
    }

    // A frame lasts 0.02 s, so 50 frames are one simulated second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
    }

    // An object at `position` with a contact log, an optional rigidbody and a collider.
    Object& Add(const std::string& name, Vector2 position, std::optional<RigidbodyType2D> body,
                Collider2DDef def = Collider2D::Box({1, 1}), Object* parent = nullptr) {
        Object& o = scene->CreateObject(name, parent);
        o.SetPosition(position);
        o.AddComponent<ContactLog>(&log);
        // Bodies start weightless so that they stay where they are put; a test about falling sets
        // the scale itself.
        if (body) o.AddComponent<Rigidbody2D>(*body).SetGravityScale(0);
        o.AddComponent<Collider2D>(std::move(def));
        return o;
    }

    // Log lines since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

inline Collider2DDef Trigger(Collider2DDef def) {
    def.isTrigger = true;
    return def;
}

} // namespace physics_test
