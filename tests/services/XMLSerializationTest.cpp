/*
 * Checks XML serialization of plain structs: a record goes to text and back, from damaged or
 * partial text, and through files in two folders. Each struct names its root element in XmlName
 * and lists its members in Describe, and the defaulted operator== compares all members at once, so
 * a lost or altered value fails the round trip. Sample supplies the awkward values the tests
 * share. Failures are seen in two ways, as an empty optional and as a captured error line.
 */
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "services/XMLSerialization.h"

namespace {
// The values differ from the positions 0 and 1, so the expected text <mode>7</mode> shows that the
// number is what gets written.
enum class Mode { Easy = 1, Hard = 7 };

struct Cell {
    static constexpr const char* XmlName = "Cell";
    int row = 0;
    bool open = false;
    static void Describe(XmlFields<Cell>& f) { f.Field("row", &Cell::row).Field("open", &Cell::open); }
    bool operator==(const Cell&) const = default;
};

// Covers the supported kinds side by side: numbers, flags, an enum, text, lists of these and
// nested records. rows and title have defaults other than zero and empty, so a field that was left
// alone can be told from one that was cleared.
struct BoardSave {
    static constexpr const char* XmlName = "BoardSave";
    int rows = 12;
    float timeLeftSec = 0;
    double total = 0;
    bool finished = false;
    Mode mode = Mode::Easy;
    std::string title = "untitled";
    std::vector<int> scores;
    std::vector<std::string> names;
    std::vector<bool> flags;
    std::vector<Cell> cells;
    Cell cursor;
    // The first argument is the element name in the text, the second the member it fills. A member
    // missing here would not be written and would come back with its default.
    static void Describe(XmlFields<BoardSave>& f) {
        f.Field("rows", &BoardSave::rows)
            .Field("timeLeftSec", &BoardSave::timeLeftSec)
            .Field("total", &BoardSave::total)
            .Field("finished", &BoardSave::finished)
            .Field("mode", &BoardSave::mode)
            .Field("title", &BoardSave::title)
            .Field("scores", &BoardSave::scores)
            .Field("names", &BoardSave::names)
            .Field("flags", &BoardSave::flags)
            .Field("cells", &BoardSave::cells)
            .Field("cursor", &BoardSave::cursor);
    }
    bool operator==(const BoardSave&) const = default;
};

BoardSave Sample() {
    BoardSave s;
    s.rows = -3;
    // 0.1 has no exact binary form; the text must be the short 0.1 and still read back as the same
    // float.
    s.timeLeftSec = 0.1f;
    // Far below the range of float, so a detour through float would turn it into 0.
    s.total = 1e-300;
    s.finished = true;
    s.mode = Mode::Hard;
    // Outer spaces must not be trimmed, markup characters need escaping, and the last symbol takes
    // four bytes in UTF-8.
    s.title = "  <Größe & \"Ход\"> 𝄞 ";
    s.scores = {0, -7, 2147483647};
    // An empty entry and one of a single space must both remain entries of the list.
    s.names = {"", " ", "a\nb"};
    s.flags = {true, false};
    s.cells = {{1, true}, {2, false}};
    s.cursor = {5, true};
    return s;
}

using XMLSerializationTest = ServicesTest;
} // namespace

