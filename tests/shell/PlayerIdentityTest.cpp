// The colour panel's marks switch (it follows the theme until the player chooses) and name field.
#include "ShellTestSupport.h"
#include "framework/PlayerMarks.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "services/PlayerNames.h"
#include "services/PlayersColors.h"

namespace {
using PlayerIdentity = ShellTest;

// Sprites are compared by pointer. The returned shared_ptr keeps the first one alive, so a later
// sprite cannot reuse its address and look equal.
std::shared_ptr<const Sprite> SwitchIcon(SceneHarness& h) {
    return h.Find("ButtonTogglePlayerMarks")->GetChild(0)->GetComponent<Image>()->sprite;
}
} // namespace

TEST_F(PlayerIdentity, MarksSwitchFollowsTheHighContrastThemeUntilChosen) {
    // Only the theme is stored, with no choice for the marks, so their being shown must come from
    // the theme.
    SceneHarness h({.storedInts = {{"gui_theme_id", 2}}});
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenPlayersColors"));
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(Shown(h, "PlayerMark" + std::to_string(p + 1))) << p;
    const auto shownIcon = SwitchIcon(h);

    ASSERT_TRUE(h.Press("ButtonTogglePlayerMarks"));
    // The default of -1 tells a stored 0 (switched off) from a key that was never written.
    EXPECT_EQ(SharedPreferences::GetInt(PlayerMarks::kShownKey, -1), 0);
    EXPECT_FALSE(Shown(h, "PlayerMark1"));
    EXPECT_NE(SwitchIcon(h), shownIcon);

    // A colour picked for a seat tints its mark too.
    ASSERT_TRUE(h.Press("ButtonTogglePlayerMarks"));
    EXPECT_EQ(SharedPreferences::GetInt(PlayerMarks::kShownKey, -1), 1);
    // Seats count from 0 and mark names from 1, so seat 2 owns PlayerMark3. The new colour is
    // looked for after one more frame.
    PlayersColors::SetColorOfPlayer(2, Color(0.1f, 0.2f, 0.3f));
    h.Step();
    EXPECT_TRUE(Shown(h, "PlayerMark3"));
    EXPECT_EQ(h.Find("PlayerMark3")->GetComponent<Image>()->color, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(SwitchIcon(h), shownIcon);
}

TEST_F(PlayerIdentity, TheNameFieldEditsTheSelectedSeatAndKeepsACleanName) {
    SceneHarness h;
    PlayerNames::Set(0, "Ana");
    h.Load("StartScreen");
    ASSERT_TRUE(h.Press("ButtonSettings"));
    ASSERT_TRUE(h.Press("ButtonOpenPlayersColors"));
    auto& field = *h.Find("InputPlayerName")->GetComponent<InputField>();
    EXPECT_EQ(field.text(), "Ana");

    // Portrait buttons are numbered like the seats, from 0, unlike the marks.
    ASSERT_TRUE(h.Press("ButtonPlayerPortrait2"));
    EXPECT_EQ(field.text(), "");
    ASSERT_TRUE(h.Press("InputPlayerName"));
    // Leading spaces go, the double space becomes one and the angle brackets are removed, but the
    // "b" between them stays: "Zoë bÜnal".
    h.engine().input().TextInput("  Zoë  <b>Ünal");
    h.Step();
    PressKey(h, Key::Enter);
    EXPECT_EQ(PlayerNames::Get(2), "Zoë bÜnal");
    EXPECT_EQ(field.text(), "Zoë bÜnal");
    EXPECT_EQ(PlayerNames::Get(0), "Ana");

    // Emptied, the seat goes back to its number.
    ASSERT_TRUE(h.Press("InputPlayerName"));
    // The name has 9 characters, so 12 presses empty the field and the extra ones find nothing to
    // delete.
    for (int i = 0; i < 12; ++i) PressKey(h, Key::Backspace);
    PressKey(h, Key::Enter);
    EXPECT_EQ(PlayerNames::Get(2), "");
    // An empty name removes the key instead of storing an empty string.
    EXPECT_FALSE(SharedPreferences::HasKey("player_2_name"));
}
