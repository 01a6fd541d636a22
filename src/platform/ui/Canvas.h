#pragma once
// The root of an interface tree. A root canvas covers the whole screen; its scale factor turns the
// reference pixels of its elements into screen pixels, so a layout made for referenceResolution
// keeps its proportions on any screen (matchWidthOrHeight 0 follows the width, 1 the height, in
// between a geometric blend). A canvas below another one is laid out like any element, uses the root's
// scale factor and draws and takes hits in its own sortingOrder. Registers with the scene's
// EventSystem while it takes part.
#include <vector>

#include "UiLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class Graphic;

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

private:
    std::vector<UiHit> hits_;
    mutable bool warned_ = false;
};
