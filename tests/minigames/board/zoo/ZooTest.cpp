// Rounds of Zoo through the real scene: grabs, the collection table, the shrinking time per shape,
// the one-player rules and shape lists too short to draw a different template from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameZoo.h"
#include "framework/Assets.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
// Each variant starts as the complete real scene, and the tweak changes its settings before the
// test sees it.
void BuildVariant(Scene& scene, const std::function<void(GameZoo&)>& tweak) {
    (*SceneRegistry::Find("GameZoo"))(scene);
    // The builder above must have added the component, since its pointer is used unchecked.
    tweak(*scene.FindComponent<GameZoo>());
}

// Runs during static initialisation, so the scenes can be loaded by name from the first test on.
const bool registered = [] {
    bool ok = true;
    const std::vector<std::pair<const char*, std::function<void(GameZoo&)>>> variants{
        {"ZooOneOfEach",
         [](GameZoo& g) {
             // Keeps only the first template of each kind, which leaves two shapes to choose from.
             g.prefabsAnimalShapes.resize(1);
             g.prefabsOtherShapes.resize(1);
         }},
        {"ZooOneAnimalOnly",
         [](GameZoo& g) {
             g.prefabsAnimalShapes.resize(1);
             // Empty entries instead of an empty list: the length is 2, but nothing in it can be
             // shown.
             g.prefabsOtherShapes = {nullptr, nullptr};
         }},
        // As the controller comes: two empty entries in each list.
        {"ZooEmptyLists", [](GameZoo& g) { g.prefabsAnimalShapes = g.prefabsOtherShapes = {nullptr, nullptr}; }},
        // Settings a scene author could have got wrong.
        {"ZooNoTimeAtAll", [](GameZoo& g) { g.minimalTurnDurationLimitSec = 0; }},
        {"ZooAlwaysAnimals", [](GameZoo& g) { g.probabilityOfAnimal = 2; }},
        {"ZooNoTable", [](GameZoo& g) { g.numRowsInCommonAnimalsTable = 0; }},
    };
    // The tweak is copied into the builder because the local list is gone when this function
    // returns, long before a scene is built.
    for (const auto& [name, tweak] : variants)
        ok = SceneRegistry::Add(name, [tweak = tweak](Scene& s) { BuildVariant(s, tweak); }) && ok;
    return ok;
}();

// Compares addresses, so it finds the very same template and not one that looks like it.
bool Contains(const std::vector<const Object*>& list, const Object* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

// Steps until the next shape is on show; false when none came within `seconds`.
bool NextShape(SceneHarness& h, const GameZoo& g, float seconds = 3) {
    // Watches the count of shapes and not the template, because with a single template the next
    // shape looks the same as the last.
    const int shown = g.GetNumShapesShown();
    // Counts a step as a sixtieth of a second, so 3 s are 180 steps. A round that ends stops the
    // wait early and also gives false.
    for (int i = 0; i < static_cast<int>(seconds * 60) && g.GetGameState() == RUNNING; ++i) {
        h.Step();
        if (g.GetNumShapesShown() != shown) return true;
    }
    return false;
}
// Steps shape by shape until one of the kind asked for is on show.
bool ShapeOfKind(SceneHarness& h, const GameZoo& g, bool animal) {
    // The limit stops the search if the kind asked for never turns up.
    for (int i = 0; i < 60; ++i) {
        if (g.GetGameState() != RUNNING) return false;
        // A grabbed shape stays on show until its time is up, and grabbing it again does nothing,
        // so it has to be passed over.
        if (g.IsDisplayedShapeAnAnimal() == animal && !g.WasShapeGrabbedThisTurn()) return true;
        if (!NextShape(h, g)) return false;
    }
    return false;
}
// The button's place depends on the number of players as well as on the player; the small shift
// keeps the tap off its exact centre.
void Grab(SceneHarness& h, const GameZoo& g, int player) {
    h.TapWorld(GameZoo::GetGrabButtonPosition(player, g.GetNumPlayers()) + Vector3{0.1f, -0.08f, 0});
}
// Counts the animals in the table, which the tests compare with the score kept beside it.
int Collected(const GameZoo& g, int player) { return static_cast<int>(g.GetCollectedAnimals()[static_cast<size_t>(player)].size()); }
} // namespace

