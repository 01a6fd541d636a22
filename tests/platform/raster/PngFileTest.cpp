/*
 * Writes small bitmaps out as PNG and loads them back, comparing the bytes, then drives loading
 * and saving into failures and checks what was logged. The fixture makes a temporary folder before
 * each test and deletes it with its contents afterwards. PathOf turns a bare file name into a path
 * inside that folder.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LogCapture.h"
#include "platform/raster/PngFile.h"

class PngFileTest : public LogCaptureTest {
protected:
    void SetUp() override {
        LogCaptureTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("vornask_png_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        LogCaptureTest::TearDown();
    }
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(PngFileTest, RoundTripKeepsStraightPixels) {
    Bitmap b(3, 2);
    b.SetPixel(0, 0, Color::FromRgba8(255, 0, 0));
    b.SetPixel(1, 0, Color::FromRgba8(10, 200, 30));
    b.SetPixel(2, 0, Color::FromRgba8(255, 128, 0, 128));
    b.SetPixel(0, 1, Color::FromRgba8(0, 0, 255, 200));
    // (1,1) and (2,1) stay fully transparent
    ASSERT_TRUE(PngFile::Save(b, PathOf("a.png")));
    std::optional<Bitmap> back = PngFile::Load(PathOf("a.png"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Width(), 3);
    ASSERT_EQ(back->Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Pixels are packed row after row at four bytes each, so pixel (2,1) of this 3-wide
            // bitmap starts at byte (1 * 3 + 2) * 4 = 20.
            const uint8_t* want = b.Data() + (y * 3 + x) * 4;
            const uint8_t* got = back->Data() + (y * 3 + x) * 4;
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 2) << x << "," << y << " channel " << k;
        }
    }
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(PngFileTest, FailuresLogTheFileAndNeverCrash) {
    // The temporary stream closes at the end of the statement, so the bytes are written before
    // Load opens the file.
    std::ofstream(PathOf("broken.png")) << "\x89PNG\r\n\x1a\n this is not the rest of a png";
    for (const std::string& path : {PathOf("missing.png"), PathOf("broken.png")}) {
        SCOPED_TRACE(path);
        Log::ClearCaptured();
        EXPECT_FALSE(PngFile::Load(path));
        EXPECT_TRUE(Log::Contains(path, LogLevel::Error));
    }
    struct SaveCase { const char* what; Bitmap bitmap; std::string path; };
    // The first save fails because its parent folder is never created, the second because the
    // bitmap has no pixels although its path is writable.
    const SaveCase saves[] = {
        {"no such folder", Bitmap(2, 2, Color::White()), PathOf("nofolder/x.png")},
        {"empty bitmap", Bitmap(), PathOf("e.png")},
    };
    for (const SaveCase& c : saves) {
        SCOPED_TRACE(c.what);
        Log::ClearCaptured();
        EXPECT_FALSE(PngFile::Save(c.bitmap, c.path));
        EXPECT_TRUE(Log::Contains(c.path, LogLevel::Error));
    }
}
