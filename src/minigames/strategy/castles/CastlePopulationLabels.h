#pragma once
// The numbers over the castles: one small interface badge per castle, kept over the castle's centre
// on the screen. There is no text in the world, so each badge follows its castle through the camera;
// it moves only when the castle, the camera or the screen did, and its text changes only when the
// number does, so a steady frame rasterises and allocates nothing.
#include <vector>

#include "platform/core/Geometry.h"

class Camera;
class Canvas;
class Image;
class Object;
class RectTransform;
class Scene;
class Text;
struct Theme;

class CastlePopulationLabels {
public:
    // `count` badges in a container that draws below every other element of `canvasRoot`, so the
    // round dialogs always cover them.
    void Build(Scene& scene, Object& canvasRoot, int count);
    void SetVisible(bool visible);
    void ApplyTheme(const Theme& theme);
    // Badge `index` shows `value` over the world point `world` as `camera` sees it.
    void Show(size_t index, int value, Vector3 world, const Camera& camera);
    // Badges from `count` on are hidden (a field with fewer castles than badges), the others shown.
    void ShowFirst(size_t count);
    size_t size() const { return labels_.size(); }

private:
    struct Label {
        RectTransform* rect = nullptr;
        Image* badge = nullptr;
        Text* text = nullptr;
        int shown = -1;
    };
    Object* container_ = nullptr;
    const Canvas* canvas_ = nullptr;
    std::vector<Label> labels_;
};
