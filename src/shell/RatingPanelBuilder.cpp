/*
 * Builds two dialogs under one "RateGame" object, a star rating and a feedback form, and fills in
 * the pointers that RateGame and FeedbackPanel work with. Both components sit on that outer
 * object, so hiding a dialog does not deactivate them. The button handlers hold them by reference,
 * which relies on the buttons being descendants of the same object. Both dialogs start hidden, and
 * the finished RateGame is finally handed to the launch counter and the start screen.
 */
#include "RatingPanelBuilder.h"

#include <charconv>

#include "FeedbackPanel.h"
#include "GUIStartScreen.h"
#include "GameManager.h"
#include "RateGame.h"
#include "StartScreenElements.h"
#include "platform/core/Scene.h"
#include "platform/system/DeploymentSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
constexpr float kButton = StartScreenElements::kButton;
const Color kVeil{0, 0, 0, 0.55f};

// A dimmed full-screen veil that takes every press, with a card in the middle.
Object& Dialog(StartScreenElements& ui, Object& parent, const std::string& name, Vector2 cardSize, Image*& veil) {
    Object& o = ui.scene().CreateObject(name, &parent);
    // The veil goes back to the caller as the panel's handle. The card is its child, so switching
    // the veil's object off hides the whole dialog.
    veil = &UiBuilder::BuildImage(o, {.rect = UiRect::Fill(), .color = kVeil});
    Object& card = ui.scene().CreateObject(name + "Card", &o);
    UiBuilder::BuildImage(card, {.rect = UiRect::Centered({0, 0}, cardSize), .cornerRadius = 14});
    return card;
}

Button& Word(StartScreenElements& ui, Object& parent, const std::string& name, const std::string& term,
             const UiRect& rect, std::function<void()> onClick) {
    // Created with empty text because the label gets its words from the term below, which lets
    // them follow the language.
    Button& b = ui.WordButton(parent, name, "", rect.size, std::move(onClick));
    // Sets the full rectangle; the button was only given a size when it was made.
    UiBuilder::Place(*b.object(), rect);
    if (Object* label = b.object()->GetChild(0)) StartScreenElements::Localize(*label->GetComponent<Text>(), term);
    return b;
}

InputField& Input(Object& parent, const std::string& name, const std::string& placeholderTerm,
                  const UiRect& rect, int limit) {
    InputField& field = UiBuilder::AddInputField(
        parent, {.name = name, .rect = rect, .background = Color(0.94f, 0.94f, 0.95f, 1), .cornerRadius = 8, .fontSize = 14,
                 .characterLimit = limit, .padding = 8});
    if (auto* box = field.object()->GetComponent<Image>()) {
        box->outlineWidth = 1.5f;
        box->outlineColor = Color(0.55f, 0.55f, 0.6f, 1);
    }
    // The placeholder is only localised when it is a Text; any other kind is left as it is.
    if (auto* placeholder = dynamic_cast<Text*>(field.placeholder)) StartScreenElements::Localize(*placeholder, placeholderTerm);
    return field;
}
} // namespace

