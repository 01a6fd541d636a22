#pragma once
// A real engine with one interface scene, driven frame by frame with raw input events. The screen
// matches the canvas reference resolution, so reference and screen pixels agree unless a test
// changes the size.
#include <gtest/gtest.h>

#include "support/QuietLog.h"

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

class UiFixture : public ::testing::Test {
protected:
    QuietLog quiet_;
    using Builder = std::function<void(Scene&, Object& canvas)>;


    // Builds a fresh scene with a canvas and makes it the active one.
    Scene& Load(Builder build, CanvasDef canvasDef = {}) {
        static int count = 0;
        const std::string name = "UiFixture" + std::to_string(++count);
        SceneRegistry::Add(name, [build, canvasDef](Scene& s) {
            Canvas& canvas = UiBuilder::AddCanvas(s, canvasDef);
            build(s, *canvas.object());
        });
        EXPECT_TRUE(engine.LoadScene(name));
        return *engine.activeScene();
    }
    Scene& scene() { return *engine.activeScene(); }
    EventSystem& events() { return scene().Extension<EventSystem>(); }
    Input& input() { return engine.input(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 60.f);
    }

    void MouseClick(Vector2 p) {
        input().MouseMove(p);
        input().MouseButton(true);
        Frame();
        input().MouseButton(false);
        Frame();
    }
    void Tap(int64_t finger, Vector2 p) {
        input().FingerDown(finger, p);
        Frame();
        input().FingerUp(finger, p);
        Frame();
    }

    // A button centred at `center` (reference pixels from the screen centre) counting its clicks.
    static Button& CountingButton(Object& parent, const std::string& name, Vector2 center, Vector2 size, int& clicks) {
        return UiBuilder::AddButton(parent, {.name = name,
                                             .rect = UiRect::Centered(center, size),
                                             .onClick = [&clicks] { ++clicks; }});
    }

    static constexpr Vector2 kCenter{960, 540};
    Engine engine{EngineOptions{.screenSize = {1920, 1080}}};
};
