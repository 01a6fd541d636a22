/*
 * Loads a table of texts by term and language, picks the current language and answers lookups. One
 * shared state holds it all. Load rebuilds that state, reading the table first and choosing the
 * language second, because the choice depends on the codes in the header. Rows are brought to
 * exactly one text per language when read, so lookups can index them without a range check.
 * Lookups and language changes load the default table if nothing is loaded yet.
 */
#include "Localization.h"

#include "CsvReader.h"
#include "Files.h"
#include "SharedPreferences.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {
const char* const kLanguageKey = "language";
const char* const kEnglish = "en";

// current and english are indices into languages and equally into the texts of each term. With an
// empty table they stay 0 and go unused, since no term is found.
struct LocalizationState {
    bool loaded = false;
    std::vector<std::string> languages;
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    size_t current = 0;
    size_t english = 0;
    std::string currentCode = kEnglish;
    // Terms already warned about; Translate hands out references to these keys.
    std::set<std::string, std::less<>> reported;
};
LocalizationState& State() {
    static LocalizationState state;
    return state;
}

LocalizationState& Loaded() {
    if (!State().loaded) Localization::Load();
    return State();
}

// Cuts spaces and tabs only, so other white space stays part of a key or code.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The comparison is exact: "DE" does not find "de".
std::optional<size_t> IndexOf(const std::vector<std::string>& languages, std::string_view code) {
    auto it = std::find(languages.begin(), languages.end(), code);
    if (it == languages.end()) return std::nullopt;
    return static_cast<size_t>(it - languages.begin());
}

// "de_DE.UTF-8" and "de@euro" give "de".
std::string LocaleLanguage(std::string_view locale) {
    // Without a separator find_first_of gives npos and substr keeps the whole text, so "de" stays
    // "de".
    std::string code(locale.substr(0, locale.find_first_of("_.@")));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

// The first variable that is set and not empty decides, even if the table lacks its language; the
// later ones are then not tried.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return LocaleLanguage(value);
    return {};
}

// The index must lie within languages. Both fields change together so that the reported code
// matches the texts shown.
void UseLanguage(LocalizationState& s, size_t index) {
    s.current = index;
    s.currentCode = s.languages[index];
}

// Tries the stored choice, the locale, English and at last the first column: a table with only fr
// and de, and no match, gives fr. A language found this way is not stored, so the locale is asked
// again at the next Load.
void ChooseLanguage(LocalizationState& s) {
    if (s.languages.empty()) return;  // nothing to choose from: stays "en"
    const std::string stored = SharedPreferences::GetString(kLanguageKey);
    if (!stored.empty()) {
        if (auto index = IndexOf(s.languages, stored)) return UseLanguage(s, *index);
        Log::Warning("Localization: stored language \"" + stored + "\" is not in the table; following the locale");
    }
    if (auto index = IndexOf(s.languages, LocaleFromEnvironment())) return UseLanguage(s, *index);
    UseLanguage(s, IndexOf(s.languages, kEnglish).value_or(0));
}

// Header column i becomes language index i - 1: "key,en,de" puts en at 0 and de at 1. At least one
// language is required.
bool ReadHeader(LocalizationState& s, const CsvRecord& header, const fs::path& path) {
    if (header.fields.size() < 2 || Trimmed(header.fields[0]) != "key") {
        Log::Error("Localization: " + path.string() + " does not start with a \"key,<language>,...\" row; no translations");
        return false;
    }
    for (size_t i = 1; i < header.fields.size(); ++i) {
        std::string code = Trimmed(header.fields[i]);
        // IndexOf finds the first match, so the texts under a repeated code could never be
        // reached.
        if (code.empty() || IndexOf(s.languages, code)) {
            Log::Error("Localization: " + path.string() + " has an empty or repeated language code in column " +
                       std::to_string(i + 1) + "; no translations");
            // Drops the codes gathered so far, leaving the state as empty as after an unreadable
            // file.
            s.languages.clear();
            return false;
        }
        s.languages.push_back(std::move(code));
    }
    return true;
}

