#pragma once
// Keeps GameObjectsPool free of pointers into a scene: every pooled copy the scene frees is forgotten
// by its pool, and the scene's pools go with the scene. Added by the pool on first use in a scene.
#include "platform/core/SceneExtension.h"

class Scene;

class GameObjectsPoolSceneGuard : public SceneExtension {
public:
    explicit GameObjectsPoolSceneGuard(Scene& scene) : scene_(scene) {}
    ~GameObjectsPoolSceneGuard() override;
    GameObjectsPoolSceneGuard(const GameObjectsPoolSceneGuard&) = delete;
    GameObjectsPoolSceneGuard& operator=(const GameObjectsPoolSceneGuard&) = delete;

    void OnObjectDestroyed(Object& object) override;

private:
    Scene& scene_;
};
