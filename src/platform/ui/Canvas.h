#pragma once
// The root of an interface tree. A root canvas covers the whole screen; its scale factor turns the
// reference pixels of its elements into screen pixels, so a layout made for referenceResolution
// keeps its proportions on any screen (matchWidthOrHeight 0 follows the width, 1 the height, in
// between a geometric blend). A canvas below another one is laid out like any element, uses the root's
// scale factor and draws and takes hits in its own sortingOrder. Registers with the scene's
// EventSystem while it takes part.
#include <memory>
#include <vector>

#include "UiLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class Bitmap;
class Graphic;

// A rounded shape an element rasterised: its pixel size, corner radius and rim (0: the fill).
struct UiShapeKey {
    int width = 0, height = 0;
    float radius = 0, rim = 0;
    bool operator==(const UiShapeKey&) const = default;
};

// How a root canvas turns reference pixels into screen pixels: a blend of following the width and
// the height, or the largest scale at which the whole reference rectangle fits the screen.
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public ComponentBase<Canvas> {
public:
    Canvas* AsCanvas() override { return this; }
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;
    // The screen for a root canvas; a nested canvas's laid-out rect.
    Rect rect() const;
    bool isRootCanvas() const;
    Canvas& rootCanvas();

    // Every raycast-target graphic of this canvas (nested canvases included) whose rect contains the
    // point, topmost first. Lays the tree out first, so it answers for the current values.
    void HitTest(Vector2 screenPos, std::vector<Graphic*>& out);

    void OnEnable() override;
    void OnDisable() override;

    // Rounded shapes shared by the elements of this canvas tree (ask the root): a row of equal
    // buttons rasterises and uploads one shape instead of one each. Held by the elements that use
    // them; null when none of them holds that shape any more.
    std::shared_ptr<const Bitmap> FindShape(const UiShapeKey& key) const;
    void KeepShape(const UiShapeKey& key, const std::shared_ptr<const Bitmap>& shape);

private:
    std::vector<std::pair<UiShapeKey, std::weak_ptr<const Bitmap>>> shapes_;
    std::vector<UiHit> hits_;
    mutable bool warned_ = false;
};
