/*
 * Holds the colour themes and paints a scene with the chosen one. Static registration fills a
 * singleton prefab with the themes, and the static index curThemeID picks one of them. The index
 * is read from the preferences on first use and written back by ToggleTheme. Toggling repaints
 * nothing by itself: ApplyToResources has to run afterwards.
 */
#include "GUITheme.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

int GUITheme::curThemeID = 0;
bool GUITheme::areSettingsLoaded = false;

namespace {
// Splits 0xRRGGBB into its bytes: 0xF3F1EC gives 243, 241, 236.
Color Hex(uint32_t rgb) { return Color::FromRgba8((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The constant exists for its initialiser, which registers the prefab during static
// initialisation. The position of a theme in this list is the stored index, so new themes belong
// at the end; reordering would change what a saved choice means. The colours are matched to the
// fields of Theme by position.
const bool registered = Resources::Register("GUITheme", [](Object& root) {
    GUITheme& t = root.AddComponent<GUITheme>();
    // Light: warm paper, ink-blue text.
    t.themes.push_back({Hex(0xF3F1EC), Hex(0x2B2D42), Hex(0xFFFFFF), Hex(0xE2DED6), Hex(0xECE9E3), Hex(0xC9C4BA),
                        Hex(0x2B2D42), Hex(0xCFC9BE), Hex(0xE7E3DB)});
    // Dark: deep blue-grey, soft white text.
    t.themes.push_back({Hex(0x1E2030), Hex(0xF2F2F5), Hex(0x2C2F47), Hex(0x3B3F5E), Hex(0x4B5076), Hex(0x2A2D44),
                        Hex(0xF2F2F5), Hex(0x4A4F70), Hex(0x33364F)});
    // High contrast: black field, white text, white buttons with black icons.
    t.themes.push_back({Hex(0x000000), Hex(0xFFFFFF), Hex(0x1A1A1A), Hex(0xFFFFFF), Hex(0xFFE600), Hex(0xB0B0B0),
                        Hex(0x000000), Hex(0xFFFFFF), Hex(0x5A5A5A)});
});

constexpr float kButtonRimWidth = 2;  // reference pixels

const Theme kFallback{Hex(0x202020), Hex(0xFFFFFF), Hex(0x303030), Hex(0x505050), Hex(0x606060),
                      Hex(0x404040), Hex(0xFFFFFF), Hex(0x808080), Hex(0x404040)};
} // namespace

void GUITheme::DeclareSettings(SettingsDeclaration& d) { d.Field("themes", themes); }

GUITheme* GUITheme::Instance() { return GetSingletonPrefabComponent<GUITheme>("GUITheme"); }

void GUITheme::LoadSettingsIfNeeded() {
    if (areSettingsLoaded) return;
    GUITheme* g = Instance();
    const int count = g ? static_cast<int>(g->themes.size()) : 0;
    // std::clamp needs its upper bound not below the lower one; the max keeps it at 0 when there
    // are no themes.
    curThemeID = std::clamp(SharedPreferences::GetInt("gui_theme_id", 0), 0, std::max(0, count - 1));
    areSettingsLoaded = true;
}

const Theme& GUITheme::CurrentTheme() {
    LoadSettingsIfNeeded();
    GUITheme* g = Instance();
    if (!g || g->themes.empty()) return kFallback;
    // Clamped again because curThemeID is public and may have been set from outside. The reference
    // points into the vector, so it must not be kept across a change to `themes`.
    return g->themes[static_cast<size_t>(std::clamp(curThemeID, 0, static_cast<int>(g->themes.size()) - 1))];
}

void GUITheme::ToggleTheme() {
    LoadSettingsIfNeeded();
    GUITheme* g = Instance();
    const int count = g ? static_cast<int>(g->themes.size()) : 0;
    if (count == 0) return;
    // Wraps round: with three themes, index 2 goes to (2 + 1) % 3 = 0.
    curThemeID = (curThemeID + 1) % count;
    SharedPreferences::SetInt("gui_theme_id", curThemeID);
}

void GUITheme::ApplyToResources(Scene& scene) {
    const Theme& theme = CurrentTheme();
    std::vector<Object*> stack;
    for (auto& r : scene.roots()) stack.push_back(r.get());
    for (auto& t : scene.templates()) stack.push_back(t.get());
    // Walks the object trees with its own stack and never asks whether an object is active, so
    // hidden dialogs are painted too. Text gets fontColor whatever it had before; a text with a
    // colour of its own must be given it after this call.
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components()) {
            if (auto* text = dynamic_cast<Text*>(c.get())) {
                text->color = theme.fontColor;
            } else if (auto* sel = dynamic_cast<Selectable*>(c.get())) {
                if (dynamic_cast<Button*>(sel) || dynamic_cast<Toggle*>(sel)) {
                    // Starts from a copy, so fields of the block not set here keep their values.
                    ColorBlock cb = sel->colors;
                    cb.normalColor = theme.btnNormalColor;
                    cb.highlightedColor = theme.btnHighlightedColor;
                    cb.pressedColor = theme.btnPressedColor;
                    sel->colors = cb;
                    // A rim in the icon colour: fill and rim contrast, so the button stands apart from
                    // whatever the field or the theme puts behind it.
                    Graphic* target = sel->targetGraphic ? sel->targetGraphic : o->GetComponent<Graphic>();
                    // The rim goes to plain rounded boxes; images drawn from a sprite are left as
                    // they are.
                    if (auto* img = dynamic_cast<Image*>(target); img && !img->sprite && img->cornerRadius > 0) {
                        img->outlineWidth = kButtonRimWidth;
                        img->outlineColor = theme.btnImageColor;
                    }
                }
            }
        }
        for (auto& ch : o->children()) stack.push_back(ch.get());
    }
}
