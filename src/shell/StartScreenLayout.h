#pragma once
// Lays the start screen out for the window's shape. In a landscape window the root canvas keeps its
// 640 x 360 reference; in a portrait one (a tablet held upright) it turns to 360 x 640, so buttons
// and labels keep the size a finger and an eye need instead of shrinking to the window's width, and
// the launcher's cards and the settings tiles grow until their rows fill the height (up to
// maxScale; they never shrink, a long list scrolls). Runs every frame and writes only what changed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class Canvas;
class FlowGrid;
class Image;
class RectTransform;
class Text;

class StartScreenLayout : public ComponentBase<StartScreenLayout> {
public:
    // A flowing grid of tiles and the rect its rows are to fill: a scroll view's viewport, or the
    // grid's own rect, which is then re-centred on its anchors at the height the rows take.
    struct TileGrid {
        FlowGrid* grid = nullptr;
        RectTransform* area = nullptr;  // nullptr: the grid's own rect, sized to its rows
        float maxScale = 1;
    };

    Canvas* canvas = nullptr;
    RectTransform* title = nullptr;  // narrowed to leave room for the buttons beside it
    float titleLeft = 0, titleRightReserve = 0, titleMaxWidth = 0;
    TileGrid launcher, settings;
    // For a grid that is its own area: the room it may take, between the top bar and the bottom.
    float topBar = 0;

    static constexpr Vector2 kLandscapeReference{640, 360};
    static constexpr Vector2 kPortraitReference{360, 640};

    void Start() override;
    void Update() override;

    // The largest scale in [1, maxScale] at which `count` items of `item` size, flowing in rows
    // `spacing` apart with `padding` around, fit `area`; 1 when even that does not fit.
    static float FitScale(int count, Vector2 item, Vector2 spacing, float padding, Vector2 area, float maxScale);
    float scaleOf(const TileGrid& g) const { return &g == &launcher ? launcherScale_ : settingsScale_; }

private:
    // A tile's own size and its direct children's sizes, places, corner radii and font sizes as
    // built, to scale from.
    struct Part {
        RectTransform* rect = nullptr;
        Vector2 size, position;
        Image* image = nullptr;
        float cornerRadius = 0;
        Text* text = nullptr;
        int fontSize = 0;
        bool tile = false;  // a tile's own rect: the grid places it, only its size scales
    };
    struct Captured {
        std::vector<Part> parts;
        Vector2 item;  // the largest tile as built
        int count = 0;
    };
    void Capture(const TileGrid& g, Captured& c) const;
    float Arrange(const TileGrid& g, const Captured& c, bool portrait, float& applied);
    static void ScaleParts(const Captured& c, float s);

    Captured launcherParts_, settingsParts_;
    float launcherScale_ = 1, settingsScale_ = 1;
    bool portrait_ = false, started_ = false;
};
