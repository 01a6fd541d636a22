#pragma once
// The full-screen key: leaves full screen when the game shows in it, otherwise switches to full
// screen at the display's largest mode. One instance lives for the whole run, like the screenshot
// key beside it.
#include "framework/CheckedComponent.h"

class FullScreenKey : public ComponentBase<FullScreenKey, CheckedComponent> {
public:
    static FullScreenKey* instance;

    void Update() override;
    void OnDestroy() override;

protected:
    void OnAwake() override;
};
