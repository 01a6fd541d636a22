/*
 * Sends analytics events and checks them both in the JSON lines file and in the list kept in
 * memory. Lines splits the file, ParseUtc turns its time stamps back into seconds, and the log
 * lines counted through the shared fixture show which failures were reported. The tests also cover
 * the file's size bound, a last line that was cut off, and a path that cannot be written.
 */
#include "SystemTest.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A final line break adds no empty line, while a last line without one still counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::time_t ParseUtc(const std::string& text) {
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%SZ");
    // timegm reads the parts as UTC, where mktime would apply the local time zone. The -1 for
    // unreadable text lies before any real test time, so a wrong format fails the comparison.
    return in.fail() ? -1 : timegm(&parts);
}
} // namespace

using AnalyticsTest = SystemTest;

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithTypedValues) {
    const std::time_t before = std::time(nullptr);
    Analytics::CustomEvent("gameEnd", {{"scene", "GameBombs"}, {"lang", "de"}, {"players", 9}, {"duration", 12.5f}});
    Analytics::CustomEvent("rate_app", {{"rate_type", "later\n\"maybe\""}, {"rated", false}});
    Analytics::CustomEvent("empty");
    const std::time_t after = std::time(nullptr);

    const auto lines = Lines(ReadFile(Files::DataFolder() / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    const json first = json::parse(lines[0]);
    EXPECT_EQ(first["event"], "gameEnd");
    // Comparing parsed JSON ignores key order. It also treats 9 and 9.0 as equal, so the integer
    // type is checked separately below.
    EXPECT_EQ(first["values"], json::parse(R"({"scene":"GameBombs","lang":"de","players":9,"duration":12.5})"));
    EXPECT_TRUE(first["values"]["players"].is_number_integer());
    const std::time_t when = ParseUtc(first["time"].get<std::string>());
    EXPECT_GE(when, before);
    EXPECT_LE(when, after);
    EXPECT_EQ(json::parse(lines[1])["values"], json::parse(R"({"rate_type":"later\n\"maybe\"","rated":false})"));
    EXPECT_EQ(json::parse(lines[2])["values"], json::object());

    const auto& events = Analytics::LastEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "gameEnd");
    // std::get throws when the variant holds another type, so these lines check the type along
    // with the value.
    EXPECT_EQ(std::get<int>(events[0].values.at("players")), 9);
    EXPECT_EQ(std::get<float>(events[0].values.at("duration")), 12.5f);
    EXPECT_EQ(std::get<std::string>(events[1].values.at("rate_type")), "later\n\"maybe\"");
    EXPECT_EQ(std::get<bool>(events[1].values.at("rated")), false);
}

TEST_F(AnalyticsTest, FileKeepsTheNewestHalfWhenItWouldPassTheBound) {
    const fs::path file = Files::DataFolder() / "analytics.jsonl";
    const std::string padding(200, 'x');
    int sent = 0;
    size_t largest = 0;
    bool trimmed = false;
    size_t linesBeforeTrim = 0;
    // Runs on to 3000 events after the first trim, so the bound and the order are checked long
    // after it.
    while (!trimmed || sent < 3000) {
        Analytics::CustomEvent("tick", {{"n", sent}, {"padding", padding}});
        ++sent;
        const size_t size = fs::file_size(file);
        largest = std::max(largest, size);
        // The file shrinks just when it is trimmed. With 10 lines before, the event n = 10 leaves
        // 10 / 2 + 1 = 6 lines, the first with n = 11 - 1 - 5 = 5.
        if (!trimmed && size < largest) {
            trimmed = true;
            const auto lines = Lines(ReadFile(file));
            // The file held linesBeforeTrim lines; about half of them stay, plus the new event.
            EXPECT_EQ(lines.size(), linesBeforeTrim / 2 + 1);
            EXPECT_EQ(json::parse(lines.front())["values"]["n"], sent - 1 - static_cast<int>(linesBeforeTrim / 2));
        }
        if (!trimmed) linesBeforeTrim = static_cast<size_t>(sent);
    }
    EXPECT_LE(largest, Analytics::kMaxFileBytes);
    // One line here takes less than 400 bytes, so a peak this near the bound shows that trimming
    // waits until the next line no longer fits.
    EXPECT_GT(largest, Analytics::kMaxFileBytes - 400);

    // What is left is the newest events, complete and in order, ending with the last one sent.
    const auto lines = Lines(ReadFile(file));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(json::parse(lines[i])["values"]["n"], sent - static_cast<int>(lines.size() - i)) << i;
    EXPECT_EQ(CountLines(LogLevel::Warning) + CountLines(LogLevel::Error), 0);
}

TEST_F(AnalyticsTest, AnEventAfterACutOffLineStartsOnItsOwnLine) {
    const fs::path file = root / "events.jsonl";
    // The second line has no line break, as after an interrupted write; the next event must add
    // one first, or both would merge into one broken line.
    WriteFile(file, "{\"event\":\"whole\",\"time\":\"2020-01-01T00:00:00Z\",\"values\":{}}\n{\"event\":\"cu");
    Analytics::Open(file);
    Analytics::CustomEvent("next", {{"ok", true}});
    const auto lines = Lines(ReadFile(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[2])["event"], "next");
}

TEST_F(AnalyticsTest, WriteFailuresWarnOnceAndEventsAreStillRecorded) {
    // A plain file stands where a folder is needed, so every write below it fails.
    WriteFile(root / "blocker", "");
    Analytics::Open(root / "blocker" / "analytics.jsonl");
    for (int i = 0; i < 5; ++i) Analytics::CustomEvent("gameEnd", {{"players", i}});
    EXPECT_EQ(CountLines(LogLevel::Warning, "Analytics"), 1);
    EXPECT_EQ(Analytics::LastEvents().size(), 5u);
}
