/*
 * Runs CsvReader::Parse on small texts and checks the fields, the line each record starts on, and
 * the errors for malformed input.
 */
#include "platform/system/CsvReader.h"

#include <gtest/gtest.h>

using Rows = std::vector<std::vector<std::string>>;

namespace {
Rows FieldsOf(const std::vector<CsvRecord>& records) {
    Rows rows;
    for (const auto& r : records) rows.push_back(r.fields);
    return rows;
}
} // namespace

// A doubled quote stands for one, and a CR LF inside quotes comes back as a single line feed. A
// blank line is not skipped: it gives a record with one empty field.
TEST(CsvReader, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
    const struct {
        const char* name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"plain, no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"comma and quote", "k,\"Hello, \"\"friend\"\"\"\n", {{"k", "Hello, \"friend\""}}},
        {"line breaks inside quotes", "k,\"one\r\ntwo\nthree\"\r\nz,y\r\n", {{"k", "one\ntwo\nthree"}, {"z", "y"}}},
        {"empty fields", "k,,\"\"\n", {{"k", "", ""}}},
        {"byte order mark", "\xEF\xBB\xBFkey,en\n", {{"key", "en"}}},
        {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto records = CsvReader::Parse(c.text, &error);
        ASSERT_TRUE(records) << error;
        EXPECT_EQ(FieldsOf(*records), c.rows);
    }
}

TEST(CsvReader, RecordsKnowTheirStartingLine) {
    auto records = CsvReader::Parse("a,\"1\n2\n3\"\nb,x\n", nullptr);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].line, 1);
    EXPECT_EQ((*records)[1].line, 4);
}

TEST(CsvReader, MalformedTextIsRejectedWithTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a,b\nc,\"open\nstill open", "line 2: quoted field is not closed"},
        {"a,b\nc,d\"e\n", "line 2: quote inside an unquoted field"},
        {"a,\"b\"c\n", "line 1: unexpected text after a closing quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(c.text, &error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
