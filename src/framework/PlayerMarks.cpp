#include "PlayerMarks.h"

#include "GUITheme.h"
#include "platform/assets/SpriteCache.h"
#include "platform/core/Scene.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "services/PlayersColors.h"

namespace {
// The third theme of the "GUITheme" template is the high-contrast one.
constexpr int kHighContrastTheme = 2;
constexpr float kMarkPixels = 96;
} // namespace

bool PlayerMarks::AreShown() {
    if (SharedPreferences::HasKey(kShownKey)) return SharedPreferences::GetInt(kShownKey, 0) != 0;
    GUITheme::CurrentTheme();  // loads the stored theme id
    return GUITheme::curThemeID == kHighContrastTheme;
}

void PlayerMarks::SetShown(bool shown) { SharedPreferences::SetInt(kShownKey, shown ? 1 : 0); }

std::shared_ptr<const Sprite> PlayerMarks::MarkSprite(int player) {
    const int n = ((player % NUM_MARKS) + NUM_MARKS) % NUM_MARKS;
    return SpriteCache::Svg("marks/mark_" + std::to_string(n) + ".svg", {1, 1}, kMarkPixels);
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
