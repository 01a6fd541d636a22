/*
 * Compares the current language code with the last one rendered on each Update and rebuilds the
 * label only when they differ.
 */
#include "LocalizedText.h"

#include "platform/system/Localization.h"
#include "platform/ui/Text.h"

void LocalizedText::DeclareSettings(SettingsDeclaration& d) {
    CheckedComponent::DeclareSettings(d);
    d.Field("term", term);
    d.Field("fallback", fallback).CanBeEmpty();
    d.Field("placeholder", placeholder).CanBeEmpty();
    d.Field("value", value).CanBeEmpty();
}

void LocalizedText::Update() {
    if (Localization::CurrentLanguageCode() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
    // Recorded before the label check, so an object without a Text is not retried each frame.
    shownLanguage_ = Localization::CurrentLanguageCode();
    Text* label = object()->GetComponent<Text>();
    if (!label) return;
    const std::string& translated = Localization::Translate(term);
    // Getting the term itself back counts as untranslated.
    const std::string& shown = translated == term && !fallback.empty() ? fallback : translated;
    label->text = placeholder.empty() ? shown : Localization::ReplacePlaceholder(shown, placeholder, value);
}
