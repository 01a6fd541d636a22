#pragma once
// The numbers over the castles: one small interface badge per castle, kept over the castle's centre
// on the screen. There is no text in the world, so each badge follows its castle through the camera;
// it moves only when the castle, the camera or the screen did, and its text changes only when the
// number does. The badges share their rasterised numbers, so a number seen before is drawn from the
// same pixels: once the values a round passes through have been shown, nothing is rasterised or
// allocated any more.
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/TextRasterCache.h"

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
    // Room for every number a castle can show with the usual settings (populations x 100 between
    // the least and the most a castle holds), and the numbers of a previous screen size or theme.
    static constexpr size_t kCachedNumbers = 256;

    // `count` badges in a container that draws below every other element of `canvasRoot`, so the
    // round dialogs always cover them.
    void Build(Scene& scene, Object& canvasRoot, int count);
    void SetVisible(bool visible);
    void ApplyTheme(const Theme& theme);
    // Badge `index` shows `value` over the world point `world` as `camera` sees it.
    void Show(size_t index, int value, Vector3 world, const Camera& camera);
    // Rasterises ahead, one a call, the numbers from `lowest` to `highest` that no badge has shown
    // yet in the current size and colours: called once a frame, the badges soon draw every number
    // a round brings without rasterising. Does nothing when the range does not fit the cache.
    void PrepareNext(int lowest, int highest);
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
    TextRasterCache numbers_{kCachedNumbers};
    int nextToPrepare_ = 0;  // an offset into the range, moving on one a call
};
