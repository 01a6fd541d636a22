/*
 * Draws numbers as interface badges that follow world points through the camera. Build makes the
 * badges once; after that Show updates one badge at a time, and PrepareNext fills the raster cache
 * which all badges share. Texts and positions are written only when they differ from what is
 * already there.
 */
#include "CastlePopulationLabels.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "framework/Theme.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Reference pixels of the interface (a 1080p screen shows three screen pixels per unit).
constexpr Vector2 kBadgeSize{22, 13};
constexpr int kFontSize = 10;
constexpr float kBadgeAlpha = 0.82f;
} // namespace

void CastlePopulationLabels::Build(Scene& scene, Object& canvasRoot, int count) {
    canvas_ = canvasRoot.GetComponentInParent<Canvas>();
    container_ = &scene.CreateObject("CastleLabels", &canvasRoot);
    container_->AddComponent<RectTransform>().FillParent();
    container_->SetSiblingIndex(0);
    labels_.clear();
    labels_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Object& o = scene.CreateObject("CastleLabel" + std::to_string(i + 1), container_);
        Label l;
        l.rect = &o.AddComponent<RectTransform>();
        // Anchored to the lower left corner, a badge's anchored position is a plain offset from
        // there, which is what Show computes.
        l.rect->SetAnchors({0, 0}, {0, 0});
        l.rect->pivot = {0.5f, 0.5f};
        l.rect->SetSizeDelta(kBadgeSize);
        // Badges show, they never take a touch: the road under a finger must still get it.
        l.badge = &o.AddComponent<Image>();
        l.badge->cornerRadius = kBadgeSize.y / 2;
        l.badge->raycastTarget = false;
        Object& t = scene.CreateObject("CastleLabelText" + std::to_string(i + 1), &o);
        t.AddComponent<RectTransform>().FillParent();
        l.text = &t.AddComponent<Text>();
        l.text->fontSize = kFontSize;
        l.text->alignment = TextAnchor::MiddleCenter;
        l.text->wrap = false;
        l.text->richText = false;
        l.text->raycastTarget = false;
        // The text keeps a pointer into this object, so the object must stay at its address while
        // the badges draw.
        l.text->rasterCache = &numbers_;
        labels_.push_back(l);
    }
}

void CastlePopulationLabels::SetVisible(bool visible) {
    if (container_ && container_->activeSelf() != visible) container_->SetActive(visible);
}

void CastlePopulationLabels::ShowFirst(size_t count) {
    for (size_t i = 0; i < labels_.size(); ++i) {
        Object* o = labels_[i].rect->object();
        if (o->activeSelf() != (i < count)) o->SetActive(i < count);
    }
}

void CastlePopulationLabels::ApplyTheme(const Theme& theme) {
    for (Label& l : labels_) {
        l.badge->color = {theme.dialogColor.r, theme.dialogColor.g, theme.dialogColor.b, kBadgeAlpha};
        l.text->color = theme.fontColor;
    }
}

void CastlePopulationLabels::Show(size_t index, int value, Vector3 world, const Camera& camera) {
    const float canvasScale = canvas_ ? canvas_->scaleFactor() : 0;
    // Before Build, or without a canvas, the scale is 0 and the division below must not be
    // reached.
    if (index >= labels_.size() || canvasScale <= 0) return;
    Label& l = labels_[index];
    if (l.shown != value) {
        l.shown = value;
        l.text->text = std::to_string(value);
    }
    const Vector3 s = camera.WorldToScreenPoint(world);
    // At a scale factor of 3, the screen point (960, 540) becomes (320, 180).
    const Vector2 target{s.x / canvasScale, s.y / canvasScale};
    const Vector2 now = l.rect->anchoredPosition();
    if (std::fabs(now.x - target.x) > 0.01f || std::fabs(now.y - target.y) > 0.01f) l.rect->SetAnchoredPosition(target);
}

void CastlePopulationLabels::PrepareNext(int lowest, int highest) {
    if (labels_.empty() || highest < lowest) return;
    const int count = highest - lowest + 1;
    // The cache also needs room for what the badges show now: 10 to 100 is 91 numbers, which with
    // 12 badges makes 103 of 256.
    if (static_cast<size_t>(count) + labels_.size() > kCachedNumbers) return;
    // Moves on before use, so for 10 to 100 the first call prepares 11 and the 91st prepares 10.
    nextToPrepare_ = (nextToPrepare_ + 1) % count;
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, lowest + nextToPrepare_);
    // The first badge can stand for all, as they share font size and theme colour.
    if (error == std::errc()) labels_[0].text->PrepareInCache(std::string_view(digits, static_cast<size_t>(end - digits)));
}
