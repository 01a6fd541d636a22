#pragma once
// What the colour panel offers besides the colours: the switch of the players' marks beside the
// reset button, the name of the seat being edited, and the seats' marks on their portraits.
class Object;
class StartScreenElements;

class PlayerIdentityPanelBuilder {
public:
    static void Build(StartScreenElements& ui, Object& colorsPanel);
};
