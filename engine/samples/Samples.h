#pragma once
// The engine's sample scenes, one small scene per piece, one registration line each (see
// Samples.cpp). Run one with `build/tarnwick --scene <name>` or `build/tools/samples/samples <name>`
// (add --headless --frames N --screenshot out.png to capture).
#include "engine/core/World.h"

namespace eng::samples {

// Registers every sample as a scene named after it ("SampleSprites", "SamplePhysics", …), build
// indices from 100 in the order SampleNames gives.
void RegisterSamples(World& world);
std::vector<std::string> SampleNames();

}  // namespace eng::samples
