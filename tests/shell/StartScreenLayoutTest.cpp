// The start screen laid out for the window's shape: upright windows get a narrow reference, so the
// buttons keep their size, and the launcher's cards grow until their rows fill the height.
#include <algorithm>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "shell/FlowGrid.h"
#include "shell/StartScreenLayout.h"

namespace {
using StartScreenLayoutTest = ShellTest;

Rect RectOf(SceneHarness& h, const std::string& name) { return h.Find(name)->GetComponent<RectTransform>()->rect(); }

bool Inside(const Rect& r, Vector2 screen) {
    return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.x + 0.5f && r.yMax() <= screen.y + 0.5f;
}

// The shown tiles of a flowing grid, as screen rects.
std::vector<Rect> Tiles(const FlowGrid* flow) {
    std::vector<Rect> out;
    const Object& grid = *flow->object();
    for (int i = 0; i < grid.childCount(); ++i)
        if (grid.GetChild(i)->activeInHierarchy()) out.push_back(grid.GetChild(i)->GetComponent<RectTransform>()->rect());
    return out;
}

void ExpectApartAndOnScreen(const std::vector<Rect>& tiles, Vector2 screen, const std::string& what) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_TRUE(Inside(tiles[i], screen)) << what << " tile " << i << " off screen at " << screen.x << "x" << screen.y;
        for (size_t j = 0; j < i; ++j) {
            const Rect& a = tiles[i];
            const Rect& b = tiles[j];
            const bool overlap = a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
                                 b.yMin() < a.yMax() - 0.5f;
            EXPECT_FALSE(overlap) << what << " tiles " << j << " and " << i << " at " << screen.x << "x" << screen.y;
        }
    }
}
} // namespace

TEST_F(StartScreenLayoutTest, EachWindowShapeGetsButtonsOfOneSizeAndCardsThatFillAnUprightWindow) {
    struct Case {
        Vector2 screen;
        bool portrait;
    };
    for (const Case& c : {Case{{1280, 720}, false}, Case{{720, 1280}, true}, Case{{1080, 1920}, true}, Case{{640, 360}, false}}) {
        SceneHarness h({.screenSize = c.screen});
        h.Load("StartScreen");
        h.Step(2);
        const std::string at = std::to_string(static_cast<int>(c.screen.x)) + "x" + std::to_string(static_cast<int>(c.screen.y));

        // Buttons as large on the glass whichever way the window stands: 44 units of the shorter side's 360.
        const float unit = std::min(c.screen.x, c.screen.y) / 360;
        EXPECT_NEAR(RectOf(h, "ButtonSettings").height, 44 * unit, 1) << at;
        EXPECT_LE(RectOf(h, "LabelTitle").xMax(), RectOf(h, "ButtonRandom").xMin()) << at << ": the title runs under a button";

        const auto* layout = h.scene().FindComponent<StartScreenLayout>();
        ASSERT_NE(layout, nullptr);
        const std::vector<Rect> cards = Tiles(layout->launcher.grid);
        ASSERT_FALSE(cards.empty());
        ExpectApartAndOnScreen(cards, c.screen, "launcher");
        const Rect view = RectOf(h, "LauncherScroll");
        float top = 0, bottom = c.screen.y;
        for (const Rect& r : cards) top = std::max(top, r.yMax()), bottom = std::min(bottom, r.yMin());
        if (c.portrait) {
            EXPECT_GE((top - bottom) / view.height, 0.6f) << at << ": the cards leave the window mostly empty";
            EXPECT_GT(cards[0].width, 104 * unit * 1.2f) << at;
        } else {
            EXPECT_NEAR(cards[0].width, 104 * unit, 1) << at << ": a landscape window keeps the cards as built";
        }

        ASSERT_TRUE(h.Press("ButtonSettings"));
        h.Step();
        const std::vector<Rect> settings = Tiles(layout->settings.grid);
        ExpectApartAndOnScreen(settings, c.screen, "settings");
        if (c.portrait) EXPECT_GT(settings[0].width, 76 * unit * 1.2f) << at << ": settings tiles grow upright";
        else EXPECT_NEAR(settings[0].width, 76 * unit, 1) << at;
    }
}

TEST_F(StartScreenLayoutTest, FitScaleTakesTheLargestScaleWhoseRowsFitAndNeverShrinks) {
    struct Case {
        int count;
        Vector2 area;
        float maxScale, expected;
    };
    const Vector2 item{100, 100}, spacing{10, 10};
    for (const Case& c : {Case{4, {210, 210}, 3, 1},     // two by two just fits at 1
                          Case{4, {430, 430}, 3, 2.1f},  // two by two at 2.1: 2 x 210 + 10
                          Case{4, {430, 430}, 1.5f, 1.5f},
                          Case{1, {1000, 300}, 5, 3},    // one item, held by the height
                          Case{40, {300, 300}, 2, 1}}) {  // too many: they scroll at 1
        EXPECT_NEAR(StartScreenLayout::FitScale(c.count, item, spacing, 0, c.area, c.maxScale), c.expected, 0.021f)
            << c.count << " in " << c.area.x << "x" << c.area.y;
    }
}

// A settings tile that wraps to a further row takes presses like the others: the grid is as tall as
// its rows and stays so from frame to frame. (Tiles added after the start are not scaled for an
// upright window, so the fixture stands in landscape.)
TEST_F(StartScreenLayoutTest, ASettingsTileInAFurtherRowTakesPresses) {
    for (const Vector2 screen : {Vector2{1280, 720}, Vector2{640, 360}}) {
        SCOPED_TRACE(screen.x);
        SceneHarness h({.screenSize = screen});
        h.Load("StartScreen");
        h.Step(2);
        if (Shown(h, "PanelNumPlayers")) {
            ASSERT_TRUE(h.Press("ButtonNumPlayers2"));
        }
        ASSERT_TRUE(h.Press("ButtonSettings"));
        Object& grid = *h.Find("SettingsGrid");
        int pressed = 0;
        // Two more tiles of the settings tiles' size: one row is full with the seven there are.
        const Vector2 size = grid.GetChild(0)->GetComponent<RectTransform>()->sizeDelta();
        for (const char* name : {"ButtonExtra1", "ButtonExtra2"})
            UiBuilder::AddButton(grid, {.name = name, .rect = UiRect::At({0, 1}, {0, 0}, size),
                                        .onClick = [&pressed] { ++pressed; }});
        // Still in the same place a few frames on: a press goes down and up on one layout.
        h.Step(1);
        const Rect settled = RectOf(h, "ButtonExtra2");
        h.Step(3);
        const Rect first = RectOf(h, "ButtonOpenNumPlayers"), extra = RectOf(h, "ButtonExtra2");
        ASSERT_LT(extra.yMax(), first.yMin()) << "the extra tiles wrap to a row below";
        EXPECT_EQ(extra.y, settled.y);
        EXPECT_TRUE(Inside(extra, screen));
        const Rect gridRect = grid.GetComponent<RectTransform>()->rect();
        EXPECT_LE(gridRect.yMin(), extra.yMin() + 0.5f) << "the grid takes the height of its rows";
        EXPECT_TRUE(h.Press("ButtonExtra2"));
        EXPECT_EQ(pressed, 1);
        EXPECT_TRUE(h.Press("ButtonOpenNumPlayers"));
        EXPECT_TRUE(Shown(h, "PanelNumPlayers")) << "the first row still works";
    }
}
