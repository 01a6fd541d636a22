/*
 * Builds in code the objects that minigame scenes share: the camera's components, the root canvas,
 * the score row, the dialogs, the advert panel and the loading screen. Small helpers create one
 * element each and the two Add methods assemble them, wiring the buttons to the game's round
 * methods. Siblings created later are drawn over earlier ones, so the order of creation matters.
 * So do the object names, because the game classes and the interface layout find their elements by
 * them. AddSharedComponentsAndInterface has to run before AddSeatList, which extends the start
 * dialog.
 */
#include "MinigameSceneSkeleton.h"

#include "DialogShade.h"
#include "GameSameScreenMultiplayerTeamed.h"
#include "GameWithRounds.h"
#include "MinigameInterfaceLayout.h"
#include "ShellServices.h"
#include "TouchScreen.h"
#include "platform/assets/SpriteCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/system/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kButton = 44;      // about 9 mm on a phone's glass
constexpr float kIconPixels = 128;  // icons are rasterised once at this size and scaled
constexpr float kDialogShadeAlpha = 0.6f;  // of the theme's background colour

TextAnchor AnchorFor(Vector2 anchor) {
    // Each axis is split into thirds, with y pointing up, so a high y means the upper row. An
    // anchor of {0, 1} gives 0, upper left; {0.5, 0} gives row 2, column 1, so 7, lower centre.
    const int col = anchor.x < 0.34f ? 0 : anchor.x > 0.66f ? 2 : 1;
    const int row = anchor.y > 0.66f ? 0 : anchor.y < 0.34f ? 2 : 1;
    return static_cast<TextAnchor>(row * 3 + col);
}
} // namespace

void MinigameSceneSkeleton::Place(RectTransform& rt, Vector2 anchor, Vector2 position, Vector2 size) {
    rt.SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, the position is the offset between matching points of
    // element and parent. At a top right anchor {-8, -12} therefore means 8 in from the right and
    // 12 down.
    rt.pivot = anchor;
    rt.SetSize(size);
    rt.SetAnchoredPosition(position);
}

Object& MinigameSceneSkeleton::CreateCameraObject(Scene& scene) {
    // Creates just the placed object; the Camera component is added in
    // AddSharedComponentsAndInterface.
    Object& cam = scene.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    return cam;
}

Canvas& MinigameSceneSkeleton::CreateRootCanvas(Scene& scene, const std::string& name) {
    Object& o = scene.CreateObject(name);
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Everything laid out for the reference rectangle stays on screen, in a tall window too.
    canvas.scaleMode = CanvasScaleMode::Expand;
    o.AddComponent<RectTransform>().FillParent();
    return canvas;
}

Object& MinigameSceneSkeleton::Panel(Scene& scene, Object& parent, const std::string& name, Vector2 anchor,
                                     Vector2 position, Vector2 size, float cornerRadius) {
    Object& o = scene.CreateObject(name, &parent);
    Place(o.AddComponent<RectTransform>(), anchor, position, size);
    o.AddComponent<Image>().cornerRadius = cornerRadius;
    return o;
}

Object& MinigameSceneSkeleton::Label(Scene& scene, Object& parent, const std::string& name, const std::string& text,
                                     int fontSize, Vector2 anchor, Vector2 position, Vector2 size) {
    Object& o = scene.CreateObject(name, &parent);
    Place(o.AddComponent<RectTransform>(), anchor, position, size);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    // The text leans towards the point it is anchored to; callers that need something else set the
    // alignment afterwards.
    t.alignment = AnchorFor(anchor);
    // Lets a touch through to the button beneath when the label lies on one.
    t.raycastTarget = false;
    return o;
}

