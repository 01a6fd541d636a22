/*
 * Runs the engine without a window and judges each run by what it leaves behind. Two small scenes
 * are registered by name during static initialisation; RunAndRead loads one into a fresh engine,
 * lets the runner step it for a given number of frames and reads the screenshot back as a bitmap.
 * The tests compare single pixels, then whole pixel buffers of runs with equal and different
 * seeds, and last the result and frame count of a run that is cut short.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/raster/PngFile.h"

namespace {
// 80x60 pixels show the world from (-4,-3) to (4,3): 10 pixels a unit.
void OneSprite(Scene& scene) {
    auto& cam = scene.CreateObject("Camera").AddComponent<Camera>();
    cam.backgroundColor = Color(0, 0, 0.5f);
    cam.KeepVisible(Rect(-4, -3, 8, 6));
    Object& o = scene.CreateObject("Square");
    o.SetPosition({1, 1, 0});
    auto& sr = o.AddComponent<SpriteRenderer>();
    // Ten pixels at 10 pixels a unit make a square one unit wide, spanning 0.5 to 1.5 on both
    // axes, so this camera shows it at its own pixel size.
    sr.sprite = Sprite::Make(std::make_shared<Bitmap>(10, 10, Color(1, 0.5f, 0)), 10);
}
// A square at a random place and in a random colour each frame.
class Wanderer : public ComponentBase<Wanderer> {
public:
    void Update() override {
        // The square reaches half a unit from its centre, so at most 3.5 across and 2.5 up: it
        // stays inside the 4 by 3 half-view and each draw of the generator shows in the picture.
        object()->SetPosition({Random::Range(-3.f, 3.f), Random::Range(-2.f, 2.f), 0});
        object()->GetComponent<SpriteRenderer>()->color = Color(Random::Value(), Random::Value(), 1);
    }
};
void RandomSprite(Scene& scene) {
    OneSprite(scene);
    // Needs the object from OneSprite, since Wanderer uses its SpriteRenderer without a null
    // check.
    scene.Find("Square")->AddComponent<Wanderer>();
}
// If the first Add fails, the second is skipped; the first test asserts the combined result.
const bool registered = SceneRegistry::Add("TestOneSprite", &OneSprite) && SceneRegistry::Add("TestRandom", &RandomSprite);

class QuitOnThirdFrame : public ComponentBase<QuitOnThirdFrame> {
public:
    void Update() override {
        if (engine().time().frameCount == 3) Display::Current().Quit();
    }
};

std::filesystem::path TempPng(const char* name) {
    // The process id keeps parallel runs of the suite (plain and sanitizer builds) apart.
    return std::filesystem::temp_directory_path() /
           ("vornask-headless-" + std::to_string(getpid()) + "-" + name + ".png");
}

// Uses EXPECT because ASSERT cannot return from a function with a result. An unreadable PNG yields
// an empty bitmap, which callers must rule out before reading pixels.
Bitmap RunAndRead(const char* scene, uint64_t seed, int frames, const std::filesystem::path& png) {
    HeadlessRunner runner(80, 60);
    EngineOptions eo;
    eo.screenSize = {80, 60};
    eo.seed = seed;
    Engine engine(eo);
    engine.LoadScene(scene);
    HeadlessRunOptions ro;
    ro.frames = frames;
    ro.screenshotPath = png.string();
    EXPECT_EQ(runner.Run(engine, ro), 0);
    auto read = PngFile::Load(png.string());
    std::filesystem::remove(png);
    return read ? *read : Bitmap();
}
} // namespace

TEST(HeadlessRunner, WritesTheSpriteAtItsPlaceWithoutStartingSdlVideo) {
    ASSERT_TRUE(registered);
    const Bitmap shot = RunAndRead("TestOneSprite", 1, 2, TempPng("one"));
    ASSERT_EQ(shot.Width(), 80);
    ASSERT_EQ(shot.Height(), 60);
    // World (1,1) is pixel (50,20) counted from the top; the sprite covers 45..55 x 15..25.
    const Color in = shot.GetPixel(50, 20), out = shot.GetPixel(10, 50);
    EXPECT_NEAR(in.r, 1, 0.02f);
    EXPECT_NEAR(in.g, 0.5f, 0.02f);
    EXPECT_NEAR(in.b, 0, 0.02f);
    EXPECT_NEAR(shot.GetPixel(44, 20).b, 0.5f, 0.02f);  // just outside: background
    EXPECT_NEAR(out.b, 0.5f, 0.02f);
    // SDL_WasInit reports on the whole process, so video left running by another test would fail
    // this too.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(HeadlessRunner, SameSeedSamePixelsOtherSeedOtherPixels) {
    const Bitmap a = RunAndRead("TestRandom", 7, 5, TempPng("a"));
    const Bitmap b = RunAndRead("TestRandom", 7, 5, TempPng("b"));
    const Bitmap c = RunAndRead("TestRandom", 8, 5, TempPng("c"));
    ASSERT_FALSE(a.Empty());
    const size_t bytes = static_cast<size_t>(a.Width()) * a.Height() * 4;
    EXPECT_TRUE(std::equal(a.Data(), a.Data() + bytes, b.Data()));
    EXPECT_FALSE(std::equal(a.Data(), a.Data() + bytes, c.Data()));
}

TEST(HeadlessRunner, StopsWhenQuitIsRequestedAndFailsOnAnUnwritableScreenshot) {
    Log::SetEcho(false);
    HeadlessRunner runner(32, 32);
    // Creating the runner makes its display the current one, which is how QuitOnThirdFrame reaches
    // it.
    EXPECT_EQ(&Display::Current(), &runner.display());
    Engine engine;
    engine.LoadScene("TestOneSprite");
    engine.activeScene()->Find("Square")->AddComponent<QuitOnThirdFrame>();
    HeadlessRunOptions ro;
    ro.frames = 100;
    ro.screenshotPath = "/nonexistent-folder/x.png";
    // The quit ends the run long before frame 100; the missing folder makes the result 1.
    EXPECT_EQ(runner.Run(engine, ro), 1);
    EXPECT_EQ(engine.time().frameCount, 3);
    Log::SetEcho(true);
}
