/*
 * Adapts a finished minigame canvas to the window's shape. The first Update with a canvas records
 * the rects as they were built, and from then on each Update compares the window's shape with the
 * one last applied and rearranges the elements when it has changed. Two further adjustments run
 * every frame, because they depend on the width of a text and on where the score row was last laid
 * out. The recorded values are the fixed base for later placement, so recording has to happen
 * before anything is moved.
 */
#include "MinigameInterfaceLayout.h"

#include <algorithm>
#include <cmath>

#include "MinigameSceneSkeleton.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The shared elements that change in a portrait window.
const char* const kElements[] = {"RoundStartDialog", "Instructions", "SeatList", "RoundEndDialog",
                                 "RoundEndMessage",  "AdsPanel",     "AdsPanelText", "LabelLoading"};
constexpr const char* kScoreName = "PlayerScore";

// 0 for "PlayerScore", n - 1 for "PlayerScore" + n, -1 for any other name.
int ScoreIndex(const std::string& name) {
    if (name.rfind(kScoreName, 0) != 0) return -1;
    const std::string rest = name.substr(std::char_traits<char>::length(kScoreName));
    if (rest.empty()) return 0;
    // At most two digits are accepted, which also keeps stoi within range. "PlayerScore3" gives 2,
    // "PlayerScore100" gives -1, and "PlayerScore0" gives -1 through the subtraction below.
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }) || rest.size() > 2)
        return -1;
    return std::stoi(rest) - 1;
}
} // namespace

Vector2 MinigameInterfaceLayout::ScorePosition(int index, int count, bool portrait, Vector2 first) {
    if (!portrait) return first + Vector2(kScoreSpacing * static_cast<float>(index), 0);
    // Up to five fit beside the close button and the round limit; six stand in two rows of three.
    const int perRow = count <= 5 ? std::max(count, 1) : (count + 1) / 2;
    // With six scores a row holds three, so index 4 falls in row 1, column 1, and stands 42 to the
    // right of the first score and 50 below it. For a count of 0 the row length is still 1, which
    // avoids a division by zero.
    const int row = index / perRow, column = index % perRow;
    return first + Vector2(kPortraitScoreSpacing * static_cast<float>(column),
                           -kPortraitScoreRowSpacing * static_cast<float>(row));
}

void MinigameInterfaceLayout::Update() {
    if (!canvas) return;
    const Vector2 screen = engine().screenSize();
    // A square window counts as landscape.
    const bool portrait = followsPortrait && screen.y > screen.x;
    if (!captured_) Capture();
    // portrait_ starts as false, so a window that is landscape from the beginning keeps its built
    // layout without any write.
    if (portrait != portrait_) Apply(portrait);
    KeepLimitOffTheEdge();
    KeepFieldBelowTheScoreRow();
}

void MinigameInterfaceLayout::Capture() {
    captured_ = true;
    Object& root = *canvas->object();
    for (const char* name : kElements) {
        Object* o = root.FindDescendant(name);
        auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        // Elements the scene does not have are left out, and Find then returns null for them. The
        // seat list, for one, is there just in teamed games.
        if (rt) built_.push_back({name, rt, rt->anchorMin, rt->anchorMax, rt->offsetMin, rt->offsetMax, rt->pivot});
    }
    if (Object* row = root.FindDescendant("CanvasScored")) {
        for (const auto& child : row->children()) {
            const int i = ScoreIndex(child->name());
            auto* rt = child->GetComponent<RectTransform>();
            if (i < 0 || !rt) continue;
            // Children may come in any order, so each goes to the slot of its number and gaps stay
            // null until they are erased. Scores 1 and 3 alone end up at positions 0 and 1 and
            // would be placed side by side.
            if (scores_.size() <= static_cast<size_t>(i)) scores_.resize(static_cast<size_t>(i) + 1, nullptr);
            scores_[static_cast<size_t>(i)] = rt;
        }
        std::erase(scores_, nullptr);
        if (!scores_.empty()) firstScoreAt_ = scores_.front()->anchoredPosition();
    }
    if (Object* o = root.FindDescendant("LimitMessage")) {
        limitMessage_ = o->GetComponent<Text>();
        if (auto* rt = o->GetComponent<RectTransform>()) limitMessageAt_ = rt->anchoredPosition();
    }
    if (Object* o = root.FindDescendant("ButtonClose")) close_ = o->GetComponent<RectTransform>();
    camera_ = canvas->object()->scene() ? canvas->object()->scene()->MainCamera() : nullptr;
    if (Object* o = root.FindDescendant("LimitImage")) {
        limitImage_ = o->GetComponent<RectTransform>();
        if (limitImage_) limitImageAt_ = limitImage_->anchoredPosition();
    }
}

MinigameInterfaceLayout::Built* MinigameInterfaceLayout::Find(const std::string& name) {
    for (Built& b : built_)
        if (b.name == name) return &b;
    return nullptr;
}

