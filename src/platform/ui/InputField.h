#pragma once
// A one-line text entry. A click focuses it; while focused it takes the frame's typed text, Backspace
// removes the last character and Enter ends the edit (so does a press anywhere else). The text shows
// in textComponent, the placeholder while it is empty, and a blinking caret at its end while
// focused. characterLimit counts characters, not bytes; 0 means no limit.
#include <string>

#include "Selectable.h"
#include "UiEvent.h"

class Image;
class Text;

class InputField : public ComponentBase<InputField, Selectable> {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    Image* caret = nullptr;
    int characterLimit = 0;
    float caretBlinkPeriod = 1.0f;  // seconds for one on-off cycle
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; reports a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
    void OnPointerClick(const PointerEvent& e) override;
    bool KeepsSelection() const override { return true; }
    void OnDeselect() override;

private:
    // Appends typed text, dropping control characters and whatever passes the limit.
    bool Append(std::string_view typed);
    bool Backspace();
    void Changed();
    void ShowText();
    void PlaceCaret();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};
