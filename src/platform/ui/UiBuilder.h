#pragma once
// Short scene code for interfaces: each *Def holds an element's settings with sensible defaults, and
// UiBuilder turns it into scene objects and components, returning the main component. AddX makes
// a new child of `parent` named def.name; BuildX fills an existing object (a template's root). The
// definitions are copied; nothing keeps them.
#include <functional>
#include <memory>
#include <string>

#include "ColorBlock.h"
#include "Text.h"
#include "UiRect.h"
#include "platform/core/Geometry.h"
#include "platform/core/Sprite.h"

class Button;
class Canvas;
class ColorPicker;
class Image;
class InputField;
class Object;
class Scene;
class ScrollRect;
class Toggle;
struct ColorPickerDef;

struct CanvasDef {
    std::string name = "Canvas";
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
};

struct ImageDef {
    std::string name = "Image";
    UiRect rect = UiRect::Fill();
    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;
    float cornerRadius = 0;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

struct TextDef {
    std::string name = "Text";
    UiRect rect = UiRect::Fill();
    std::string text;
    int fontSize = 40;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    bool raycastTarget = true;
};

// A background image (the tinted target) with an optional icon and an optional label on top.
struct ButtonDef {
    std::string name = "Button";
    UiRect rect = UiRect::Centered({0, 0}, {160, 160});
    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;  // none: a (rounded) rectangle
    float cornerRadius = 24;
    std::shared_ptr<const Sprite> icon;
    Color iconColor = Color::Black();
    float iconInset = 28;
    std::string label;
    int labelSize = 40;
    Color labelColor = Color::Black();
    ColorBlock colors;
    bool interactable = true;
    std::function<void()> onClick;
};

// A box (the tinted target) with a check mark child shown while on.
struct ToggleDef {
    std::string name = "Toggle";
    UiRect rect = UiRect::Centered({0, 0}, {80, 80});
    Color color = Color::White();
    float cornerRadius = 12;
    std::shared_ptr<const Sprite> checkmark;  // none: a filled square
    Color checkColor = Color::Black();
    float checkInset = 16;
    bool isOn = true;
    ColorBlock colors;
    std::function<void(bool)> onValueChanged;
};

// A frame with a clipping viewport and a content element to put the items in. The content is
// anchored at the top (vertical), the left (horizontal) or the top-left (both) with contentSize.
struct ScrollViewDef {
    std::string name = "ScrollView";
    UiRect rect = UiRect::Fill();
    Color background = Color::Clear();  // still a raycast target, so drags between items scroll
    Vector2 contentSize{0, 0};
    bool horizontal = false;
    bool vertical = true;
};

struct InputFieldDef {
    std::string name = "InputField";
    UiRect rect = UiRect::Centered({0, 0}, {600, 90});
    Color background = Color::White();
    float cornerRadius = 12;
    std::string text;
    std::string placeholder;
    int fontSize = 40;
    Color textColor = Color::Black();
    Color placeholderColor{0.55f, 0.55f, 0.55f, 1};
    Color caretColor = Color::Black();
    int characterLimit = 0;
    float padding = 20;
};

class UiBuilder {
public:
    static Canvas& AddCanvas(Scene& scene, const CanvasDef& def = {});
    static Canvas& BuildCanvas(Object& object, const CanvasDef& def = {});
    // Sets up the object's RectTransform (adding one if needed).
    static RectTransform& Place(Object& object, const UiRect& rect);

    static Image& AddImage(Object& parent, const ImageDef& def);
    static Image& BuildImage(Object& object, const ImageDef& def);
    static Text& AddText(Object& parent, const TextDef& def);
    static Text& BuildText(Object& object, const TextDef& def);
    // The icon child is "Icon", the label child "Label".
    static Button& AddButton(Object& parent, const ButtonDef& def);
    static Button& BuildButton(Object& object, const ButtonDef& def);
    // The check mark child is "Checkmark".
    static Toggle& AddToggle(Object& parent, const ToggleDef& def);
    static Toggle& BuildToggle(Object& object, const ToggleDef& def);
    // Children "Viewport" and, inside it, "Content" (the ScrollRect's content).
    static ScrollRect& AddScrollView(Object& parent, const ScrollViewDef& def);
    static ScrollRect& BuildScrollView(Object& object, const ScrollViewDef& def);
    // Children "Placeholder", "Text" and "Caret".
    static InputField& AddInputField(Object& parent, const InputFieldDef& def);
    static InputField& BuildInputField(Object& object, const InputFieldDef& def);
    static ColorPicker& AddColorPicker(Object& parent, const ColorPickerDef& def);

private:
    static Object& Child(Object& parent, const std::string& name);
};
