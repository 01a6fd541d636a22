#pragma once
// The interface pieces the start screen is made of, in the reference units of its canvas
// (640 x 360): tiles (a card with an icon and a label under it, pressed as a whole), buttons with
// words, full-screen sub-panels with a back button and a title, and flowing grids. Labels made here
// follow the language (LocalizedText). The controller's themed lists are filled as pieces are made.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiRect.h"

class Button;
class FlowGrid;
class GUIStartScreen;
class Image;
class Object;
class Scene;
class Text;

class StartScreenElements {
public:
    StartScreenElements(Scene& scene, GUIStartScreen& gui) : scene_(scene), gui_(gui) {}

    struct Tile {
        Button& button;  // on the tile's root, which spans card and label
        Image& card;     // the button's tinted target
        Image& icon;
        Text& label;
    };
    // `themedIcon`: the icon takes the theme's button-icon colour (white art); otherwise it keeps
    // the colours it is drawn in.
    Tile IconTile(Object& parent, const std::string& name, std::shared_ptr<const Sprite> icon, float cardSize,
                  float width, float labelHeight, bool themedIcon, std::function<void()> onClick);
    // An icon button (MinigameSceneSkeleton style) whose icon takes the theme.
    Button& ThemedIconButton(Object& parent, const std::string& name, const std::string& iconSvg, Vector2 anchor,
                             Vector2 position, Vector2 size, std::function<void()> onClick);
    Button& WordButton(Object& parent, const std::string& name, const std::string& words, Vector2 size,
                       std::function<void()> onClick);
    // A label over the whole of `rect`, best fit, in the current language.
    Text& Label(Object& parent, const std::string& name, const std::string& term, int fontSize, const UiRect& rect);
    // Full screen, hidden, with "ButtonBack" + name at the top left and a title.
    Image& SubPanel(Object& parent, const std::string& name, const std::string& titleTerm,
                    std::function<void()> onBack);
    FlowGrid& Grid(Object& parent, const std::string& name, const UiRect& rect, Vector2 spacing);

    static std::shared_ptr<const Sprite> Icon(const std::string& svg, float pixels = kIconPixels);
    // Keeps `text` translated; `placeholder` in it shows `value`.
    static void Localize(Text& text, const std::string& term, const std::string& fallback = "",
                         const std::string& placeholder = "", const std::string& value = "");

    static constexpr float kIconPixels = 128;
    static constexpr float kButton = 44;  // about 9 mm on a phone's glass
    static constexpr float kTopBar = 60;

    Scene& scene() { return scene_; }
    GUIStartScreen& gui() { return gui_; }

private:
    Scene& scene_;
    GUIStartScreen& gui_;
};
