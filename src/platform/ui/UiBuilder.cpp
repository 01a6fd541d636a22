/*
 * Assembles interface elements in layers. A composite element first gets a background image on its
 * own object, then child images and texts made through the same Add calls, and last the
 * controlling component, which is pointed at those parts. Children are created back to front,
 * because later siblings are drawn on top. The inner parts of buttons, toggles and input fields
 * are no raycast targets, so a press on them lands on the root's background.
 */
#include "UiBuilder.h"

#include "Button.h"
#include "Canvas.h"
#include "ColorPicker.h"
#include "Image.h"
#include "InputField.h"
#include "RectMask.h"
#include "ScrollRect.h"
#include "Toggle.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

// The child is created in the parent's own scene, so the parent must already belong to one.
Object& UiBuilder::Child(Object& parent, const std::string& name) { return parent.scene()->CreateObject(name, &parent); }

RectTransform& UiBuilder::Place(Object& object, const UiRect& rect) {
    // An existing RectTransform is reused and its anchors, pivot and offsets overwritten, so
    // placing an object twice is fine.
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) rt = &object.AddComponent<RectTransform>();
    rect.ApplyTo(*rt);
    return *rt;
}

Canvas& UiBuilder::AddCanvas(Scene& scene, const CanvasDef& def) { return BuildCanvas(scene.CreateObject(def.name), def); }

Canvas& UiBuilder::BuildCanvas(Object& object, const CanvasDef& def) {
    Place(object, UiRect::Fill());
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = def.referenceResolution;
    canvas.matchWidthOrHeight = def.matchWidthOrHeight;
    canvas.sortingOrder = def.sortingOrder;
    return canvas;
}

Image& UiBuilder::AddImage(Object& parent, const ImageDef& def) { return BuildImage(Child(parent, def.name), def); }

Image& UiBuilder::BuildImage(Object& object, const ImageDef& def) {
    Place(object, def.rect);
    auto& image = object.AddComponent<Image>();
    image.color = def.color;
    image.sprite = def.sprite;
    image.cornerRadius = def.cornerRadius;
    image.preserveAspect = def.preserveAspect;
    image.raycastTarget = def.raycastTarget;
    return image;
}

Text& UiBuilder::AddText(Object& parent, const TextDef& def) { return BuildText(Child(parent, def.name), def); }

// The definition has no lineSpacing, font or rasterCache: these keep Text's defaults and can be
// set on the returned reference.
Text& UiBuilder::BuildText(Object& object, const TextDef& def) {
    Place(object, def.rect);
    auto& text = object.AddComponent<Text>();
    text.text = def.text;
    text.fontSize = def.fontSize;
    text.color = def.color;
    text.alignment = def.alignment;
    text.richText = def.richText;
    text.wrap = def.wrap;
    text.bestFit = def.bestFit;
    text.minSize = def.minSize;
    text.raycastTarget = def.raycastTarget;
    return text;
}

Button& UiBuilder::AddButton(Object& parent, const ButtonDef& def) { return BuildButton(Child(parent, def.name), def); }

Button& UiBuilder::BuildButton(Object& object, const ButtonDef& def) {
    // The corner radius applies only to a plain rectangle; with a sprite it is passed as 0, even
    // though the definition's default is 24.
    Image& background = BuildImage(object, {.rect = def.rect, .color = def.color, .sprite = def.sprite,
                                            .cornerRadius = def.sprite ? 0 : def.cornerRadius});
    if (def.icon)
        AddImage(object, {.name = "Icon", .rect = UiRect::Fill(def.iconInset), .color = def.iconColor, .sprite = def.icon,
                          .preserveAspect = true, .raycastTarget = false});
    // Added after the icon, so it is drawn over it. In the default 160x160 button the inset of 8
    // leaves 144x144, and best fit shrinks a longer label from labelSize down to 10 at the least.
    if (!def.label.empty())
        AddText(object, {.name = "Label", .rect = UiRect::Fill(8), .text = def.label, .fontSize = def.labelSize,
                         .color = def.labelColor, .bestFit = true, .raycastTarget = false});
    auto& button = object.AddComponent<Button>();
    button.targetGraphic = &background;
    button.colors = def.colors;
    button.interactable = def.interactable;
    if (def.onClick) button.onClick.AddListener(def.onClick);
    return button;
}

Toggle& UiBuilder::AddToggle(Object& parent, const ToggleDef& def) { return BuildToggle(Child(parent, def.name), def); }

