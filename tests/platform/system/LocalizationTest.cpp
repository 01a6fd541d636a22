/*
 * Loads translation tables from CSV files and checks language choice, lookup and fallback. Most
 * tests use a small table written anew for each test, and one loads the table shipped with the
 * program. Localization keeps its table and language between calls and stores the chosen language
 * in SharedPreferences, so tests load first, and clear or reopen the preferences where earlier
 * state would matter. Captured log lines show that a problem is reported, and how often.
 */
#include "SystemTest.h"

#include "platform/system/Localization.h"

namespace fs = std::filesystem;

namespace {
const char* const kTable =
    "key,en,de,es,fr,pt,ru\n"
    "HELLO,Hello,Hallo,Hola,Bonjour,Olá,Привет\n"
    "ONLY_EN,Only English,,,,,\n"
    "QUOTED,\"Hi, \"\"you\"\"\nsecond line\",\"Hallo, du\",,,,\n"
    "SHORT,Short\n"
    "BARE\n";
} // namespace

class LocalizationTest : public SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        csv = root / "strings.csv";
        WriteFile(csv, kTable);
    }
    fs::path csv;
};

// The order is the stored setting, LC_ALL, LC_MESSAGES, LANG, then English. Just the language part
// of a locale counts: pt_BR gives "pt" and es_ES@euro gives "es". A stored "xx" is not in the
// table, so the choice moves on to the locale.
TEST_F(LocalizationTest, LanguageComesFromTheSettingThenTheLocale) {
    const struct {
        const char* name;
        std::optional<std::string> stored, lcAll, lcMessages, lang;
        const char* expected;
    } cases[] = {
        {"LANG", {}, {}, {}, "de_DE.UTF-8", "de"},
        {"LC_ALL wins", {}, "fr_FR.UTF-8", "es_ES", "de_DE", "fr"},
        {"LC_MESSAGES before LANG", {}, {}, "pt_BR", "de_DE", "pt"},
        {"language not in the table", {}, {}, {}, "ja_JP.UTF-8", "en"},
        {"C locale", {}, {}, {}, "C", "en"},
        {"stored setting wins", "ru", "de_DE", {}, {}, "ru"},
        {"stored setting unknown", "xx", {}, {}, "es_ES@euro", "es"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A language stored by an earlier case would win over the locale of this one.
        SharedPreferences::DeleteAll();
        if (c.stored) SharedPreferences::SetString("language", *c.stored);
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        Localization::Load(csv);
        EXPECT_EQ(Localization::CurrentLanguageCode(), c.expected);
    }
    EXPECT_EQ(CountLines(LogLevel::Warning, "stored language \"xx\""), 1);
}

TEST_F(LocalizationTest, SetLanguageIsStoredAndUnknownCodesChangeNothing) {
    Localization::Load(csv);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "de", "es", "fr", "pt", "ru"}));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en");

    EXPECT_TRUE(Localization::SetLanguage("fr"));
    EXPECT_EQ(Localization::Translate("HELLO"), "Bonjour");
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "fr");
    EXPECT_EQ(CountLines(LogLevel::Warning, "unknown language \"xx\""), 1);

    // Opening the preferences and loading again proves that "fr" came from the file, not from
    // memory.
    SharedPreferences::Open();
    Localization::Load(csv);
    EXPECT_EQ(Localization::CurrentLanguageCode(), "fr");
}