TEST(Zoo, TheFirstGrabOfAnAnimalCollectsItAndASecondGrabOfTheSameShapeDoesNothing) {
    SceneHarness h({.numPlayers = 2, .seed = 3});
    h.Load("GameZoo");
    auto& g = h.Controller<GameZoo>();
    EXPECT_TRUE(h.Errors().empty());
    ASSERT_EQ(g.GetGrabButtons().size(), 2u);
    ASSERT_TRUE(h.Press("ButtonStart"));
    ASSERT_TRUE(ShapeOfKind(h, g, true));
    // Both fingers come down in the same frame: player 2's touch is processed first.
    const Vector2 b0 = h.WorldToScreen(GameZoo::GetGrabButtonPosition(0, 2));
    // Fingers are placed in screen coordinates, so the buttons' world positions are converted
    // first.
    const Vector2 b1 = h.WorldToScreen(GameZoo::GetGrabButtonPosition(1, 2));
    // Each finger has its own id, and no step comes between the two touches, so both reach the
    // game in one frame.
    h.FingerDown(b1, 1);
    h.FingerDown(b0, 2);
    h.Step();
    h.FingerUp(b1, 1);
    h.FingerUp(b0, 2);
    h.Step();
    const std::vector<int> scores = g.GetScores();
    // The sum shows that just one grab counted, without fixing which player got it; the checks
    // below follow the winner.
    EXPECT_EQ(scores[0] + scores[1], 1);
    const int winner = scores[0] == 1 ? 0 : 1;
    EXPECT_EQ(Collected(g, winner), 1);
    EXPECT_EQ(Collected(g, 1 - winner), 0);
    EXPECT_EQ(g.GetDisplayedShape()->color, PlayersColors::GetColorOfPlayer(winner));
    // The copy sits in the table's first slot, a quarter of the size, in the winner's colour.
    const SpriteRenderer* copy = g.GetCollectedAnimals()[static_cast<size_t>(winner)][0];
    EXPECT_NEAR(copy->object()->position().x, -0.48f, 1e-4f);
    EXPECT_NEAR(copy->object()->position().y, 1.7f, 1e-4f);
    EXPECT_NEAR(copy->object()->localScale().x, g.GetDisplayedShape()->object()->localScale().x * 0.25f, 1e-4f);
    // The loser tries first and then the winner, and neither may change the score while this shape
    // stays.
    Grab(h, g, 1 - winner);
    Grab(h, g, winner);
    EXPECT_EQ(g.GetScores(), scores);
    EXPECT_EQ(g.GetGameState(), RUNNING);
}

TEST(Zoo, GrabbingAnythingElseCostsAPointAndTheLatestAnimalNeverGoingBelowZero) {
    SceneHarness h({.numPlayers = 3, .seed = 8});
    h.Load("GameZoo");
    auto& g = h.Controller<GameZoo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    ASSERT_TRUE(ShapeOfKind(h, g, false));
    Grab(h, g, 2);  // no animals yet: the point alone, and not below 0
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 0}));
    // The shape grabbed in the first pass no longer qualifies, so the second pass waits for
    // another animal.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ShapeOfKind(h, g, true));
        Grab(h, g, 2);
    }
    ASSERT_EQ(Collected(g, 2), 2);
    // The objects are noted before the penalty, since afterwards the table no longer leads to the
    // latest one. New animals are added at the end, so index 1 is the later of the two.
    const Object* latest = g.GetCollectedAnimals()[2][1]->object();
    const Object* oldest = g.GetCollectedAnimals()[2][0]->object();
    ASSERT_TRUE(ShapeOfKind(h, g, false));
    h.ClearSounds();
    Grab(h, g, 2);
    // Two animals gave 2 points and the wrong grab takes one back, while the other players keep
    // their 0.
    EXPECT_EQ(g.GetScores(), (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(Collected(g, 2), 1);
    EXPECT_EQ(g.GetCollectedAnimals()[2][0]->object(), oldest);
    EXPECT_FALSE(latest->activeInHierarchy());  // no longer drawn
    // Kept in a local so that both iterators below belong to the same list.
    const auto sounds = h.Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Assets::Instance()->audioPlayerFail->name), sounds.end());
    // A new round starts with an empty table.
    g.PrepareToStartNewRound();
    EXPECT_EQ(Collected(g, 2), 0);
    EXPECT_FALSE(oldest->activeInHierarchy());
}