void RatingPanelBuilder::Build(StartScreenElements& ui, Object& root) {
    Object& o = ui.scene().CreateObject("RateGame", &root);
    UiBuilder::Place(o, UiRect::Fill());
    RateGame& rate = o.AddComponent<RateGame>();
    rate.link = DeploymentSettings::Get("link.android_listing_web");
    rate.mailTo = DeploymentSettings::Get("mail.to");
    // A value that is no whole number leaves 0, which the field's check corrects with a warning.
    const std::string remind = DeploymentSettings::Get("rating.remind", "5");
    int remindRating = 0;
    std::from_chars(remind.data(), remind.data() + remind.size(), remindRating);
    rate.remindRating = remindRating;

    // ---- the stars
    Object& card = Dialog(ui, o, "PanelRating", {400, 250}, rate.mainPanel);
    // The side insets of 56 keep the centred title clear of the close button in the corner.
    ui.Label(card, "LabelRatingTitle", "RATE_TITLE", 20, UiRect::Between({0, 1}, {1, 1}, {56, -62}, {-56, -10}));
    ui.Label(card, "LabelRatingText", "RATE_TEXT", 14, UiRect::Between({0, 1}, {1, 1}, {24, -100}, {-24, -62}));
    ui.ThemedIconButton(card, "ButtonRateClose", "ui/button_close.svg", {1, 1}, {-8, -8}, {kButton * 0.8f, kButton * 0.8f},
                        [&rate] { rate.CloseWindow(false); });
    constexpr float kStar = 52, kGap = 8;
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the card: the step is 52 + 8 = 60, so the stars sit at -120, -60, 0,
        // 60 and 120. With half a star on either side the row is 292 wide, inside the card's 400.
        const float x = (i - 2) * (kStar + kGap);
        Object& star = ui.scene().CreateObject("ButtonStar" + std::to_string(i + 1), &card);
        Image& outline = UiBuilder::BuildImage(
            star, {.rect = UiRect::Centered({x, 0}, {kStar, kStar}), .sprite = StartScreenElements::Icon("shell/star_outline.svg")});
        // The fill is a child of the star because RateApplication shows and hides the child images
        // and leaves the outline alone.
        Object& fill = ui.scene().CreateObject("StarFill" + std::to_string(i + 1), &star);
        // The fill covers the outline completely, so it must not catch the presses meant for the
        // button.
        UiBuilder::BuildImage(fill, {.rect = UiRect::Fill(), .sprite = StartScreenElements::Icon("shell/star_filled.svg"),
                                     .raycastTarget = false});
        Button& b = star.AddComponent<Button>();
        b.targetGraphic = &outline;
        // The index is captured by value, since the loop variable is gone by the time of a press;
        // star 0 reports a rate of 1.
        b.onClick.AddListener([&rate, i] { rate.RateApplication(i + 1); });
        // The order matters: RateApplication fills stars by their position in this list, so it
        // must run from left to right.
        rate.starButton.push_back(&b);
    }
    // Accept and Later are offset by 80 to either side; at 140 wide each, that leaves a gap of 20
    // between them.
    rate.acceptButton = &Word(ui, card, "ButtonRateAccept", "RATE_ACCEPT",
                              UiRect::At({0.5f, 0}, {80, 34}, {140, kButton}), [&rate] { rate.AcceptRating(); });
    Word(ui, card, "ButtonRateLater", "RATE_LATER", UiRect::At({0.5f, 0}, {-80, 34}, {140, kButton}),
         [&rate] { rate.RateLater(); });

    // ---- written feedback
    Object& fcard = Dialog(ui, o, "PanelFeedback", {440, 300}, rate.feedBackPanel);
    // Needs the RateGame pointer set below, as its form fields are stored there rather than in the
    // feedback component.
    FeedbackPanel& feedback = o.AddComponent<FeedbackPanel>();
    feedback.rateGame = &rate;
    ui.Label(fcard, "LabelFeedbackTitle", "FEEDBACK_TITLE", 18, UiRect::Between({0, 1}, {1, 1}, {56, -52}, {-56, -8}));
    ui.ThemedIconButton(fcard, "ButtonFeedbackBack", "ui/button_back.svg", {0, 1}, {8, -8},
                        {kButton * 0.8f, kButton * 0.8f}, [&feedback] { feedback.Back(); });
    // The limit comes from FeedbackPanel, so the field and the code that sends its content share
    // one constant.
    rate.userMail = &Input(fcard, "InputFeedbackMail", "FEEDBACK_MAIL_PLACEHOLDER",
                           UiRect::Between({0, 1}, {1, 1}, {20, -96}, {-20, -60}), FeedbackPanel::kMaxMailChars);
    rate.userMessage = &Input(fcard, "InputFeedbackMessage", "FEEDBACK_MESSAGE_PLACEHOLDER",
                              UiRect::Between({0, 1}, {1, 1}, {20, -186}, {-20, -106}), FeedbackPanel::kMaxMessageChars);
    // One label serves twice: it opens with the hint and is also the feedback component's status
    // line.
    feedback.txtStatus = &ui.Label(fcard, "LabelFeedbackStatus", "FEEDBACK_HINT", 13,
                                   UiRect::Between({0, 0}, {1, 0}, {20, 62}, {-20, 104}));
    feedback.btnSend = &Word(ui, fcard, "ButtonFeedbackSend", "FEEDBACK_SEND",
                             UiRect::At({0.5f, 0}, {100, 32}, {180, kButton}), [&feedback] { feedback.Send(); });
    Word(ui, fcard, "ButtonFeedbackMailProgram", "FEEDBACK_MAIL_PROGRAM", UiRect::At({0.5f, 0}, {-100, 32}, {180, kButton}),
         [&rate] { rate.OpenFeedbackMailLink(); });

    // Neither dialog shows until RateGame::Init or showRatePanel opens one. Both pointers were
    // filled by Dialog above, so this must come after both calls.
    rate.mainPanel->object()->SetActive(false);
    rate.feedBackPanel->object()->SetActive(false);

    GameManager& manager = o.AddComponent<GameManager>();
    manager.rateGame = &rate;
    ui.gui().rateGame = &rate;
}
