/*
 * Drives a minigame through its rounds, with the derived class filling in the hooks. Start leads
 * to PrepareToStartNewRound, the start button to StartNewRound, and the derived game calls
 * EndRound when its round is decided. The state variable decides whether touches are passed on,
 * while the dialogs and sounds follow each change of state.
 */
#include "GameWithRounds.h"

#include "Assets.h"
#include "GUITheme.h"
#include "TouchScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioUtils.h"

namespace {
// Keys passed together with `this` when subscribing; unsubscribing has to use the same pair to
// remove the same handler.
enum Subscription { kTap = 0, kTouchDown = 1 };

void TintIcon(Scene& scene, const char* button, Color c) {
    // Relies on the icon being the button's first child, as MinigameSceneSkeleton::IconButton
    // builds it.
    if (Object* b = scene.Find(button))
        if (Object* icon = b->GetChild(0))
            if (auto* img = icon->GetComponent<Image>()) img->color = c;
}

void TintImage(Object* o, Color c) {
    if (o)
        if (auto* img = o->GetComponent<Image>()) img->color = c;
}

// Taking a pointer to member lets callers name a clip without an Assets instance at hand; without
// one the result is a null clip.
AudioClipPtr Sound(AudioClipPtr Assets::*field) {
    Assets* a = Assets::Instance();
    return a ? a->*field : nullptr;
}
} // namespace

void GameWithRounds::DeclareSettings(SettingsDeclaration& d) {
    Game::DeclareSettings(d);
    d.Requires<AudioSource, TouchScreen, Camera>();
    d.AutoLink("touchScreen", touchScreen);
}

void GameWithRounds::OnAwake() {
    // A dialog or message missing from the scene stays null, and the later steps test for that
    // before use.
    roundStartDialog = scene().Find("RoundStartDialog");
    roundEndDialog = scene().Find("RoundEndDialog");
    if (Object* msg = scene().Find("RoundEndMessage")) roundEndMessage = msg->GetComponent<Text>();
    Game::OnAwake();
}

void GameWithRounds::ApplyCurrentGUITheme() {
    Game::ApplyCurrentGUITheme();
    const Theme& theme = GUITheme::CurrentTheme();
    TintImage(roundStartDialog, theme.dialogColor);
    TintImage(roundEndDialog, theme.dialogColor);
    for (const char* b : {"ButtonStart", "ButtonLoadRandomMinigame", "ButtonToMenu", "ButtonRestart"})
        TintIcon(scene(), b, theme.btnImageColor);
}

void GameWithRounds::Start() {
    Game::Start();
    ApplyCurrentGUITheme();
    PrepareToStartNewRound();
    if (Object* ads = scene().Find("AdsPanel")) {
        TintImage(ads, GUITheme::CurrentTheme().dialogColor);
        Object* instructions = scene().Find("Instructions");
        Text* from = instructions ? instructions->GetComponent<Text>() : nullptr;
        Object* first = ads->GetChild(0);
        Text* to = first ? first->GetComponent<Text>() : nullptr;
        // The advert panel repeats the instructions, taken from the label once at start.
        if (from && to) to->text = from->text;
    }
}

void GameWithRounds::PrepareToStartNewRound() {
    gameState = STARTING;
    if (roundEndDialog) roundEndDialog->SetActive(false);
    if (roundStartDialog) roundStartDialog->SetActive(true);
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), Sound(&Assets::audioNewRound));
    OnNewRoundScheduled();
}

void GameWithRounds::StartNewRound() {
    gameState = RUNNING;
    if (roundStartDialog) roundStartDialog->SetActive(false);
    // Set before OnRoundStarted, so the hook already sees the new start time and the RUNNING
    // state.
    roundStartedAt = engine().time().time;
    OnRoundStarted();
    if (touchScreen) {
        // Never twice: a second start would deliver every touch twice.
        touchScreen->OnTapEvent.Unsubscribe(this, kTap);
        touchScreen->OnTouchDownEvent.Unsubscribe(this, kTouchDown);
        touchScreen->OnTapEvent.Subscribe(this, kTap, [this](Vector3 p) { DispatchTap(p); });
        touchScreen->OnTouchDownEvent.Subscribe(this, kTouchDown, [this](Vector3 p) { DispatchTouchDown(p); });
    }
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), Sound(&Assets::audioRoundStart));
}

void GameWithRounds::EndRound() {
    if (gameState == ENDED) return;
    // Set before the hook runs, so a nested call to EndRound from OnRoundEnded returns at once.
    gameState = ENDED;
    if (touchScreen) {
        touchScreen->OnTapEvent.Unsubscribe(this, kTap);
        touchScreen->OnTouchDownEvent.Unsubscribe(this, kTouchDown);
    }
    // Runs before the message is built, so results settled in the hook can appear in the text.
    OnRoundEnded();
    if (roundEndDialog) roundEndDialog->SetActive(true);
    if (roundEndMessage) roundEndMessage->text = BuildRoundEndMessage();
    AudioUtils::PlaySound(object()->GetComponent<AudioSource>(), Sound(&Assets::audioRoundEnd));
}

void GameWithRounds::DispatchTap(Vector3 pos) {
    // Asked again for each touch, since a derived game may override the condition and refuse input
    // during a running round.
    if (IsGameInteractable()) HandleOnTapEvent(pos);
}

void GameWithRounds::DispatchTouchDown(Vector3 pos) {
    if (IsGameInteractable()) HandleOnTouchDownEvent(pos);
}
