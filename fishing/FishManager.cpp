#include "fishing/FishManager.h"

#include "fishing/FishBase.h"

void FishManager::Awake() {
    eng::LatestInstance<FishManager>::Awake();
}
void FishManager::InitFishs() {}
void FishManager::CheckFishs() {}
void FishManager::CheckDragonChest() {}
FishBase* FishManager::CreateFish(const ConfigPtr<IFishConfig>&) {
    return nullptr;
}
bool FishManager::IsPopulating() const {
    return false;
}
int FishManager::LiveCount() const {
    return 0;
}
eng::Routine FishManager::DoInitFishs() {
    co_return;
}
void FishManager::ShowLongdong() {}
int FishManager::Area() {
    return 0;
}
