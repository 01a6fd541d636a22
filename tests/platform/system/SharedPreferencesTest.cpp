/*
 * Stores settings through SharedPreferences and checks them in memory, after reopening and in the
 * JSON file itself. Open reads the file again, so a value seen after it must have reached the
 * disk. The tests cover type conversion, damaged or odd files, refused values, failed writes,
 * leftover temporary files, and writes that are deferred or held. The settings are shared static
 * state, so the order of Set, Open and Flush calls matters within each test.
 */
#include "SystemTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

using SharedPreferencesTest = SystemTest;

TEST_F(SharedPreferencesTest, ValuesOfAllTypesSurviveReopening) {
    const std::string text = "Grüße, \"quoted\"\nnext line";
    SharedPreferences::SetInt("num_players", 6);
    SharedPreferences::SetInt("lowest", std::numeric_limits<int>::min());
    SharedPreferences::SetFloat("player_0_color_r", 0.1f);
    SharedPreferences::SetFloat("third", 1.f / 3.f);
    SharedPreferences::SetFloat("whole", 2.f);
    SharedPreferences::SetString("name", text);
    // Setting a key again may change its type: the int replaces the text, and GetString on it then
    // returns its default.
    SharedPreferences::SetString("retyped", "text first");
    SharedPreferences::SetInt("retyped", 5);
    SharedPreferences::SetInt("gone", 1);
    SharedPreferences::DeleteKey("gone");

    SharedPreferences::Open();
    EXPECT_EQ(SharedPreferences::GetInt("num_players"), 6);
    EXPECT_EQ(SharedPreferences::GetInt("lowest"), std::numeric_limits<int>::min());
    // Compared exactly, not nearly: a float must come back as the same value after its trip
    // through text.
    EXPECT_EQ(SharedPreferences::GetFloat("player_0_color_r"), 0.1f);
    EXPECT_EQ(SharedPreferences::GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(SharedPreferences::GetFloat("whole"), 2.f);
    EXPECT_EQ(SharedPreferences::GetString("name"), text);
    EXPECT_EQ(SharedPreferences::GetInt("retyped"), 5);
    EXPECT_EQ(SharedPreferences::GetString("retyped", "none"), "none");
    EXPECT_FALSE(SharedPreferences::HasKey("gone"));
    EXPECT_EQ(SharedPreferences::GetInt("gone", 42), 42);

    // The file is plain JSON whose number forms carry the types; floats are written short.
    const std::string content = ReadFile(Files::DataFolder() / "settings.json");
    const json doc = json::parse(content);
    EXPECT_TRUE(doc["num_players"].is_number_integer());
    // 2.f has to be written with a decimal point, or it would come back as an int.
    EXPECT_TRUE(doc["whole"].is_number_float());
    // Widened to double, 0.1f would print as 0.10000000149...; the short form still reads back as
    // the same float.
    EXPECT_NE(content.find("\"player_0_color_r\": 0.1,"), std::string::npos) << content;
    EXPECT_EQ(CountLines(LogLevel::Warning) + CountLines(LogLevel::Error), 0);

    SharedPreferences::DeleteAll();
    SharedPreferences::Open();
    EXPECT_FALSE(SharedPreferences::HasKey("num_players"));
}

TEST_F(SharedPreferencesTest, ReadingAnotherTypeConvertsNumbersAndRefusesText) {
    SharedPreferences::SetInt("int", 7);
    SharedPreferences::SetFloat("up", 3.9f);
    SharedPreferences::SetFloat("down", -3.9f);
    SharedPreferences::SetFloat("huge", 1e20f);
    SharedPreferences::SetString("text", "12");

    EXPECT_EQ(SharedPreferences::GetFloat("int"), 7.f);
    // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3.
    EXPECT_EQ(SharedPreferences::GetInt("up"), 3);
    EXPECT_EQ(SharedPreferences::GetInt("down"), -3);
    // 1e20 does not fit an int and is limited to the largest one; a plain cast would be undefined.
    EXPECT_EQ(SharedPreferences::GetInt("huge"), std::numeric_limits<int>::max());
    // The text "12" is not parsed as a number, so the caller's default comes back.
    EXPECT_EQ(SharedPreferences::GetInt("text", -1), -1);
    EXPECT_EQ(SharedPreferences::GetFloat("text", -1.f), -1.f);
    EXPECT_EQ(SharedPreferences::GetString("int", "default"), "default");
}

TEST_F(SharedPreferencesTest, DamagedFileIsMovedAsideAndTheNextWriteIsGood) {
    // Valid JSON that is not an object, such as 42 or null, counts as damaged too. The binary case
    // states its length because it begins with a zero byte.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"broken JSON", "{\"num_players\": 3,"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        {"string", "\"num_players\""},
        {"null", "null"},
        {"binary garbage", std::string("\x00\xff\x13\x89PNG\r\n", 9)},
        {"bad UTF-8 inside a string", "{\"name\": \"\xc3\x28\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so its listing holds just the files of that case.
        const fs::path folder = root / "damaged" / c.name;
        const fs::path file = folder / "settings.json";
        WriteFile(file, c.content);
        Log::ClearCaptured();

        SharedPreferences::Open(file);
        EXPECT_EQ(SharedPreferences::GetInt("num_players", 2), 2);
        EXPECT_FALSE(SharedPreferences::HasKey("name"));

        const auto entries = Entries(folder);
        // The file is moved, not copied: one entry is left, under a new name and with its bytes
        // unchanged.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].rfind("settings.json.damaged-", 0), 0u) << entries[0];
        EXPECT_EQ(ReadFile(folder / entries[0]), c.content);
        // The space after the path matters: the new name begins with the same path, and without
        // the space it would match as well.
        EXPECT_EQ(CountLines(LogLevel::Warning, file.string() + " "), 1);
        EXPECT_EQ(CountLines(LogLevel::Warning, (folder / entries[0]).string()), 1);

        SharedPreferences::SetInt("num_players", 4);
        SharedPreferences::Open(file);
        EXPECT_EQ(SharedPreferences::GetInt("num_players"), 4);
        // The new settings file stands beside the damaged one, which is kept.
        EXPECT_EQ(Entries(folder).size(), 2u);
    }
}

// Of ten entries three are kept and seven warn. 3000000000 is beyond the int limit of 2147483647,
// and 1e300 is beyond the float limit of about 3.4e38; neither is cut down to fit.
TEST_F(SharedPreferencesTest, EntriesOfUnsupportedTypesAreSkippedOneWarningEach) {
    const fs::path file = Files::DataFolder() / "settings.json";
    WriteFile(file, R"({"ok": 1, "ratio": 0.5, "name": "x",
        "flag": true, "nothing": null, "list": [1], "object": {"a": 1},
        "too_big": 3000000000, "too_small": -3000000000, "beyond_float": 1e300})");
    Log::ClearCaptured();
    SharedPreferences::Open();

    EXPECT_EQ(SharedPreferences::GetInt("ok"), 1);
    EXPECT_EQ(SharedPreferences::GetFloat("ratio"), 0.5f);
    EXPECT_EQ(SharedPreferences::GetString("name"), "x");
    EXPECT_EQ(CountLines(LogLevel::Warning), 7);
    for (const char* key : {"flag", "nothing", "list", "object", "too_big", "too_small", "beyond_float"}) {
        EXPECT_FALSE(SharedPreferences::HasKey(key)) << key;
        // The quotes around the key keep it from matching inside a longer word of the message.
        EXPECT_EQ(CountLines(LogLevel::Warning, std::string("\"") + key + "\""), 1) << key;
    }
    // Entries that cannot be used do not make the file damaged: it is not moved aside.
    EXPECT_EQ(Entries(Files::DataFolder()), std::vector<std::string>{"settings.json"});
}

