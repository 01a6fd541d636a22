// The "GameTunnel" scene: the shared skeleton and the tunnel.
#include "GameTunnel.h"
#include "TunnelField.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/SceneRegistry.h"

namespace {
void BuildTunnelScene(Scene& scene) {
    TunnelField::Build(scene, MinigameSceneSkeleton::Build<GameTunnel>(scene, "INSTRUCTIONS_TUNNEL"));
}

const bool registered = SceneRegistry::Add("GameTunnel", &BuildTunnelScene);
} // namespace
