#include "fishing/FishingLogic.h"

void FishingLogic::Awake() {
    eng::LatestInstance<FishingLogic>::Awake();
}
void FishingLogic::Start() {}
void FishingLogic::LateUpdate() {}
void FishingLogic::OnDestroy() {
    eng::LatestInstance<FishingLogic>::OnDestroy();
}
void FishingLogic::StartFishing() {}
void FishingLogic::StopFishing() {}
void FishingLogic::ReelInComplete() {}
bool FishingLogic::CheckIsFishStop() {
    return false;
}
void FishingLogic::AddFish(int, int) {}
void FishingLogic::AddOtherItem(const ConfigPtr<IFishConfig>&) {}
void FishingLogic::ToLeft(bool) {}
void FishingLogic::ToRight(bool) {}
void FishingLogic::ChangeSeason(int) {}
void FishingLogic::DoShakeCamera() {}
void FishingLogic::SetLight() {}
void FishingLogic::SetSinker() {}
void FishingLogic::ArriveSinker() {}
void FishingLogic::RefreshDeepLight() {}
void FishingLogic::WalkByKeys() {}
void FishingLogic::SteerByKeys() {}
void FishingLogic::Descend() {}
void FishingLogic::AnnounceMark(int) {}
float FishingLogic::CameraSpeed() const {
    return 0;
}
void FishingLogic::SetCameraSpeed(float) {}
