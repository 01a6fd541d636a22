// Checks the shipped art and texts themselves: a broken drawing or a translation that lost its
// placeholder only shows up on screen otherwise, in one language, at one moment of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/raster/SvgRasterizer.h"
#include "platform/system/CsvReader.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
// Searches subfolders too, and sorts because directory iteration has no fixed order and failures
// should come in the same order on each run. A missing folder gives an empty list, so callers must
// check for that, or their loops would pass without testing a single file.
std::vector<fs::path> SvgFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Returns a set, so a translation may reorder or repeat placeholders: "$a beats $b, $a" gives $a
// and $b. A name ends at the first character outside the class, so "$score." gives $score.
std::set<std::string> PlaceholdersIn(const std::string& text) {
    static const std::regex placeholder(R"(\$[A-Za-z0-9_]+)");
    std::set<std::string> found;
    // The iterator refers to both the text and the regex, so neither may be a temporary; a
    // default-constructed iterator marks the end.
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}
} // namespace

TEST(Sprites, EverySvgDrawsSomething) {
    const auto files = SvgFilesBelow(Files::AssetsFolder() / "sprites");
    ASSERT_FALSE(files.empty()) << "no art found below " << Files::AssetsFolder();
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bitmap = SvgRasterizer::RenderFile(file.string(), 64, 64);
        // A file that cannot be rendered ends the whole test, as there is no bitmap to read,
        // whereas a transparent one is reported and the loop goes on.
        ASSERT_TRUE(bitmap);
        ASSERT_FALSE(bitmap->Empty());
        const uint8_t* p = bitmap->Data();
        bool visible = false;
        // Pixels take four bytes with alpha last, so pixel 2 has its alpha at byte 11. The scan
        // stops at the first pixel that is not fully transparent.
        for (int i = 0; i < bitmap->Width() * bitmap->Height() && !visible; ++i) visible = p[i * 4 + 3] > 0;
        EXPECT_TRUE(visible) << "fully transparent";
    }
}

// Interface icons are tinted at draw time (theme or player colour), so any colour of their own would
// come out wrong; shading may only come from opacity.
TEST(Sprites, InterfaceIconsArePureWhite) {
    const auto files = SvgFilesBelow(Files::AssetsFolder() / "sprites" / "ui");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bitmap = SvgRasterizer::RenderFile(file.string(), 64, 64);
        ASSERT_TRUE(bitmap);
        const uint8_t* p = bitmap->Data();
        int coloured = 0;
        for (int i = 0; i < bitmap->Width() * bitmap->Height(); ++i) {
            // At alpha 10 a white channel stored one step too low comes back as 9 * 255 / 10 = 229
            // and would look coloured. At alpha 32 the same slip gives 247, which still passes the
            // limit of 240.
            const uint8_t* px = p + i * 4;
            // Faint edge pixels lose precision when cairo's premultiplied values are un-multiplied.
            if (px[3] >= 32 && (px[0] < 240 || px[1] < 240 || px[2] < 240)) ++coloured;
        }
        EXPECT_EQ(coloured, 0);
    }
}

TEST(Sprites, IconsTheMinigameFrameworkLoadsExist) {
    std::vector<std::string> names = {"score_for_victory", "highscore", "panel_rounded"};
    // The upper bounds are inclusive: durations and teams need icons 0 to 5, player types just 0
    // to 4.
    for (const char* prefix : {"round_duration_", "team_"})
        for (int i = 0; i <= 5; ++i) names.push_back(prefix + std::to_string(i));
    for (int i = 0; i <= 4; ++i) names.push_back("player_type_" + std::to_string(i));
    for (const char* button : {"close", "start", "random", "menu", "restart", "settings", "sound_on",
                               "sound_off", "theme", "language", "colors", "players", "resolution", "back",
                               "reset", "fullscreen"})
        names.push_back(std::string("button_") + button);
    // Looks for the file alone; whether it draws anything is covered by the test that renders the
    // whole sprites folder.
    for (const auto& name : names)
        EXPECT_TRUE(fs::is_regular_file(Files::AssetsFolder() / "sprites" / "ui" / (name + ".svg"))) << name;
}

TEST(Strings, EveryTermHasEveryLanguageWithTheEnglishPlaceholders) {
    const auto text = Files::ReadAllText(Files::AssetsFolder() / "strings.csv");
    ASSERT_TRUE(text);
    std::string error;
    const auto records = CsvReader::Parse(*text, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_FALSE(records->empty());
    // The order matters as well as the names: below, column 0 is read as the key and column 1 as
    // the English text.
    const std::vector<std::string> header = {"key", "en", "de", "es", "fr", "pt", "ru"};
    ASSERT_EQ(records->front().fields, header);

    std::set<std::string> keys;
    for (size_t r = 1; r < records->size(); ++r) {
        const CsvRecord& row = (*records)[r];
        SCOPED_TRACE(testing::Message() << "line " << row.line);
        // Must stop the test on a mismatch, because the loop below indexes the row by the header's
        // size.
        ASSERT_EQ(row.fields.size(), header.size());
        const std::string& key = row.fields[0];
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        const auto english = PlaceholdersIn(row.fields[1]);
        // Starts at the English column so that it is checked for being empty too; its placeholder
        // comparison is with itself and cannot fail.
        for (size_t c = 1; c < header.size(); ++c) {
            SCOPED_TRACE(key + " " + header[c]);
            EXPECT_FALSE(row.fields[c].empty());
            EXPECT_EQ(PlaceholdersIn(row.fields[c]), english);
        }
    }
}
