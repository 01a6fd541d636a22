#pragma once
// The tunnel scene's field: the runner, wall piece, coin and turn button templates with their art,
// the rock along both sides of the tunnel, the sounds, and a camera that keeps the tunnel and every
// button in view, with the scene values of the settings that follow from that view.
class GameTunnel;
class Scene;

class TunnelField {
public:
    // `game` sits on the scene's camera object, made by the minigame skeleton.
    static void Build(Scene& scene, GameTunnel& game);
};
