#pragma once
// The rating panel of the start screen: from launch number `remindRating` on, until the person
// rates, it asks for one to five stars. Four or five open the store listing and mark the game
// rated; fewer open the written-feedback panel (sent by mail in the background, or through the
// person's own mail program). "Later" asks again at the next launch; the close button never again.
#include <string>
#include <vector>

#include "framework/CheckedComponent.h"

class Button;
class Image;
class InputField;

class RateGame : public ComponentBase<RateGame, CheckedComponent> {
public:
    std::string link;          // store listing opened for good ratings
    std::string mailTo;        // receiver of the written feedback and of the mail link
    int remindRating = 5;
    std::vector<Button*> starButton;  // five; each one's child images show it filled
    Image* mainPanel = nullptr;
    Button* acceptButton = nullptr;
    Image* ratingMarketPanel = nullptr;  // may be absent: good ratings go straight to the store
    Image* feedBackPanel = nullptr;
    InputField* userMail = nullptr;
    InputField* userMessage = nullptr;
    int ratedApp = 0;

    static constexpr const char* kFeedbackSubject = "Feedback for Vornask";

    void Init(int gameOpenCounter);
    void showRatePanel();
    void RateApplication(int rate);
    void AcceptRating();
    void RateLater();
    void CloseWindow(bool isRated);
    void RateMarket();
    // The mail program's link for feedback ("mailto:" + mailTo + "?subject=...").
    void OpenFeedbackMailLink();

    void Start() override;

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    void ShowPanels(bool main, bool market, bool feedback);
    static bool IsRated();
};
