/*
 * Gives a test its own Engine with a scene loaded on top of the temporary folders, and a way to
 * advance it frame by frame.
 */
#pragma once
// ServicesTest plus a running engine on an empty scene, for the helpers that work on scene objects.
#include <memory>

#include "ServicesTest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

class ServicesSceneTest : public ServicesTest {
protected:
    static constexpr const char* kScene = "ServicesTestScene";
    static constexpr const char* kOtherScene = "ServicesTestOtherScene";

    void SetUp() override {
        ServicesTest::SetUp();
        // SetUp runs once per test, but the static registers both names only once per process.
        static const bool registered = SceneRegistry::Add(kScene, [](Scene&) {}) &&
                                       SceneRegistry::Add(kOtherScene, [](Scene&) {});
        ASSERT_TRUE(registered);
        engine = std::make_unique<Engine>();
        ASSERT_TRUE(engine->LoadScene(kScene));
        scene = engine->activeScene();
    }

    void TearDown() override {
        // The engine goes first, while the folders still exist.
        engine.reset();
        ServicesTest::TearDown();
    }

    void Frame() { engine->Tick(0.02f); }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};
