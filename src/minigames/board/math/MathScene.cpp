// The scene "GameMath": the shared minigame skeleton, the number button template (its size is the
// grid pitch), the one-player turn bar below the grid and the buzzer. The camera shows the canvas's
// reference rectangle at a hundred canvas units per world unit, so the bar lines up with the buttons.
#include <array>

#include "GameMath.h"
#include "framework/MinigameInterfaceLayout.h"
#include "framework/MinigameSceneSkeleton.h"
#include "minigames/common/TurnBar.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kRows = 6, kColumns = 6;
// The pitch in canvas units: the top row stays clear of the score row, every button a finger wide.
constexpr float kButtonWidth = 72, kButtonHeight = 38;
constexpr float kGap = 2.5f;
constexpr float kCanvasUnitsPerWorldUnit = 100;
const Rect kVisibleWorld(-MinigameSceneSkeleton::kReferenceWidth / 200, -MinigameSceneSkeleton::kReferenceHeight / 200,
                         MinigameSceneSkeleton::kReferenceWidth / 100, MinigameSceneSkeleton::kReferenceHeight / 100);

AudioClipPtr WrongSound() {
    ToneDef buzz;
    buzz.wave = Waveform::Saw;
    buzz.frequency = 120;
    buzz.duration = 0.28f;
    buzz.volume = 0.35f;
    buzz.envelope = {0.005f, 0.05f, 0.8f, 0.06f};
    return ClipSynth::Tone("math_wrong", buzz);
}

void BuildMathScene(Scene& scene) {
    GameMath& game = MinigameSceneSkeleton::Build<GameMath>(scene, "INSTRUCTIONS_MATH");
    scene.MainCamera()->KeepVisible(kVisibleWorld);
    const float ppu = SpriteCache::PixelsPerUnitFor(kVisibleWorld.height, 1440);
    game.canvas = scene.Find("Canvas");
    // The grid of number buttons is laid out in canvas units that match the world's (100 a unit),
    // which the turn bar under it is drawn in: the canvas keeps its landscape reference.
    if (auto* layout = game.canvas ? game.canvas->GetComponent<MinigameInterfaceLayout>() : nullptr)
        layout->followsPortrait = false;
    game.buttonRows = kRows;
    game.buttonColumns = kColumns;

    // The touch area is the whole pitch (a clear image); the plate drawn inside it leaves a thin gap
    // to its neighbours and takes the button's colour states.
    Object& button = scene.CreateTemplate("ButtonWithNumber");
    MinigameSceneSkeleton::Place(button.AddComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {kButtonWidth, kButtonHeight});
    button.AddComponent<Image>().color = Color(1, 1, 1, 0);
    Object& plate = scene.CreateObject("Plate", &button);
    plate.AddComponent<RectTransform>().FillParent(kGap);
    Image& plateImage = plate.AddComponent<Image>();
    plateImage.cornerRadius = 9;
    plateImage.raycastTarget = false;
    button.AddComponent<Button>().targetGraphic = &plateImage;
    Object& label = scene.CreateObject("Number", &button);
    label.AddComponent<RectTransform>().FillParent();
    Text& text = label.AddComponent<Text>();
    text.fontSize = 22;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    game.prefabButtonWithNumber = &button;

    const float gridBottom = 20 - kButtonHeight * (kRows - 0.5f) + kButtonHeight * (kRows - 1) * 0.5f;
    const float barY = (gridBottom - 12) / kCanvasUnitsPerWorldUnit;
    const TurnBar::Sprites bar = TurnBar::Build(scene, {0, barY, 0}, {kButtonWidth * kColumns / kCanvasUnitsPerWorldUnit, 0.1f}, ppu);
    game.timer.turnProgressBar = bar.bar;
    game.timer.turnProgressBarBg = bar.track;

    game.audioWrong = WrongSound();
}

const bool registered = SceneRegistry::Add("GameMath", &BuildMathScene);
} // namespace
