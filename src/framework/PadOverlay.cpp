#include "PadOverlay.h"

#include <algorithm>
#include <string>

#include "GameWithRounds.h"
#include "GUITheme.h"
#include "PadRouter.h"
#include "PadSeats.h"
#include "PlayerMarks.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiLayout.h"
#include "services/PlayersColors.h"

namespace {
constexpr int kSortingOrder = 1000;  // above dialogs, adverts and the loading panel
constexpr float kSlotWidth = 150, kSlotHeight = 64, kPanelPadding = 10, kMargin = 12;
constexpr float kInnerBar = 6, kOuterBar = 3;
constexpr Color kFocusColor{1.f, 0.72f, 0.f, 1.f};
constexpr Color kFocusRim{0.08f, 0.08f, 0.1f, 1.f};
constexpr Color kSeatless{0.62f, 0.62f, 0.64f, 1.f};
} // namespace

PadOverlay& PadOverlay::Create(Scene& scene, PadRouter& router) {
    Canvas& canvas = UiBuilder::AddCanvas(scene, {.name = "GamepadOverlay", .sortingOrder = kSortingOrder});
    auto& overlay = canvas.object()->AddComponent<PadOverlay>();
    overlay.router_ = &router;
    overlay.game_ = scene.FindComponent<GameWithRounds>();
    overlay.Build();
    return overlay;
}

void PadOverlay::Build() {
    Object& root = *object();
    const Theme& theme = GUITheme::CurrentTheme();

    focus_ = &scene().CreateObject("GamepadFocus", &root);
    UiBuilder::Place(*focus_, UiRect::Fill());
    // The dark bars are made first and so drawn under the bright ones.
    for (size_t i = 0; i < bars_.size(); ++i) {
        const bool dark = i < 4;
        Image& bar = UiBuilder::AddImage(*focus_, {.name = "GamepadFocusBar" + std::to_string(i + 1),
                                                   .rect = UiRect::At({0, 0}, {0, 0}, {1, 1}),
                                                   .color = dark ? kFocusRim : kFocusColor,
                                                   .raycastTarget = false});
        bars_[dark ? i + 4 : i - 4] = bar.object()->GetComponent<RectTransform>();
    }
    focus_->SetActive(false);

    Color back = theme.dialogColor;
    back.a = 0.92f;
    Image& panel = UiBuilder::AddImage(root, {.name = "GamepadPanel",
                                              .rect = UiRect::At({0, 0}, {kMargin, kMargin}, {kSlotWidth, kSlotHeight}),
                                              .color = back,
                                              .cornerRadius = 16,
                                              .raycastTarget = false});
    panel_ = panel.object()->GetComponent<RectTransform>();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Object& o = scene().CreateObject("GamepadSlot" + std::to_string(i + 1), panel.object());
        Slot& s = slots_[i];
        s.rect = &UiBuilder::Place(o, UiRect::At({0, 0.5f}, {kPanelPadding + kSlotWidth * static_cast<float>(i), 0},
                                                 {kSlotWidth - 8, kSlotHeight - 8}));
        s.pad = &UiBuilder::AddImage(o, {.name = "Pad", .rect = UiRect::At({0, 0.5f}, {0, 0}, {72, 48}),
                                         .sprite = SpriteCache::Svg("gamepad/pad.svg", {1.5f, 1}, 96),
                                         .preserveAspect = true, .raycastTarget = false});
        s.mark = &UiBuilder::AddImage(o, {.name = "Mark", .rect = UiRect::At({0, 0.5f}, {74, 0}, {40, 40}),
                                          .preserveAspect = true, .raycastTarget = false});
        s.seat = &UiBuilder::AddText(o, {.name = "Seat", .rect = UiRect::At({1, 0.5f}, {0, 0}, {28, 48}),
                                         .fontSize = 30, .color = theme.fontColor, .raycastTarget = false});
        o.SetActive(false);
    }
    panel.object()->SetActive(false);
}

void PadOverlay::ShowSeats(const PadSeats& seats, int version) {
    if (version == shownVersion_) return;
    shownVersion_ = version;
    const auto& pads = seats.pads();
    const size_t shown = std::min(pads.size(), slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.rect->object()->SetActive(i < shown);
        if (i >= shown) continue;
        const int seat = pads[i].seat;
        const bool seated = seat != PadSeats::NO_SEAT;
        s.pad->color = seated ? PlayersColors::GetColorOfPlayer(seat) : kSeatless;
        s.mark->object()->SetActive(seated);
        if (seated) {
            s.mark->sprite = PlayerMarks::MarkSprite(seat);
            s.mark->color = PlayersColors::GetColorOfPlayer(seat);
        }
        const std::string label = seated ? std::to_string(seat + 1) : "-";
        if (s.seat->text != label) s.seat->text = label;
        s.seat->color = seated ? GUITheme::CurrentTheme().fontColor : kSeatless;
    }
    panel_->SetSize({2 * kPanelPadding + kSlotWidth * static_cast<float>(std::max<size_t>(shown, 1)) - 8, kSlotHeight});
    LayOutNow(*panel_->object());
}

void PadOverlay::ShowPanel(bool shown) {
    if (panel_->object()->activeSelf() != shown) panel_->object()->SetActive(shown);
}

void PadOverlay::ShowFocus(const Rect* r) {
    if (!r) {
        if (focus_->activeSelf()) focus_->SetActive(false);
        return;
    }
    if (!focus_->activeSelf()) focus_->SetActive(true);
    const auto* canvas = object()->GetComponent<Canvas>();
    const float k = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    // In reference pixels, a little outside the control.
    const float gap = 4;
    const Rect c{r->x / k - gap, r->y / k - gap, r->width / k + 2 * gap, r->height / k + 2 * gap};
    const float widths[2] = {kInnerBar, kInnerBar + kOuterBar};
    for (int layer = 0; layer < 2; ++layer) {
        const float w = widths[layer];
        RectTransform* const* b = &bars_[static_cast<size_t>(layer * 4)];
        const auto place = [](RectTransform* t, float x, float y, float width, float height) {
            t->SetAnchoredPosition({x, y});
            t->SetSizeDelta({width, height});
        };
        place(b[0], c.x - w, c.yMax(), c.width + 2 * w, w);  // top
        place(b[1], c.x - w, c.y - w, c.width + 2 * w, w);   // bottom
        place(b[2], c.x - w, c.y, w, c.height);              // left
        place(b[3], c.xMax(), c.y, w, c.height);             // right
    }
    LayOutNow(*focus_);
}

void PadOverlay::LayOutNow(Object& part) {
    // After this frame's layout: laid out again now, so this frame's picture shows the change.
    const auto* root = object()->GetComponent<RectTransform>();
    if (auto* rt = part.GetComponent<RectTransform>(); rt && root && root->isLaidOut()) UiLayout::LayOutSubtree(*rt);
}

bool PadOverlay::isPanelShown() const { return panel_ && panel_->object()->activeInHierarchy(); }

bool PadOverlay::isFocusShown() const { return focus_ && focus_->activeInHierarchy(); }

void PadOverlay::OnDestroy() {
    if (router_) router_->OverlayGone(this);
    router_ = nullptr;
}
