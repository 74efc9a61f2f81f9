#pragma once
// The boot every whole-game benchmark measures from: the game as `tarnwick --headless` starts it,
// in a data folder of the benchmark's own, with the test harness's clock, seed and language.
#include <string>

namespace eng {
class World;
}

namespace BenchBoot {
// Before the first boot: the console log off, the null audio.
void Begin();
// Plain singletons outlive a world: each boot starts from them as a fresh process would.
void ResetProcessState();
// A 540×960 screen, then GameBoot::Start on `world` with `dataDir`.
bool Start(eng::World& world, const std::string& dataDir);
// After the last boot: the player data dropped, no data folder, no audio, the console log back.
void Finish();
}  // namespace BenchBoot
