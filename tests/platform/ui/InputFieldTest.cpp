#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class InputFieldTest : public UiFixture {};

TEST_F(InputFieldTest, EditsWhileFocusedAndReportsTheEnd) {
    InputField* field = nullptr;
    Load([&](Scene&, Object& canvas) {
        field = &UiBuilder::AddInputField(canvas, {.placeholder = "Your mail", .characterLimit = 6});
    });
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Frame();
    Graphic& placeholder = *field->placeholder;
    EXPECT_TRUE(placeholder.enabled);

    // Typing before focus goes nowhere.
    input().TextInput("zz");
    Frame();
    EXPECT_EQ(field->text(), "");

    MouseClick(kCenter);
    ASSERT_TRUE(field->isFocused());
    input().TextInput("h\xC3\xA9");  // "hé": a two-byte character
    Frame();
    input().TextInput("llo\nwo");  // the limit is 6 characters; control characters are dropped
    Frame();
    EXPECT_EQ(field->text(), "h\xC3\xA9llow");
    EXPECT_EQ(field->textComponent->text, field->text());
    EXPECT_FALSE(placeholder.enabled);
    for (int i = 0; i < 5; ++i) {
        input().KeyDown(Key::Backspace);
        Frame();
    }
    EXPECT_EQ(field->text(), "h") << "backspace removes whole characters";
    EXPECT_EQ(changes.size(), 7u);

    // The caret sits just right of the text, inside the field.
    const Rect caret = field->caret->rectTransform()->rect();
    const Rect line = field->textComponent->drawnRect();
    EXPECT_GE(caret.x, line.xMax());
    EXPECT_LT(caret.x, line.xMax() + 10);

    input().KeyDown(Key::Enter);
    Frame();
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "h");

    // Focused again, a press elsewhere ends the edit as well.
    MouseClick(kCenter);
    ASSERT_TRUE(field->isFocused());
    Tap(1, {100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
}
