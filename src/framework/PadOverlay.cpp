/*
 * Draws the game controller display over a scene: a panel with one slot per controller, and a
 * frame round the focused control. Seat changes refill the slots and resize the panel, and showing
 * the panel picks the corner or edge, and the number of rows, that hide the least of the seat
 * buttons and pressable controls. Candidate places are computed as plain rects, so the panel moves
 * only once a better one is found. Changes are laid out at once instead of waiting for the next
 * layout pass. Build has to run before the rest, since it creates the objects they change.
 */
#include "PadOverlay.h"

#include <algorithm>
#include <string>

#include "GameWithRounds.h"
#include "GUITheme.h"
#include "PadMenuFocus.h"
#include "PadRouter.h"
#include "PadSeats.h"
#include "PlayerMarks.h"
#include "SeatButtons.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Engine.h"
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
// A slot's width and height include an 8 pixel gap, so the visible slot is 142 by 56. All are
// reference pixels.
constexpr float kSlotWidth = 150, kSlotHeight = 64, kPanelPadding = 10, kMargin = 12;
constexpr float kInnerBar = 6, kOuterBar = 3;
constexpr Color kFocusColor{1.f, 0.72f, 0.f, 1.f};
constexpr Color kFocusRim{0.08f, 0.08f, 0.1f, 1.f};
constexpr Color kSeatless{0.62f, 0.62f, 0.64f, 1.f};
// The order matters in PlacePanel: of places that cost the same, the earlier one wins.
constexpr PadPanelPlace kPlaces[] = {PadPanelPlace::BottomLeft, PadPanelPlace::BottomRight, PadPanelPlace::TopLeft,
                                     PadPanelPlace::TopRight,   PadPanelPlace::TopCenter,   PadPanelPlace::BottomCenter};

// Where on its parent a place anchors the panel (and which point of the panel sits there).
Vector2 AnchorOf(PadPanelPlace place) {
    switch (place) {
    case PadPanelPlace::BottomLeft: return {0, 0};
    case PadPanelPlace::BottomRight: return {1, 0};
    case PadPanelPlace::TopLeft: return {0, 1};
    case PadPanelPlace::TopRight: return {1, 1};
    case PadPanelPlace::TopCenter: return {0.5f, 1};
    case PadPanelPlace::BottomCenter: return {0.5f, 0};
    }
    return {0, 0};
}

// Reference pixels from the anchor point: kMargin in from each edge it touches.
Vector2 OffsetOf(Vector2 anchor) {
    // Anchor 0 gives 12, anchor 1 gives -12, and a centred 0.5 gives 0. The exact comparison works
    // because AnchorOf returns only these values.
    const auto inward = [](float a) { return a == 0 ? kMargin : a == 1 ? -kMargin : 0.f; };
    return {inward(anchor.x), inward(anchor.y)};
}

// Rows of at least two slots, three rows at most.
int MaxRows(size_t slots) { return slots >= 5 ? 3 : slots >= 3 ? 2 : 1; }

