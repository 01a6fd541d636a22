/*
 * Loads small scenes whose components declare their settings and checks what loading does with
 * them: the errors logged and their order, the links filled in and the values corrected. The scene
 * callbacks set fields after AddComponent, and the checks see those values rather than the
 * defaults. Results are read from the captured log, so a test that needs the messages of one load
 * or call clears the log first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/CheckedComponent.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "support/QuietLog.h"

namespace {
enum class Mode { Off, On };

class Helper : public ComponentBase<Helper, CheckedComponent> {
public:
    // Counts wake-ups, so a component set up twice would show 2.
    int awakeCount = 0;
    float speed = 1;
    void OnAwake() override { ++awakeCount; }
    void DeclareSettings(SettingsDeclaration& d) override { d.Field("speed", speed); }
};

// The defaults are picked to break the rules: a component added without further setup yields one
// error for each faulty field. weight, optionalTitle, hiddenCount and helper hold a zero, empty or
// null value that their modifiers must let through.
class Settings : public ComponentBase<Settings, CheckedComponent> {
public:
    int rows = 0;
    // Declared with CanBeZero, yet negative, to show that the modifier permits zero but not values
    // below it; the message then asks for ">= 0" instead of "!= 0".
    float speed = -2.5f;
    double weight = 0;
    Mode mode = Mode::Off;
    std::string title;
    std::string optionalTitle;
    const Object* prefab = nullptr;
    std::vector<const Object*> prefabs;
    // Holds one null element, so the array is not empty and has to trigger the message about
    // elements.
    std::vector<const Object*> holes{nullptr};
    int hiddenCount = 0;
    bool flag = false;
    Camera* camera = nullptr;
    Helper* helper = nullptr;

    void DeclareSettings(SettingsDeclaration& d) override {
        d.Field("rows", rows);
        d.Field("speed", speed).CanBeZero();
        d.Field("weight", weight).CanBeZero();
        d.Field("mode", mode);
        d.Field("title", title);
        d.Field("optionalTitle", optionalTitle).CanBeEmpty();
        d.Field("prefab", prefab);
        d.Field("prefabs", prefabs);
        d.Field("holes", holes);
        d.Field("hiddenCount", hiddenCount).Hidden();
        // For a bool, false is an ordinary value and must not be reported as zero.
        d.Field("flag", flag);
        d.Field("helper", helper).CanBeNull();
        // Requires reports a missing Camera and AutoLink fills the pointer. When the Camera is
        // missing, the two together must still log a single error.
        d.Requires<Camera>();
        d.AutoLink("camera", camera);
    }
};

std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& l : Log::Captured())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// quiet is declared first, so it is constructed before the engine and destroyed after it.
struct CheckedFixture : ::testing::Test {
    QuietLog quiet;
    Engine engine;
};
} // namespace

TEST_F(CheckedFixture, ValidationLogsTheFixedTextsForEachFailingField) {
    SceneRegistry::Add("CheckedValidation", [](Scene& s) {
        Object& o = s.CreateObject("Controller");
        o.AddComponent<Camera>();
        o.AddComponent<Settings>();
    });
    engine.LoadScene("CheckedValidation");
    const std::string loc = " in Settings on object Controller";
    const std::vector<std::string> expected{
        "rows is 0" + loc + ". It can't be 0. You should set it to something != 0 in the Inspector",
        "speed is -2.5" + loc + ". It can't be < 0. You should set it to something >= 0 in the Inspector",
        "mode is 0" + loc + ". It can't be 0. You should set it to something != 0 in the Inspector",
        "title is empty" + loc + ". You should set some text for it in the Inspector",
        "prefab is null" + loc + ". You should set it in the Inspector",
        "prefabs array empty" + loc + ". Make sure you have filled the array in Inspector",
        "A null element found in array holes" + loc +
            ". Make sure you set up the links to all array elemens in Inspector",
    };
    // Comparing the whole list fixes texts and order, which follows the declarations, and also
    // proves that the relaxed fields and the flag log no error.
    EXPECT_EQ(Errors(), expected);
    auto* s = engine.activeScene()->Find("Controller")->GetComponent<Settings>();
    EXPECT_EQ(s->camera, engine.activeScene()->Find("Controller")->GetComponent<Camera>());
    EXPECT_EQ(s->rows, 0);  // validation changes nothing
}

TEST_F(CheckedFixture, MissingRequiredComponentIsReportedAndSetUpRunsOnceForTheWholeTree) {
    SceneRegistry::Add("CheckedTree", [](Scene& s) {
        Object& root = s.CreateObject("Root");
        Object& child = s.CreateObject("Child", &root);
        // The one fault on the child; Helper declares speed without CanBeZero.
        child.AddComponent<Helper>().speed = 0;
        auto& settings = root.AddComponent<Settings>();  // no Camera on Root
        settings.rows = 3;
        settings.speed = 1;
        settings.mode = Mode::On;
        settings.title = "t";
        settings.prefab = &root;
        settings.prefabs = {&root};
        settings.holes = {&root};
        // The child can now be reached through the scene and through this link, yet it must wake
        // up once.
        settings.helper = child.GetComponent<Helper>();
    });
    engine.LoadScene("CheckedTree");
    const std::vector<std::string> expected{
        "Component Camera is required by Settings on object Root but the component is missing",
        "speed is 0 in Helper on object Child. It can't be 0. You should set it to something != 0 in the Inspector",
    };
    EXPECT_EQ(Errors(), expected);
    auto* helper = engine.activeScene()->Find("Child")->GetComponent<Helper>();
    EXPECT_TRUE(helper->isInitialized);
    EXPECT_EQ(helper->awakeCount, 1);
    // Leaves just the messages of the repeated call below to be counted.
    Log::ClearCaptured();
    engine.activeScene()->Find("Root")->GetComponent<Settings>()->InitCheckedComponent();
    // Linking runs again (and reports again); validation does not.
    EXPECT_EQ(Errors().size(), 1u);
}

namespace {
class Ranged : public ComponentBase<Ranged, CheckedComponent> {
public:
    int rows = 0;
    float pitch = 0.2f;
    float probability = 0.5f;
    int seats = 3;
    void DeclareSettings(SettingsDeclaration& d) override {
        // The first number is the minimum and the second the replacement, so 1 becomes 9 and not
        // 2. There is no upper bound, so 40 stays.
        d.Field("rows", rows).AtLeast(2, 9);
        d.Field("pitch", pitch).Range(0.01, 1, 0.2);
        // Zero lies inside the range, but without CanBeZero the separate check for zero would
        // still report it.
        d.Field("probability", probability).CanBeZero().Range(0, 1, 0.5);
        d.Field("seats", seats).Range(1, 6, 2);
    }
};
} // namespace

// Values that cannot work are corrected once, at creation, each with a warning that names the
// field and the value used (too large: the largest allowed; too small or not a number: the usual
// value); values in range, bounds included, stay as they are.
TEST_F(CheckedFixture, DeclaredRangesCorrectValuesThatCannotWork) {
    struct Case {
        int rows;
        float pitch, probability;
        int seats;
        int wantRows;
        float wantPitch, wantProbability;
        int wantSeats;
        int warnings;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first row sits on the bounds and changes nothing. In the second, all four values are
    // corrected: probability 1.5 is too large and drops to 1, the others are too small and take
    // their usual value. In the third, rows stays, NaN and -0.1 fall back to 0.2 and 0.5, and
    // seats drops from 7 to 6.
    const Case cases[] = {
        {2, 1, 0, 6, 2, 1, 0, 6, 0},
        {1, 0, 1.5f, 0, 9, 0.2f, 1, 2, 4},
        {40, nan, -0.1f, 7, 40, 0.2f, 0.5f, 6, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        Log::ClearCaptured();
        const std::string name = "CheckedRanges" + std::to_string(n++);
        // Copies the case, because the registered callback may live longer than this pass of the
        // loop.
        SceneRegistry::Add(name, [c](Scene& s) {
            auto& r = s.CreateObject("Controller").AddComponent<Ranged>();
            r.rows = c.rows;
            r.pitch = c.pitch;
            r.probability = c.probability;
            r.seats = c.seats;
        });
        engine.LoadScene(name);
        auto* r = engine.activeScene()->Find("Controller")->GetComponent<Ranged>();
        EXPECT_EQ(r->rows, c.wantRows);
        EXPECT_FLOAT_EQ(r->pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(r->probability, c.wantProbability);
        EXPECT_EQ(r->seats, c.wantSeats);
        EXPECT_EQ(QuietLog::Count(LogLevel::Warning), c.warnings);
        // The second row sets pitch and seats to 0 without an error, so correction has to come
        // before the check for zero.
        EXPECT_TRUE(Errors().empty());
    }
    // Still holds the last row's messages, as the log is cleared at the start of a pass and not at
    // its end.
    EXPECT_TRUE(Log::Contains("Ranged: seats is 7 but must be from 1 to 6. Setting seats to 6", LogLevel::Warning));
}
