/*
 * Advances the angle by speed times the unscaled frame time, wrapped to within one turn.
 */
#include "scenes/Spinner.h"

#include <cmath>

#include "engine/core/World.h"

void Spinner::Update() {
    float angle = transform().localRotation() + degreesPerSecond * eng::Time::unscaledDeltaTime();
    transform().SetLocalRotation(std::fmod(angle, 360.0f));
}
