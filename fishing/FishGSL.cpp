#include "fishing/FishGSL.h"

void FishGSL::Awake() {}
void FishGSL::Start() {}
void FishGSL::LateUpdate() {}
