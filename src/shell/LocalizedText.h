#pragma once
// Keeps the Text on its object in the current language: the term is translated again whenever the
// language changes (the start screen switches it while its texts are on screen). A term missing from
// the table shows `fallback` when one is given, instead of the bare key.
#include <string>

#include "framework/CheckedComponent.h"

class Text;

class LocalizedText : public ComponentBase<LocalizedText, CheckedComponent> {
public:
    std::string term;
    std::string fallback;
    // A placeholder of the text (such as "$SECONDS") and what it shows; none when empty.
    std::string placeholder;
    std::string value;

    void Start() override { Refresh(); }
    void Update() override;
    // Translates now, whatever the language was.
    void Refresh();

protected:
    void DeclareSettings(SettingsDeclaration& d) override;

private:
    std::string shownLanguage_;
};
