// The minigames' shared interface in landscape and portrait windows: the score row stays inside the
// window without overlaps for 1-6 players and long numbers, a portrait window shows it and the
// dialogs as large as a landscape one does, and turning the window back restores the landscape
// layout exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGames.h"
#include "framework/MinigameInterfaceLayout.h"
#include "framework/PlayerMarks.h"
#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"

namespace {
// The name travels with the rectangle so that a failed check can say which part of the score row
// it concerns.
struct Part {
    std::string name;
    Rect r;
};

// Players are counted from 0 but the object names from 1, and the first has no number: 0 gives
// "PlayerScore", 3 gives "PlayerScore4".
std::string ScoreName(int p) { return p ? "PlayerScore" + std::to_string(p + 1) : "PlayerScore"; }

// A text is measured by the rectangle it was drawn in, which long numbers can push beyond its
// layout box; anything else by its RectTransform. Texts therefore need a Capture() before this
// call. A missing object throws with its name, so the test fails with a readable reason instead of
// following a null pointer.
Rect RectOf(SceneHarness& h, const std::string& name) {
    Object* o = h.Find(name);
    if (!o) throw std::runtime_error("no " + name);
    if (auto* t = o->GetComponent<Text>()) return t->drawnRect();
    return o->GetComponent<RectTransform>()->rect();
}

// Every score and the round limit (seconds or the score to reach) at three digits, a single
// player's best score at five (stored), then a drawn frame.
std::vector<Part> ScoreRow(SceneHarness& h, int players) {
    for (int p = 0; p < players; ++p) h.Find(ScoreName(p))->GetComponent<Text>()->text = "999";
    // With one player the message is left alone, because it shows the stored best score.
    if (players > 1) h.Find("LimitMessage")->GetComponent<Text>()->text = "999";
    h.Step(2);
    h.Capture();
    // The rectangles are read after the capture, once the new texts have been laid out and drawn.
    std::vector<Part> parts{{"ButtonClose", RectOf(h, "ButtonClose")},
                            {"LimitImage", RectOf(h, "LimitImage")},
                            {"LimitMessage", RectOf(h, "LimitMessage")}};
    for (int p = 0; p < players; ++p) {
        parts.push_back({ScoreName(p), RectOf(h, ScoreName(p))});
        parts.push_back({"PlayerMark" + std::to_string(p + 1), RectOf(h, "PlayerMark" + std::to_string(p + 1))});
    }
    return parts;
}

// Two rectangles are apart when at least one axis has the gap between them. With a gap of 2, one
// ending at x = 10 and one starting at x = 12 pass, whatever their heights. With a gap of 0 they
// may touch.
bool Apart(const Rect& a, const Rect& b, float gap) {
    return a.xMax() + gap <= b.x || b.xMax() + gap <= a.x || a.yMax() + gap <= b.y || b.yMax() + gap <= a.y;
}

// Three landscape sizes, the same three turned to portrait, and a window that is only just taller
// than wide.
const Vector2 kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {720, 1280}, {1080, 1920}, {768, 1024}, {600, 700}};
} // namespace

TEST(MinigameInterfaceLayout, NothingOfTheScoreRowLeavesTheWindowOrOverlaps) {
    for (const Vector2 size : kSizes)
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
                         ", " + std::to_string(n) + " players");
            // Each combination gets a fresh harness, so no layout carries over from the previous
            // size. The marks are switched on because they take room in the row, and the stored
            // best score fills the limit message in the single-player case.
            SceneHarness h({.numPlayers = n,
                            .screenSize = size,
                            .storedInts = {{PlayerMarks::kShownKey, 1}, {"highscore_1_player_TestRecordingGame", 99999}}});
            h.Load("TestRecordingGame");
            const std::vector<Part> parts = ScoreRow(h, n);
            // A long limit or best score stays on one line.
            const Text& limit = *h.Find("LimitMessage")->GetComponent<Text>();
            // A second line would make the drawn text about twice the font size high, so 1.5
            // separates the two cases: at 40 pixels one line has to stay below 60.
            EXPECT_LT(limit.drawnRect().height, 1.5f * static_cast<float>(limit.pixelFontSize()));
            const float scale = h.Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
            // The margin is 4 canvas units on every side, converted to pixels. At a scale of 1.5
            // in a 1920 wide window it runs from x = 6 to 1914.
            const Rect window{4 * scale, 4 * scale, size.x - 8 * scale, size.y - 8 * scale};
            for (size_t i = 0; i < parts.size(); ++i) {
                const Rect& r = parts[i].r;
                EXPECT_GT(r.width, 0) << parts[i].name;
                // The rectangles are axis-aligned, so two opposite corners inside the window prove
                // the whole part is inside.
                EXPECT_TRUE(window.Contains({r.x, r.y}) && window.Contains({r.xMax(), r.yMax()}))
                    << parts[i].name << " leaves the window or touches its edge";
                // Starting at i + 1 compares each pair once and no part with itself. Six players
                // give 15 parts and 105 pairs.
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_TRUE(Apart(r, parts[j].r, 2 * scale)) << parts[i].name << " and " << parts[j].name;
            }
        }
}

