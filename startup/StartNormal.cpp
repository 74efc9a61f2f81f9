/*
 * Clears SERVER_OPEN and sets the open id before the two records are loaded, then enters the area
 * at once.
 */
#include "startup/StartNormal.h"

#include "core/AreaManager.h"
#include "data/GameData.h"
#include "data/ServerAsk.h"

void StartNormal::StartLogin(StartLoading* /*start*/) {
    ServerAsk::single().SERVER_OPEN = false;
    ServerAsk::single().SetOpenId("local");
    GameData::Single().LoadDataUnion("");
    GameData::Single().LoadDataMap("");
    AreaManager::single().GoinGame();
}
