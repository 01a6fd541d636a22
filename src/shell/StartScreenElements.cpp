/*
 * Provides the building blocks of the start screen: labels, tiles, buttons, sub-panels and grids.
 * Each helper creates an object under the given parent, adds its components and returns a
 * reference for the caller to adjust or store. Icons and labels that follow the theme are also
 * entered in gui's themed lists as plain pointers, so they must stay alive as long as gui uses
 * them. Label and SubPanel are built on the smaller helpers, with Localize supplying their text.
 */
#include "StartScreenElements.h"

#include "FlowGrid.h"
#include "GUIStartScreen.h"
#include "LocalizedText.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Scene.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

std::shared_ptr<const Sprite> StartScreenElements::Icon(const std::string& svg, float pixels) {
    return SpriteCache::Svg(svg, {1, 1}, pixels);
}

// Attaches a LocalizedText with the term and its settings, then works out the current text. Call
// it once per Text, since each call adds another component.
void StartScreenElements::Localize(Text& text, const std::string& term, const std::string& fallback,
                                   const std::string& placeholder, const std::string& value) {
    auto& l = text.object()->AddComponent<LocalizedText>();
    l.term = term;
    l.fallback = fallback;
    l.placeholder = placeholder;
    l.value = value;
    // Shown right away, also in panels that are hidden until later.
    const std::string& translated = Localization::Translate(term);
    // A result equal to the term counts as "no translation". The fallback is then used, or, if
    // that is empty, the term itself is shown, which makes the gap visible.
    const std::string& shown = translated == term && !fallback.empty() ? fallback : translated;
    // With placeholder "$SECONDS" and value "60", the number replaces the marker in the phrase. An
    // empty placeholder skips this step.
    text.text = placeholder.empty() ? shown : Localization::ReplacePlaceholder(shown, placeholder, value);
}

Text& StartScreenElements::Label(Object& parent, const std::string& name, const std::string& term, int fontSize,
                                 const UiRect& rect) {
    Text& t = UiBuilder::AddText(parent, {.name = name, .rect = rect, .fontSize = fontSize, .bestFit = true,
                                          .minSize = 8, .raycastTarget = false});
    Localize(t, term);
    return t;
}

// The pressable root holds two children, the card with the icon inside it and the label below. A
// card of 100 with a label height of 34 makes a root 134 high; the label takes 32 of it, leaving a
// gap of 2.
StartScreenElements::Tile StartScreenElements::IconTile(Object& parent, const std::string& name,
                                                        std::shared_ptr<const Sprite> icon, float cardSize, float width,
                                                        float labelHeight, bool themedIcon,
                                                        std::function<void()> onClick) {
    // The root is clear but takes presses, so the label under the card is part of the target.
    Object& root = scene_.CreateObject(name, &parent);
    UiBuilder::BuildImage(root, {.rect = UiRect::At({0, 1}, {0, 0}, {width, cardSize + labelHeight}),
                                 .color = Color::Clear()});
    Image& card = UiBuilder::AddImage(root, {.name = name + "Card",
                                             .rect = UiRect::At({0.5f, 1}, {0, 0}, {cardSize, cardSize}),
                                             .cornerRadius = cardSize * 0.22f, .raycastTarget = false});
    Image& iconImage = UiBuilder::AddImage(*card.object(), {.name = name + "Icon", .rect = UiRect::Fill(cardSize * 0.08f),
                                                            .sprite = std::move(icon), .preserveAspect = true,
                                                            .raycastTarget = false});
    Text& label = UiBuilder::AddText(root, {.name = name + "Label",
                                            .rect = UiRect::At({0.5f, 0}, {0, 0}, {width, labelHeight - 2}),
                                            .fontSize = 12, .alignment = TextAnchor::UpperCenter, .bestFit = true,
                                            .minSize = 8, .raycastTarget = false});
    Button& button = root.AddComponent<Button>();
    // The button sits on the clear root, so its visual response is directed to the card, which can
    // be seen.
    button.targetGraphic = &card;
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // Pass false for icons with colours of their own, such as the minigame drawings, to keep them
    // out of the themed list.
    if (themedIcon) gui_.themedButtonImages.push_back(&iconImage);
    // The tile refers to the parts and does not copy them, so callers may keep their addresses
    // after the tile itself is gone.
    return {button, card, iconImage, label};
}

Button& StartScreenElements::ThemedIconButton(Object& parent, const std::string& name, const std::string& iconSvg,
                                              Vector2 anchor, Vector2 position, Vector2 size,
                                              std::function<void()> onClick) {
    Object& o = MinigameSceneSkeleton::IconButton(scene_, parent, name, iconSvg, anchor, position, size);
    // Takes the first child as the icon, relying on how IconButton builds its object. Without a
    // child, nothing is registered.
    if (Object* icon = o.GetChild(0)) gui_.themedButtonImages.push_back(icon->GetComponent<Image>());
    Button& b = *o.GetComponent<Button>();
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// The words are shown as given, without translation. The label must stay the first child, because
// the adverts panel finds it with GetChild(0).
Button& StartScreenElements::WordButton(Object& parent, const std::string& name, const std::string& words,
                                        Vector2 size, std::function<void()> onClick) {
    Object& o = MinigameSceneSkeleton::Panel(scene_, parent, name, {0, 1}, {0, 0}, size, size.y * 0.3f);
    Text& label = UiBuilder::AddText(o, {.name = name + "Label", .rect = UiRect::Fill(6), .text = words,
                                         .fontSize = 16, .bestFit = true, .minSize = 8, .raycastTarget = false});
    gui_.themedButtonLabels.push_back(&label);
    Button& b = o.AddComponent<Button>();
    // An empty handler is not added, so a button can be created first and given its action later.
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// Makes a full-size panel with a back button and a localized title. What back does is up to the
// caller: most panels go through gui, while the translators' panel just hides itself.
Image& StartScreenElements::SubPanel(Object& parent, const std::string& name, const std::string& titleTerm,
                                     std::function<void()> onBack) {
    Object& o = scene_.CreateObject(name, &parent);
    Image& panel = UiBuilder::BuildImage(o, {.rect = UiRect::Fill()});
    ThemedIconButton(o, "ButtonBack" + name, "ui/button_back.svg", {0, 1}, {8, -8}, {kButton, kButton},
                     std::move(onBack));
    // The title is inset by kTopBar at both sides, which keeps it centred and clear of the back
    // button and of a button in the right corner.
    Label(o, name + "Title", titleTerm, 22, UiRect::Between({0, 1}, {1, 1}, {kTopBar, -kTopBar + 8}, {-kTopBar, -8}));
    // Deactivated before the caller adds its contents, so whatever is added later is hidden with
    // it.
    o.SetActive(false);
    return panel;
}

// Returns the grid component; callers reach the parent for their items through its object().
FlowGrid& StartScreenElements::Grid(Object& parent, const std::string& name, const UiRect& rect, Vector2 spacing) {
    Object& o = scene_.CreateObject(name, &parent);
    UiBuilder::Place(o, rect);
    FlowGrid& grid = o.AddComponent<FlowGrid>();
    grid.spacing = spacing;
    grid.fitHeight = true;
    return grid;
}