Object& MinigameSceneSkeleton::IconButton(Scene& scene, Object& parent, const std::string& name,
                                          const std::string& iconSvg, Vector2 anchor, Vector2 position,
                                          Vector2 size) {
    Object& o = Panel(scene, parent, name, anchor, position, size, size.y * 0.3f);
    o.AddComponent<Button>();
    // Must stay the button's first child: GameWithRounds tints the icon through child 0.
    Object& icon = scene.CreateObject(name + "Icon", &o);
    RectTransform& rt = icon.AddComponent<RectTransform>();
    // The inset and the corner radius above follow the height, so a button 44 high gets an icon
    // margin of about 8 and corners of about 13.
    rt.FillParent(size.y * 0.18f);
    Image& img = icon.AddComponent<Image>();
    img.sprite = SpriteCache::Svg(iconSvg, {1, 1}, kIconPixels);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return o;
}

void MinigameSceneSkeleton::AddSharedComponentsAndInterface(Scene& scene, Object& cameraObject, GameWithRounds& game,
                                                            const std::string& instructionsTerm) {
    // These three components are the ones GameWithRounds::DeclareSettings requires.
    TouchScreen& touch = cameraObject.AddComponent<TouchScreen>();
    cameraObject.AddComponent<AudioSource>();
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;

    Canvas& canvas = CreateRootCanvas(scene, "Canvas");
    touch.rootUICanvas = &canvas;
    Object& root = *canvas.object();
    // Turns what is built here for a landscape window into its portrait form when the window is tall.
    root.AddComponent<MinigameInterfaceLayout>().canvas = &canvas;
    const Vector2 topLeft{0, 1}, topRight{1, 1}, center{0.5f, 0.5f}, bottom{0.5f, 0};

    // First in the canvas: over the field and whatever interface a minigame adds for its round at
    // the canvas's start, under everything else.
    Object& shadeObject = scene.CreateObject("DialogShade", &root);
    shadeObject.AddComponent<RectTransform>().FillParent();
    DialogShade& shade = shadeObject.AddComponent<DialogShade>();
    shade.color = Color(0, 0, 0, kDialogShadeAlpha);
    shade.raycastTarget = false;

    Object& close = IconButton(scene, root, "ButtonClose", "ui/button_close.svg", topLeft, {8, -8}, {kButton, kButton});
    // The listeners hold the game by reference, here and on the buttons below, so it must outlive
    // them.
    close.GetComponent<Button>()->onClick.AddListener([&game] { game.OnClosePressed(); });

    // The score row (copies of "PlayerScore" stand to its right, see MinigameInterfaceLayout) and the
    // round limit.
    Object& scored = scene.CreateObject("CanvasScored", &root);
    // The first score starts at 60 from the left, 8 beyond the close button's right edge at 52.
    scored.AddComponent<RectTransform>().FillParent();
    // Font size chosen so three digits fit the 38 units between neighbouring scores.
    Label(scene, scored, "PlayerScore", "0", 18, topLeft, {60, -14}, {38, 32});
    // The icon's right edge is 58 from the window's edge and the number's box begins at 56, so 2
    // units separate them.
    Object& limitImage = Panel(scene, scored, "LimitImage", topRight, {-58, -14}, {32, 32});
    limitImage.GetComponent<Image>()->preserveAspect = true;
    limitImage.GetComponent<Image>()->raycastTarget = false;
    // Left-aligned, so the number stands right beside its icon whatever its width, and on one line: a
    // long best score moves in from the edge instead (MinigameInterfaceLayout).
    Text& limitMessage = *Label(scene, scored, "LimitMessage", "", 22, topRight, {-8, -12}, {48, 36}).GetComponent<Text>();
    limitMessage.alignment = TextAnchor::UpperLeft;
    limitMessage.wrap = false;

    // Round start: the instructions and the start button.
    Object& startDialog = Panel(scene, root, "RoundStartDialog", center, {0, 0}, {400, 220}, 18);
    // The text box ends 146 below the dialog's top and the start button begins at 154, so longer
    // instructions have 8 units before they touch it.
    Label(scene, startDialog, "Instructions", Localization::Translate(instructionsTerm), 15, {0.5f, 1}, {0, -16},
          {360, 130})
        .GetComponent<Text>()
        ->alignment = TextAnchor::UpperCenter;
    Object& start = IconButton(scene, startDialog, "ButtonStart", "ui/button_start.svg", bottom, {0, 14}, {120, 52});
    start.GetComponent<Button>()->onClick.AddListener([&game] { game.StartNewRound(); });

    // Round end: the result and the ways on.
    Object& endDialog = Panel(scene, root, "RoundEndDialog", center, {0, 0}, {400, 200}, 18);
    // Left empty here, since GameWithRounds::EndRound writes the result when it shows the dialog.
    // The box ends at 118 from the top, and the buttons begin at 132.
    Object& message = Label(scene, endDialog, "RoundEndMessage", "", 24, {0.5f, 1}, {0, -18}, {370, 100});
    message.GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    message.GetComponent<Text>()->bestFit = true;
    // The three buttons are 64 wide and centred 90 apart, which leaves 26 between neighbours.
    Object& restart = IconButton(scene, endDialog, "ButtonRestart", "ui/button_restart.svg", bottom, {-90, 16},
                                 {64, 52});
    // Goes back to the start dialog, not straight into play, so settings can be changed between
    // rounds.
    restart.GetComponent<Button>()->onClick.AddListener([&game] { game.PrepareToStartNewRound(); });
    Object& random = IconButton(scene, endDialog, "ButtonLoadRandomMinigame", "ui/button_random.svg", bottom,
                                {0, 16}, {64, 52});
    random.GetComponent<Button>()->onClick.AddListener([&game] { game.LoadRandomMinigame(); });
    Object& menu = IconButton(scene, endDialog, "ButtonToMenu", "ui/button_menu.svg", bottom, {90, 16}, {64, 52});
    menu.GetComponent<Button>()->onClick.AddListener([&game] { game.OnClosePressed(); });
    endDialog.SetActive(false);
    // The shade has to be created before the dialogs to lie under them, so it can be given them no
    // earlier than here.
    shade.dialogs = {&startDialog, &endDialog};

    // The advert placeholder: shown by the advertising layer; its first child takes the instructions.
    Object& ads = Panel(scene, root, "AdsPanel", bottom, {0, 0}, {kReferenceWidth, 50});
    // Has to be the panel's first child, as GameWithRounds::Start copies the instructions into
    // child 0.
    Label(scene, ads, "AdsPanelText", "", 12, center, {0, 0}, {600, 44}).GetComponent<Text>()->alignment =
        TextAnchor::MiddleCenter;
    ads.SetActive(false);

    // Scene loading: full screen, above everything else in this canvas.
    Object& loading = scene.CreateObject("PanelLoading", &root);
    loading.AddComponent<RectTransform>().FillParent();
    loading.AddComponent<Image>();
    Label(scene, loading, "LabelLoading", "", 20, center, {0, 22}, {400, 36}).GetComponent<Text>()->alignment =
        TextAnchor::MiddleCenter;
    Object& barBg = Panel(scene, loading, "ProgressBarLoadingBg", center, {0, -10}, {300, 16}, 8);
    Object& fill = scene.CreateObject("ProgressBarLoadingFill", &barBg);
    // An inset of 3 on each side leaves a bar 10 high inside the 16 of its background, so radii of
    // 5 and 8 round both ends fully.
    fill.AddComponent<RectTransform>().FillParent(3);
    fill.AddComponent<Image>().cornerRadius = 5;

    // Called last, when the shared interface is complete and can be found in the scene.
    ShellServices::decorateMinigameScene(scene, canvas);
}

