// In a portrait window six players' scores stand in two rows; the minigames whose field fills the
// window's height keep that field (walls, play area, tiles, every move button and piece) below both
// rows, their marks included, at the phone and tablet shapes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/MinigameInterfaceLayout.h"
#include "framework/PlayerMarks.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneHarness.h"

namespace {
Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0) return b;
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.xMax(), b.xMax()),
                        std::max(a.yMax(), b.yMax()));
}

// Screen rectangle (pixels, y up) of the sprites drawn by objects whose name starts with `prefix`.
Rect SpritesOnScreen(SceneHarness& h, const std::string& prefix) {
    Rect all{};
    for (const SpriteRenderer* s : h.scene().FindComponents<SpriteRenderer>()) {
        if (s->object()->name().rfind(prefix, 0) != 0 || !s->object()->activeInHierarchy() || !s->sprite) continue;
        const Rect b = s->bounds();
        const Vector2 lo = h.WorldToScreen({b.x, b.y, 0}), hi = h.WorldToScreen({b.xMax(), b.yMax(), 0});
        all = Union(all, Rect::MinMax(lo.x, lo.y, hi.x, hi.y));
    }
    return all;
}

// The close button, the round limit's icon, every score and its mark.
std::vector<std::pair<std::string, Rect>> TopRow(SceneHarness& h, int players) {
    std::vector<std::pair<std::string, Rect>> parts;
    auto add = [&](const std::string& name) {
        if (Object* o = h.Find(name); o && o->activeInHierarchy())
            parts.emplace_back(name, o->GetComponent<RectTransform>()->rect());
    };
    add("ButtonClose");
    add("LimitImage");
    for (int p = 0; p < players; ++p) {
        add(p ? "PlayerScore" + std::to_string(p + 1) : "PlayerScore");
        add("PlayerMark" + std::to_string(p + 1));
    }
    return parts;
}

struct Case {
    const char* scene;
    std::vector<std::string> field;  // name prefixes of what must stay clear
    // Where a cover rides over the rows about to come in, the field begins at its lower edge.
    std::string cover = {};
};
} // namespace

TEST(PortraitField, SixPlayersScoreRowsStayClearOfTheFieldInATallWindow) {
    const std::vector<Case> cases{
        {"GameHunt", {"FieldBorder", "Hunter"}},
        {"GameDodgers", {"FieldBorder", "Human"}},
        {"GameChameleons", {"FieldBorder", "Chameleon"}},
        {"GameSmasher", {"FieldEdge"}},
        {"GameRecallShapes", {"Field"}},
        {"GameConveyer", {"ExampleSlot"}, "ExamplePanel"},
        {"GameTapTiles", {}, "CurtainTop"},
        {"GameTapCircles", {"PlayArea"}},
        {"GameSteps", {"MoveButton", "Stepper"}},
        {"GameCrossing", {"MoveButton", "Pedestrian"}},
        {"GameCrossing2", {"MoveButton", "Pedestrian"}},
    };
    const Vector2 sizes[] = {{720, 1280}, {1080, 1920}, {800, 1280}};
    for (const Case& c : cases)
        for (const Vector2 size : sizes)
            for (int marks : {0, 1}) {
                SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(static_cast<int>(size.x)) + "x" +
                             std::to_string(static_cast<int>(size.y)) + (marks ? " with marks" : ""));
                SceneHarness h({.numPlayers = 6, .screenSize = size, .storedInts = {{PlayerMarks::kShownKey, marks}}});
                h.Load(c.scene);
                ASSERT_TRUE(h.Press("ButtonStart"));
                h.Step(3);
                // The fitting at build time foresaw what the interface reserves at run time.
                EXPECT_NEAR(h.scene().MainCamera()->keepClearTop,
                            MinigameInterfaceLayout::ClearTopFor(size, 6, marks != 0), 0.5f);
                if (!c.cover.empty()) {
                    const Rect cover = SpritesOnScreen(h, c.cover);
                    ASSERT_GT(cover.width, 0) << c.cover;
                    for (const auto& [name, r] : TopRow(h, 6))
                        EXPECT_LE(cover.y, r.y) << "the field under " << c.cover << " begins "
                                                << size.y - cover.y << " px from the top, over " << name
                                                << " down to " << size.y - r.y;
                }
                for (const std::string& prefix : c.field) {
                    const Rect field = SpritesOnScreen(h, prefix);
                    ASSERT_GT(field.width, 0) << prefix;
                    EXPECT_GE(field.y, 0) << prefix << " reaches below the window";
                    for (const auto& [name, r] : TopRow(h, 6))
                        EXPECT_LE(field.yMax(), r.y) << prefix << " reaches up to " << size.y - field.yMax()
                                                     << " px from the top, over " << name << " down to "
                                                     << size.y - r.y;
                }
            }
}
