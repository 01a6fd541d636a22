#include "PlayerMarks.h"

#include <algorithm>

#include "GUITheme.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "services/PlayersColors.h"

namespace {
// The third theme of the "GUITheme" template is the high-contrast one.
constexpr int kHighContrastTheme = 2;
constexpr float kMarkPixels = 96;
// A button's mark: its side and its centre's offset from the drawing's centre, as shares of the
// drawing's smaller side, so it sits on the rim of a round button and leaves its icon free.
constexpr float kButtonMarkSide = 0.44f, kButtonMarkOffset = 0.3f;

std::string MarkFile(int player) {
    const int n = ((player % PlayerMarks::NUM_MARKS) + PlayerMarks::NUM_MARKS) % PlayerMarks::NUM_MARKS;
    return "marks/mark_" + std::to_string(n) + ".svg";
}

int TopSortingOrder(const Object& o) {
    const auto* own = o.GetComponent<SpriteRenderer>();
    int top = own ? own->sortingOrder : 0;
    for (const auto& child : o.children())
        if (const auto* s = child->GetComponent<SpriteRenderer>()) top = std::max(top, s->sortingOrder);
    return top;
}
} // namespace

bool PlayerMarks::AreShown() {
    if (SharedPreferences::HasKey(kShownKey)) return SharedPreferences::GetInt(kShownKey, 0) != 0;
    GUITheme::CurrentTheme();  // loads the stored theme id
    return GUITheme::curThemeID == kHighContrastTheme;
}

void PlayerMarks::SetShown(bool shown) { SharedPreferences::SetInt(kShownKey, shown ? 1 : 0); }

std::shared_ptr<const Sprite> PlayerMarks::MarkSprite(int player) {
    return SpriteCache::Svg(MarkFile(player), {1, 1}, kMarkPixels);
}

Image& PlayerMarks::ShowMark(Object& parent, int player, const UiRect& rect) {
    const std::string name = "PlayerMark" + std::to_string(player + 1);
    Image* image = nullptr;
    for (auto& child : parent.children())
        if (child->name() == name) image = child->GetComponent<Image>();
    if (!image)
        image = &UiBuilder::AddImage(parent, {.name = name, .rect = rect, .preserveAspect = true, .raycastTarget = false});
    image->sprite = MarkSprite(player);
    image->color = PlayersColors::GetColorOfPlayer(player);
    image->object()->SetActive(AreShown());
    return *image;
}

SpriteRenderer* PlayerMarks::MarkButton(Object& button, int player) {
    const auto* drawing = button.GetComponent<SpriteRenderer>();
    if (!drawing || !drawing->sprite) return nullptr;
    const Vector2 size = drawing->sprite->WorldSize();
    const float smaller = std::min(size.x, size.y);
    const Vector2 centre{(0.5f - drawing->sprite->pivot.x) * size.x + smaller * kButtonMarkOffset,
                         (0.5f - drawing->sprite->pivot.y) * size.y + smaller * kButtonMarkOffset};
    return AddMark(button, player, centre, smaller * kButtonMarkSide, drawing->sprite->pixelsPerUnit,
                   TopSortingOrder(button) + 1);
}

SpriteRenderer* PlayerMarks::AddMark(Object& parent, int player, Vector2 centre, float side, float pixelsPerUnit,
                                     int sortingOrder) {
    if (!(side > 0) || !parent.scene() || !AreShown() || parent.FindChild(kButtonMarkName)) return nullptr;
    Object& mark = parent.scene()->CreateObject(kButtonMarkName, &parent);
    mark.SetLocalPosition({centre.x, centre.y, 0});
    auto& sprite = mark.AddComponent<SpriteRenderer>();
    // At the density of the drawing it sits on: as sharp as the button.
    sprite.sprite = SpriteCache::Svg(MarkFile(player), {side, side}, pixelsPerUnit);
    sprite.sortingOrder = sortingOrder;
    return &sprite;
}