TEST_F(LocalizationTest, TranslateFallsBackToEnglishThenToTheKey) {
    Localization::Load(csv);
    EXPECT_EQ(CountLines(LogLevel::Warning, "line 6 (\"SHORT\") has 2 of 7 fields"), 1);
    EXPECT_EQ(CountLines(LogLevel::Warning, "line 7 (\"BARE\") has 1 of 7 fields"), 1);
    // Drops the warnings about short rows, so the counts at the end cover lookups alone.
    Log::ClearCaptured();
    ASSERT_TRUE(Localization::SetLanguage("de"));

    EXPECT_EQ(Localization::Translate("HELLO"), "Hallo");
    EXPECT_EQ(Localization::Translate("QUOTED"), "Hallo, du");
    // An empty field and a missing one are treated alike: ONLY_EN has an empty German field and
    // SHORT has none, and both give the English text.
    EXPECT_EQ(Localization::Translate("ONLY_EN"), "Only English");
    EXPECT_EQ(Localization::Translate("SHORT"), "Short");
    ASSERT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(Localization::Translate("QUOTED"), "Hi, \"you\"\nsecond line");

    // Text may be looked up again and again, so a term without any translation is reported once,
    // not a hundred times.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Localization::Translate("NO_SUCH_TERM"), "NO_SUCH_TERM");
        EXPECT_EQ(Localization::Translate("BARE"), "BARE");
    }
    EXPECT_EQ(CountLines(LogLevel::Warning, "\"NO_SUCH_TERM\""), 1);
    EXPECT_EQ(CountLines(LogLevel::Warning, "\"BARE\""), 1);
    // Just the two unknown terms warned; falling back to English is silent.
    EXPECT_EQ(CountLines(LogLevel::Warning), 2);
}

// A failed load leaves no languages at all. The code still reads "en", lookups return the key, and
// even SetLanguage("en") is refused, as no table holds it.
TEST_F(LocalizationTest, UnusableFilesLeaveAnEmptyTable) {
    const struct {
        const char* name;
        const char* content;  // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"unclosed quote", "key,en\nHELLO,\"Hello\n"},
        {"no key column", "term,en\nHELLO,Hello\n"},
        {"no languages", "key\nHELLO\n"},
        {"repeated language", "key,en,en\nHELLO,Hello,Hi\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so the error can be matched to its path.
        const fs::path file = root / "bad" / (std::string(c.name) + ".csv");
        if (c.content) WriteFile(file, c.content);
        Log::ClearCaptured();
        Localization::Load(file);
        EXPECT_GE(CountLines(LogLevel::Error, file.string()), 1);
        EXPECT_TRUE(Localization::Languages().empty());
        EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
        EXPECT_EQ(Localization::Translate("HELLO"), "HELLO");
        EXPECT_FALSE(Localization::SetLanguage("en"));
    }
}

TEST_F(LocalizationTest, ShippedTableTranslatesTheEngineTermsInEveryLanguage) {
    Localization::Load();
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "de", "es", "fr", "pt", "ru"}));
    EXPECT_EQ(CountLines(LogLevel::Warning) + CountLines(LogLevel::Error), 0);
    // Loops over a copy of the list, so the loop does not depend on what SetLanguage does to the
    // table.
    for (const std::string& code : std::vector<std::string>(Localization::Languages())) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Localization::SetLanguage(code));
        // A translation that loses the placeholder could not show the progress number.
        EXPECT_NE(Localization::Translate("LOADING").find("$PERCENT"), std::string::npos);
        for (const char* term : {"ENGINE_CHECK_TITLE", "ENGINE_CHECK_BUTTON"})
            EXPECT_NE(Localization::Translate(term), term);
        if (code != "en") {
            // The English text here would mean a missing translation, since that fallback logs
            // nothing.
            EXPECT_NE(Localization::Translate("ENGINE_CHECK_BUTTON"), "Drop a ball");
        }
    }
    EXPECT_EQ(CountLines(LogLevel::Warning), 0);
}

// An empty placeholder leaves the text as it is, although it would match at every position. In the
// first case the last percent sign belongs to the text, not to the placeholder.
TEST(LocalizationPlaceholder, ReplacesEveryOccurrenceAsPlainText) {
    const struct {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    } cases[] = {
        {"Loading... $PERCENT%", "$PERCENT", "42", "Loading... 42%"},
        {"$SCORE / $SCORE", "$SCORE", "7", "7 / 7"},
        {"$A", "$A", "$A$A", "$A$A"},  // the inserted value is not searched again
        {"no placeholder", "$X", "1", "no placeholder"},
        {"$X", "", "1", "$X"},
        {"a.*b", ".*", "+", "a+b"},  // not a pattern
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::ReplacePlaceholder(c.text, c.placeholder, c.value), c.expected) << c.text;
}
