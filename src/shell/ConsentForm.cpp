/*
 * Stores the person's answer about personalised adverts and shows or hides the panel that asks for
 * it, holding the caller's callback until an answer arrives.
 */
#include "ConsentForm.h"

#include "platform/core/Object.h"
#include "platform/system/SharedPreferences.h"
#include "platform/ui/Image.h"

void ConsentForm::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("panelConsent", panelConsent);
}

// Tests that the key exists, not its value, so a refusal stored as 0 also counts as an answer.
bool ConsentForm::CanRequestAds() const { return SharedPreferences::HasKey("ads_consent"); }

bool ConsentForm::HasConsentedToPersonalisation() const { return SharedPreferences::GetInt("ads_consent", 0) == 1; }

std::string ConsentForm::ConsentStatus() const {
    if (!CanRequestAds()) return "REQUIRED";
    return HasConsentedToPersonalisation() ? "OBTAINED (personalised)" : "OBTAINED (not personalised)";
}

void ConsentForm::GatherConsent(std::function<void(const std::string&)> onDone) {
    if (CanRequestAds()) {
        if (onDone) onDone({});
        return;
    }
    onGathered = std::move(onDone);
    if (panelConsent) panelConsent->object()->SetActive(true);
}

void ConsentForm::AskAgain() {
    if (panelConsent) panelConsent->object()->SetActive(true);
}

void ConsentForm::Answer(bool personalised) {
    SharedPreferences::SetInt("ads_consent", personalised ? 1 : 0);
    if (panelConsent) panelConsent->object()->SetActive(false);
    // The callback is moved out before it runs, so it fires once and may itself start another
    // request. After AskAgain alone there is usually none to call.
    if (auto done = std::move(onGathered)) {
        onGathered = nullptr;
        done({});
    }
}
