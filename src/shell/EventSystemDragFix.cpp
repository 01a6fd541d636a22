/*
 * Sets the event system's drag threshold once at the start from the canvas scale; without a canvas
 * the threshold stays as it was.
 */
#include "EventSystemDragFix.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

void EventSystemDragFix::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("rootCanvas", rootCanvas);
    d.Field("dragThreshold", dragThreshold);
}

// A threshold of 5 at scale 1.5 is 7.5 and becomes 8; at scale 0.5 it is 2.5 and becomes 2.
int EventSystemDragFix::ThresholdFor(float threshold, float scaleFactor) {
    // nearbyint follows the default rounding mode, which rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(threshold * scaleFactor));
}

void EventSystemDragFix::Start() {
    if (!rootCanvas) return;
    scene().Extension<EventSystem>().pixelDragThreshold = ThresholdFor(dragThreshold, rootCanvas->scaleFactor());
}
