/*
 * Runs a round in which circles in the players' colours appear one by one, age, and are tapped for
 * points. The circles are built once in OnAwake; from then on showing or hiding one means
 * switching its sprite on or off and moving its object. Each interactable frame Update shortens
 * the pause, ages the shown circles and, once the pause has passed, tries to show one for the
 * player whose turn it is, while touches arrive separately. circles and circlesShownTimestamps
 * share the same player and circle indices, and numShownCircles has to follow every change between
 * shown and hidden.
 */
#include "GameTapCircles.h"

#include <algorithm>
#include <string>

#include "framework/GUITheme.h"
#include "framework/PlayerMarks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "services/AudioUtils.h"
#include "services/GFXUtils.h"
#include "services/PlayersColors.h"

namespace {
// A negative number would turn into a huge index, so the public views check their arguments before
// converting them.
size_t At(int i) { return static_cast<size_t>(i); }
// Alone a circle is drawn smaller, fades in for this share of its life and trembles for the rest.
constexpr float kSingleplayerScale = 0.75f;
constexpr float kFadeInShare = 0.7f;
constexpr float kTremble = 0.05f;  // of the circle's drawn size, per frame
constexpr float kMarkShare = 0.46f;  // of the circle's drawn width: over its inner rings
// A hidden circle is not drawn and waits far outside the view: its object (and touch area) stays
// in the physics world, so showing and hiding circles all round long allocates nothing.
const Vector3 kParked{1000, 1000, 0};
// The sprite's enabled flag is the record of whether a circle is in play: the search for a spare
// circle, the ageing and the overlap test all read it.
bool IsShown(const SpriteRenderer* c) { return c->enabled; }
// Leaves numShownCircles alone, so code that takes a circle out of play also has to lower that
// player's count.
void Hide(SpriteRenderer* c) {
    c->SetEnabled(false);
    c->object()->SetPosition(kParked);
}
} // namespace

// ---------------------------------------------------------------- settings and building

void GameTapCircles::DeclareSettings(SettingsDeclaration& d) {
    GameSameScreenMultiplayerScored::DeclareSettings(d);
    d.Field("prefabCircle", prefabCircle);
    d.Field("prefabExplosion", prefabExplosion);
    d.Field("maxCirclesPerPlayer", maxCirclesPerPlayer).Range(1, 500, 30);
    d.Field("playAreaWidth", playAreaWidth).AtLeast(0.01, 1);
    d.Field("playAreaHeight", playAreaHeight).AtLeast(0.01, 1.3);
    d.Field("initPauseBtwCirclesSec", initPauseBtwCirclesSec).CanBeZero().AtLeast(0, 0.5);
    d.Field("shortenPauseEverySecBy", shortenPauseEverySecBy).CanBeZero().AtLeast(0, 0.01);
    d.Field("circlesLifetimeSec", circlesLifetimeSec).AtLeast(0.05, 1.5);
    d.Field("playAreaBackground", playAreaBackground).CanBeNull();
    d.Field("audioPop", audioPop);
    d.Field("audioExplode", audioExplode);
}

void GameTapCircles::OnAwake() {
    GameSameScreenMultiplayerScored::OnAwake();
    audioSource = object()->GetComponent<AudioSource>();
    // This is only reported; set-up carries on with the numbers as they are.
    if (maxCirclesPerPlayer < numPlayers)
        Log::Error("maxCircles (" + std::to_string(maxCirclesPerPlayer) + ") must be > this.numPlayers (" +
                   std::to_string(numPlayers) + ")");
    // The circles come first, because the timestamps are sized from the lists built here.
    CreateCircles();
    InitCirclesLifetimeCounting();
    InitCirclesScales();
    if (prefabExplosion) {
        Object& copy = scene().Instantiate(*prefabExplosion, Vector3{}, 0);
        copy.SetName("Explosion");
        explosion = copy.GetComponent<SpriteRenderer>();
        // The colour is overwritten at every burst, so the template's opacity is kept aside.
        if (explosion) explosionAlpha = explosion->color.a;
        copy.SetActive(false);
    }
}

