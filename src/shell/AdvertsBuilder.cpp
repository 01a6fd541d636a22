/*
 * Assembles the adverts canvas in code and connects its panels to the components that drive them.
 * The small helpers create texts, text buttons and veiled dialog cards, and Build places them
 * under one root object. HouseAdService receives pointers to the banner and interstitial elements,
 * ConsentForm receives its panel, and button presses go back to these two through listeners.
 * BannerAds and InterstitialAds are added last, because they refer to the house service and, for
 * interstitials, to the consent form. The banner and both cards start inactive, so building them
 * shows nothing.
 */
#include "AdvertsBuilder.h"

#include "AdvertsSwitch.h"
#include "BannerAds.h"
#include "ConsentForm.h"
#include "HouseAdService.h"
#include "InterstitialAds.h"
#include "StartScreenElements.h"
#include "WebLinks.h"
#include "framework/GUITheme.h"
#include "framework/MinigameSceneSkeleton.h"
#include "platform/core/Scene.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
constexpr float kButton = StartScreenElements::kButton;
const Color kVeil{0, 0, 0, 0.6f};

// The label ignores raycasts, so a press on the words reaches the button or panel behind them.
// Best fit may shrink a long translation from the given size down to 8.
Text& Words(Object& parent, const std::string& name, const std::string& term, int size, const UiRect& rect) {
    Text& t = UiBuilder::AddText(parent, {.name = name, .rect = rect, .fontSize = size, .bestFit = true, .minSize = 8,
                                          .raycastTarget = false});
    StartScreenElements::Localize(t, term);
    return t;
}

Button& WordButton(Object& parent, const std::string& name, const std::string& term, const UiRect& rect,
                   std::function<void()> onClick) {
    Object& o = parent.scene()->CreateObject(name, &parent);
    // The corner radius follows the button's height: a height of 30 gives a radius of 9.
    UiBuilder::BuildImage(o, {.rect = rect, .cornerRadius = rect.size.y * 0.3f});
    Words(o, name + "Label", term, 16, UiRect::Fill(6));
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener(std::move(onClick));
    return b;
}

// Builds two nested objects: an outer one that fills its parent with the veil, and the dialog card
// inside it. The caller gets the inner card as the place for content and the veil's image through
// the reference. Showing or hiding must go through the veil's object, since that is the one made
// inactive here; activating the card alone would show nothing.
Object& Card(Object& parent, const std::string& name, Vector2 size, Image*& veil) {
    Object& o = parent.scene()->CreateObject(name, &parent);
    veil = &UiBuilder::BuildImage(o, {.rect = UiRect::Fill(), .color = kVeil});
    Object& card = parent.scene()->CreateObject(name + "Card", &o);
    UiBuilder::BuildImage(card, {.rect = UiRect::Centered({0, 0}, size), .color = GUITheme::CurrentTheme().dialogColor,
                                 .cornerRadius = 14});
    o.SetActive(false);
    return card;
}
} // namespace

