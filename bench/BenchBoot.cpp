/*
 * Gives whole-game benchmarks a repeatable start: Begin runs once, ResetProcessState and Start run
 * for each new world, and Finish undoes the set-up after the last one.
 */
#include "BenchBoot.h"

#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "scenes/GameBoot.h"

void BenchBoot::Begin() {
    eng::Log::SetConsole(false);
    eng::Audio::Init(eng::Audio::Backend::Null);
}

void BenchBoot::ResetProcessState() {
    GameData::ResetForTests();
    EventManager::ResetForTests();
    DataCenter::ResetForTests();
    AreaManager::single().SetArea(0);
    eng::Input::Reset();
}

bool BenchBoot::Start(eng::World& world, const std::string& dataDir) {
    // Set before GameBoot::Start, so boot code that reads the screen size finds this one.
    eng::Screen::SetSize(540, 960);
    BootOptions boot;
    boot.dataDir = dataDir;
    // Clock, seed and language are fixed so that runs start from the same inputs.
    boot.clock = "2026-12-23T10:00:00";
    boot.seed = 1;
    boot.lang = "zh";
    return GameBoot::Start(world, boot);
}

void BenchBoot::Finish() {
    eng::Input::Reset();
    eng::Audio::Shutdown();
    GameData::ResetForTests();
    eng::Files::SetPersistentDataPath("");
    eng::Preferences::Shared().UseFolder("");
    eng::Log::SetConsole(true);
}
