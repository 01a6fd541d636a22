#pragma once
// The colour themes of the interface and the playing field. The current one is remembered across
// runs ("gui_theme_id") and switched from the start screen.
#include <vector>

#include "SingletonPrefab.h"
#include "Theme.h"

class Scene;

class GUITheme : public ComponentBase<GUITheme, SingletonPrefab> {
public:
    std::vector<Theme> themes;

    static int curThemeID;
    static bool areSettingsLoaded;

    static GUITheme* Instance();
    // The current theme (the stored index, clamped, read on first use). With no themes at all, a
    // neutral built-in one so nothing is ever drawn from garbage.
    static const Theme& CurrentTheme();
    static void ToggleTheme();
    // Recolours every text, button and toggle of the scene, shown or hidden, templates included.
    static void ApplyToResources(Scene& scene);

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    static void LoadSettingsIfNeeded();
};
