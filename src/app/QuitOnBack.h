#pragma once
#include "platform/core/Component.h"

// Ends the program when the back key (Escape on a keyboard) is pressed: for scenes that are the
// whole program, such as the engine check.
class QuitOnBack : public ComponentBase<QuitOnBack> {
public:
    void Update() override;
};
