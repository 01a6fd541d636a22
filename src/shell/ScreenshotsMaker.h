#pragma once
// The screenshot key: each press saves the next drawn frame as a PNG in the data folder, named
// language_width_height_yyyyMMddHHmmss.png so shots of every language and size sort together. One
// instance lives for the whole run; a copy that comes with a later scene removes itself, so one key
// press never writes two files.
#include <ctime>
#include <string>

#include "framework/CheckedComponent.h"
#include "platform/audio/AudioClip.h"

class ScreenshotsMaker : public ComponentBase<ScreenshotsMaker, CheckedComponent> {
public:
    int superSize = 1;  // the saved image is this many times the screen's size
    AudioClipPtr audioMakeScreenshot;

    static ScreenshotsMaker* instance;

    // The file for a shot taken in `language` on a screen of width x height pixels at `localTime`.
    static std::string FileName(const std::string& dataFolder, const std::string& language, int width, int height,
                                const std::tm& localTime);

    void Update() override;
    void OnDestroy() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;

private:
    void MakeScreenshot();
};