// Builds the whole stock up front: 30 circles each for two players make 60 objects under one root.
// Without a usable template the lists stay empty, and then ShowRandomCircle finds nothing to show
// and GetCircle returns nullptr.
void GameTapCircles::CreateCircles() {
    const SpriteRenderer* templ = prefabCircle ? prefabCircle->GetComponent<SpriteRenderer>() : nullptr;
    if (!templ) {
        Log::Error("The circle template has no sprite in " + Location());
        return;
    }
    circleAlpha = templ->color.a;
    Object& root = scene().CreateObject("Circles");
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        auto& own = circles[At(p)];
        own.reserve(At(maxCirclesPerPlayer));
        for (int i = 0; i < maxCirclesPerPlayer; ++i) {
            Object& copy = scene().Instantiate(*prefabCircle, Vector3{}, 0, &root);
            copy.SetName("Circle" + std::to_string(p) + "_" + std::to_string(i));
            auto* sprite = copy.GetComponent<SpriteRenderer>();
            sprite->color = PlayersColors::GetColorOfPlayerWithAlpha(p, circleAlpha);
            // Over the middle, shrinking with the circle; alone every circle is one's own.
            if (numPlayers > 1 && sprite->sprite)
                PlayerMarks::AddMark(copy, p, {0, 0}, sprite->sprite->WorldSize().x * kMarkShare,
                                     sprite->sprite->pixelsPerUnit, sprite->sortingOrder + 1);
            // Instantiate puts the copy at the origin, so it is hidden at once and enters the
            // stock as a spare.
            Hide(sprite);
            own.push_back(sprite);
        }
        numShownCircles[At(p)] = 0;
    }
}

// Gives every circle a timestamp at its own index; a value means something only while its circle
// is shown, since ShowRandomCircle writes it on success.
void GameTapCircles::InitCirclesLifetimeCounting() {
    for (int p = 0; p < MAX_PLAYERS; ++p) circlesShownTimestamps[At(p)].assign(circles[At(p)].size(), 0.f);
}

// Keeps the unscaled size as a base. Each frame's size is computed from it and not from the
// current scale, so the factors never pile up.
void GameTapCircles::InitCirclesScales() {
    const Vector3 scale = prefabCircle ? prefabCircle->localScale() : Vector3{1, 1, 1};
    circlesInitialScales.fill(scale);
}

// Only the backdrop follows the theme here; the circles keep the colours of their players.
void GameTapCircles::ApplyCurrentGUITheme() {
    GameSameScreenMultiplayerScored::ApplyCurrentGUITheme();
    if (playAreaBackground)
        playAreaBackground->color = GFXUtils::ColorWithAlpha(GUITheme::CurrentTheme().gameObjectSecondaryColor, 0.35f);
}

// ---------------------------------------------------------------- a new round

void GameTapCircles::OnNewRoundScheduled() {
    HideAllCircles();
    // A burst stays visible after the round it ended, until this point.
    if (explosion) explosion->object()->SetActive(false);
    curPauseBtwCirclesSec = initPauseBtwCirclesSec;
    // The first pause counts from the scheduling of the round, so time spent waiting for the start
    // is part of it.
    timestampLastCircleShown = Now();
}

void GameTapCircles::HideAllCircles() {
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        for (SpriteRenderer* c : circles[At(p)]) Hide(c);
        numShownCircles[At(p)] = 0;
    }
}

// ---------------------------------------------------------------- every frame

void GameTapCircles::Update() {
    GameSameScreenMultiplayerScored::Update();
    if (!IsGameInteractable()) return;
    // With a start of 0.5 and a shortening of 0.01 per second the pause is down to 0.4 after 10
    // seconds of play and reaches 0 after 50; from then on a circle is tried every frame in which
    // the clock has advanced.
    curPauseBtwCirclesSec = std::max(0.f, curPauseBtwCirclesSec - engine().time().deltaTime * shortenPauseEverySecBy);
    // Ageing comes before showing, so a circle that expires in this frame already leaves its place
    // and its spare free for the new one.
    UpdateCirclesLifetime();
    if (!IsGameInteractable()) return;  // a circle burst and ended the round
    if (curPauseBtwCirclesSec < Now() - timestampLastCircleShown) {
        timestampLastCircleShown = Now();
        // Despite its name the index holds the player whose turn is next. With three players it
        // runs 0, 1, 2, 0, and it is not reset between rounds.
        ShowRandomCircle(lastPlayerWithShownCircle);
        // The turn passes whether or not the circle found a place.
        lastPlayerWithShownCircle = (lastPlayerWithShownCircle + 1) % std::max(1, numPlayers);
    }
}

