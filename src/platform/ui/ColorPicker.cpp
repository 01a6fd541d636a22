/*
 * Lets the user choose a colour in a saturation/value square and on a hue bar. The state is kept
 * as HSV plus alpha, not RGB, so hue and saturation survive while the colour is grey or black.
 * Pointer events choose an area and go through PickAt, which changes the state, moves the handles
 * and then reports a changed colour; SetColor changes the state without raising onValueChanged.
 * Create builds the images and wires them to the component.
 */
#include "ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Image.h"
#include "RectTransform.h"
#include "UiBuilder.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/raster/ShapeRasterizer.h"

namespace {
// NaN and both infinities become 0; std::clamp alone would pass NaN on.
float Clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.f, 1.f) : 0.f; }

std::shared_ptr<const Sprite> SpriteOf(Bitmap bitmap) {
    return Sprite::Make(std::make_shared<const Bitmap>(std::move(bitmap)), 100);
}

// Hue 0 at the bottom row, 1 at the top.
Bitmap HueBar() {
    constexpr int kW = 4, kH = 360;
    Bitmap b(kW, kH);
    for (int y = 0; y < kH; ++y) {
        // Samples at pixel centres, row 0 being the top: y = 0 gives hue 0.9986, y = 359 gives
        // 0.0014.
        const Color c = ColorPicker::HsvToRgb(1 - (y + 0.5f) / kH, 1, 1);
        for (int x = 0; x < kW; ++x) b.SetPixel(x, y, c);
    }
    return b;
}

// White fading out to the right: saturation grows with x.
Bitmap WhiteGradient() {
    constexpr int kW = 256;
    Bitmap b(kW, 1);
    for (int x = 0; x < kW; ++x) b.SetPixel(x, 0, Color(1, 1, 1, 1 - x / float(kW - 1)));
    return b;
}

// Black fading in downwards: value falls towards the bottom.
Bitmap BlackGradient() {
    constexpr int kH = 256;
    Bitmap b(1, kH);
    for (int y = 0; y < kH; ++y) b.SetPixel(0, y, Color(0, 0, 0, y / float(kH - 1)));
    return b;
}

// A white ring with a dark edge, visible on light and dark colours alike.
Bitmap HandleRing() {
    Bitmap b = ShapeRasterizer::Ring(48, 12, Color(0.1f, 0.1f, 0.1f, 1));
    b.Blend(ShapeRasterizer::Ring(40, 4, Color::White()), 4, 4);
    return b;
}
} // namespace

