#pragma once
// The consent panel of our own: before adverts are personalised, the person says whether they may
// be. The answer is stored ("ads_consent": 1 personalised, 0 not) and can be changed in the
// settings; until there is one, no advert is requested.
#include <functional>
#include <string>

#include "framework/CheckedComponent.h"

class Image;

class ConsentForm : public ComponentBase<ConsentForm, CheckedComponent> {
public:
    Image* panelConsent = nullptr;

    // Whether adverts may be requested now (an answer is stored).
    bool CanRequestAds() const;
    // Whether the person allowed personalised adverts.
    bool HasConsentedToPersonalisation() const;
    // Shows the panel when no answer is stored; `onDone` gets an error text or an empty one.
    void GatherConsent(std::function<void(const std::string& error)> onDone);
    // Shows the panel again (the settings' button); the new answer replaces the stored one.
    void AskAgain();
    std::string ConsentStatus() const;

    void Answer(bool personalised);

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    std::function<void(const std::string&)> onGathered;
};