TEST(Zoo, TheSameTemplateIsNeverShownTwiceInARow) {
    SceneHarness h({.numPlayers = 2, .seed = 12});
    h.Load("GameZoo");
    auto& g = h.Controller<GameZoo>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    int animals = 0;
    // Null before the first shape, so the first comparison holds for whatever is shown.
    const Object* previous = nullptr;
    for (int i = 0; i < 200; ++i) {
        const Object* shown = g.GetDisplayedShapePrefab();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, previous) << "shape " << i;
        EXPECT_EQ(g.IsDisplayedShapeAnAnimal(), Contains(g.prefabsAnimalShapes, shown));
        // The two answers must differ, so the template is in exactly one of the lists.
        EXPECT_NE(Contains(g.prefabsAnimalShapes, shown), Contains(g.prefabsOtherShapes, shown));
        animals += g.IsDisplayedShapeAnAnimal();
        previous = shown;
        ASSERT_TRUE(NextShape(h, g));
    }
    // An even chance gives 100 of 200 with a standard deviation of about 7, so the limits lie more
    // than four deviations away.
    EXPECT_GT(animals, 70);  // about half of them
    EXPECT_LT(animals, 130);
}

TEST(Zoo, TheTimePerShapeShrinksToItsFloor) {
    struct Case { int players; float floor; };
    // The floor is lower for a lone player: 0.4 s is reached after 59 changes, 0.7 s after 29,
    // both within the 70 played below.
    for (Case k : {Case{1, 0.4f}, Case{2, 0.7f}}) {
        SCOPED_TRACE(k.players);
        SceneHarness h({.numPlayers = k.players, .seed = 5});
        h.Load("GameZoo");
        auto& g = h.Controller<GameZoo>();
        EXPECT_FALSE(g.IsTurnBarShown());
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_TRUE(g.IsTurnBarShown());
        EXPECT_NEAR(g.GetTurnDurationLimitSec(), 0.99f, 1e-5f);
        // Half the time gone: half the bar.
        const int shown = g.GetNumShapesShown();
        // Less than the 0.99 s limit, so the first shape must still be there; 0.54 / 0.99 leaves
        // about 55 percent of the bar.
        h.StepSeconds(0.45f);
        ASSERT_EQ(g.GetNumShapesShown(), shown);
        EXPECT_NEAR(g.GetTurnProgressBarXScale(), g.GetTurnProgressBarXScaleAtTurnStart() * (0.99f - 0.45f) / 0.99f, 0.03f);
        // Alone, every animal is grabbed so that the round goes on.
        for (int i = 0; i < 70; ++i) {
            if (k.players == 1 && g.IsDisplayedShapeAnAnimal()) Grab(h, g, 0);
            ASSERT_TRUE(NextShape(h, g));
            // The first change gives 0.98 s, and each further one takes off 0.01 s until the floor
            // holds.
            EXPECT_NEAR(g.GetTurnDurationLimitSec(), std::max(k.floor, 0.99f - 0.01f * static_cast<float>(i + 1)), 1e-4f);
        }
        EXPECT_FLOAT_EQ(g.GetTurnDurationLimitSec(), k.floor);
        EXPECT_EQ(g.GetGameState(), RUNNING);
    }
}

TEST(Zoo, AloneAnAnimalGoneByOrAGrabbedNonAnimalEndsTheRound) {
    struct Case { const char* what; bool animal, grab; bool ends; };
    // Covers both kinds of shape, grabbed or not. Alone, only the right reaction to each kind
    // keeps the round going.
    const Case cases[] = {
        {"a non-animal let go by", false, false, false},
        {"an animal grabbed", true, true, false},
        {"an animal let go by", true, false, true},
        {"a non-animal grabbed", false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 1, .seed = 4});
        h.Load("GameZoo");
        auto& g = h.Controller<GameZoo>();
        ASSERT_EQ(g.GetGrabButtons().size(), 1u);
        EXPECT_NEAR(g.GetGrabButtons()[0]->object()->position().x, 0, 1e-5f);
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Grab every animal until the kind asked for is on show.
        for (int i = 0; i < 60 && g.IsDisplayedShapeAnAnimal() != k.animal; ++i) {
            // An animal that passes on the way has to be grabbed, or the round would end before
            // the case begins.
            if (g.IsDisplayedShapeAnAnimal()) Grab(h, g, 0);
            ASSERT_TRUE(NextShape(h, g));
        }
        ASSERT_EQ(g.IsDisplayedShapeAnAnimal(), k.animal);
        // Read after the search, because the animals grabbed on the way have already scored.
        const int score = g.GetScores()[0];
        if (k.grab) Grab(h, g, 0);
        // 1.2 s is longer than the longest limit of 0.99 s, so either the next shape comes or the
        // round ends within it.
        const bool switched = NextShape(h, g, 1.2f);
        EXPECT_EQ(g.GetGameState() == ENDED, k.ends);
        EXPECT_EQ(switched, !k.ends);
        EXPECT_EQ(g.GetScores()[0], score + (k.animal && k.grab ? 1 : 0));
        if (k.ends) {
            EXPECT_FALSE(g.IsTurnBarShown());
        }
    }
}

