#pragma once
// RFC 4180 comma-separated values: fields may be quoted, "" stands for a quote inside quotes, and
// quoted fields may hold commas and line breaks. CRLF and LF both end a record; a leading UTF-8 byte
// order mark (spreadsheet exports) is ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    int line = 0;  // line of the file where the record starts, from 1
    std::vector<std::string> fields;
};

class CsvReader {
public:
    // All records in file order, or nothing with a description of the first fault in *error
    // (a quote inside an unquoted field, text after a closing quote, an unclosed quote).
    static std::optional<std::vector<CsvRecord>> Parse(std::string_view text, std::string* error);
};