TEST_F(XMLSerializationTest, RecordsSurviveTheRoundTripExactly) {
    const BoardSave original = Sample();
    const std::string xml = XMLSerialization::SerializeObject(original);
    const auto back = XMLSerialization::DeserializeObject<BoardSave>(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);

    for (const char* part : {"<?xml version=\"1.0\"?>", "<BoardSave>", "<rows>-3</rows>", "<timeLeftSec>0.1</timeLeftSec>",
                             "<mode>7</mode>", "<int>-7</int>", "<Cell>", "<boolean>false</boolean>",
                             "&lt;Größe &amp; \"Ход\"&gt;"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
}

TEST_F(XMLSerializationTest, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // The unknown elements stand both in the record and inside the list, where 9 must not become a
    // score. The spaces around 4 are accepted for an integer.
    const auto back = XMLSerialization::DeserializeObject<BoardSave>(
        "<BoardSave><extra><x/></extra><scores><int> 4 </int><other>9</other></scores></BoardSave>");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rows, 12);
    EXPECT_EQ(back->title, "untitled");
    EXPECT_EQ(back->scores, std::vector<int>{4});
    // Skipping unknown elements is not worth a log line either.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(XMLSerializationTest, DamagedTextGivesNothingAndAnErrorLine) {
    const std::string whole = XMLSerialization::SerializeObject(Sample());
    // The rows go from text that is no complete XML, through a wrong root, to values that don't
    // fit their field: 99999999999 is too large for an int, and 3x has a number only at its start.
    // The last row shows that the message of a nested record names the path down to the field.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "XML could not be read"},
        {"plain words", "XML could not be read"},
        {whole.substr(0, whole.size() / 2), "XML could not be read"},
        {whole.substr(0, whole.size() - 3), "XML could not be read"},
        {"<Cell><row>1</row></Cell>", "XML root element is 'Cell', expected 'BoardSave'"},
        {"<BoardSave><rows>abc</rows></BoardSave>", "field 'rows': 'abc' is not an integer"},
        {"<BoardSave><rows>99999999999</rows></BoardSave>", "field 'rows'"},
        {"<BoardSave><rows>3x</rows></BoardSave>", "field 'rows'"},
        {"<BoardSave><timeLeftSec></timeLeftSec></BoardSave>", "field 'timeLeftSec': '' is not a number"},
        {"<BoardSave><cells><Cell><open>maybe</open></Cell></cells></BoardSave>",
         "field 'cells': field 'open': 'maybe' is not a boolean"},
    };
    for (const auto& c : cases) {
        // Without this, an error line left by an earlier row could satisfy the check of a later
        // one.
        Log::ClearCaptured();
        EXPECT_FALSE(XMLSerialization::DeserializeObject<BoardSave>(c.text).has_value()) << c.text;
        EXPECT_TRUE(HasError(c.error)) << c.text;
    }
}

TEST_F(XMLSerializationTest, RecordFilesInTheDataAndCacheFolders) {
    const BoardSave original = Sample();
    // Both folders get a file of the same name, so the deletion below can show that they are kept
    // apart.
    ASSERT_TRUE(XMLSerialization::SaveObjectToPersistentFile(original, "board.xml"));
    ASSERT_TRUE(XMLSerialization::SaveObjectToCacheFile(original, "board.xml"));
    EXPECT_TRUE(std::filesystem::is_regular_file(Files::DataFolder() / "board.xml"));
    EXPECT_TRUE(XMLSerialization::FileExistsInCache("board.xml"));
    EXPECT_EQ(XMLSerialization::LoadObjectFromPersistentFile<BoardSave>("board.xml"), original);
    EXPECT_EQ(XMLSerialization::LoadObjectFromCacheFile<BoardSave>("board.xml"), original);

    EXPECT_TRUE(XMLSerialization::DeleteFileFromCache("board.xml"));
    EXPECT_FALSE(XMLSerialization::FileExistsInCache("board.xml"));
    EXPECT_TRUE(XMLSerialization::FileExistsInPersistentStorage("board.xml"));
    EXPECT_TRUE(XMLSerialization::DeleteFileFromCache("board.xml"));  // already gone: no failure
    EXPECT_FALSE(XMLSerialization::LoadObjectFromCacheFile<BoardSave>("board.xml").has_value());
    EXPECT_TRUE(HasError("board.xml"));

    // A name is never a path of its own.
    EXPECT_EQ(XMLSerialization::PersistentPath("/etc/x.xml"), std::filesystem::path(Files::DataFolder().string() + "//etc/x.xml"));
}

TEST_F(XMLSerializationTest, BytesBecomeValidUtf8Text) {
    // An incomplete sequence gives one replacement character and the next valid byte is kept, as
    // with E2 82 before z. In the last three rows each byte is replaced by itself, so C0 80 gives
    // two.
    const struct {
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{'a', 0xC3, 0xB1, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E}, "añ€𝄞"},
        {{0xFF, 'x'}, "\uFFFDx"},
        {{'a', 0xC3}, "a\uFFFD"},
        {{0xE2, 0x82, 'z'}, "\uFFFDz"},
        {{0xC0, 0x80}, "\uFFFD\uFFFD"},        // overlong
        {{0xED, 0xA0, 0x80}, "\uFFFD\uFFFD\uFFFD"},  // surrogate
        {{0xF4, 0x90, 0x80, 0x80}, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(XMLSerialization::UTF8ByteArrayToString(c.bytes), c.text);
    const std::string text = "Größe 𝄞";
    EXPECT_EQ(XMLSerialization::UTF8ByteArrayToString(XMLSerialization::StringToUTF8ByteArray(text)), text);
}