void ReadRow(LocalizationState& s, CsvRecord& row, const fs::path& path) {
    // A row such as ",," is passed over without a warning. A record without fields counts as blank
    // too, so fields[0] exists below.
    const bool blank = std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return f.empty(); });
    if (blank) return;
    const std::string where = path.string() + " line " + std::to_string(row.line);
    const std::string key = Trimmed(row.fields[0]);
    if (key.empty()) {
        Log::Warning("Localization: " + where + " has no term key; skipped");
        return;
    }
    // The key column plus one per language: 3 for en and de.
    const size_t expected = s.languages.size() + 1;
    if (row.fields.size() < expected) {
        Log::Warning("Localization: " + where + " (\"" + key + "\") has " + std::to_string(row.fields.size()) + " of " +
                     std::to_string(expected) + " fields; the missing texts are empty");
    } else if (row.fields.size() > expected) {
        Log::Warning("Localization: " + where + " (\"" + key + "\") has " + std::to_string(row.fields.size()) +
                     " fields, more than the " + std::to_string(expected) + " columns; the extra ones are ignored");
    }
    // Pads a short row with empty texts and cuts a long one. Translate relies on this when it
    // indexes the texts.
    row.fields.resize(expected);
    // Moves the texts out of the record, so the row must not be read after this.
    std::vector<std::string> texts(std::make_move_iterator(row.fields.begin() + 1),
                                   std::make_move_iterator(row.fields.end()));
    if (!s.terms.emplace(key, std::move(texts)).second)
        Log::Warning("Localization: " + where + " repeats the term \"" + key + "\"; keeping the first one");
}

// Each failure returns with languages and terms empty, and lookups then show the keys.
void ReadTable(LocalizationState& s, const fs::path& path) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        Log::Error("Localization: no translations, " + path.string() + " cannot be read");
        return;
    }
    std::string error;
    auto records = CsvReader::Parse(*text, &error);
    if (!records) {
        Log::Error("Localization: " + path.string() + " is malformed (" + error + "); no translations");
        return;
    }
    if (records->empty()) {
        Log::Error("Localization: " + path.string() + " is empty; no translations");
        return;
    }
    if (!ReadHeader(s, records->front(), path)) return;
    for (size_t i = 1; i < records->size(); ++i) ReadRow(s, (*records)[i], path);
    // Without an "en" column the first language takes over as the fallback.
    s.english = IndexOf(s.languages, kEnglish).value_or(0);
}

// Returns the copy held in the set, because the caller's view may not live long enough. Adding to
// a std::set does not move its elements, so references given out earlier stay good.
const std::string& Reported(LocalizationState& s, std::string_view term, const char* why) {
    auto it = s.reported.find(term);
    if (it == s.reported.end()) {
        it = s.reported.emplace(term).first;
        Log::Warning("Localization: term \"" + *it + "\" " + why + "; showing the key");
    }
    return *it;
}
} // namespace

void Localization::Load(std::optional<fs::path> csvPath) {
    auto& s = State();
    s = LocalizationState{};
    // Set before reading, so a table that fails to load is not tried again at each lookup.
    s.loaded = true;
    ReadTable(s, csvPath ? *csvPath : Files::AssetsFolder() / "strings.csv");
    ChooseLanguage(s);
}

const std::string& Localization::Translate(std::string_view term) {
    auto& s = Loaded();
    auto it = s.terms.find(term);
    if (it == s.terms.end()) return Reported(s, term, "is unknown");
    // An empty text counts as missing: with "Play" for en and nothing for de, German shows "Play".
    const auto& texts = it->second;
    if (!texts[s.current].empty()) return texts[s.current];
    if (!texts[s.english].empty()) return texts[s.english];
    return Reported(s, term, "has no text");
}

const std::string& Localization::CurrentLanguageCode() { return Loaded().currentCode; }

bool Localization::SetLanguage(std::string_view code) {
    auto& s = Loaded();
    auto index = IndexOf(s.languages, code);
    if (!index) {
        Log::Warning("Localization: unknown language \"" + std::string(code) + "\"; staying with \"" + s.currentCode + "\"");
        return false;
    }
    UseLanguage(s, *index);
    SharedPreferences::SetString(kLanguageKey, s.currentCode);
    return true;
}

const std::vector<std::string>& Localization::Languages() { return Loaded().languages; }

std::string Localization::ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value) {
    // find matches an empty placeholder at each position without moving on, so the loop below
    // would not end.
    if (placeholder.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    // Copies the stretch before each match, then the value, and goes on behind the match in the
    // source text: "$P of $P" with "5" gives "5 of 5".
    for (size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
        result.append(text, from, at - from);
        result.append(value);
        from = at + placeholder.size();
    }
    result.append(text, from);
    return result;
}
