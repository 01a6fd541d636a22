/*
 * Checks the colour kept for each of twelve player seats: defaults, changes, the coloured number
 * text, and what survives a restart. Colours live in memory and their red, green and blue are also
 * written to the shared preferences, one key per channel. Tests that care about storage change
 * something, reopen the store and load again, so that what they read can only come from the file
 * or the defaults.
 */
#include "ServicesTest.h"
#include "services/PlayersColors.h"

namespace {
class PlayersColorsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        PlayersColors::Load();
    }
    // What a restart does: the store is read from its file again and the colours are loaded anew.
    static void Restart() {
        // The store has to be reopened first, since loading the colours reads from it.
        SharedPreferences::Open();
        PlayersColors::Load();
    }
    // Packs red into the top byte and alpha into the lowest, so the result reads like the hex
    // digits of a colour tag.
    static uint32_t Rgba8(Color c) {
        return uint32_t(c.R8()) << 24 | uint32_t(c.G8()) << 16 | uint32_t(c.B8()) << 8 | c.A8();
    }
};

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}
} // namespace

TEST_F(PlayersColorsTest, WithNothingStoredEveryPlayerHasTheDefaultColour) {
    const uint32_t expected[] = {0x3398FFFF, 0xFF33CCFF, 0xFFCC00FF, 0x66CC00FF, 0xFF8433FF, 0x5500FFFF,
                                 0xFF3333FF, 0x00CCCCFF, 0x993333FF, 0x009966FF, 0x99991FFF, 0x1F3D99FF};
    ASSERT_EQ(PlayersColors::GetNumColors(), 12);
    for (int p = 0; p < 12; ++p) EXPECT_EQ(Rgba8(PlayersColors::GetColorOfPlayer(p)), expected[p]) << "player " << p;
    ExpectColor(PlayersColors::GetColorOfPlayer(2), {1, 0.8f, 0, 1});
    // The default 0x3398FF as fractions: 0x33 is 51 / 255 = 0.2 and 0x98 is 152 / 255.
    ExpectColor(PlayersColors::GetColorOfPlayerWithAlpha(0, 0.25f), {0.2f, 152 / 255.f, 1, 0.25f});
}

TEST_F(PlayersColorsTest, ColouredNumberIsThePlayerPlusOneInItsRgbaTag) {
    // Alpha 0.5 is 127.5 of 255 and rounds up to 128, the 80 at the end of this player's tag
    // below.
    PlayersColors::SetColorOfPlayer(4, {0, 0, 0, 0.5f});
    const struct {
        int player;
        const char* text;
    } cases[] = {
        {0, "<color=#3398FFFF>1</color>"},
        {5, "<color=#5500FFFF>6</color>"},
        {11, "<color=#1F3D99FF>12</color>"},
        {4, "<color=#00000080>5</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayersColors::GetPlayerNumberPlus1AsColoredString(c.player), c.text);
}

TEST_F(PlayersColorsTest, SetColourKeepsAlphaForTheRunButStoresOnlyRgb) {
    const Color c{0.1f, 0.2f, 0.3f, 0.5f};
    PlayersColors::SetColorOfPlayer(3, c);
    ExpectColor(PlayersColors::GetColorOfPlayer(3), c);
    // The fallback of -1 is no valid channel value, so a missing key cannot pass for a stored one.
    EXPECT_FLOAT_EQ(SharedPreferences::GetFloat("player_3_color_g", -1), 0.2f);
    EXPECT_FALSE(SharedPreferences::HasKey("player_3_color_a"));

    Restart();
    // Alpha is not stored, so it comes back as 1 instead of 0.5.
    ExpectColor(PlayersColors::GetColorOfPlayer(3), {0.1f, 0.2f, 0.3f, 1});
    ExpectColor(PlayersColors::GetColorOfPlayer(2), PlayersColors::DEFAULT_COLORS[2]);
}

TEST_F(PlayersColorsTest, ResetRestoresAndStoresEveryDefaultIncludingUnusedSeats) {
    PlayersColors::SetColorOfPlayer(1, {0, 0, 0, 1});
    PlayersColors::SetColorOfPlayer(9, {0, 0, 0, 0.3f});
    PlayersColors::ResetToDefaults();
    ExpectColor(PlayersColors::GetColorOfPlayer(9), PlayersColors::DEFAULT_COLORS[9]);

    Restart();
    for (int p : {1, 9, 11}) ExpectColor(PlayersColors::GetColorOfPlayer(p), PlayersColors::DEFAULT_COLORS[p]);
    // Player 11 was never changed, yet its default is written too: red 0x1F is 31.
    EXPECT_FLOAT_EQ(SharedPreferences::GetFloat("player_11_color_r", -1), 31 / 255.f);
}

TEST_F(PlayersColorsTest, StoredValuesOfAnotherTypeOrOutOfRangeSeatsFallBackSafely) {
    SharedPreferences::SetString("player_0_color_r", "red");
    SharedPreferences::SetInt("player_0_color_g", 0);
    Restart();
    // Each channel falls back on its own: the text under red gives the default 0.2, the integer 0
    // under green is accepted as a number, and blue has no key and stays 1.
    ExpectColor(PlayersColors::GetColorOfPlayer(0), {0.2f, 0, 1, 1});

    // Reading a seat that does not exist gives white, and writing to one stores nothing; both log
    // an error.
    ExpectColor(PlayersColors::GetColorOfPlayer(12), Color::White());
    PlayersColors::SetColorOfPlayer(-1, Color::Black());
    EXPECT_TRUE(HasError("player 12 is outside 0..11"));
    EXPECT_TRUE(HasError("player -1 is outside 0..11"));
    EXPECT_FALSE(SharedPreferences::HasKey("player_-1_color_r"));
}
