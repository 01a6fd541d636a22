#include "Spinner.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

void Spinner::Update() {
    const float angle = object()->localRotation() + degreesPerSecond * engine().time().deltaTime;
    object()->SetLocalRotation(std::fmod(angle, 360.f));  // keeps float precision over long runs
}
