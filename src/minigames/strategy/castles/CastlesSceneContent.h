#pragma once
// What both castles scenes put on their field: templates, sounds and the values they play with.
class CastlesField;
class Scene;

class CastlesSceneContent {
public:
    static void Build(Scene& scene, CastlesField& game);
    // Gives the castle template a first child for its owner's team symbol.
    static void AddTeamSymbolToCastle(Scene& scene);
    // Pixels per world unit the field's sprites are drawn at.
    static float PixelsPerUnit();
};
