#pragma once
// The name entry of the colour panel: it shows and edits the name of the seat whose colour is
// being set, and follows the choice of another portrait.
#include "framework/CheckedComponent.h"

class GUIStartScreen;
class InputField;

class PlayerNameField : public ComponentBase<PlayerNameField, CheckedComponent> {
public:
    void Init(GUIStartScreen& gui, InputField& field);
    void Update() override;

private:
    void Show(int player);

    GUIStartScreen* gui_ = nullptr;
    InputField* field_ = nullptr;
    int player_ = -1;
};