// How much of the others `a` hides, each as the share of its own area: a small button wholly
// hidden weighs more than the edge of a large tile.
float CoveredShare(const Rect& a, const std::vector<Rect>& others) {
    // A 20 by 20 button wholly hidden adds 1, while the same 400 square pixels of a 400 by 100
    // tile add 0.01. The floor of 1 on the area avoids a division by zero. The sum can exceed 1
    // when several are covered.
    float sum = 0;
    for (const Rect& o : others) {
        const float w = std::min(a.xMax(), o.xMax()) - std::max(a.x, o.x);
        const float h = std::min(a.yMax(), o.yMax()) - std::max(a.y, o.y);
        if (w > 0 && h > 0) sum += w * h / std::max(1.f, o.width * o.height);
    }
    return sum;
}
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

    // Made before the panel, so the panel is drawn over the frame where they meet. Nothing here is
    // a raycast target: the frame and panel must not block presses, nor the raycasts by which
    // PadMenuFocus decides what can be pressed.
    focus_ = &scene().CreateObject("GamepadFocus", &root);
    UiBuilder::Place(*focus_, UiRect::Fill());
    // The dark bars are made first and so drawn under the bright ones.
    for (size_t i = 0; i < bars_.size(); ++i) {
        const bool dark = i < 4;
        Image& bar = UiBuilder::AddImage(*focus_, {.name = "GamepadFocusBar" + std::to_string(i + 1),
                                                   .rect = UiRect::At({0, 0}, {0, 0}, {1, 1}),
                                                   .color = dark ? kFocusRim : kFocusColor,
                                                   .raycastTarget = false});
        // The first four made, the dark ones, go to indices 4 to 7 and the bright ones to 0 to 3.
        // ShowFocus relies on this: its layer 0 is the bright inner frame, layer 1 the dark rim.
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
    // Both lists are refilled on each placement; reserving here keeps that from allocating in the
    // usual case.
    seatRects_.reserve(SeatButtons::MAX_SEATS);
    controlRects_.reserve(64);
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
    // The caller must pass a new version whenever the seats change, or the panel keeps its old
    // content.
    if (version == shownVersion_) return;
    shownVersion_ = version;
    const auto& pads = seats.pads();
    // Controllers beyond the number of slots are left out.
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
        // Seats count from 0 but are shown from 1, so seat 0 reads "1".
        const std::string label = seated ? std::to_string(seat + 1) : "-";
        if (s.seat->text != label) s.seat->text = label;
        s.seat->color = seated ? GUITheme::CurrentTheme().fontColor : kSeatless;
    }
    // At least 1 even without controllers: with 0 the slots per row would come out as 0, and
    // Arrange divides by that number.
    shownSlots_ = std::max<size_t>(shown, 1);
    // Fewer slots may allow fewer rows: going from five controllers to four lowers a three-row
    // panel to two. This must come before Arrange, which uses rows_.
    rows_ = std::min(rows_, MaxRows(shownSlots_));
    Arrange();
    placedAt_ = -1;  // a wider panel may no longer fit where it was
}

Vector2 PadOverlay::PanelSize(int rows) const {
    // Division rounded up: five slots in two rows make (5 + 2 - 1) / 2 = 3 per row. The panel is
    // then 20 + 450 - 8 = 462 wide, the 8 being the gap the last slot doesn't need, and 128 high.
    const size_t perRow = (shownSlots_ + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows);
    return {2 * kPanelPadding + kSlotWidth * static_cast<float>(perRow) - 8, kSlotHeight * static_cast<float>(rows)};
}

void PadOverlay::Arrange() {
    // Must split the slots just as PanelSize does, or they would not fit the panel.
    const size_t perRow = (shownSlots_ + static_cast<size_t>(rows_) - 1) / static_cast<size_t>(rows_);
    for (size_t i = 0; i < slots_.size(); ++i) {
        const float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        // Rows are spread round the panel's middle with the first on top: two rows lie at 32 and
        // -32, three at 64, 0 and -64.
        slots_[i].rect->SetAnchoredPosition(
            {kPanelPadding + kSlotWidth * column, (static_cast<float>(rows_ - 1) / 2 - row) * kSlotHeight});
    }
    panel_->SetSize(PanelSize(rows_));
    LayOutNow(*panel_->object());
}

void PadOverlay::ShowPanel(bool shown) {
    const float now = scene().engine().time().time;
    if (panel_->object()->activeSelf() != shown) {
        panel_->object()->SetActive(shown);
        // A negative time means "not placed": the check below then places the panel in this same
        // call.
        placedAt_ = -1;
        shownAt_ = now;
    }
    if (!shown) return;
    // Every frame at first: a scene that has just loaded may still be moving its buttons.
    const bool settling = now - shownAt_ < REPLACE_SEC;
    // Placing walks the whole scene for pressable controls, so after the settling time it is
    // repeated only once per REPLACE_SEC, or at once when the screen size changes.
    if (settling || placedAt_ < 0 || now - placedAt_ >= REPLACE_SEC || scene().engine().screenSize() != placedScreen_) {
        placedAt_ = now;
        placedScreen_ = scene().engine().screenSize();
        PlacePanel();
    }
}

