#include "GameObjectsPoolSceneGuard.h"

#include "GameObjectsPool.h"

// The scene's objects are already freed here: only the scene's address may be used.
GameObjectsPoolSceneGuard::~GameObjectsPoolSceneGuard() { GameObjectsPool::ForgetScene(scene_); }

void GameObjectsPoolSceneGuard::OnObjectDestroyed(Object& object) { GameObjectsPool::Forget(object); }
