/*
 * Decides at launch whether to ask for a rating, then moves between panels as the person answers.
 * Init receives the launch count and either opens the rating panel or hides them all; star presses
 * go through RateApplication, and AcceptRating branches on the last one. The stored "isAppRated"
 * flag ends the asking: RateMarket and CloseWindow set it, and Init and Start read it.
 */
#include "RateGame.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/system/Analytics.h"
#include "platform/system/SharedPreferences.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

void RateGame::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("remindRating", remindRating).AtLeast(1, 5);
    d.Field("starButton", starButton);
    d.Field("mainPanel", mainPanel);
    d.Field("acceptButton", acceptButton);
    d.Field("ratingMarketPanel", ratingMarketPanel).CanBeNull();
    d.Field("feedBackPanel", feedBackPanel);
    d.Field("userMail", userMail).CanBeNull();
    d.Field("userMessage", userMessage).CanBeNull();
    d.Field("ratedApp", ratedApp).CanBeZero();
}

bool RateGame::IsRated() { return SharedPreferences::GetInt("isAppRated", 0) == 1; }

void RateGame::ShowPanels(bool main, bool market, bool feedback) {
    if (mainPanel) mainPanel->object()->SetActive(main);
    if (ratingMarketPanel) ratingMarketPanel->object()->SetActive(market);
    if (feedBackPanel) feedBackPanel->object()->SetActive(feedback);
}

void RateGame::Init(int gameOpenCounter) {
    // A stored value takes precedence over the field, which serves only as the default.
    const int remind = SharedPreferences::GetInt("remindRating", remindRating);
    const bool rated = IsRated();
    Log::Info("Game open: " + std::to_string(gameOpenCounter) + ", remind rating: " + std::to_string(remind) +
              ", is app rated: " + (rated ? "True" : "False"));
    // The threshold is inclusive: with 5, launch 4 stays quiet and launch 5 asks, as does each
    // later one until the flag is set.
    if (remind <= gameOpenCounter && !rated) {
        showRatePanel();
    } else {
        ShowPanels(false, false, false);
    }
}

void RateGame::showRatePanel() {
    // CloseWindow deactivates the whole object, not just its panels, so it has to be switched on
    // again here.
    object()->SetActive(true);
    ratedApp = 0;
    RateApplication(0);
    // RateApplication only ever enables the button, so clearing the stars does not lock it; this
    // line does, until a star is chosen.
    if (acceptButton) acceptButton->interactable = false;
    ShowPanels(true, false, false);
}

void RateGame::Start() {
    if (IsRated()) ShowPanels(false, false, false);
}

void RateGame::RateApplication(int rate) {
    ratedApp = rate;
    if (rate >= 1 && acceptButton) acceptButton->interactable = true;
    for (size_t i = 0; i < starButton.size(); ++i) {
        if (!starButton[i]) continue;
        std::vector<Image*> images;
        starButton[i]->object()->GetComponentsInChildren(images, true);
        // Indices start at 0, so a rate of 3 fills stars 0, 1 and 2, and a rate of 0 empties them
        // all.
        const bool filled = static_cast<int>(i) < rate;
        // The button's own image is its outline; the child images are the fill.
        for (Image* image : images)
            if (image->object() != starButton[i]->object()) image->object()->SetActive(filled);
    }
}

void RateGame::AcceptRating() {
    Analytics::CustomEvent("rate_app", {{"rate_app", ratedApp}});
    if (ratedApp >= 4) {
        RateMarket();
        ShowPanels(false, false, false);
    } else {
        // Nothing is stored: the panel asks again at the next launch unless feedback is sent.
        ShowPanels(true, false, true);
    }
}

void RateGame::OpenFeedbackMailLink() { UrlOpener::Open("mailto:" + mailTo + "?subject=Feedback%20for%20Vornask"); }

void RateGame::RateMarket() {
    Analytics::CustomEvent("rate_type", {{"rate_type", std::string("Rated and open Google Play")}});
    UrlOpener::Open(link);
    SharedPreferences::SetInt("isAppRated", 1);
}

void RateGame::CloseWindow(bool isRated) {
    if (isRated) Analytics::CustomEvent("rate_type", {{"rate_type", std::string("Rated and close")}});
    object()->SetActive(false);
    // Set whatever `isRated` says: the argument only decides whether the event is sent.
    SharedPreferences::SetInt("isAppRated", 1);
}

// Leaves the flag unset, so the next Init can ask again.
void RateGame::RateLater() { ShowPanels(false, false, false); }
