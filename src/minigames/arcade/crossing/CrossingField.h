#pragma once
// The road both crossing scenes are built on: the templates, art, sounds and camera framing of a
// crossing minigame controller, with the scene values of its settings.
class GameCrossing;
class Scene;

class CrossingField {
public:
    // `game` sits on the scene's camera object, made by the minigame skeleton. Returns the density
    // the art was made at, for a variant's own art.
    static float Build(Scene& scene, GameCrossing& game);
};