TEST_F(SharedPreferencesTest, BadValuesAreRefusedAndAFailedWriteKeepsValuesInMemory) {
    SharedPreferences::SetFloat("volume", 0.5f);
    // JSON has no form for NaN or infinity, and its text must be valid UTF-8. A refused value
    // leaves the earlier one in place, so the volume is still 0.5 after reopening.
    SharedPreferences::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    SharedPreferences::SetFloat("volume", -std::numeric_limits<float>::infinity());
    SharedPreferences::SetString("name", "\xff\xfe");
    EXPECT_EQ(CountLines(LogLevel::Warning, "refusing"), 3);
    EXPECT_FALSE(SharedPreferences::HasKey("name"));
    SharedPreferences::Open();
    EXPECT_EQ(SharedPreferences::GetFloat("volume"), 0.5f);

    // The settings file's folder cannot exist: its parent is a plain file.
    WriteFile(root / "blocker", "");
    SharedPreferences::Open(root / "blocker" / "settings.json");
    SharedPreferences::SetInt("sound", 0);
    // The default of 1 would show if the change had been dropped along with the failed write.
    EXPECT_EQ(SharedPreferences::GetInt("sound", 1), 0);
    EXPECT_GE(CountLines(LogLevel::Error, "settings.json"), 1);
    // Save reports the failure to its caller, while SetInt shows it just in the log.
    EXPECT_FALSE(SharedPreferences::Save());
}

