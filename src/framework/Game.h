#pragma once
// The base of every minigame scene controller: scene loading behind a progress panel, the back key,
// leaving to the start screen, a random minigame, the rating link, and the "gameEnd" analytics event
// when the scene is left.
#include <memory>
#include <string>

#include "CheckedComponent.h"

class Image;
class Text;
class SceneLoadOperation;

class Game : public CheckedComponent {
public:
    Game() = default;
    Game(const Game& other) : CheckedComponent(other) {}

    // Bound to buttons by the scene.
    void OnClosePressed();
    void OnRateGamePressed();
    void LoadRandomMinigame();

    virtual void ApplyCurrentGUITheme();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The "LOADING" text for a progress 0..1: percent rounded half to even.
    static std::string LoadingText(float progress);

protected:
    void OnAwake() override;
    void LoadScene(const std::string& sceneName);
    bool isLoadingScene() const { return loadingLevelProgress != nullptr; }

private:
    void UpdateLoadingPanel(float progress);

    std::shared_ptr<SceneLoadOperation> loadingLevelProgress;
    Image* imgSceneLoadingPanel = nullptr;
    Image* imgSceneLoadingProgressBarBg = nullptr;
    Image* imgSceneLoadingProgressBarFill = nullptr;
    Text* txtSceneLoadingMsg = nullptr;
};
