#pragma once
// Checks of the seats' marks on the players' world-space buttons, for the minigames' tests: each
// button carries its seat's own shape when marks are shown and none when they are not, drawn over
// the button and its icons, inside the button's drawing, and visible on the screen as white.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/PlayerMarks.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"
#include "support/SceneHarness.h"

namespace button_marks {

inline SpriteRenderer* MarkOf(const SpriteRenderer* button) {
    Object* o = button ? button->object()->FindChild(PlayerMarks::kButtonMarkName) : nullptr;
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

inline void ExpectMarks(const std::vector<SpriteRenderer*>& buttons, bool shown) {
    std::set<const Bitmap*> shapes;
    for (size_t p = 0; p < buttons.size(); ++p) {
        SCOPED_TRACE("seat " + std::to_string(p + 1));
        ASSERT_NE(buttons[p], nullptr);
        const SpriteRenderer* mark = MarkOf(buttons[p]);
        if (!shown) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->sprite && mark->sprite->bitmap);
        EXPECT_TRUE(mark->object()->activeInHierarchy());
        shapes.insert(mark->sprite->bitmap.get());
        // Over the button and every drawing on it.
        EXPECT_GT(mark->sortingOrder, buttons[p]->sortingOrder);
        for (const auto& child : buttons[p]->object()->children())
            if (const auto* s = child->GetComponent<SpriteRenderer>(); s && s != mark) {
                EXPECT_GT(mark->sortingOrder, s->sortingOrder) << child->name();
            }
        EXPECT_EQ(mark->color, Color::White());
        // Its middle on the button's drawing, and a good share of the button's size.
        const Rect b = buttons[p]->bounds(), m = mark->bounds();
        EXPECT_TRUE(b.Contains(m.center())) << "the mark lies off its button";
        EXPECT_GT(m.width, 0.3f * std::fmin(b.width, b.height));
    }
    if (shown) {
        EXPECT_EQ(shapes.size(), buttons.size()) << "two seats share a shape";
    }
}

// The pixel at the middle of a mark shows white (all marks have a white middle), not the button's
// colour underneath: the mark is really drawn over its button.
inline bool MarkDrawnAt(SceneHarness& h, const Bitmap& shot, const SpriteRenderer* mark) {
    const Vector2 at = h.WorldToScreen(mark->object()->position());
    const Color c = shot.GetPixel(static_cast<int>(std::lround(at.x)),
                                  shot.Height() - 1 - static_cast<int>(std::lround(at.y)));
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

} // namespace button_marks