Toggle& UiBuilder::BuildToggle(Object& object, const ToggleDef& def) {
    Image& box = BuildImage(object, {.rect = def.rect, .color = def.color, .cornerRadius = def.cornerRadius});
    // The default inset of 16 in an 80x80 box gives a 48x48 mark. Without a sprite there is no
    // aspect to preserve, so the plain rectangle fills that area.
    Image& check = AddImage(object, {.name = "Checkmark", .rect = UiRect::Fill(def.checkInset), .color = def.checkColor,
                                     .sprite = def.checkmark, .preserveAspect = def.checkmark != nullptr,
                                     .raycastTarget = false});
    auto& toggle = object.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    toggle.colors = def.colors;
    // Needs graphic to be set already, as this call shows or hides it. A Toggle starts on, so a
    // definition with isOn false hides the mark here.
    toggle.SetIsOnWithoutNotify(def.isOn);
    if (def.onValueChanged) toggle.onValueChanged.AddListener(def.onValueChanged);
    return toggle;
}

ScrollRect& UiBuilder::AddScrollView(Object& parent, const ScrollViewDef& def) {
    return BuildScrollView(Child(parent, def.name), def);
}

ScrollRect& UiBuilder::BuildScrollView(Object& object, const ScrollViewDef& def) {
    BuildImage(object, {.rect = def.rect, .color = def.background});
    Object& viewport = Child(object, "Viewport");
    RectTransform& viewRt = Place(viewport, UiRect::Fill());
    // The mask sits on the viewport rather than the frame, so it clips Content and the items in
    // it.
    viewport.AddComponent<RectMask>();
    Object& content = Child(viewport, "Content");
    UiRect contentRect;
    if (def.horizontal && def.vertical) {
        contentRect = UiRect::At({0, 1}, {0, 0}, def.contentSize);
    } else if (def.horizontal) {
        // Spans the viewport's height at its left edge; contentSize.y is ignored.
        contentRect = {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {def.contentSize.x, 0}};
    } else {
        // Spans the viewport's width and hangs from its top edge; contentSize.x is ignored. A
        // contentSize.y of 900 gives offsets from -900 to 0, so the content reaches 900 down. Also
        // used when neither direction is set.
        contentRect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, def.contentSize.y}};
    }
    RectTransform& contentRt = Place(content, contentRect);
    auto& scroll = object.AddComponent<ScrollRect>();
    scroll.content = &contentRt;
    scroll.viewport = &viewRt;
    scroll.horizontal = def.horizontal;
    scroll.vertical = def.vertical;
    return scroll;
}

InputField& UiBuilder::AddInputField(Object& parent, const InputFieldDef& def) {
    return BuildInputField(Child(parent, def.name), def);
}

InputField& UiBuilder::BuildInputField(Object& object, const InputFieldDef& def) {
    Image& background = BuildImage(object, {.rect = def.rect, .color = def.background, .cornerRadius = def.cornerRadius});
    // Shared by placeholder and typed text so that both start at the same place. Rich text is off,
    // so a typed tag shows as written, and without wrapping the text stays on one line.
    const TextDef line{.rect = UiRect::Fill(def.padding), .fontSize = def.fontSize, .alignment = TextAnchor::MiddleLeft,
                       .richText = false, .wrap = false, .raycastTarget = false};
    TextDef placeholderDef = line;
    placeholderDef.name = "Placeholder";
    placeholderDef.text = def.placeholder;
    placeholderDef.color = def.placeholderColor;
    Text& placeholder = AddText(object, placeholderDef);
    // Keeps TextDef's default name, which makes this child "Text".
    TextDef textDef = line;
    textDef.color = def.textColor;
    Text& text = AddText(object, textDef);
    // Created last to be drawn over both texts; it starts as a 3x40 bar in the field's lower left
    // corner.
    Image& caret = AddImage(object, {.name = "Caret", .rect = UiRect::At({0, 0}, {0, 0}, {3, 40}),
                                     .color = def.caretColor, .raycastTarget = false});
    auto& field = object.AddComponent<InputField>();
    field.targetGraphic = &background;
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.caret = &caret;
    field.characterLimit = def.characterLimit;
    // The initial text goes in once the field has its parts and its character limit.
    field.SetTextWithoutNotify(def.text);
    return field;
}

// No child is made here, unlike in the other Add calls: the parent itself goes to
// ColorPicker::Create.
ColorPicker& UiBuilder::AddColorPicker(Object& parent, const ColorPickerDef& def) { return ColorPicker::Create(parent, def); }
