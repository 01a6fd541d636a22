/*
 * Checks that copies made from a button or toggle template refer to their own graphics and not to
 * the template's or a sibling's. Both templates are built during Load, instantiated under the
 * canvas and then pressed with simulated fingers, after which the copies and the template are
 * compared.
 */
#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

class CloneTest : public UiFixture {};

TEST_F(CloneTest, CopiesOfATemplateDriveTheirOwnGraphics) {
    Object* buttonTemplate = nullptr;
    Object* toggleTemplate = nullptr;
    int clicks = 0;
    ColorBlock colors;
    colors.pressedColor = Color(0.25f, 0.25f, 0.25f, 1);
    // Without a fade the tint reaches the pressed colour in the frame of the press, so a single
    // Frame() is enough before the exact comparison.
    colors.fadeDuration = 0;
    Load([&](Scene& s, Object&) {
        buttonTemplate = &s.CreateTemplate("ButtonTemplate");
        UiBuilder::BuildButton(*buttonTemplate, {.rect = UiRect::Centered({0, 0}, {200, 200}), .colors = colors,
                                                 .onClick = [&clicks] { ++clicks; }});
        toggleTemplate = &s.CreateTemplate("ToggleTemplate");
        UiBuilder::BuildToggle(*toggleTemplate, {.rect = UiRect::Centered({0, 300}, {100, 100})});
    });
    Object& canvas = *scene().FindComponent<Canvas>()->object();
    Object& a = scene().Instantiate(*buttonTemplate, &canvas);
    Object& b = scene().Instantiate(*buttonTemplate, &canvas);
    // Both copies start centred and 200 wide. Moving A leaves it at -500..-300 and B at -100..100,
    // so a press at A's centre cannot land on B.
    a.GetComponent<RectTransform>()->SetAnchoredPosition({-400, 0});
    Object& t = scene().Instantiate(*toggleTemplate, &canvas);
    Frame();

    Button& ba = *a.GetComponent<Button>();
    Button& bb = *b.GetComponent<Button>();
    ASSERT_NE(ba.targetGraphic, nullptr);
    EXPECT_EQ(ba.targetGraphic->object(), &a);
    EXPECT_EQ(bb.targetGraphic->object(), &b);

    // Holding copy A tints A's image only.
    const Vector2 onA = ba.targetGraphic->rectTransform()->rect().center();
    input().FingerDown(1, onA);
    Frame();
    EXPECT_EQ(ba.targetGraphic->tint(), colors.pressedColor);
    EXPECT_EQ(bb.targetGraphic->tint(), Color::White());
    EXPECT_EQ(buttonTemplate->GetComponent<Button>()->targetGraphic->tint(), Color::White());
    input().FingerUp(1, onA);
    Frame();
    EXPECT_EQ(clicks, 1) << "listeners are copied with the button";

    Toggle& toggle = *t.GetComponent<Toggle>();
    ASSERT_NE(toggle.graphic, nullptr);
    EXPECT_TRUE(toggle.graphic->object()->IsDescendantOf(&t));
    // The tap flips the copy from on to off, which must disable the copy's mark only.
    Tap(2, toggle.targetGraphic->rectTransform()->rect().center());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled);
    EXPECT_TRUE(toggleTemplate->GetComponent<Toggle>()->graphic->enabled) << "the template's mark is untouched";
}
