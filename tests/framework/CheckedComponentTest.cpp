#include <gtest/gtest.h>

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
    int awakeCount = 0;
    float speed = 1;
    void OnAwake() override { ++awakeCount; }
    void DeclareSettings(SettingsDeclaration& d) override { d.Field("speed", speed); }
};

class Settings : public ComponentBase<Settings, CheckedComponent> {
public:
    int rows = 0;
    float speed = -2.5f;
    double weight = 0;
    Mode mode = Mode::Off;
    std::string title;
    std::string optionalTitle;
    const Object* prefab = nullptr;
    std::vector<const Object*> prefabs;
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
        d.Field("flag", flag);
        d.Field("helper", helper).CanBeNull();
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
    EXPECT_EQ(Errors(), expected);
    auto* s = engine.activeScene()->Find("Controller")->GetComponent<Settings>();
    EXPECT_EQ(s->camera, engine.activeScene()->Find("Controller")->GetComponent<Camera>());
    EXPECT_EQ(s->rows, 0);  // validation changes nothing
}

TEST_F(CheckedFixture, MissingRequiredComponentIsReportedAndSetUpRunsOnceForTheWholeTree) {
    SceneRegistry::Add("CheckedTree", [](Scene& s) {
        Object& root = s.CreateObject("Root");
        Object& child = s.CreateObject("Child", &root);
        child.AddComponent<Helper>().speed = 0;
        auto& settings = root.AddComponent<Settings>();  // no Camera on Root
        settings.rows = 3;
        settings.speed = 1;
        settings.mode = Mode::On;
        settings.title = "t";
        settings.prefab = &root;
        settings.prefabs = {&root};
        settings.holes = {&root};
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
    Log::ClearCaptured();
    engine.activeScene()->Find("Root")->GetComponent<Settings>()->InitCheckedComponent();
    // Linking runs again (and reports again); validation does not.
    EXPECT_EQ(Errors().size(), 1u);
}
