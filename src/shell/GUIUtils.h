#pragma once
// Display helpers of the interface.
class GUIUtils {
public:
    // Full screen at the display's largest mode (the last of its list); nothing when it lists none.
    static void SetFullscreenAtNativeResolution();
};
