/*
 * Records a played session to a script file, replays that file in a second harness and demands the
 * same input and scores. A trace service writes down what the game sees at the end of each frame,
 * in both runs, so the comparison is made on the game's side and not on the file's text. The
 * recorder must be closed before the player loads the script, and the quit at the end of the
 * replay is seen through the fixture's headless display.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InputRecorder.h"
#include "ScriptPlayer.h"
#include "framework/GameFastTappers.h"
#include "platform/display/HeadlessDisplay.h"
#include "support/SceneHarness.h"

namespace {
// What the game sees of the input each frame, written out so that two runs compare as text.
class InputTrace : public EngineService {
public:
    explicit InputTrace(Engine& engine) : engine_(engine) {}
    // Adds one string for each frame, empty when there is no input, so the index in frames is the
    // frame's number since the trace began. Fingers are written in the order the input lists them,
    // so a changed order counts as a difference too.
    void EndFrame() override {
        const Input& in = engine_.input();
        std::string s;
        for (const Touch& t : in.touches())
            s += "finger " + std::to_string(t.fingerId) + " phase " + std::to_string(static_cast<int>(t.phase)) + " at " +
                 std::to_string(t.position.x) + "," + std::to_string(t.position.y) + "; ";
        if (in.mousePresent())
            s += "mouse " + std::to_string(in.mousePosition().x) + "," + std::to_string(in.mousePosition().y) +
                 (in.GetMouseButton() ? " held" : "") + (in.GetMouseButtonDown() ? " down" : "") +
                 (in.GetMouseButtonUp() ? " up" : "") + "; ";
        for (Key k : {Key::Back, Key::Enter, Key::Screenshot, Key::FullScreen})
            if (in.GetKeyDown(k)) s += "key " + std::to_string(static_cast<int>(k)) + "; ";
        frames.push_back(s);
    }
    std::vector<std::string> frames;

private:
    Engine& engine_;
};

class RecordReplayTest : public ::testing::Test {
protected:
    RecordReplayTest() { Display::SetCurrent(&display); }  // the replay's quit lands here
    ~RecordReplayTest() override {
        // Members are destroyed after this body, so the display is still alive while it is being
        // withdrawn.
        Display::SetCurrent(nullptr);
        std::filesystem::remove(script);
    }
    HeadlessDisplay display;
    std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("vornask-recorded-" + std::to_string(getpid()) + ".txt");
};
} // namespace

TEST_F(RecordReplayTest, ARecordedSessionReplaysFrameByFrame) {
    std::vector<std::string> recorded;
    std::vector<int> scores;
    {
        SceneHarness person;
        person.Load("GameFastTappers");
        // Created after Load and before any further step, here and in the replay, so that entry 0
        // stands for the same frame in both.
        auto& trace = person.engine().Service<InputTrace>();
        ASSERT_TRUE(person.engine().Service<InputRecorder>().Open(script, "a test session"));
        Input& in = person.engine().input();
        ASSERT_TRUE(person.Press("ButtonStart"));
        person.Step(3);
        person.FingerDown({100, 300}, 11);
        person.Step();
        person.FingerDown({1000, 300}, 12);  // a second finger while the first stays down
        // Fractions that binary floats hold exactly; the trace shows 120.500000,310.250000, so a
        // script that rounded positions would fail the comparison.
        person.FingerMove({120.5f, 310.25f}, 11);
        person.Step(2);
        person.FingerUp({121, 311}, 11);
        person.FingerMove({1010, 290}, 12);
        person.Step();
        in.FingerCancel(12);
        person.FingerDown({900, 100}, 13);  // down and up between two frames
        person.FingerUp({900, 100}, 13);
        person.Step(2);
        in.KeyDown(Key::Enter);
        in.MouseMove({640, 20});
        person.Step(40);
        person.engine().Service<InputRecorder>().Close();
        // Trace and scores are copied out because the harness that owns them ends with this block.
        recorded = trace.frames;
        scores = person.Controller<GameFastTappers>().GetScores();
    }
    // One finger went down on the left (x 100) and two on the right (x 1000 and 900); moves, lifts
    // and the cancel score nothing. Fixing the result here keeps two runs without any points from
    // passing as equal.
    ASSERT_EQ(scores, (std::vector<int>{1, 2}));

    SceneHarness replay;
    replay.Load("GameFastTappers");
    auto& trace = replay.engine().Service<InputTrace>();
    auto& player = replay.engine().Service<ScriptPlayer>();
    ASSERT_TRUE(player.LoadFile(script));
    player.Begin();
    // Stops at the quit or after as many frames as were recorded, so a missing quit fails below
    // instead of looping forever.
    for (size_t i = 0; i < recorded.size() && !display.quitRequested(); ++i) replay.Step();
    EXPECT_TRUE(display.quitRequested()) << "the recording ends with a quit";
    EXPECT_EQ(trace.frames.size(), recorded.size());
    // Compares only the frames both runs have, which stays within bounds when the lengths differ
    // and still names the first frame that went wrong.
    for (size_t i = 0; i < std::min(recorded.size(), trace.frames.size()); ++i)
        EXPECT_EQ(trace.frames[i], recorded[i]) << "frame " << i + 1;
    EXPECT_EQ(replay.Controller<GameFastTappers>().GetScores(), scores);
    EXPECT_EQ(player.errorCount(), 0);
}