// At 720x1280 a finger and an eye find the close button, the scores and the dialogs as large as
// at 1280x720.
TEST(MinigameInterfaceLayout, APortraitWindowShowsTheInterfaceAsLargeAsALandscapeOne) {
    // What is compared between the two windows, in pixels; scorePx stays 0 for a scene without a
    // "PlayerScore" object.
    struct Seen {
        Rect close, start, end;
        int scorePx = 0;
    };
    // Loads the scene in a window of the given size and measures it. The start dialog is measured
    // as the loaded scene shows it; the end dialog is switched on by hand, without playing a
    // round, and needs a second capture before its rectangle is read.
    auto look = [](Vector2 size, const std::string& scene) {
        SceneHarness h({.numPlayers = 6, .screenSize = size});
        h.Load(scene);
        h.Step(2);
        h.Capture();
        Seen s{RectOf(h, "ButtonClose"), RectOf(h, "RoundStartDialog"), {}, 0};
        if (Object* score = h.Find("PlayerScore")) s.scorePx = score->GetComponent<Text>()->pixelFontSize();
        h.Find("RoundEndDialog")->SetActive(true);
        h.Capture();
        s.end = RectOf(h, "RoundEndDialog");
        return s;
    };
    for (const char* scene : {"TestRecordingGame", "TestTeamedGame"}) {
        SCOPED_TRACE(scene);
        // Both windows have the same two side lengths, swapped, so equal pixel sizes mean the
        // interface did not shrink to fit the narrow side.
        const Seen wide = look({1280, 720}, scene), tall = look({720, 1280}, scene);
        EXPECT_FLOAT_EQ(tall.close.width, wide.close.width);
        EXPECT_FLOAT_EQ(tall.close.height, wide.close.height);
        EXPECT_EQ(tall.scorePx, wide.scorePx);
        const Rect window{0, 0, 720, 1280};
        for (const Rect& dialog : {tall.start, tall.end}) {
            // A dialog may reach the window's edge, so the corners are tested one pixel inside it,
            // which also absorbs rounding.
            EXPECT_TRUE(window.Contains({dialog.x + 1, dialog.y + 1}) && window.Contains({dialog.xMax() - 1, dialog.yMax() - 1}));
            // At least 648 of the 720 pixels have to be used.
            EXPECT_GT(dialog.width, 0.9f * 720);
            EXPECT_TRUE(Apart(dialog, tall.close, 0)) << "a dialog covers the close button";
        }
        // The narrow dialog may grow taller to hold its contents, but not become shorter than the
        // landscape one.
        EXPECT_GE(tall.start.height, wide.start.height);
    }
}

TEST(MinigameInterfaceLayout, TheSeatListStandsUnderTheInstructionsInAPortraitWindow) {
    SceneHarness h({.numPlayers = 6, .screenSize = {720, 1280}});
    h.Load("TestTeamedGame");
    h.Step(2);
    h.Capture();
    // The instructions are measured by their layout box and not through RectOf, which would return
    // the drawn rectangle if the object carries a Text.
    const Rect dialog = RectOf(h, "RoundStartDialog"), list = RectOf(h, "SeatList"),
               instructions = h.Find("Instructions")->GetComponent<RectTransform>()->rect(),
               start = RectOf(h, "ButtonStart");
    for (const Rect& r : {list, instructions, start})
        EXPECT_TRUE(dialog.Contains({r.x, r.y}) && dialog.Contains({r.xMax(), r.yMax()}));
    // The y axis points up, so the list stands below the instructions when its upper edge is no
    // higher than their lower edge.
    EXPECT_LE(list.yMax(), instructions.y);
    EXPECT_TRUE(Apart(list, start, 0));
}

// A window turned to portrait and back shows the landscape interface exactly as built.
TEST(MinigameInterfaceLayout, TurningTheWindowBackRestoresTheLandscapeLayout) {
    const char* names[] = {"ButtonClose", "PlayerScore", "PlayerScore4", "PlayerScore6", "LimitImage",
                           "RoundStartDialog", "Instructions", "AdsPanel"};
    // No size is given, so the harness's default has to be the 1280x720 that the window is turned
    // back to below.
    SceneHarness h({.numPlayers = 6, .storedInts = {{PlayerMarks::kShownKey, 1}}});
    h.Load("TestRecordingGame");
    h.Step();
    h.Capture();
    std::vector<Rect> before;
    // Layout boxes are recorded, not drawn texts, so the comparison at the end concerns the layout
    // alone.
    for (const char* n : names) before.push_back(h.Find(n)->GetComponent<RectTransform>()->rect());
    auto& layout = *h.Find("Canvas")->GetComponent<MinigameInterfaceLayout>();
    h.engine().SetScreenSize({720, 1280});
    h.Step();
    h.Capture();
    EXPECT_TRUE(layout.portrait());
    EXPECT_NE(h.Find("PlayerScore4")->GetComponent<RectTransform>()->rect().y, before[1].y) << "a second row";
    // The field keeps clear of the whole score row, the second row's marks included.
    const Camera& camera = *h.scene().MainCamera();
    h.Step();
    // Rectangles count from the bottom and keepClearTop from the top, hence the subtraction: a
    // mark whose lower edge is at y = 1130 needs at least 150 pixels kept clear. The next check
    // caps the strip below 320, a quarter of the height, so the field keeps most of the window.
    EXPECT_GE(camera.keepClearTop, 1280 - h.Find("PlayerMark6")->GetComponent<RectTransform>()->rect().y);
    EXPECT_LT(camera.keepClearTop, 1280 / 4);
    h.engine().SetScreenSize({1280, 720});
    h.Step();
    h.Capture();
    EXPECT_FALSE(layout.portrait());
    // The landscape layout reserves nothing at the top, so the portrait value must not linger.
    EXPECT_EQ(camera.keepClearTop, 0);
    for (size_t i = 0; i < before.size(); ++i) {
        const Rect now = h.Find(names[i])->GetComponent<RectTransform>()->rect();
        // Equality is exact on purpose: a layout that scaled the current values back, and not the
        // original ones, could drift by a rounding error and would fail here.
        EXPECT_EQ(now.x, before[i].x) << names[i];
        EXPECT_EQ(now.y, before[i].y) << names[i];
        EXPECT_EQ(now.width, before[i].width) << names[i];
        EXPECT_EQ(now.height, before[i].height) << names[i];
    }
}