void AdvertsBuilder::Build(Scene& scene) {
    // An existing banner instance means an earlier start screen has already built the canvas. The
    // second test asks only about the deployment, not about the person's stored choice, so the
    // canvas is built even when they have switched adverts off and can be used if they switch them
    // on again during the run.
    if (BannerAds::instance || AdvertsSwitch::IsOffForThisRun()) return;
    Canvas& canvas = MinigameSceneSkeleton::CreateRootCanvas(scene, "Adverts");
    canvas.sortingOrder = 20;  // over the scene's own interface
    Object& root = *canvas.object();
    // The service sits on the canvas root, above the buttons whose listeners capture it by
    // reference. Moving it to an object with a shorter life would leave those references dangling.
    HouseAdService& house = root.AddComponent<HouseAdService>();
    const Theme& theme = GUITheme::CurrentTheme();

    // ---- banner: top right, between the title and the buttons there
    Object& banner = scene.CreateObject("PanelBanner", &root);
    house.panelBanner = &UiBuilder::BuildImage(banner, {.rect = UiRect::At({1, 1}, {-142, -8}, {196, kButton}),
                                                        .color = theme.dialogColor, .cornerRadius = 10});
    Button& bannerButton = banner.AddComponent<Button>();
    bannerButton.onClick.AddListener([&house] { house.OnBannerPressed(); });
    Object& bannerIcon = scene.CreateObject("ImageBannerIcon", &banner);
    // The 38 wide icon starts 4 from the edge and so ends at 42; the two texts beside it start at
    // 46.
    house.imgBannerIcon = &UiBuilder::BuildImage(bannerIcon, {.rect = UiRect::At({0, 0.5f}, {4, 0}, {38, 38}),
                                                              .preserveAspect = true, .raycastTarget = false});
    Words(banner, "LabelBannerAd", "ADVERT_BANNER", 10, UiRect::Between({0, 0.5f}, {1, 1}, {46, 0}, {-4, -2}));
    // The advert's name gets no localisation term, unlike the caption above it, because it is
    // filled in through the service's pointer.
    house.txtBannerName = &UiBuilder::AddText(banner, {.name = "LabelBannerName",
                                                       .rect = UiRect::Between({0, 0}, {1, 0.55f}, {46, 2}, {-4, 0}),
                                                       .fontSize = 14, .bestFit = true, .minSize = 8, .raycastTarget = false});
    banner.SetActive(false);

    // ---- interstitial: full screen, a close button in its corner
    Image* interstitialVeil = nullptr;
    Object& card = Card(root, "PanelInterstitial", {360, 270}, interstitialVeil);
    // The service gets the veil, not the card, so switching that object also switches the card and
    // the close button below it.
    house.panelInterstitial = interstitialVeil;
    Words(card, "LabelInterstitialTitle", "ADVERT_TITLE", 18, UiRect::Between({0, 1}, {1, 1}, {20, -50}, {-20, -10}));
    Object& icon = scene.CreateObject("ImageInterstitialIcon", &card);
    // Measured from the card's centre, the icon spans -33 to 77 and the name below it -67 to -37,
    // which leaves a gap of 4. Change their offsets together.
    house.imgInterstitialIcon =
        &UiBuilder::BuildImage(icon, {.rect = UiRect::Centered({0, 22}, {110, 110}), .preserveAspect = true,
                                      .raycastTarget = false});
    house.txtInterstitialName = &UiBuilder::AddText(
        card, {.name = "LabelInterstitialName", .rect = UiRect::Centered({0, -52}, {320, 30}), .fontSize = 18,
               .bestFit = true, .minSize = 8, .raycastTarget = false});
    WordButton(card, "ButtonInterstitialPlay", "ADVERT_PLAY", UiRect::At({0.5f, 0}, {0, 14}, {160, kButton}),
               [&house] { house.OnInterstitialPlayPressed(); });
    // Parented to the veil and not to the card, so the button sits in the corner of the screen
    // instead of the dialog's corner.
    Object& close = MinigameSceneSkeleton::IconButton(scene, *interstitialVeil->object(), "ButtonInterstitialClose",
                                                      "ui/button_close.svg", {1, 1}, {-8, -8}, {kButton, kButton});
    close.GetComponent<Button>()->onClick.AddListener([&house] { house.OnInterstitialClosePressed(); });
    if (Object* closeIcon = close.GetChild(0)) closeIcon->GetComponent<Image>()->color = theme.btnImageColor;

    // ---- consent
    ConsentForm& consent = root.AddComponent<ConsentForm>();
    // Card writes the veil straight into the form's field, which is the object ConsentForm
    // switches on and off.
    Object& ccard = Card(root, "PanelConsent", {440, 270}, consent.panelConsent);
    Words(ccard, "LabelConsentTitle", "CONSENT_TITLE", 18, UiRect::Between({0, 1}, {1, 1}, {20, -48}, {-20, -10}));
    Words(ccard, "LabelConsentText", "CONSENT_TEXT", 14, UiRect::Between({0, 1}, {1, 1}, {24, -150}, {-24, -54}));
    WordButton(ccard, "ButtonPrivacyPolicy", "PRIVACY_POLICY", UiRect::At({0.5f, 0}, {0, 74}, {200, 30}),
               [] { WebLinks::OpenPrivacyPolicyURL(); });
    // The two answers are 200 apart and 180 wide, leaving 20 between them. Either one stores an
    // answer and closes the panel.
    WordButton(ccard, "ButtonConsentDecline", "CONSENT_DECLINE", UiRect::At({0.5f, 0}, {-100, 18}, {180, kButton}),
               [&consent] { consent.Answer(false); });
    WordButton(ccard, "ButtonConsentAccept", "CONSENT_ACCEPT", UiRect::At({0.5f, 0}, {100, 18}, {180, kButton}),
               [&consent] { consent.Answer(true); });

    BannerAds& banners = root.AddComponent<BannerAds>();
    banners.service = &house;
    banners.bannerAdUnitId = DeploymentSettings::Get("ads.banner_unit", "house-banner");
    InterstitialAds& interstitials = root.AddComponent<InterstitialAds>();
    interstitials.service = &house;
    interstitials.adUnitIdHigh = DeploymentSettings::Get("ads.interstitial_unit", "house-interstitial");
    // No fallback is passed here, unlike for the two advert units.
    interstitials.sdkKey = DeploymentSettings::Get("ads.sdk_key");
    interstitials._consentController = &consent;
    // Comes last so that the elements created above already exist when the theme is applied to the
    // scene.
    GUITheme::ApplyToResources(scene);
}
