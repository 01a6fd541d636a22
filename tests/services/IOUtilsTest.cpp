/*
 * Checks the save file helpers on real files in the data folder: writing, reading, finding,
 * renaming and deleting saves named by scene and optional suffix. Each result is checked by return
 * value, file content or captured log lines, since the calls differ in what they treat as an
 * error. The file count in the first test relies on the folder being empty when that test starts.
 */
#include "ServicesTest.h"
#include "services/IOUtils.h"

namespace fs = std::filesystem;

namespace {
class IOUtilsTest : public ServicesTest {
protected:
    static constexpr const char* kScene = "GameBombs";
    static fs::path Data(const char* name) { return Files::DataFolder() / name; }
};
} // namespace

TEST_F(IOUtilsTest, EachSuffixHasItsOwnSaveFileHoldingExactlyTheData) {
    ASSERT_TRUE(IOUtils::SaveToFile(kScene, "abc"));
    ASSERT_TRUE(IOUtils::SaveToFile(kScene, "second", "_2"));
    // The suffix goes straight before the extension, and without one nothing is added to the scene
    // name.
    EXPECT_EQ(ReadFile(Data("save_GameBombs.xml")), "abc");
    EXPECT_EQ(ReadFile(Data("save_GameBombs_2.xml")), "second");
    EXPECT_EQ(IOUtils::FileSuffixToPath(kScene, "_2"), fs::path(Files::DataFolder().string() + "/save_GameBombs_2.xml"));
    EXPECT_TRUE(IOUtils::SaveFileExists(kScene));
    EXPECT_FALSE(IOUtils::SaveFileExists(kScene, "_3"));

    // Shorter than the "abc" it replaces, so any leftover of the old content would show up in the
    // read.
    ASSERT_TRUE(IOUtils::SaveToFile(kScene, "x"));
    EXPECT_EQ(IOUtils::LoadXMLDataFromFile(kScene), "x");
    // Written through a temporary file: nothing but the two saves is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(Files::DataFolder()), fs::directory_iterator()), 2);
}

TEST_F(IOUtilsTest, LoadingAMissingSaveGivesNothingAndAnErrorLine) {
    EXPECT_FALSE(IOUtils::LoadXMLDataFromFile(kScene, "_9").has_value());
    EXPECT_TRUE(HasError("save_GameBombs_9.xml"));
}

TEST_F(IOUtilsTest, RenameMovesAnExistingSaveAndNeverOverwritesOne) {
    // A missing source counts as success and logs nothing.
    EXPECT_TRUE(IOUtils::RenameSaveFile(kScene, "_old", "_new"));  // nothing to move
    EXPECT_FALSE(IOUtils::SaveFileExists(kScene, "_new"));
    EXPECT_TRUE(Log::Captured().empty());

    IOUtils::SaveToFile(kScene, "old", "_old");
    EXPECT_TRUE(IOUtils::RenameSaveFile(kScene, "_old", "_new"));
    EXPECT_FALSE(IOUtils::SaveFileExists(kScene, "_old"));
    EXPECT_EQ(IOUtils::LoadXMLDataFromFile(kScene, "_new"), "old");

    IOUtils::SaveToFile(kScene, "other", "_old");
    // The target is taken, so the call fails with an error line and both files keep their content:
    // "old" under _new, "other" under _old.
    EXPECT_FALSE(IOUtils::RenameSaveFile(kScene, "_old", "_new"));
    EXPECT_EQ(IOUtils::LoadXMLDataFromFile(kScene, "_new"), "old");
    EXPECT_EQ(IOUtils::LoadXMLDataFromFile(kScene, "_old"), "other");
    EXPECT_TRUE(HasError("already exists"));
}

TEST_F(IOUtilsTest, DeleteRemovesTheSaveAndOnlyReportsFailures) {
    IOUtils::SaveToFile(kScene, "abc");
    IOUtils::DeleteSaveFile(kScene);
    EXPECT_FALSE(IOUtils::SaveFileExists(kScene));
    // Deleting a save that is already gone is silent.
    IOUtils::DeleteSaveFile(kScene);
    EXPECT_TRUE(Log::Captured().empty());

    // A folder in the save file's place cannot be removed: an information line, nothing else.
    fs::create_directories(Data("save_GameBombs_d.xml") / "inside");
    IOUtils::DeleteSaveFile(kScene, "_d");
    // One line in total, at Info level, so a failed delete does not show up as an error.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Info);
    EXPECT_NE(Log::Captured()[0].text.find("save_GameBombs_d.xml"), std::string::npos);
}
