/*
 * Runs audio sources inside a real Engine and counts the mixer voices in use as frames tick and
 * scenes change. Two scenes, one with two looping emitters and one empty, are registered under
 * names that the tests then load. Time moves through explicit Tick calls, so the results don't
 * depend on real playback.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"

namespace {
// Runs during static initialisation, so both names exist before a test body starts. The second
// scene is added only if the first Add returns true.
const bool registered = SceneRegistry::Add("AudioTestScene", [](Scene& s) {
    auto& src = s.CreateObject("emitter").AddComponent<AudioSource>();
    src.clip = ClipSynth::SuccessBlip("loop", 440);
    src.loop = true;
    src.playOnAwake = true;
    auto& music = s.CreateObject("music").AddComponent<AudioSource>();
    music.clip = ClipSynth::SuccessBlip("tune", 220);
    music.loop = true;
    music.object()->DontDestroyOnLoad();
}) && SceneRegistry::Add("AudioTestOther", [](Scene&) {});
} // namespace

TEST(AudioSource, LoopStopsWithItsSceneWhileAPersistentEmitterPlaysOn) {
    ASSERT_TRUE(registered);
    Engine engine;
    engine.LoadScene("AudioTestScene");
    auto* emitter = engine.activeScene()->Find("emitter")->GetComponent<AudioSource>();
    auto* music = engine.activeScene()->Find("music")->GetComponent<AudioSource>();
    music->Play();
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);  // longer than the clip: looping keeps it going
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    AudioMixer& mixer = engine.Service<AudioSystem>().mixer();
    EXPECT_EQ(mixer.VoicesInUse(), 2);

    // The emitter pointer must not be used after this load, because its object goes with the old
    // scene. DontDestroyOnLoad keeps music, so two voices become one.
    engine.LoadScene("AudioTestOther");
    engine.Tick(1 / 60.f);
    EXPECT_EQ(mixer.VoicesInUse(), 1);
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
}

TEST(AudioSource, OneShotsEndOnTheFrameClockWithoutADevice) {
    Engine engine;
    engine.LoadScene("AudioTestOther");
    auto& src = engine.activeScene()->CreateObject("e").AddComponent<AudioSource>();
    auto clip = ClipSynth::SuccessBlip("blip", 660);
    src.PlayOneShot(clip);
    AudioMixer& mixer = engine.Service<AudioSystem>().mixer();
    EXPECT_EQ(mixer.VoicesInUse(), 1);
    // The cast truncates, so one extra frame makes up for the lost fraction and one is margin:
    // 0.24 s would give 14 + 2 = 16 ticks.
    const int frames = static_cast<int>(clip->Duration() * 60) + 2;
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
    EXPECT_EQ(mixer.VoicesInUse(), 0);
    ASSERT_FALSE(mixer.History().empty());
    EXPECT_EQ(mixer.History().back().name, "blip");
}
