#pragma once
// Translations of term keys into the current language, read from a CSV table (assets/strings.csv):
// the first row is "key" followed by language codes (key,en,de,...), every further row a term key
// and one text per language.
//
// The current language is its own setting, the shared preferences key "language". When none is
// stored, it follows the locale (LC_ALL, then LC_MESSAGES, then LANG: "de_DE.UTF-8" gives "de") if
// the table has that language, else "en".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Localization {
public:
    // Loads the table (default: Files::AssetsFolder()/"strings.csv"), replacing the previous one, and
    // chooses the current language. A missing or malformed file logs an error and leaves an empty
    // table; a row with too few fields is kept with empty texts and logs a warning naming the row.
    // Without a Load call, the first use loads the default table.
    static void Load(std::optional<std::filesystem::path> csvPath = std::nullopt);

    // The term's text in the current language, else its English text. An unknown term, or one with
    // neither text, gives the key itself and one warning per term until the next Load, however often
    // it is asked for. The reference stays valid until the next Load.
    static const std::string& Translate(std::string_view term);

    static const std::string& CurrentLanguageCode();
    // Switches to a language of the table and stores the choice; an unknown code logs a warning and
    // changes nothing (false).
    static bool SetLanguage(std::string_view code);
    // Codes in the table's column order.
    static const std::vector<std::string>& Languages();

    // Every occurrence of placeholder (such as "$PERCENT") replaced by value, as plain text; the
    // inserted value is not searched again.
    static std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value);
};
