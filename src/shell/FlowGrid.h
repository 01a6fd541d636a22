#pragma once
// Lays the shown children of its element out in rows, left to right and wrapping at the element's
// width, each child at its own size; hidden children take no place, so the rest close up. With
// centerRows each row is centred; with fitHeight the element takes the height of its rows (a scroll
// view's content grows with its items). It runs every frame and only writes what changed, so a
// resized window or a child shown or hidden reflows at once without any allocation. Children hang
// from the top-left corner at point anchors, so their sizeDelta is their size.
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

class RectTransform;

class FlowGrid : public ComponentBase<FlowGrid> {
public:
    Vector2 spacing{8, 8};  // reference pixels between items and between rows
    float padding = 0;      // around the rows
    bool centerRows = true;
    bool fitHeight = false;

    void Update() override { Arrange(); }
    // A panel that is just shown is arranged before anything lays it out or presses in it.
    void OnEnable() override { Arrange(); }
    // Places the children now from the element's last laid-out width; the height of the rows.
    float Arrange();

private:
    // Positions the children of one row [first, last) whose items span `rowWidth`.
    void PlaceRow(int first, int last, float rowWidth, float top, float areaWidth) const;
};
