#pragma once
// App reviewer: every player has one app icon in their colour on a shared grid of cells. Mostly it
// shows the bad app, which its player must touch to reject (a point; a new app appears on another
// cell). Now and then a good app shows instead: left alone for long enough it is accepted by itself
// and scores; touching it costs points (alone, it ends the round). Alone, each bad app must be
// rejected within a limit that shortens with every new app.
#include <memory>
#include <vector>

#include "framework/GameSameScreenMultiplayerScored.h"
#include "minigames/common/OnePlayerTurnTimer.h"
#include "platform/audio/AudioClip.h"

class AudioSource;
class Object;
class Sprite;
class SpriteRenderer;

class GameAppReviewer : public ComponentBase<GameAppReviewer, GameSameScreenMultiplayerScored> {
public:
    struct App {
        SpriteRenderer* spr = nullptr;
        int row = -1, column = -1;  // -1, -1 while off the field
        float timestampAppeared = 0;
    };

    // ---- settings (filled in by the scene)
    const Object* prefabBadApp = nullptr;  // the icon object; its image is the bad app
    std::vector<std::shared_ptr<const Sprite>> spritesGoodAppsPool;
    float appOpacity = 1;
    float appScale = 1;
    const Object* prefabTile = nullptr;  // cell background
    int rows = 8, columns = 6;
    float distanceBtwTiles = 0.2f;
    float fieldYCenter = 0.1f;
    SpriteRenderer* field = nullptr;  // backdrop
    float probabilityOfGoodApp = 0.05f;
    float goodAppDisplayDurationSec = 1;
    int penaltyForRejectingGoodApp = -10;
    OnePlayerTurnTimer timer;  // one player only
    AudioClipPtr audioRejectedGoodApp;  // a good app touched (optional)
    AudioClipPtr audioTimeout;          // one player: a bad app left too long (optional)

    void Update() override;
    void ApplyCurrentGUITheme() override;

    // ---- views for tests
    const std::vector<App>& GetApps() const { return apps; }
    bool IsSubmittedAppOfPlayerBad(int player) const;
    Vector3 TileCenter(int row, int column) const;
    // Shows a good (or the bad) app for the player from now on, where it stands.
    void ShowAppForTest(int player, bool good);

protected:
    void DeclareSettings(SettingsDeclaration& d) override;
    void OnAwake() override;
    void OnNewRoundScheduled() override;
    void OnRoundStarted() override;
    void OnRoundEnded() override;
    void HandleOnTouchDownEvent(Vector3 tapPos) override;

private:
    void CorrectSettings();
    void TintBarForPlayer0();
    void CreateField();
    void CreateApps();
    void RemoveAllAppsFromField();
    void SubmitNewAppForPlayer(int player);
    void MoveAppToAVacantTileForPlayer(int player);
    bool CanAppMoveToTile(int row, int column, int appOwner) const;
    void DoMoveAppToTile(int row, int column, int appOwner);
    void OnSpriteTapped(SpriteRenderer* sprite);
    void OnPlayerTappedHisApp(int player);
    void OnPlayerRejectedGoodApp(int player);
    void SubmitNewAppsForPlayersIfGoodAndDisplayedLongEnough();
    void Reset1PlayerTurnTimer();
    void Update1PlayerTurnTimer();
    void Update1PlayerTimerBar();
    float Now() const;

    std::vector<std::vector<SpriteRenderer*>> tiles;
    std::vector<App> apps;
    std::shared_ptr<const Sprite> sprBadApp;
    std::vector<int> vacantTiles;  // reused by every placement
    bool isFieldBuilt = false;
    AudioSource* audioSource = nullptr;
};
