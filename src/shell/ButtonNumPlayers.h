#pragma once
// Sits on each button of the number-of-players panel and fades out the choices for which the
// screen is physically too small (the button still works). The screen's size is read once per run,
// from the display's mode and density.
#include <array>

#include "framework/CheckedComponent.h"

class ButtonNumPlayers : public ComponentBase<ButtonNumPlayers, CheckedComponent> {
public:
    static constexpr float TRANSPARENCY_ALPHA = 0.4f;
    // Least physical width and height in centimetres; row = number of players.
    static constexpr std::array<std::array<float, 2>, 7> MIN_SCREEN_SIZE_CM_FOR_NUM_PLAYERS{{
        {0, 0}, {2, 3}, {5, 8}, {6, 9}, {7, 11}, {8, 12}, {9, 13}}};

    int numPlayers = 0;  // the count the button stands for

    // The screen's physical size in centimetres, read (and logged) on first use.
    static float ScreenWidthCm();
    static float ScreenHeightCm();
    static bool FitsScreen(int numPlayers);
    // Reads the display again on the next use (a test that installs another display).
    static bool areScreenSpecsLoaded;

    bool isFaded() const { return faded_; }
    // Sets the button's colours and images opaque or translucent for the current theme.
    void ApplyFading();

    void Start() override { ApplyFading(); }

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    static void LoadScreenSpecsIfNeeded();
    static float widthCm, heightCm;
    bool faded_ = false;
};
