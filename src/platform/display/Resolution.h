#pragma once
// One mode of a screen, in pixels.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 0 when the system does not say
    constexpr bool operator==(const Resolution&) const = default;
};