void MinigameSceneSkeleton::AddSeatList(Scene& scene, GameSameScreenMultiplayerTeamed& game) {
    Object* dialog = scene.Find("RoundStartDialog");
    // Without the start dialog nothing is added, and the team symbols at the end are not loaded
    // either.
    if (!dialog) return;
    // The dialog grows to hold the list beside the instructions.
    if (auto* rt = dialog->GetComponent<RectTransform>()) rt->SetSize({600, 320});
    // Moved from the top centre to the top left. The text then spans 16 to 236 of the dialog's 600
    // units and the list 256 to 586.
    if (Object* instr = scene.Find("Instructions")) Place(*instr->GetComponent<RectTransform>(), {0, 1}, {16, -16}, {220, 230});

    constexpr float kRow = 40, kWidth = 330, kHeight = 250;
    Object& view = Panel(scene, *dialog, "SeatList", {1, 1}, {-14, -14}, {kWidth, kHeight}, 10);
    view.GetComponent<Image>()->color = Color(0, 0, 0, 0.08f);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    Object& content = scene.CreateObject("SeatListContent", &view);
    RectTransform& crt = content.AddComponent<RectTransform>();
    crt.SetAnchors({0, 1}, {1, 1});
    crt.pivot = {0.5f, 1};
    // The content hangs from the top of the view and grows downwards: twelve rows of 40 make 480,
    // against a view of 250, so about six seats are visible at a time.
    crt.offsetMin = {0, -kRow * GameSameScreenMultiplayerTeamed::MAX_PLAYERS};
    crt.offsetMax = {0, 0};
    scroll.content = &crt;

    for (int p = 0; p < GameSameScreenMultiplayerTeamed::MAX_PLAYERS; ++p) {
        // Seat numbers in the names count from 0 and must match those
        // GameSameScreenMultiplayerTeamed::OnAwake looks up.
        const std::string n = std::to_string(p);
        Object& row = scene.CreateObject("Seat" + n, &content);
        RectTransform& rrt = row.AddComponent<RectTransform>();
        rrt.SetAnchors({0, 1}, {1, 1});
        rrt.pivot = {0.5f, 1};
        // Offsets are negative because they run down from the top. Row 2 spans -83 to -117: 34
        // high, with 3 free above and below, which is just the height of its buttons.
        rrt.offsetMin = {4, -kRow * (p + 1) + 3};
        rrt.offsetMax = {-4, -kRow * p - 3};

        Object& typeButton = Panel(scene, row, "ButtonPlayerType" + n, {0, 0.5f}, {0, 0}, {170, kRow - 6}, 8);
        // The seat number is captured by value, as the loop variable is gone by the time the
        // button is pressed.
        typeButton.AddComponent<Button>().onClick.AddListener([&game, p] { game.CycleTypeOfPlayer(p); });
        Object& typeIcon = Panel(scene, typeButton, "ImagePlayerType" + n, {0, 0.5f}, {4, 0}, {28, 28});
        typeIcon.GetComponent<Image>()->preserveAspect = true;
        typeIcon.GetComponent<Image>()->raycastTarget = false;
        Label(scene, typeButton, "LabelPlayerType" + n, "", 12, {0, 0.5f}, {38, 0}, {128, 30});

        // An undrawn group around the team widgets. RefreshTypeDisplay reaches it as the direct
        // parent of the label and the image, so these must not be moved deeper or under the
        // button.
        Object& team = scene.CreateObject("SeatTeam" + n, &row);
        Place(team.AddComponent<RectTransform>(), {1, 0.5f}, {0, 0}, {140, kRow - 6});
        Object& teamButton = Panel(scene, team, "ButtonPlayerTeam" + n, {0.5f, 0.5f}, {0, 0}, {140, kRow - 6}, 8);
        teamButton.AddComponent<Button>().onClick.AddListener([&game, p] { game.CycleTeamOfPlayer(p); });
        // The team label and image sit in "SeatTeam" + n (drawn over its button), shown only while the
        // seat plays.
        Object& teamIcon = Panel(scene, team, "ImagePlayerTeam" + n, {0, 0.5f}, {4, 0}, {28, 28});
        teamIcon.GetComponent<Image>()->preserveAspect = true;
        teamIcon.GetComponent<Image>()->raycastTarget = false;
        Label(scene, team, "LabelPlayerTeam" + n, "", 12, {0, 0.5f}, {38, 0}, {98, 30});
    }
    // Entries are assigned, not appended, which relies on the constructor having sized the vector
    // to MAX_TEAMS.
    for (int t = 0; t < GameSameScreenMultiplayerTeamed::MAX_TEAMS; ++t)
        game.sprTeamSymbol[static_cast<size_t>(t)] = SpriteCache::Svg("ui/team_" + std::to_string(t) + ".svg", {1, 1}, kIconPixels);
}
