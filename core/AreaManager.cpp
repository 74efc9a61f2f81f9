/*
 * Leads into the sea area in play: GetGameData loads its record and passes on to GoinGame, which
 * stores the area and schedules the scene. Apart from that, save events from the bus are handed to
 * two optional callbacks. CurrentArea must be chosen before GetGameData, as both steps read it.
 */
#include "core/AreaManager.h"

#include <any>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "data/ServerAsk.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/core/World.h"

AreaManager& AreaManager::single() {
    static AreaManager instance;
    return instance;
}

std::string AreaManager::SceneName(int area) { return fmt::format("FishingBoats_{0}", area); }

void AreaManager::GetGameData(const std::string& text) {
    eng::Log::Infof("☆☆☆获取海域数据:{0}☆☆☆", CurrentArea);
    ServerAsk::single().SetOpenId("local");
    GameData::Single().LoadDataMap(text);
    GoinGame();
}

void AreaManager::GoinGame() {
    eng::Log::Infof("☆☆☆进入海域:{0}☆☆☆", CurrentArea);
    DataCenter::Instance().SetInt("AreaIndex", CurrentArea);
    // Fixed now and copied into the delayed call, so a change of CurrentArea during the delay
    // cannot load a scene other than the one stored.
    std::string scene = SceneName(CurrentArea);
    eng::DelayedCall(0.3f, [scene] { eng::SceneManager::LoadSceneAsync(scene); }, true);
}

void AreaManager::PostUnion(const std::string& json) {
    if (onPostUnion) onPostUnion(json);
}

void AreaManager::PostData(const std::string& json) {
    if (onPostData) onPostData(json);
}

void AreaManager::ListenForSaves() {
    EventManager& bus = EventManager::Single();
    // Removing first keeps a repeated call from passing on each save twice.
    bus.RemoveListener(EventKeys::union_written, this);
    bus.RemoveListener(EventKeys::map_written, this);
    bus.AddListener(EventKeys::union_written, this,
                    [this](const std::any& json) { PostUnion(std::any_cast<std::string>(json)); });
    bus.AddListener(EventKeys::map_written, this,
                    [this](const std::any& json) { PostData(std::any_cast<std::string>(json)); });
}
