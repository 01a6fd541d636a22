/*
 * Turns a key press into a capture request and saves the picture when the display delivers a
 * frame. Name, scale and engine are fixed at the press and carried by value into the callback,
 * which does not use the component that asked. At scale 1 the delivered frame is written as it is;
 * at larger scales the scene is rendered again into an offscreen target. The sound plays only
 * after a successful save.
 */
#include "ScreenshotsMaker.h"

#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/headless/OffscreenTarget.h"
#include "platform/raster/PngFile.h"
#include "platform/system/Files.h"
#include "platform/system/Localization.h"
#include "services/AudioUtils.h"

ScreenshotsMaker* ScreenshotsMaker::instance = nullptr;

void ScreenshotsMaker::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("superSize", superSize);
    d.Field("audioMakeScreenshot", audioMakeScreenshot);
}

void ScreenshotsMaker::OnAwake() {
    CheckedComponent::OnAwake();
    // The copy leaves `instance` pointing at the first object, and OnDestroy clears it only for
    // its owner, so removing a copy does not unregister the survivor.
    if (instance && instance != this) {
        object()->Destroy();
        return;
    }
    instance = this;
    object()->DontDestroyOnLoad();
}

void ScreenshotsMaker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string ScreenshotsMaker::FileName(const std::string& dataFolder, const std::string& language, int width,
                                       int height, const std::tm& localTime) {
    char stamp[32];
    // std::tm counts years from 1900 and months from 0, so both are shifted: tm_year 130 with
    // tm_mon 0 prints as "203001". Zero padding gives each part a fixed width, which makes names
    // sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", localTime.tm_year + 1900, localTime.tm_mon + 1,
                  localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return dataFolder + "/" + language + "_" + std::to_string(width) + "_" + std::to_string(height) + "_" + stamp +
           ".png";
}

void ScreenshotsMaker::Update() {
    if (instance != this) return;  // a copy waiting for its removal at the end of the frame
    if (engine().input().GetKeyDown(Key::Screenshot)) MakeScreenshot();
}

void ScreenshotsMaker::MakeScreenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Vector2 screen = engine().screenSize();
    const std::string file = FileName(Files::DataFolder().string(), Localization::CurrentLanguageCode(),
                                      static_cast<int>(screen.x), static_cast<int>(screen.y), local);
    // Zero and negative factors count as 1, so the offscreen size below cannot collapse.
    const int scale = superSize < 1 ? 1 : superSize;
    Engine* eng = &engine();
    // The backend hands over the frame it has just drawn; a larger shot draws that frame again
    // offscreen at the larger size (the interface lays itself out for the output it is drawn to).
    Display::Current().RequestCapture([file, scale, eng](const Bitmap& frame) {
        bool saved = false;
        if (scale == 1) {
            // An empty frame counts as a failed save and is logged as one.
            saved = !frame.Empty() && PngFile::Save(frame, file);
        } else {
            const Vector2 size = eng->screenSize();
            // The factor applies to each side: 1280 x 720 at 2 gives 2560 x 1440, four times the
            // pixels.
            OffscreenTarget target(static_cast<int>(size.x) * scale, static_cast<int>(size.y) * scale);
            if (target.ok()) {
                eng->Render(target.renderer());
                saved = PngFile::Save(target.renderer().Capture(), file);
            }
        }
        if (!saved) {
            Log::Error("Screenshot could not be saved to " + file);
            return;
        }
        Log::Info("Screenshot saved to " + file);
        // Checked again here because the component or the scene may be gone when the frame
        // arrives; the file is already saved, and only the sound is skipped.
        if (!instance || !eng->activeScene()) return;
        AudioUtils::PlaySound(eng->activeScene()->FindComponent<AudioSource>(), instance->audioMakeScreenshot, 1);
    });
}