void GameTapCircles::UpdateCirclesLifetime() {
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p)
        for (size_t i = 0; i < circles[At(p)].size(); ++i)
            if (IsShown(circles[At(p)][i]) && !UpdateCircleLifetime(p, static_cast<int>(i)))
                return;  // the round is over: no second burst, even when several circles expire in one frame
}

// A circle still lives when its age equals the lifetime exactly. Past that it goes out of play:
// with several players the round simply continues, alone it ends.
bool GameTapCircles::UpdateCircleLifetime(int player, int circle) {
    const float passed = Now() - circlesShownTimestamps[At(player)][At(circle)];
    if (passed <= circlesLifetimeSec) {
        ShowPassedLifetimeForCircle(player, circle, passed);
        return true;
    }
    Hide(circles[At(player)][At(circle)]);
    // ShowRandomCircle refuses a player whose count has reached the maximum, so a missed decrement
    // would cost that player one circle until the next round resets the counts.
    --numShownCircles[At(player)];
    if (numPlayers > 1) return true;
    ExplodeCircle(player, circle);
    EndRound();
    return false;
}

void GameTapCircles::ShowPassedLifetimeForCircle(int player, int circle, float passedLifetime) {
    if (numPlayers == 1) ShowPassedLifetimeForCircleInSingleplayer(circle, passedLifetime);
    else ShowPassedLifetimeForCircleInMultiplayer(player, circle, passedLifetime);
}

// With a lifetime of 1.5 seconds the fade takes the first 1.05: at 0.525 the opacity is 0.5. The
// remaining 0.45 seconds are drawn in full colour and tremble.
void GameTapCircles::ShowPassedLifetimeForCircleInSingleplayer(int circleIndex, float passedLifetime) {
    SpriteRenderer& c = *circles[0][At(circleIndex)];
    c.object()->SetLocalScale(circlesInitialScales[0] * kSingleplayerScale);
    const float share = passedLifetime / circlesLifetimeSec;
    if (share < kFadeInShare) {
        c.color = PlayersColors::GetColorOfPlayerWithAlpha(0, share / kFadeInShare);
        return;
    }
    c.color = PlayersColors::GetColorOfPlayer(0);
    const Rect b = c.bounds();
    const float r1 = Random::Range(-1.f, 1.f), r2 = Random::Range(-1.f, 1.f);
    // Each shift starts from where the last one left the circle, so it wanders and does not swing
    // round a fixed centre. A drawn width of 0.2 gives at most 0.01 sideways per frame.
    c.object()->Translate({r1 * kTremble * b.width, r2 * kTremble * b.height, 0});
}

// Shrinks evenly from full size to nothing: 0.75 seconds into a lifetime of 1.5 the factor is 0.5.
// The clamp keeps the scale from turning negative.
void GameTapCircles::ShowPassedLifetimeForCircleInMultiplayer(int player, int circle, float passedLifetime) {
    const float left = std::max(0.f, 1 - passedLifetime / circlesLifetimeSec);
    circles[At(player)][At(circle)]->object()->SetLocalScale(circlesInitialScales[At(player)] * left);
}

// ---------------------------------------------------------------- popping up

