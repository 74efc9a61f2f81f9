#include "fishing/FishMove.h"

void FishMove::Start() {}
void FishMove::LateUpdate() {}
void FishMove::OnHitFish(int damage) {
    FishBase::OnHitFish(damage);
}
void FishMove::OnTriggerEnter2D(eng::Collider2D*) {}
void FishMove::OnTriggerExit2D(eng::Collider2D*) {}
void FishMove::ChooseCourse() {}
void FishMove::TurnTo(float, float, float) {}
void FishMove::ApplyPose() {}
