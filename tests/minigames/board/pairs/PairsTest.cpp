/*
 * Drives a card-matching game by touch and checks the deal, the scores, the passing of turns, the
 * timeouts and what an interrupted round leaves behind. Pairs reads the dealt grid from the
 * controller, Mismatch takes two cards from different pairs, and Tap touches a card at its place
 * in the world. Card positions found this way hold for one deal only and have to be read again
 * after a new round is prepared. Sounds serve as a record of events, so tests clear them just
 * before the stretch they count. The Variants table is used twice: to register the altered scenes,
 * and to check how each is corrected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GamePairs.h"
#include "platform/core/SceneRegistry.h"
#include "platform/system/SharedPreferences.h"
#include "support/QuietLog.h"
#include "support/SceneHarness.h"

namespace {
constexpr const char* kFlip = "pairs_flip_card";
constexpr const char* kTimeout = "pairs_timeout";
constexpr const char* kFail = "fail";

struct Card {
    int r = -1, c = -1;
};

// The real scene with some settings changed, as a scene author would fill them in.
struct Variant {
    const char* scene;
    std::function<void(GamePairs&)> tweak;
    // An empty string marks a grid that is accepted as it stands, and the log check is then
    // skipped.
    const char* logged;  // the line the correction logs
    int rows, columns;   // the grid it plays on
};
const std::vector<Variant>& Variants() {
    // A local static is built at the first call, so the registration below can already use it
    // during static initialisation. Expected grids: 5x5 has 25 cards, an odd number, so it grows
    // to 6x5 = 30; five pictures can cover at most 10 cards, and the grid shrinks to 1x6, which
    // needs three.
    static const std::vector<Variant> cases{
        {"PairsFiveByFive", [](GamePairs& g) { g.rows = g.columns = 5; },
         "must be even, or there will be one extra card without a match. Adding 1 more row", 6, 5},
        {"PairsFewPictures", [](GamePairs& g) { g.prefabsCardPicturesPool.resize(5); },
         "prefabsCardPicturesPool holds 5 pictures, too few for the grid", 1, 6},
        {"PairsNoColumns", [](GamePairs& g) { g.columns = 0; }, "Setting columns to 6", 6, 6},
        {"PairsFlatPitch", [](GamePairs& g) { g.distanceBtwCards = 0; }, "Setting distanceBtwCards to 0.2", 6, 6},
        {"PairsTwoCards", [](GamePairs& g) { g.rows = 1, g.columns = 2; }, "", 1, 2},
        {"PairsFourCards", [](GamePairs& g) { g.rows = 1, g.columns = 4; }, "", 1, 4},
    };
    return cases;
}
const bool registered = [] {
    bool ok = true;
    // The call stands before "&& ok", so one failed registration doesn't keep the later scenes
    // from being tried. Each lambda owns a copy of its tweak.
    for (const Variant& v : Variants())
        ok = SceneRegistry::Add(v.scene,
                                [tweak = v.tweak](Scene& s) {
                                    (*SceneRegistry::Find("GamePairs"))(s);
                                    tweak(*s.FindComponent<GamePairs>());
                                }) &&
             ok;
    return ok;
}();

// Looks for the fragment anywhere in a sound's name, so names that only contain it count as well.
int Count(const std::vector<std::string>& sounds, const std::string& fragment) {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const std::string& s) {
        return s.find(fragment) != std::string::npos;
    }));
}

// The cards of the grid in pairs of equal pictures, in row-major order of their first card.
std::vector<std::pair<Card, Card>> Pairs(const GamePairs& g) {
    std::vector<std::pair<Card, Card>> out;
    // Cards whose partner hasn't turned up yet. Whatever remains at the end has none.
    std::vector<Card> seen;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            // Two cards match when they were made from the same template object; the pointers are
            // compared, not the images.
            auto match = std::find_if(seen.begin(), seen.end(), [&](Card s) {
                return g.GetPictureTemplateOnCard(s.r, s.c) == g.GetPictureTemplateOnCard(r, c);
            });
            if (match == seen.end()) {
                seen.push_back({r, c});
            } else {
                // A pair enters the list when the scan reaches its second card. The first card is
                // copied here, before the erase makes the iterator invalid.
                out.push_back({*match, {r, c}});
                // With the card removed, a third card of the same picture would open a new pair.
                // Four equal cards would thus pass as two pairs, which is why the deal test looks
                // for repeated pictures itself.
                seen.erase(match);
            }
        }
    // An EXPECT, because the ASSERT_ macros can't be used in a function that returns a value.
    EXPECT_TRUE(seen.empty()) << "cards without a partner";
    return out;
}

// Two cards that do not match: the first cards of two different pairs.
std::pair<Card, Card> Mismatch(const GamePairs& g, size_t pairA = 0, size_t pairB = 1) {
    // The indexes aren't checked against the list: the defaults 0 and 1 need a grid of at least
    // four cards.
    const auto pairs = Pairs(g);
    return {pairs[pairA].first, pairs[pairB].first};
}

void Tap(SceneHarness& h, const GamePairs& g, Card card) { h.TapWorld(g.CardCenter(card.r, card.c)); }

// Claimed cards stay face up and are counted too, so a finished grid of 36 gives 36.
int FaceUp(const GamePairs& g) {
    int n = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) n += g.IsCardFaceUp(r, c);
    return n;
}

class PairsTest : public testing::Test {
protected:
    QuietLog quiet;
};
} // namespace

TEST_F(PairsTest, EveryRoundDealsEachPictureOnExactlyTwoCardsFaceDown) {
    SceneHarness h({.numPlayers = 2, .seed = 4});
    h.Load("GamePairs");
    auto& g = h.Controller<GamePairs>();
    EXPECT_TRUE(h.Errors().empty());
    std::vector<const Object*> first;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(g.GetNumPairs(), 18);
        const auto pairs = Pairs(g);
        ASSERT_EQ(pairs.size(), 18u);
        std::vector<const Object*> pictures;
        for (const auto& [a, b] : pairs) pictures.push_back(g.GetPictureTemplateOnCard(a.r, a.c));
        // Sorting brings equal pointers together, which std::unique needs. It also makes the
        // comparison between rounds one of the pictures chosen, not of their places: merely
        // shuffling the same 18 pictures would fail.
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "a picture on four cards";
        EXPECT_EQ(FaceUp(g), 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), -1);
        if (round == 0) first = pictures;
        else EXPECT_NE(first, pictures) << "the same deal twice";
        g.PrepareToStartNewRound();
    }
}

TEST_F(PairsTest, APerfectOnePlayerGameScoresEveryCardAndEveryPair) {
    SceneHarness h({.numPlayers = 1, .seed = 8});
    h.Load("GamePairs");
    auto& g = h.Controller<GamePairs>();
    EXPECT_EQ(g.GetScores(), std::vector<int>{36});  // the score starts at the number of cards
    ASSERT_TRUE(h.Press("ButtonStart"));
    EXPECT_FALSE(g.IsTurnBarShown());
    const auto pairs = Pairs(g);
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Nothing is timed with one player: a long think between pairs costs nothing.
        h.StepSeconds(i == 3 ? 5.f : 0.1f);
        Tap(h, g, pairs[i].first);
        Tap(h, g, pairs[i].second);
        EXPECT_EQ(g.GetCardOwner(pairs[i].second.r, pairs[i].second.c), 0);
        // The last pair ends the round, so the checks that play goes on stop one pair earlier.
        if (i + 1 < pairs.size()) {
            EXPECT_EQ(g.GetGameState(), RUNNING);
            EXPECT_FALSE(g.IsShowing2FlippedCards());
        }
    }
    EXPECT_EQ(g.GetGameState(), ENDED);  // at once, without a bonus turn
    EXPECT_EQ(FaceUp(g), 36);
    // 36 to begin with and one point for each of the 18 pairs: 36 + 18 = 54.
    EXPECT_EQ(g.GetScores(), std::vector<int>{54});
    EXPECT_EQ(SharedPreferences::GetInt("highscore_1_player_GamePairs", 0), 54);
    EXPECT_EQ(h.LogCount("mylog EndRound"), 1);
}

TEST_F(PairsTest, AMismatchIsShownThenTurnedBackAndCostsTheLonePlayerAPoint) {
    SceneHarness h({.numPlayers = 1, .seed = 2});
    h.Load("GamePairs");
    auto& g = h.Controller<GamePairs>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto [a, b] = Mismatch(g);
    // Taken from a third pair, so it matches neither of the two cards shown.
    const Card third = Pairs(g)[2].first;
    h.ClearSounds();
    Tap(h, g, a);
    Tap(h, g, a);  // the card already up: nothing
    EXPECT_EQ(Count(h.Sounds(), kFlip), 1);
    Tap(h, g, b);
    EXPECT_TRUE(g.IsShowing2FlippedCards());
    EXPECT_EQ(g.GetScores(), std::vector<int>{35});
    EXPECT_EQ(Count(h.Sounds(), kFail), 1);  // once, though the point lost plays it too
    // While the pair is shown no card turns, not even with a touch in the same frame.
    h.StepSeconds(0.5f);
    Tap(h, g, third);
    EXPECT_FALSE(g.IsCardFaceUp(third.r, third.c));
    EXPECT_TRUE(g.IsCardFaceUp(a.r, a.c) && g.IsCardFaceUp(b.r, b.c));
    // 0.5 + 0.55 = 1.05 s after the mismatch the cards are down again. Other tests wait the same
    // 1.05 s before they go on.
    h.StepSeconds(0.55f);
    EXPECT_FALSE(g.IsCardFaceUp(a.r, a.c) || g.IsCardFaceUp(b.r, b.c));
    EXPECT_FALSE(g.IsShowing2FlippedCards());
    // Both cards turn back with a single sound, and the tap on the third card made none.
    EXPECT_EQ(Count(h.Sounds(), kFlip), 3);  // up, up, and back
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    Tap(h, g, third);
    EXPECT_TRUE(g.IsCardFaceUp(third.r, third.c));
}

TEST_F(PairsTest, TheLonePlayersScoreNeverDropsBelowZero) {
    SceneHarness h({.numPlayers = 1, .seed = 5});
    h.Load("PairsTwoCards");
    auto& g = h.Controller<GamePairs>();
    EXPECT_EQ(g.GetScores(), std::vector<int>{2});
    // The same harness now holds another scene, so the controller is fetched again and g isn't
    // used from here on.
    h.Load("PairsFourCards");
    auto& four = h.Controller<GamePairs>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    for (int miss = 0; miss < 6; ++miss) {
        const auto [a, b] = Mismatch(four);
        Tap(h, four, a);
        Tap(h, four, b);
        // The score starts at 4: the first four misses give 3, 2, 1 and 0, and the last two must
        // leave it at 0.
        EXPECT_EQ(four.GetScores(), std::vector<int>{std::max(0, 3 - miss)});
        // Taps are ignored while a mismatch is shown, so the next pass has to wait for the cards
        // to turn back.
        h.StepSeconds(1.05f);
    }
    const auto pairs = Pairs(four);
    for (const auto& [a, b] : pairs) {
        Tap(h, four, a);
        Tap(h, four, b);
    }
    EXPECT_EQ(four.GetGameState(), ENDED);
    // Two pairs from zero make 2: the misses made at zero aren't held against later points.
    EXPECT_EQ(four.GetScores(), std::vector<int>{2});
}

TEST_F(PairsTest, AMatchKeepsTheTurnAndAMismatchPassesIt) {
    SceneHarness h({.numPlayers = 3, .roundDuration = 4, .seed = 6});
    h.Load("GamePairs");
    auto& g = h.Controller<GamePairs>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto pairs = Pairs(g);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    Tap(h, g, pairs[0].first);
    Tap(h, g, pairs[0].second);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    EXPECT_EQ(g.GetCardOwner(pairs[0].first.r, pairs[0].first.c), 0);
    const float full = g.GetTurnProgressBarXScaleAtTurnStart();
    // The small tolerance allows for the frames that pass with the taps. A timer left running from
    // the first card would show more lost time only if the tolerance is tight, hence 3 percent.
    EXPECT_NEAR(g.GetTurnProgressBarXScale(), full, 0.03f * full);  // a fresh timer for the bonus turn
    Tap(h, g, pairs[1].first);
    Tap(h, g, pairs[2].first);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);  // still, while the pair is shown
    h.StepSeconds(1.05f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0, 0}));  // a mismatch costs nothing with several
    Tap(h, g, pairs[0].first);  // a claimed card: nothing
    EXPECT_FALSE(g.IsShowing2FlippedCards());
    // The card turned up in player 1's mismatch is free again, so player 2 can claim it with its
    // partner.
    Tap(h, g, pairs[1].first);
    Tap(h, g, pairs[1].second);
    EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(g.GetCardOwner(pairs[1].second.r, pairs[1].second.c), 1);
}

TEST_F(PairsTest, ATimeoutTurnsTheCardBackAndPassesTheTurnWithoutPenalty) {
    struct Case {
        const char* what;
        int cardsTurned;
    };
    // Both cases must end alike: a card already turned neither delays the timeout nor survives it.
    for (const Case k : {Case{"no card turned", 0}, Case{"one card turned", 1}}) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 2, .roundDuration = 4, .seed = 3});
        h.Load("GamePairs");
        auto& g = h.Controller<GamePairs>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        const auto pairs = Pairs(g);
        Tap(h, g, pairs[0].first);
        Tap(h, g, pairs[0].second);  // a point to keep
        const Card card = pairs[1].first;
        if (k.cardsTurned) Tap(h, g, card);
        h.ClearSounds();
        // A turn lasts two seconds and the match above began a new one. 1.9 s stays just inside
        // it, and 0.2 s more crosses the end.
        h.StepSeconds(1.9f);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
        h.StepSeconds(0.2f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), 1);
        EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
        EXPECT_FALSE(g.IsCardFaceUp(card.r, card.c));
        EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 0}));
        // Player 2's first card is a first card again, not the second of player 1's turn.
        Tap(h, g, pairs[2].first);
        // Were player 1's card still remembered, this single tap would complete a mismatch.
        EXPECT_FALSE(g.IsShowing2FlippedCards());
        Tap(h, g, pairs[2].second);
        EXPECT_EQ(g.GetScores(), (std::vector<int>{1, 1}));
    }
}

TEST_F(PairsTest, NoTimeoutWhileAMismatchIsShownAndTheTurnPassesOnce) {
    SceneHarness h({.numPlayers = 3, .roundDuration = 4, .seed = 9});
    h.Load("GamePairs");
    auto& g = h.Controller<GamePairs>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    const auto [a, b] = Mismatch(g);
    // Uses up most of the two-second turn, so that its end falls within the time the mismatch is
    // shown.
    h.StepSeconds(1.8f);
    Tap(h, g, a);
    Tap(h, g, b);  // the turn's time runs out while the pair is shown
    h.ClearSounds();
    // 1.8 + 0.6 = 2.4 s is past the turn's limit, yet the cards are still up and the turn hasn't
    // passed.
    h.StepSeconds(0.6f);
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
    EXPECT_TRUE(g.IsCardFaceUp(a.r, a.c));
    EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    // 0.6 + 0.5 = 1.1 s after the second tap the cards have turned back, and that alone passes the
    // turn. A late timeout on top would pass it again, to player 3.
    h.StepSeconds(0.5f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);
    EXPECT_FALSE(g.IsCardFaceUp(a.r, a.c) || g.IsCardFaceUp(b.r, b.c));
    // Player 2 would have timed out by now if the time used by player 1 had been carried over.
    h.StepSeconds(1.8f);
    EXPECT_EQ(g.GetPlayerMakingTurn(), 1);  // player 2 has a whole turn of their own
    EXPECT_EQ(Count(h.Sounds(), kTimeout), 0);
}

TEST_F(PairsTest, ARoundEndingOrRestartedDuringAMismatchLeavesNothingOfItToTheNext) {
    struct Case {
        const char* what;
        bool endedByTimer;
    };
    for (const Case k : {Case{"restarted while running", false}, Case{"ended by the round timer", true}}) {
        SCOPED_TRACE(k.what);
        SceneHarness h({.numPlayers = 2, .roundDuration = 0, .seed = 12});
        h.Load("GamePairs");
        auto& g = h.Controller<GamePairs>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        // Until the round timer (30 s) is less than a second away; timeouts pass the turn meanwhile,
        // the last a second before.
        if (k.endedByTimer) h.StepSeconds(29.3f);
        // Read rather than assumed, because timeouts have passed the turn on in the timed case.
        const int onTurn = g.GetPlayerMakingTurn();
        const auto [a, b] = Mismatch(g);
        Tap(h, g, a);
        Tap(h, g, b);
        ASSERT_TRUE(g.IsShowing2FlippedCards());
        if (k.endedByTimer) {
            // 29.3 + 0.8 = 30.1 s passes the end of the round, while 0.8 s is too short for the
            // mismatch to turn back by itself.
            h.StepSeconds(0.8f);
            ASSERT_EQ(g.GetGameState(), ENDED);
            EXPECT_EQ(g.GetPlayerMakingTurn(), onTurn);
            ASSERT_TRUE(h.Press("ButtonRestart"));
        } else {
            // Skips the end of the round altogether, so preparing the next one has to drop the
            // shown pair on its own.
            g.PrepareToStartNewRound();
        }
        EXPECT_FALSE(g.IsShowing2FlippedCards());
        EXPECT_EQ(FaceUp(g), 0);
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
        // The new round has a new deal, so the positions used above no longer tell which cards
        // match.
        const auto pairs = Pairs(g);
        Tap(h, g, pairs[0].first);
        EXPECT_TRUE(g.IsCardFaceUp(pairs[0].first.r, pairs[0].first.c));  // touches are not blocked
        h.ClearSounds();
        // It is also shorter than a two-second turn, so no timeout can turn the card back and blur
        // the result.
        h.StepSeconds(1.2f);  // well past the moment the old routine would have run
        EXPECT_EQ(Count(h.Sounds(), kFlip), 0);
        EXPECT_TRUE(g.IsCardFaceUp(pairs[0].first.r, pairs[0].first.c));
        EXPECT_EQ(g.GetPlayerMakingTurn(), 0);
    }
}

TEST_F(PairsTest, TurnsAreTimedOnlyWithSeveralPlayersAndATimedRound) {
    struct Case {
        int players, roundDuration;
        bool timed;
    };
    // Duration 5 gives an unlimited round and the others used here a timed one. A lone player is
    // untimed even with duration 0.
    for (const Case k : {Case{1, 0, false}, Case{2, 5, false}, Case{6, 5, false}, Case{2, 0, true}, Case{6, 3, true}}) {
        SCOPED_TRACE(testing::Message() << k.players << " players, duration " << k.roundDuration);
        SceneHarness h({.numPlayers = k.players, .roundDuration = k.roundDuration});
        h.Load("GamePairs");
        auto& g = h.Controller<GamePairs>();
        EXPECT_EQ(g.GetRoundDuration() == UNLIMITED, !k.timed);
        ASSERT_TRUE(h.Press("ButtonStart"));
        EXPECT_EQ(g.IsTurnBarShown(), k.timed);
        Tap(h, g, Pairs(g)[0].first);
        h.ClearSounds();
        // Just over one turn of two seconds and well short of two, so at most one timeout can
        // happen.
        h.StepSeconds(2.2f);
        EXPECT_EQ(Count(h.Sounds(), kTimeout), k.timed ? 1 : 0);
        EXPECT_EQ(g.GetPlayerMakingTurn(), k.timed ? 1 : 0);
        EXPECT_EQ(FaceUp(g), k.timed ? 0 : 1);
    }
}

TEST_F(PairsTest, UnusableGridsAreCorrectedWithTheirLogLine) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.scene);
        // One player, because the expected scores count from the number of cards, which is where a
        // lone player's score starts.
        SceneHarness h({.numPlayers = 1});
        h.Load(v.scene);
        auto& g = h.Controller<GamePairs>();
        if (*v.logged) {
            EXPECT_EQ(h.LogCount(v.logged), 1);
        }
        EXPECT_EQ(g.rows, v.rows);
        EXPECT_EQ(g.columns, v.columns);
        EXPECT_EQ(g.GetNumPairs(), v.rows * v.columns / 2);
        EXPECT_EQ(Pairs(g).size(), static_cast<size_t>(v.rows * v.columns / 2));
        EXPECT_EQ(g.GetScores(), std::vector<int>{v.rows * v.columns});
        ASSERT_TRUE(h.Press("ButtonStart"));
        const auto [a, b] = Pairs(g)[0];
        Tap(h, g, a);
        Tap(h, g, b);
        // The corrected grid must also be playable: one match adds a point, so 6x5 gives 30 + 1 =
        // 31. On the two-card grid this match is the whole round, 2 + 1 = 3.
        EXPECT_EQ(g.GetScores(), std::vector<int>{v.rows * v.columns + 1});
    }
}