// A settings path that is a FIFO (or a device) would block the game at start for ever: it is not
// read, not moved aside and not replaced; the game runs on defaults and keeps changes in memory.
TEST_F(SharedPreferencesTest, AFifoInPlaceOfTheSettingsIsNeitherReadNorReplaced) {
    const fs::path path = Files::DataFolder() / "settings.json";
    // mkfifo does not create missing parent folders.
    fs::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    SharedPreferences::Open();  // returns at once: a read would wait for a writer
    EXPECT_EQ(SharedPreferences::GetInt("num_players", 2), 2);
    EXPECT_EQ(CountLines(LogLevel::Warning, "is not a regular file"), 1);
    SharedPreferences::SetInt("num_players", 4);
    EXPECT_EQ(SharedPreferences::GetInt("num_players"), 4);
    // Replacing the path by a rename would have turned it into a regular file without any error.
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(Entries(path.parent_path()), std::vector<std::string>{"settings.json"});
}

// Temporary files of a write cut short by a kill are cleared at the next start; those of a process
// still running are left alone.
TEST_F(SharedPreferencesTest, TemporaryFilesOfInterruptedWritesAreClearedAtOpen) {
    const fs::path folder = Files::DataFolder();
    SharedPreferences::SetInt("num_players", 3);
    const std::string dead = "settings.json.tmp-999999999-0";  // above any pid the system hands out
    // The test's own process id is sure to belong to a running process.
    const std::string alive = "settings.json.tmp-" + std::to_string(::getpid()) + "-7";
    WriteFile(folder / dead, "{");
    WriteFile(folder / alive, "{");
    // Looks abandoned as well, but belongs to another file's name, so opening settings.json must
    // not touch it.
    WriteFile(folder / "other.json.tmp-999999999-0", "{");
    SharedPreferences::Open();
    EXPECT_EQ(SharedPreferences::GetInt("num_players"), 3);
    const auto entries = Entries(folder);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), dead), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), alive), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "other.json.tmp-999999999-0"), 1);
}

// Deferred writes wait for a flush; held ones (a colour drag) for the release; nothing is lost.
TEST_F(SharedPreferencesTest, DeferredAndHeldChangesAreWrittenOnceAtTheirFlush) {
    const fs::path path = Files::DataFolder() / "settings.json";
    // Reads from the disk, past the values in memory. A missing key gives -1, which the colours
    // used here, 0.1 to 0.6, cannot be confused with.
    auto stored = [&](const char* key) {
        const std::string text = ReadFile(path);
        const json doc = json::parse(text.empty() ? "{}" : text);
        return doc.contains(key) ? doc[key].get<float>() : -1.f;
    };
    SharedPreferences::SetWritesDeferred(true);
    for (int i = 1; i <= 3; ++i) SharedPreferences::SetFloat("player_0_color_r", 0.1f * i);
    // The new values are in memory already, but the file does not hold the key until Flush.
    EXPECT_EQ(stored("player_0_color_r"), -1.f);
    EXPECT_TRUE(SharedPreferences::Flush());
    // Of the three changes the last one is written: 0.1 * 3 = 0.3.
    EXPECT_FLOAT_EQ(stored("player_0_color_r"), 0.3f);

    // Deferring is turned off first, so what follows is due to the hold alone.
    SharedPreferences::SetWritesDeferred(false);
    SharedPreferences::HoldWrites(true);
    SharedPreferences::SetFloat("player_0_color_g", 0.5f);
    SharedPreferences::SetFloat("player_0_color_g", 0.6f);
    EXPECT_EQ(stored("player_0_color_g"), -1.f);
    EXPECT_TRUE(SharedPreferences::AreWritesHeld());
    // Releasing the hold writes the waiting change by itself, without a call to Flush, and with
    // the latest value, 0.6.
    SharedPreferences::HoldWrites(false);
    EXPECT_FALSE(SharedPreferences::AreWritesHeld());
    EXPECT_FLOAT_EQ(stored("player_0_color_g"), 0.6f);
}
