// Seats with names: the result message names them, in their colours, with every tag closed.
#include <gtest/gtest.h>

#include <functional>

#include "TestGames.h"
#include "platform/raster/TextRasterizer.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "services/PlayerNames.h"
#include "services/PlayersColors.h"
#include "support/SceneHarness.h"

namespace {
// Builds the expected text from the current language's own translation, so the tests do not depend
// on the wording.
std::string Term(const char* key, const char* placeholder, const std::string& value) {
    return Localization::ReplacePlaceholder(Localization::Translate(key), placeholder, value);
}
// The hex digits come without the # and include alpha, as in "FF0000FF" for opaque red.
std::string Tagged(const std::string& hex, const std::string& inner) { return "<color=#" + hex + ">" + inner + "</color>"; }
// The search resumes one character after each hit, so overlapping occurrences would count too; for
// the tags counted here that makes no difference.
int Count(const std::string& s, const std::string& part) {
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}
} // namespace

TEST(NamedResult, WinnersAreCalledByTheirNamesInTheirColours) {
    // The expected text is a function because it depends on names, colours and the language, which
    // are set only after the table has been built.
    struct Case {
        std::vector<int> scores;
        std::function<std::string()> expected;
    };
    // Seat 1 is "Ana", seat 3 is "Jiří Öz", seat 2 has no name; seat 2 in pure red.
    const std::vector<Case> cases{
        {{9, 1, 3}, [] { return Term("VICTORY_NAMED", "$PLAYER", PlayerNames::GetColoredName(0)); }},
        {{1, 9, 3}, [] { return Term("VICTORY_1_PLAYER", "$PLAYER_NUMBER", Tagged("FF0000FF", "2")); }},
        {{1, 9, 9}, [] {
             return Term("VICTORY_MANY_NAMED", "$PLAYERS",
                         Term("PLAYER_NUMBERED", "$PLAYER_NUMBER", Tagged("FF0000FF", "2")) + ", " +
                             PlayerNames::GetColoredName(2));
         }},
        {{4, 4, 4}, [] { return Localization::Translate("DRAW"); }},
    };
    // Names and colours are set before the scene is loaded, and a new harness starts every case.
    // Scores are given in seat order, so {1, 9, 9} makes seats 2 and 3 the winners, one shown by
    // number and one by name.
    for (const Case& c : cases) {
        SceneHarness h({.numPlayers = 3});
        PlayerNames::Set(0, "Ana");
        PlayerNames::Set(2, "Jiří Öz");
        PlayersColors::SetColorOfPlayer(1, Color(1, 0, 0));
        h.Load("TestRecordingGame");
        auto& g = h.Controller<RecordingGame>();
        ASSERT_TRUE(h.Press("ButtonStart"));
        for (size_t i = 0; i < c.scores.size(); ++i) g.SetScore(c.scores[i], static_cast<int>(i));
        g.EndRound();
        // The expectation is evaluated here, while the seat colours of this case are still in
        // force.
        EXPECT_EQ(h.TextOf("RoundEndMessage"), c.expected());
        // The colours are reached through static functions and not through the harness, so they
        // are put back to keep seat 2's red out of later tests.
        PlayersColors::ResetToDefaults();
    }
    // The cases above use GetColoredName on the expected side as well; this pins down its form,
    // the name standing directly between the tags.
    EXPECT_EQ(PlayerNames::GetColoredName(2).find(">Jiří Öz</color>") != std::string::npos, true);
}

TEST(NamedResult, ANameCannotBreakTheMessagesTags) {
    SceneHarness h({.numPlayers = 2});
    // As if the preferences file had been edited by hand.
    SharedPreferences::SetString("player_0_name", "</color><b>Mallory");
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.SetScore(3, 0);
    g.EndRound();
    const std::string m = h.TextOf("RoundEndMessage");
    // Seat 1 wins alone, so one pair of tags is right. The name's own closing tag would raise the
    // second count to 2.
    EXPECT_EQ(Count(m, "<color="), 1) << m;
    EXPECT_EQ(Count(m, "</color>"), 1) << m;
    EXPECT_NE(m.find("Mallory"), std::string::npos) << m;
}

// Leading and trailing spaces go and inner runs shrink to one; a tab becomes a space while a line
// feed disappears; angle brackets are dropped but the slash stays. The limit is 14 code points:
// the 15 Chinese characters lose their last one, although the 14 kept already take 42 bytes in
// UTF-8.
TEST(NamedResult, NamesAreCleanedAndLimitedInCharactersNotBytes) {
    struct Case { const char* given; const char* kept; };
    const Case cases[] = {
        {"  Ana   Lu  ", "Ana Lu"},
        {"a\tb\nc", "a bc"},
        {"<b>x</b>", "bx/b"},
        {"Миха́ил Петро́в", "Миха́ил Петро́"},  // a combining accent counts as a character
        {"李小龍李小龍李小龍李小龍李小龍", "李小龍李小龍李小龍李小龍李小"},
        {"ab\xC3", "ab"},  // a cut-off sequence
        {"   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerNames::Clean(c.given), c.kept) << c.given;
}

TEST(NamedResult, ACjkNameIsDrawnInItsSeatsColour) {
    SceneHarness h({.numPlayers = 2});
    PlayerNames::Set(0, "王小明");
    PlayersColors::SetColorOfPlayer(0, Color(1, 0, 0));
    h.Load("TestRecordingGame");
    auto& g = h.Controller<RecordingGame>();
    ASSERT_TRUE(h.Press("ButtonStart"));
    g.SetScore(5, 0);
    g.EndRound();
    const std::string m = h.TextOf("RoundEndMessage");
    PlayersColors::ResetToDefaults();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the tagged name.
    ASSERT_EQ(m.rfind("<color=#FF0000FF>王小明</color>", 0), 0u) << m;

    TextStyle style;
    style.fontSize = 24;
    // A blue base colour makes the text outside the tag easy to tell from the red name.
    style.color = Color(0, 0, 1);
    const Bitmap b = TextRasterizer::Render(style, m, true);
    // The name is measured without its tags; since it opens the message, its width is also the x
    // at which red has to give way to blue.
    const int nameWidth = static_cast<int>(TextRasterizer::Measure(style, "王小明", false).x);
    // Guards the split below: with a width near zero there would be no left side to check.
    ASSERT_GT(nameWidth, 30);
    int red = 0, blue = 0, misplaced = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const Color p = b.GetPixel(x, y);
            // Background and faint edge pixels have no reliable colour and are left out.
            if (p.a < 0.5f) continue;
            const bool isRed = p.r > 0.8f && p.b < 0.2f, isBlue = p.b > 0.8f && p.r < 0.2f;
            red += isRed;
            blue += isBlue;
            // Left of the name's end everything must be red, right of it everything blue. A blend
            // of the two is neither and counts as misplaced on both sides.
            misplaced += (x < nameWidth) ? !isRed : !isBlue;
        }
    EXPECT_GT(red, 60) << "the name's glyphs are drawn, in red";
    EXPECT_GT(blue, 60) << "\" wins!\" in the base colour";
    EXPECT_EQ(misplaced, 0) << "every colour stays on its own side of the name's end";
}
