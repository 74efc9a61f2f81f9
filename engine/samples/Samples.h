#pragma once
// The engine's sample scenes, one registration line each (see Samples.cpp). Run one with
// `build/tools/samples/samples <name>` (add --headless --frames N --screenshot out.png to capture).
#include "engine/core/World.h"

namespace eng::samples {

// Registers every sample as a scene named after it ("SampleWidgets", …), build indices from 100.
void RegisterSamples(World& world);
std::vector<std::string> SampleNames();

}  // namespace eng::samples
