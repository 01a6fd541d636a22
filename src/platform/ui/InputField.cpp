/*
 * Edits a UTF-8 string from the keyboard while focused_ is set. A click gives focus and registers
 * the field as the EventSystem's selection; Enter, losing the selection or being disabled takes
 * focus away and reports onEndEdit. Edits change text_ first, then Changed updates the visible
 * text and tells listeners.
 */
#include "InputField.h"

#include <cmath>

#include "EventSystem.h"
#include "Image.h"
#include "RectTransform.h"
#include "Text.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace {
// Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: "é"
// is two bytes but one character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CountChars(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// Drops everything past `limit` characters (limit <= 0: no limit).
void CutTo(std::string& s, int limit) {
    if (limit <= 0) return;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // With a limit of 3, n is 3 at the first byte of the fourth character, and the string is
        // cut there.
        if (n++ == limit) {
            s.resize(i);
            return;
        }
    }
}
} // namespace

void InputField::SetText(const std::string& text) {
    std::string cut = text;
    CutTo(cut, characterLimit);
    // Compared after the cut, so a longer text that shortens to the current one reports nothing.
    if (cut == text_) return;
    text_ = std::move(cut);
    Changed();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    CutTo(text_, characterLimit);
    ShowText();
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (textComponent && textComponent->text != text_) textComponent->text = text_;
    if (placeholder && placeholder->enabled != text_.empty()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Selecting first lets a field edited before this one get OnDeselect and finish its edit
    // before this one takes focus.
    if (auto* es = eventSystem()) es->SetSelected(this);
    focused_ = true;
    focusTime_ = engine().time().time;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before listeners run, so one that disables or deselects the field does not cause a
    // second onEndEdit. The EventSystem's selection is left as it is.
    focused_ = false;
    if (caret) caret->SetTint(Color::Clear());
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
    if (caret) caret->SetTint(Color::Clear());
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Remap(textComponent);
    placeholder = map.Remap(placeholder);
    caret = map.Remap(caret);
}

bool InputField::Append(std::string_view typed) {
    const int room = characterLimit > 0 ? characterLimit - CountChars(text_) : 1 << 30;
    int added = 0;
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        // One UTF-8 character at a time, so the limit never splits one.
        size_t end = i + 1;
        while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        // Control characters such as tab and newline are dropped and do not count towards the
        // limit.
        if (lead >= 0x20 && lead != 0x7F) {
            // With a limit of 5 and 3 characters present, typing "abc" adds "ab" and drops the
            // rest.
            if (added == room) break;
            text_.append(typed.substr(i, end - i));
            ++added;
            changed = true;
        }
        i = end;
    }
    return changed;
}

bool InputField::Backspace() {
    if (text_.empty()) return false;
    // Steps back to the first byte of the last character: in "aé" (3 bytes) from index 2 to 1,
    // leaving "a".
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.resize(end);
    return true;
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    const Input& in = engine().input();
    bool changed = false;
    if (in.GetKeyDown(Key::Backspace)) changed |= Backspace();
    if (!in.textThisFrame().empty()) changed |= Append(in.textThisFrame());
    // A backspace and typed text in one frame are reported as one change.
    if (changed) {
        Changed();
        focusTime_ = engine().time().time;  // the caret stays lit while typing
    }
    // Handled after the typing, so text arriving with Enter is part of what onEndEdit reports.
    if (in.GetKeyDown(Key::Enter)) {
        DeactivateInputField();
        return;
    }
    PlaceCaret();
}

void InputField::PlaceCaret() {
    if (!caret || !textComponent) return;
    RectTransform* rt = caret->rectTransform();
    if (!rt || !rt->isLaidOut()) return;
    const float period = caretBlinkPeriod > 0 ? caretBlinkPeriod : 1;
    // Lit for the first half of each period, counted from the focus or the last edit: with a
    // period of 1, lit until 0.5 seconds.
    const bool lit = std::fmod(engine().time().time - focusTime_, period) < period / 2;
    caret->SetTint(lit ? Color::White() : Color::Clear());
    // Just after the last character, centred on the line.
    const Rect line = textComponent->drawnRect();
    const Rect parent = rt->parentContext().frame.Apply(rt->parentContext().rect);
    const Vector2 target{line.xMax() + 2 * rt->scaleFactor(), line.y + line.height / 2};
    // Anchored to the parent's lower left corner, so the position below is the offset from that
    // corner, converted from screen to reference pixels.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->SetSizeDelta({3, static_cast<float>(textComponent->fontSize) * 1.1f});
    rt->SetAnchoredPosition(rt->ScreenToReferenceDelta(target - Vector2{parent.x, parent.y}));
}
