/*
 * Reads the text once, character by character, with a small state machine that tells whether a
 * comma, quote or line break is data or structure. Characters gather in a field, fields in a
 * record and records in the result. The first fault ends the parse and discards the records read
 * so far.
 */
#include "CsvReader.h"

namespace {
// Start means nothing of the field has been read yet, the one state in which a quote may open it.
// AfterQuote accepts just a comma or a line break.
enum class FieldState { Start, Unquoted, Quoted, AfterQuote };
} // namespace

std::optional<std::vector<CsvRecord>> CsvReader::Parse(std::string_view text, std::string* error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    std::string field;
    FieldState state = FieldState::Start;
    int line = 1;
    int quoteLine = 0;

    auto fail = [&](const std::string& what) -> std::optional<std::vector<CsvRecord>> {
        if (error != nullptr) *error = "line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    auto endField = [&] {
        record.fields.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        field.clear();
        state = FieldState::Start;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record = CsvRecord{line + 1, {}};
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR without an LF after it is ordinary data, not a line break.
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        const bool newline = c == '\n' || crlf;
        if (state == FieldState::Quoted) {
            if (c == '"') {
                // Two quotes in a row stand for one: "a""b" gives a"b. Skipping the second keeps
                // it from closing the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    state = FieldState::AfterQuote;
                }
            } else if (newline) {
                field += '\n';  // line breaks inside texts are kept as LF whatever the file uses
                if (crlf) ++i;
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (newline) {
            // An empty line therefore becomes a record with one empty field.
            endRecord();
            if (crlf) ++i;
            ++line;
        } else if (state == FieldState::AfterQuote) {
            return fail("unexpected text after a closing quote");
        } else if (c == '"') {
            if (state == FieldState::Unquoted) return fail("quote inside an unquoted field");
            state = FieldState::Quoted;
            quoteLine = line;
        } else {
            field += c;
            state = FieldState::Unquoted;
        }
    }
    if (state == FieldState::Quoted) {
        // Reports the line where the quote was opened, as the end of the file says little about
        // the cause.
        line = quoteLine;
        return fail("quoted field is not closed before the end of the file");
    }
    // The last record needs no line break after it.
    if (state != FieldState::Start || !field.empty() || !record.fields.empty()) endRecord();
    // Empty text gives an empty list, which is a success and not the failure value.
    return records;
}
