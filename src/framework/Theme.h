#pragma once
#include "platform/core/Geometry.h"

// The nine colours of an interface theme.
struct Theme {
    Color cameraBackgroundColor;
    Color fontColor;
    Color dialogColor;
    Color btnNormalColor;
    Color btnHighlightedColor;
    Color btnPressedColor;
    Color btnImageColor;
    Color gameObjectPrimaryColor;
    Color gameObjectSecondaryColor;
};
