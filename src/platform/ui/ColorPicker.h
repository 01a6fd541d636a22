#pragma once
// A hue/saturation/value colour control: a square where x is the saturation and y the value, and
// beside it a bar of hues (0 at the bottom). Pressing or dragging in either moves its handle and
// reports the new colour through onValueChanged at every change, while the drag goes on. The
// square is three layers (the pure hue, a white-to-clear and a clear-to-black gradient), so a new
// hue only recolours a layer and no bitmap is made while dragging. Create builds the whole control.
#include <string>

#include "PointerHandler.h"
#include "UiEvent.h"
#include "UiRect.h"
#include "platform/core/Component.h"

class Image;
class Object;
class RectTransform;

struct ColorPickerDef {
    std::string name = "ColorPicker";
    UiRect rect = UiRect::Centered({0, 0}, {600, 500});
    float hueBarWidth = 70;  // reference pixels
    float gap = 30;
    float handleSize = 44;
    Color color = Color::White();
};

class ColorPicker : public ComponentBase<ColorPicker>, public PointerHandler {
public:
    RectTransform* saturationValueArea = nullptr;
    RectTransform* hueArea = nullptr;
    RectTransform* saturationValueHandle = nullptr;
    RectTransform* hueHandle = nullptr;
    Image* hueLayer = nullptr;  // the square's bottom layer, in the pure hue
    UiEvent<Color> onValueChanged;
    // True when a press starts a pick, false when it ends (released, or the control hidden mid-drag):
    // owners that store the colour can write it once per drag instead of at every change.
    UiEvent<bool> onDragChanged;
    bool isDragging() const { return area_ != Area::None; }

    Color color() const;
    // Sets the control (for showing a stored colour); nothing is reported.
    void SetColor(Color c);
    float hue() const { return h_; }
    float saturation() const { return s_; }
    float value() const { return v_; }

    // Builds the control under `parent` and returns it.
    static ColorPicker& Create(Object& parent, const ColorPickerDef& def = {});

    static Color HsvToRgb(float h, float s, float v, float alpha = 1);
    // Hue, saturation and value of `c`, each 0..1; hue 0 when undefined (greys).
    static Vector3 RgbToHsv(Color c);

    void OnEnable() override { ShowHsv(); }
    void OnDisable() override { EndDrag(); }
    void RemapReferences(const CloneMap& map) override;

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    // Every movement counts, from the first pixel.
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    enum class Area { None, SaturationValue, Hue };
    void PickAt(Vector2 screenPos);
    void EndDrag();
    void ShowHsv();

    Area area_ = Area::None;
    float h_ = 0, s_ = 0, v_ = 1, a_ = 1;
};