TEST(Zoo, ShortShapeListsNeverHangAndSayWhatIsMissing) {
    struct Case { const char* scene; int distinct; };
    // distinct is the number of templates that can be shown: one of each kind, one animal, or
    // none.
    for (Case k : {Case{"ZooOneOfEach", 2}, Case{"ZooOneAnimalOnly", 1}, Case{"ZooEmptyLists", 0}}) {
        SCOPED_TRACE(k.scene);
        SceneHarness h({.numPlayers = 2, .seed = 6});
        h.Load(k.scene);
        auto& g = h.Controller<GameZoo>();
        EXPECT_TRUE(h.Logged("prefabsAnimalShapes and prefabsOtherShapes must have at least 2 elements each!",
                             LogLevel::Error));
        ASSERT_TRUE(h.Press("ButtonStart"));
        const Object* previous = g.GetDisplayedShapePrefab();
        for (int i = 0; i < 30; ++i) {
            // Without templates no next shape ever comes, so waiting for one would fail; the clock
            // simply runs for a second.
            if (k.distinct > 0) ASSERT_TRUE(NextShape(h, g));
            else h.StepSeconds(1);  // nothing to switch to: the round just runs
            const Object* shown = g.GetDisplayedShapePrefab();
            // Leaving out the last shape leaves one choice out of two, so the shapes must
            // alternate.
            if (k.distinct == 2) {
                EXPECT_NE(shown, previous);  // the two take turns
            } else if (k.distinct == 1) {
                EXPECT_EQ(shown, previous);  // the one there is, again
            } else {
                EXPECT_EQ(g.GetDisplayedShape(), nullptr);
            }
            previous = shown;
        }
        Grab(h, g, 0);  // with nothing on show a grab does nothing
        EXPECT_EQ(g.GetGameState(), RUNNING);
        // The message may appear once in the whole 30 s, not again each time a shape would be due.
        EXPECT_EQ(h.LogCount("GameZoo has no shape to show"), k.distinct == 0 ? 1 : 0);
    }
}

TEST(Zoo, UnusableSettingsAreCorrectedWithAWarningAndShapesStillComeAndGo) {
    struct Case { const char* scene; const char* warning; };
    for (Case k : {Case{"ZooNoTimeAtAll", "Setting minimalTurnDurationLimitSec to 0.7"},
                   Case{"ZooAlwaysAnimals", "Setting probabilityOfAnimal to 0.5"},
                   Case{"ZooNoTable", "Setting numRowsInCommonAnimalsTable to 4"}}) {
        SCOPED_TRACE(k.scene);
        SceneHarness h({.numPlayers = 2, .seed = 5});
        h.Load(k.scene);
        EXPECT_TRUE(h.Logged(k.warning, LogLevel::Warning));
        auto& g = h.Controller<GameZoo>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Without the floor, 40 changes would bring the time down to 0.99 - 0.40 = 0.59 s, so the
        // 0.7 s check below is really put to the test.
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(NextShape(h, g));
            // Only animals are grabbed, by both players in turn, so no point is lost and the table
            // must hold as many animals as there are points.
            if (g.IsDisplayedShapeAnAnimal()) Grab(h, g, i % 2);
        }
        EXPECT_GE(g.GetTurnDurationLimitSec(), 0.7f);
        EXPECT_EQ(Collected(g, 0) + Collected(g, 1), g.GetScores()[0] + g.GetScores()[1]);
    }
}
