#pragma once
// Builds what every minigame scene shares: the camera object carrying the controller, TouchScreen,
// an audio emitter and the camera; the interface canvas with the close button, the score row, the
// round limit, the round start dialog (with the minigame's instructions and the start button), the
// round end dialog (result, play again, random minigame, menu), the advert placeholder panel and the
// scene-loading panel — every object the framework looks up by name — and binds the buttons to the
// controller's public operations. A minigame's builder calls Build, then adds its own field.
// First in the canvas lies "DialogShade", a veil over the field while a round dialog is up; an
// interface a minigame adds for its round (labels over its pieces) goes in before it (sibling index
// 0), so the veil and the dialogs stay over it.
#include <string>

#include "platform/core/Scene.h"

class Canvas;
class Game;
class GameWithRounds;
class GameSameScreenMultiplayerTeamed;
class Object;
class RectTransform;

class MinigameSceneSkeleton {
public:
    // Reference resolution of the interface: sizes below are in these units (a 1080p screen shows
    // three pixels per unit).
    static constexpr float kReferenceWidth = 640, kReferenceHeight = 360;

    template <class T>
    static T& Build(Scene& scene, const std::string& instructionsTerm) {
        Object& cameraObject = CreateCameraObject(scene);
        T& game = cameraObject.AddComponent<T>();
        AddSharedComponentsAndInterface(scene, cameraObject, game, instructionsTerm);
        return game;
    }

    // The twelve-seat list of a teamed minigame, scrolling inside the round start dialog: per seat a
    // type button ("ImagePlayerType" + n with "LabelPlayerType" + n) and, in a parent shown only for
    // seats in play, a team button ("ImagePlayerTeam" + n with "LabelPlayerTeam" + n).
    static void AddSeatList(Scene& scene, GameSameScreenMultiplayerTeamed& game);

    // The parts, for scenes that need them on their own (the start screen, tests).
    static Object& CreateCameraObject(Scene& scene);
    static Canvas& CreateRootCanvas(Scene& scene, const std::string& name);
    // Interface element helpers (reference units of the root canvas).
    static Object& Panel(Scene& scene, Object& parent, const std::string& name, Vector2 anchor, Vector2 position,
                         Vector2 size, float cornerRadius = 0);
    static Object& Label(Scene& scene, Object& parent, const std::string& name, const std::string& text,
                         int fontSize, Vector2 anchor, Vector2 position, Vector2 size);
    // A button whose first child is its icon (a file below assets/sprites/).
    static Object& IconButton(Scene& scene, Object& parent, const std::string& name, const std::string& iconSvg,
                              Vector2 anchor, Vector2 position, Vector2 size);
    static void Place(RectTransform& rt, Vector2 anchor, Vector2 position, Vector2 size);

private:
    static void AddSharedComponentsAndInterface(Scene& scene, Object& cameraObject, GameWithRounds& game,
                                                const std::string& instructionsTerm);
};
