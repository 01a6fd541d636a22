/*
 * Gives a minigame scene its common shell: themed colours, the back key and a loading panel.
 * OnAwake finds the panel's parts by name and paints the scene. Later the buttons or the back key
 * reach LoadScene, which starts an asynchronous load, and Update then feeds its progress to the
 * panel each frame. Parts the scene lacks stay null and are skipped.
 */
#include "Game.h"

#include <cmath>

#include "DialogShade.h"
#include "GUITheme.h"
#include "ShellServices.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/system/Analytics.h"
#include "platform/system/Localization.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
template <class T>
T* Lookup(Scene& scene, const char* name) {
    Object* o = scene.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
} // namespace

void Game::OnAwake() {
    CheckedComponent::OnAwake();
    imgSceneLoadingPanel = Lookup<Image>(scene(), "PanelLoading");
    imgSceneLoadingProgressBarBg = Lookup<Image>(scene(), "ProgressBarLoadingBg");
    imgSceneLoadingProgressBarFill = Lookup<Image>(scene(), "ProgressBarLoadingFill");
    txtSceneLoadingMsg = Lookup<Text>(scene(), "LabelLoading");
    if (imgSceneLoadingPanel) imgSceneLoadingPanel->object()->SetActive(false);
    // Virtual, so an override runs from here, before the derived OnAwake has continued past its
    // base call. Whatever the override reads must be set before that call.
    ApplyCurrentGUITheme();
}

void Game::ApplyCurrentGUITheme() {
    const Theme& theme = GUITheme::CurrentTheme();
    if (Camera* cam = scene().MainCamera()) cam->backgroundColor = theme.cameraBackgroundColor;
    // The general pass comes first; the lines below then colour parts it does not handle, such as
    // the close icon and the loading panel.
    GUITheme::ApplyToResources(scene());
    if (Object* close = scene().Find("ButtonClose"))
        if (Object* icon = close->GetChild(0))
            if (auto* img = icon->GetComponent<Image>()) img->color = theme.btnImageColor;
    if (imgSceneLoadingPanel) imgSceneLoadingPanel->color = theme.cameraBackgroundColor;
    if (auto* shade = scene().FindComponent<DialogShade>()) {
        // The theme's colour brings its own alpha, which would replace the veil's transparency, so
        // the old one is put back.
        const float alpha = shade->color.a;
        shade->color = theme.cameraBackgroundColor;
        shade->color.a = alpha;
    }
    if (imgSceneLoadingProgressBarBg) imgSceneLoadingProgressBarBg->color = theme.dialogColor;
    if (imgSceneLoadingProgressBarFill) imgSceneLoadingProgressBarFill->color = theme.fontColor;
}

void Game::Start() {}

void Game::Update() {
    if (engine().input().GetKeyDown(Key::Back)) {
        OnClosePressed();
        return;
    }
    if (loadingLevelProgress) UpdateLoadingPanel(loadingLevelProgress->progress());
}

void Game::OnClosePressed() {
    ShellServices::showBanner();
    LoadScene("StartScreen");
}

void Game::OnRateGamePressed() { ShellServices::rateGame(); }

void Game::LoadRandomMinigame() { LoadScene(ShellServices::randomMinigame(scene().name())); }

void Game::LoadScene(const std::string& sceneName) {
    // The first request wins: once a load is under way, another press or the back key starts no
    // second one.
    if (loadingLevelProgress) return;
    auto op = engine().LoadSceneAsync(sceneName);
    // When no load was started the panel stays hidden and a later request can try again.
    if (!op) return;
    loadingLevelProgress = op;
    if (imgSceneLoadingPanel) imgSceneLoadingPanel->object()->SetActive(true);
    UpdateLoadingPanel(0);
}

std::string Game::LoadingText(float progress) {
    // Single precision on purpose: 0.025f * 100 is exactly 2.5f, and halves go to the even
    // neighbour (0.5 -> 0, 2.5 -> 2, 3.5 -> 4).
    const float scaled = progress * 100.0f;
    // nearbyint follows the current rounding mode, half to even by default: 0.125 gives 12.5 and
    // then 12, while 0.375 gives 37.5 and then 38. Negative progress shows as 0; values above 1
    // are not capped.
    const long percent = std::lrint(std::nearbyint(scaled));
    return Localization::ReplacePlaceholder(Localization::Translate("LOADING"), "$PERCENT",
                                            std::to_string(percent < 0 ? 0 : percent));
}

void Game::UpdateLoadingPanel(float progress) {
    if (txtSceneLoadingMsg) txtSceneLoadingMsg->text = LoadingText(progress);
    if (!imgSceneLoadingProgressBarBg || !imgSceneLoadingProgressBarFill) return;
    auto* bg = imgSceneLoadingProgressBarBg->object()->GetComponent<RectTransform>();
    auto* fill = imgSceneLoadingProgressBarFill->object()->GetComponent<RectTransform>();
    if (!bg || !fill) return;
    // The fill grows by moving its right edge. With a background 200 wide and a left inset of 4, w
    // is 192; progress 0.25 puts offsetMax.x at -(192 - 48) = -144, and progress 1 puts it at 0.
    const float w = bg->size().x - 2 * fill->offsetMin.x;
    Vector2 max = fill->offsetMax;
    max.x = -(w - w * progress);
    fill->offsetMax = max;
}

void Game::OnDestroy() {
    // The player count is the stored setting, not the number a minigame may have limited it to.
    Analytics::CustomEvent("gameEnd", {
                                          {"scene", scene().name()},
                                          {"lang", Localization::CurrentLanguageCode()},
                                          {"players", SharedPreferences::GetInt("num_players", 2)},
                                          {"duration", engine().time().timeSinceSceneLoad},
                                      });
}