// Predicts in screen pixels where MoveTo would put the panel, without touching it. On a 1920 by
// 1080 screen at scale 3, one slot at the top right measures 486 by 192 and starts at x = 1920 -
// 36 - 486 = 1398, y = 1080 - 36 - 192 = 852. Keep it in step with MoveTo.
Rect PadOverlay::PanelRectAt(PadPanelPlace place, int rows) const {
    const auto* canvas = object()->GetComponent<Canvas>();
    const float k = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const Vector2 screen = scene().engine().screenSize();
    const Vector2 size = PanelSize(rows) * k;
    const Vector2 anchor = AnchorOf(place);
    const Vector2 offset = OffsetOf(anchor) * k;
    const float x = anchor.x * screen.x + offset.x - anchor.x * size.x;
    const float y = anchor.y * screen.y + offset.y - anchor.y * size.y;
    return {x, y, size.x, size.y};
}

Rect PadOverlay::PanelScreenRect() const { return PanelRectAt(place_, rows_); }

void PadOverlay::MoveTo(PadPanelPlace place, int rows) {
    place_ = place;
    rows_ = rows;
    const Vector2 anchor = AnchorOf(place);
    panel_->SetAnchors(anchor, anchor);
    // Pivot and anchors share one point, so the panel grows away from its corner or edge when its
    // size changes.
    panel_->pivot = anchor;
    panel_->SetAnchoredPosition(OffsetOf(anchor));
    Arrange();
}

void PadOverlay::PlacePanel() {
    seatRects_.clear();
    controlRects_.clear();
    if (const SeatButtons* seats = scene().FindExtension<SeatButtons>())
        for (int s = 0; s < SeatButtons::MAX_SEATS; ++s)
            if (const std::optional<Rect> r = seats->ScreenRect(s)) seatRects_.push_back(*r);
    scene().Extension<PadMenuFocus>().AppendPressableRects(controlRects_);
    const auto cost = [this](PadPanelPlace place, int rows) {
        const Rect r = PanelRectAt(place, rows);
        // Pairs compare by their first part, then the second: hiding any part of a seat button is
        // worse than hiding any number of other controls. So (0, 0.4) beats (0.1, 0).
        return std::pair{CoveredShare(r, seatRects_), CoveredShare(r, controlRects_)};
    };
    std::pair best = cost(place_, rows_);
    PadPanelPlace place = place_;
    int rows = rows_;
    // A panel that covers nothing stays put. Otherwise only a strictly lower cost replaces the
    // best so far, so the panel does not hop between equal places, and fewer rows win a tie among
    // the new ones.
    if (best.first > 0 || best.second > 0) {
        for (int r = 1; r <= MaxRows(shownSlots_); ++r)
            for (PadPanelPlace p : kPlaces)
                if (const std::pair c = cost(p, r); c < best) {
                    best = c;
                    place = p;
                    rows = r;
                }
    }
    if (place != place_ || rows != rows_) MoveTo(place, rows);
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
    // From screen pixels to the canvas's units: at scale 3 a 300 by 90 control at (600, 300)
    // becomes 108 by 38 at (196, 96), gap included.
    const Rect c{r->x / k - gap, r->y / k - gap, r->width / k + 2 * gap, r->height / k + 2 * gap};
    // The dark layer is 9 wide but lies under the bright one of 6, so only its outer 3 show as a
    // rim.
    const float widths[2] = {kInnerBar, kInnerBar + kOuterBar};
    for (int layer = 0; layer < 2; ++layer) {
        const float w = widths[layer];
        RectTransform* const* b = &bars_[static_cast<size_t>(layer * 4)];
        const auto place = [](RectTransform* t, float x, float y, float width, float height) {
            t->SetAnchoredPosition({x, y});
            t->SetSizeDelta({width, height});
        };
        // Top and bottom bars run on over the corners; the side bars keep to the control's height,
        // so the four meet without overlapping.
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
    // Does nothing until the canvas itself has been laid out, as the part's rect depends on its
    // parent's.
    if (auto* rt = part.GetComponent<RectTransform>(); rt && root && root->isLaidOut()) UiLayout::LayOutSubtree(*rt);
}

// Also false before Build, and while the overlay's own object is inactive.
bool PadOverlay::isPanelShown() const { return panel_ && panel_->object()->activeInHierarchy(); }

bool PadOverlay::isFocusShown() const { return focus_ && focus_->activeInHierarchy(); }

void PadOverlay::OnDestroy() {
    // The router is told with this overlay's own pointer while it still exists; clearing router_
    // afterwards keeps it from being told twice.
    if (router_) router_->OverlayGone(this);
    router_ = nullptr;
}