// Splits the hue circle into six equal sectors; f is the position within the sector. Hue 0.25 with
// s and v at 1 gives sector 1.5, so i = 1, f = 0.5, q = 0.5 and the colour {0.5, 1, 0}. Alpha is
// passed through unclamped.
Color ColorPicker::HsvToRgb(float h, float s, float v, float alpha) {
    h = Clamp01(h);
    s = Clamp01(s);
    v = Clamp01(v);
    // Hue 1 is red like hue 0; unwrapped it would give i = 6 and come out of the default case as
    // magenta.
    const float sector = (h >= 1 ? 0 : h) * 6;
    const int i = static_cast<int>(sector);
    const float f = sector - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

Vector3 ColorPicker::RgbToHsv(Color c) {
    const float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    float h = 0;
    if (d > 0) {
        // Adding 6 before fmod keeps the hue from going negative: {1, 0, 0.5} gives -0.5 + 6 =
        // 5.5, then 5.5 / 6 = 0.917.
        if (max == r) h = std::fmod((g - b) / d + 6, 6.f);
        else if (max == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
    }
    return {h, max > 0 ? d / max : 0, max};
}

Color ColorPicker::color() const { return HsvToRgb(h_, s_, v_, a_); }

void ColorPicker::SetColor(Color c) {
    const Vector3 hsv = RgbToHsv(c);
    // Greys and black have no hue (and black no saturation): keep the handles where they were.
    if (hsv.y > 0 && hsv.z > 0) h_ = hsv.x;
    if (hsv.z > 0) s_ = hsv.y;
    v_ = hsv.z;
    a_ = Clamp01(c.a);
    ShowHsv();
}

void ColorPicker::ShowHsv() {
    if (hueLayer) hueLayer->color = HsvToRgb(h_, 1, 1);
    if (saturationValueHandle) saturationValueHandle->SetAnchors({s_, v_}, {s_, v_});
    if (hueHandle) hueHandle->SetAnchors({0, h_}, {1, h_});
}

void ColorPicker::PickAt(Vector2 p) {
    const Color before = color();
    if (area_ == Area::SaturationValue && saturationValueArea) {
        const Rect r = saturationValueArea->rect();
        if (r.width <= 0 || r.height <= 0) return;
        // Clamped, so a drag past the edge stays on it: x = 350 over an area from 100 to 300 gives
        // 1.25, then 1.
        s_ = Clamp01((p.x - r.x) / r.width);
        v_ = Clamp01((p.y - r.y) / r.height);
    } else if (area_ == Area::Hue && hueArea) {
        const Rect r = hueArea->rect();
        if (r.height <= 0) return;
        h_ = Clamp01((p.y - r.y) / r.height);
    } else {
        return;
    }
    ShowHsv();
    // Changing the hue of a grey moves the handle but leaves the colour as it was, so nothing is
    // reported.
    if (color() != before) onValueChanged.Invoke(color());
}

void ColorPicker::OnPointerDown(const PointerEvent& e) {
    const bool wasDragging = isDragging();
    // The area under the press stays chosen for the whole drag, so crossing from the square to the
    // bar does not switch controls.
    if (saturationValueArea && saturationValueArea->Contains(e.position)) area_ = Area::SaturationValue;
    else if (hueArea && hueArea->Contains(e.position)) area_ = Area::Hue;
    else area_ = Area::None;
    // Raised before the first pick, so listeners know of the drag before a value changes.
    if (isDragging() != wasDragging) onDragChanged.Invoke(isDragging());
    PickAt(e.position);
}

void ColorPicker::OnDrag(const PointerEvent& e) { PickAt(e.position); }

void ColorPicker::OnPointerUp(const PointerEvent&) { EndDrag(); }

void ColorPicker::EndDrag() {
    if (!isDragging()) return;
    area_ = Area::None;
    onDragChanged.Invoke(false);
}

// Without this a cloned picker would go on moving the handles of the one it was copied from.
void ColorPicker::RemapReferences(const CloneMap& map) {
    saturationValueArea = map.Remap(saturationValueArea);
    hueArea = map.Remap(hueArea);
    saturationValueHandle = map.Remap(saturationValueHandle);
    hueHandle = map.Remap(hueHandle);
    hueLayer = map.Remap(hueLayer);
}

ColorPicker& ColorPicker::Create(Object& parent, const ColorPickerDef& def) {
    Object& root = parent.scene()->CreateObject(def.name, &parent);
    UiBuilder::Place(root, def.rect);
    const float hueSpan = def.hueBarWidth + def.gap;

    Image& hue = UiBuilder::AddImage(root, {.name = "SaturationValue",
                                            .rect = UiRect::Between({0, 0}, {1, 1}, {0, 0}, {-hueSpan, 0})});
    Object& square = *hue.object();
    // White over the hue, then black over both, reproduces HSV: pure red at s = v = 0.5 becomes
    // {1, 0.5, 0.5}, then {0.5, 0.25, 0.25}, as HsvToRgb gives.
    UiBuilder::AddImage(square, {.name = "White", .sprite = SpriteOf(WhiteGradient()), .raycastTarget = false});
    UiBuilder::AddImage(square, {.name = "Black", .sprite = SpriteOf(BlackGradient()), .raycastTarget = false});
    auto ring = SpriteOf(HandleRing());
    Image& svHandle = UiBuilder::AddImage(square, {.name = "Handle", .rect = UiRect::Centered({0, 0}, {def.handleSize, def.handleSize}),
                                                   .sprite = ring, .raycastTarget = false});

    Image& bar = UiBuilder::AddImage(root, {.name = "Hue", .rect = UiRect::Between({1, 0}, {1, 1}, {-def.hueBarWidth, 0}, {0, 0}),
                                            .sprite = SpriteOf(HueBar())});
    Image& hueHandle = UiBuilder::AddImage(*bar.object(), {.name = "Handle",
                                                           .rect = UiRect::Between({0, 0.5f}, {1, 0.5f}, {-8, -6}, {8, 6}),
                                                           .color = Color(0.1f, 0.1f, 0.1f, 1), .raycastTarget = false});

    auto& picker = root.AddComponent<ColorPicker>();
    picker.saturationValueArea = hue.rectTransform();
    picker.hueArea = bar.rectTransform();
    picker.saturationValueHandle = svHandle.rectTransform();
    picker.hueHandle = hueHandle.rectTransform();
    picker.hueLayer = &hue;
    // Comes after the references are set, since ShowHsv skips null ones and the handles would stay
    // unplaced.
    picker.SetColor(def.color);
    return picker;
}