void GameTapCircles::ShowRandomCircle(int player) {
    if (player < 0 || player >= MAX_PLAYERS || numShownCircles[At(player)] >= maxCirclesPerPlayer) return;
    auto& own = circles[At(player)];
    const auto hidden = std::find_if(own.begin(), own.end(), [](const SpriteRenderer* c) { return !IsShown(c); });
    if (hidden == own.end()) return;
    SpriteRenderer& c = **hidden;
    const int index = static_cast<int>(hidden - own.begin());
    c.SetEnabled(true);
    // A reused circle still has the look of the end of its last life. Age 0 restores its starting
    // size, which must be in place before its bounds are tested against the others.
    ShowPassedLifetimeForCircle(player, index, 0);
    if (!AttemptPlacingCircleWithoutIntersections(c)) {
        Hide(&c);
        return;
    }
    ++numShownCircles[At(player)];
    circlesShownTimestamps[At(player)][At(index)] = Now();
    AudioUtils::PlaySound(audioSource, audioPop);
}

// Tries random centres in an area centred on the origin: a width of 1 gives x from -0.5 to 0.5.
// The number of tries is limited, so a crowded area makes it give up and return false.
bool GameTapCircles::AttemptPlacingCircleWithoutIntersections(SpriteRenderer& s) {
    const float z = s.object()->position().z;
    for (int attempt = 0; attempt < maxCirclesPerPlayer; ++attempt) {
        const float x = Random::Range(0.f, playAreaWidth) - playAreaWidth / 2;
        const float y = Random::Range(0.f, playAreaHeight) - playAreaHeight / 2;
        s.object()->SetPosition({x, y, z});
        if (!IsCircleCollidingWithAnyCircle(s)) return true;
    }
    return false;
}

// Checks the circles of all players, since they share one area, and skips the circle itself, which
// is already enabled by now.
bool GameTapCircles::IsCircleCollidingWithAnyCircle(const SpriteRenderer& circle) const {
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p)
        for (const SpriteRenderer* other : circles[At(p)])
            if (other != &circle && IsShown(other) && GFXUtils::AreSpriteBoundsColliding(circle, *other))
                return true;
    return false;
}

void GameTapCircles::ExplodeCircle(int player, int circleIndex) {
    SpriteRenderer& c = *circles[At(player)][At(circleIndex)];
    const Vector3 at = c.object()->position();
    Hide(&c);
    if (explosion) {
        explosion->object()->SetPosition(at);
        // The player's colour with the opacity saved from the template.
        explosion->color = PlayersColors::GetColorOfPlayerWithAlpha(player, explosionAlpha);
        explosion->object()->SetActive(true);
    }
    AudioUtils::PlaySound(audioSource, audioExplode);
}

// ---------------------------------------------------------------- touches

void GameTapCircles::HandleOnTouchDownEvent(Vector3 tapPos) {
    const Camera* camera = scene().MainCamera();
    if (!camera) return;
    SpriteRenderer* s = GFXUtils::GetFrontmostSpriteAtTapPos(*camera, tapPos);
    if (!s || !s->object()->activeInHierarchy() || !s->enabled) return;
    for (int p = 0; p < numPlayers && p < MAX_PLAYERS; ++p) {
        auto& own = circles[At(p)];
        // A sprite that is in no player's list, such as the backdrop, falls through the loop and
        // scores nothing.
        if (std::find(own.begin(), own.end(), s) == own.end()) continue;
        Earn1Point(p);  // the colour scores, whoever tapped
        Hide(s);
        --numShownCircles[At(p)];
        return;
    }
}

// ---------------------------------------------------------------- views

int GameTapCircles::GetNumShownCircles(int player) const {
    return player >= 0 && player < MAX_PLAYERS ? numShownCircles[At(player)] : 0;
}

bool GameTapCircles::IsCircleShown(int player, int circle) const {
    const SpriteRenderer* c = GetCircle(player, circle);
    return c && IsShown(c);
}

SpriteRenderer* GameTapCircles::GetCircle(int player, int circle) const {
    if (player < 0 || player >= MAX_PLAYERS || circle < 0 || At(circle) >= circles[At(player)].size()) return nullptr;
    return circles[At(player)][At(circle)];
}

// Activity of the object marks a visible burst here, unlike the circles, which go by the enabled
// flag of the sprite.
const SpriteRenderer* GameTapCircles::GetExplosion() const {
    return explosion && explosion->object()->activeSelf() ? explosion : nullptr;
}

float GameTapCircles::Now() const { return engine().time().time; }
