#pragma once
// Builds the scene "StartScreen": the camera carrying GUIStartScreen, the launcher (a scrolling grid
// of the minigames this build has, with the quit, random and settings buttons always on top), the
// settings panel and its sub-panels, the advert placeholder, the scene-loading panel, and the
// display tools that stay for the whole run (screenshot and full-screen keys).
class Scene;

class Canvas;

class StartScreenBuilder {
public:
    static void Build(Scene& scene);
    // The screenshot and full-screen keys, kept for the whole run (one copy survives).
    static void AddDisplayTools(Scene& scene);
    // Scales the event system's drag threshold with the canvas, on the scene's first frame.
    static void AddDragFix(Canvas& canvas);
};