void MinigameInterfaceLayout::Apply(bool portrait) {
    portrait_ = portrait;
    canvas->referenceResolution =
        portrait ? kPortraitReference
                 : Vector2{MinigameSceneSkeleton::kReferenceWidth, MinigameSceneSkeleton::kReferenceHeight};
    // The built rects are restored for both shapes: this is the whole way back to landscape, and
    // it gives the portrait placement a known start, as that moves the start dialog relative to
    // where it stands.
    for (const Built& b : built_) {
        b.rect->anchorMin = b.anchorMin;
        b.rect->anchorMax = b.anchorMax;
        b.rect->offsetMin = b.offsetMin;
        b.rect->offsetMax = b.offsetMax;
        b.rect->pivot = b.pivot;
    }
    if (portrait) PlaceForPortrait();
    for (size_t i = 0; i < scores_.size(); ++i)
        scores_[i]->SetAnchoredPosition(
            ScorePosition(static_cast<int>(i), static_cast<int>(scores_.size()), portrait, firstScoreAt_));
}

void MinigameInterfaceLayout::PlaceForPortrait() {
    const float width = kPortraitReference.x;
    const bool seatList = Find("SeatList") != nullptr;
    auto size = [&](const char* name, Vector2 s) {
        if (Built* b = Find(name)) b->rect->SetSize(s);
    };
    if (seatList) {
        // The instructions above the list of seats, the dialog a little low to keep the close
        // button free.
        if (Built* b = Find("RoundStartDialog")) {
            // On a canvas 640 high a centred dialog of 560 leaves 40 above it. Lowered by 24 it
            // leaves 64, which clears the close button, whose lower edge is at 52.
            b->rect->SetSize({width - 16, 560});
            b->rect->SetAnchoredPosition(b->rect->anchoredPosition() - Vector2(0, 24));
        }
        if (Built* b = Find("Instructions"))
            MinigameSceneSkeleton::Place(*b->rect, {0.5f, 1}, {0, -16}, {width - 48, 150});
        // The instructions end 166 below the dialog's top and the list spans 176 to 426, which
        // leaves 134 at the bottom for the start button.
        if (Built* b = Find("SeatList"))
            MinigameSceneSkeleton::Place(*b->rect, {0.5f, 1}, {0, -176}, {width - 30, 250});
    } else {
        // Narrower, so taller for the lines the instructions wrap into.
        size("RoundStartDialog", {width - 20, 280});
        size("Instructions", {width - 50, 190});
    }
    size("RoundEndDialog", {width - 20, 200});
    size("RoundEndMessage", {width - 50, 100});
    size("AdsPanel", {width, 50});
    size("AdsPanelText", {width - 20, 44});
    size("LabelLoading", {width - 20, 36});
}

void MinigameInterfaceLayout::KeepLimitOffTheEdge() {
    if (!limitMessage_ || !limitMessage_->object()->activeInHierarchy()) return;
    auto* rt = limitMessage_->object()->GetComponent<RectTransform>();
    const float scale = canvas->scaleFactor();
    // Written as a negated comparison so that a scale that is not a number is turned away as well,
    // before the divisions below.
    if (!rt || !(scale > 0)) return;
    // Where the number's right end stands as built (reference units from the canvas's left edge);
    // the rasterised width alone, so nothing waits for the next layout pass.
    const float canvasWidth = engine().screenSize().x / scale;
    const float box = rt->sizeDelta().x, text = limitMessage_->drawnRect().width / scale;
    // Worked out from the built position rather than the current one, so the shift does not add up
    // over frames and shrinks again with a shorter number.
    const float left = canvasWidth * rt->anchorMin.x + limitMessageAt_.x - rt->pivot.x * box;
    // TextAnchor counts row by row in threes, so the remainder is the column: left, centre or
    // right.
    const int column = static_cast<int>(limitMessage_->alignment) % 3;
    const float right = column == 0 ? left + text : column == 1 ? left + (box + text) / 2 : left + box;
    // As built, the box starts 56 from the right edge. A text 60 wide would end 4 beyond the edge,
    // so it moves in by 12 to keep the margin of 8; one 48 wide fits exactly and does not move.
    const float shift = std::max(0.f, right - (canvasWidth - kEdgeMargin));
    if (std::fabs(shift - limitShift_) < 0.01f) return;
    limitShift_ = shift;
    rt->SetAnchoredPosition(limitMessageAt_ - Vector2(shift, 0));
    // The icon takes the same shift and so stays beside the number.
    if (limitImage_) limitImage_->SetAnchoredPosition(limitImageAt_ - Vector2(shift, 0));
}

void MinigameInterfaceLayout::KeepFieldBelowTheScoreRow() {
    if (!camera_) return;
    float clear = 0;
    if (portrait_) {
        // The lowest edge of what the row shows (as laid out for the last frame), and a little more.
        const float top = engine().screenSize().y;
        float lowest = top;
        auto lower = [&](const RectTransform* rt) {
            // Hidden elements and those without a height yet, such as before their first layout,
            // must not pull the edge down.
            if (rt && rt->object()->activeInHierarchy() && rt->rect().height > 0)
                lowest = std::min(lowest, rt->rect().y);
        };
        lower(close_);
        lower(limitImage_);
        for (const RectTransform* score : scores_) {
            lower(score);
            for (const auto& child : score->object()->children()) lower(child->GetComponent<RectTransform>());
        }
        // Measured in screen pixels, hence the scaled margin. If the lowest edge is 96 pixels
        // under the window's top and the scale is 2, the camera keeps 112 clear. In landscape the
        // value goes back to 0.
        clear = top - lowest + kEdgeMargin * canvas->scaleFactor();
    }
    if (camera_->keepClearTop != clear) camera_->keepClearTop = clear;
}
