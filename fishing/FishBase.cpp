#include "fishing/FishBase.h"

void FishBase::InitData() {}
void FishBase::ResetHealth() {}
void FishBase::OnHitFish(int) {}
void FishBase::OnCaptureFish() {}
void FishBase::OnDestroy() {}
int FishBase::CurrentArea() {
    return 0;
}
eng::Routine FishBase::HitFlash() {
    co_return;
}
void FishBase::AdvanceChain() {}
