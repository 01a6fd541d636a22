#pragma once
// Makes a drag need the same distance on the glass at every screen size and density: on its first
// frame the interface's drag threshold (screen pixels) becomes dragThreshold reference pixels times
// the root canvas's scale factor, rounded half to even.
#include "framework/CheckedComponent.h"

class Canvas;

class EventSystemDragFix : public ComponentBase<EventSystemDragFix, CheckedComponent> {
public:
    Canvas* rootCanvas = nullptr;
    float dragThreshold = 5;  // reference pixels

    static int ThresholdFor(float dragThreshold, float scaleFactor);

    void Start() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
};
