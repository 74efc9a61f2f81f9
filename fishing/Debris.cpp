#include "fishing/Debris.h"

void Debris::Start() {}
void Debris::LateUpdate() {}
void Debris::OnTriggerEnter2D(eng::Collider2D*) {}
void Debris::OnTriggerExit2D(eng::Collider2D*) {}
void Debris::ChooseCourse() {}
void Debris::ApplyPose() {}
