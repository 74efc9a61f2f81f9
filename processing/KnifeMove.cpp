#include "processing/KnifeMove.h"

#include "core/SoundManager.h"
#include "engine/platform/Input.h"
#include "engine/core/World.h"
#include "processing/ScrapeView.h"

void KnifeMove::Start() {
    lastMousePosition = eng::Input::mousePosition();
    oldpos = transform().position();
    transform().SetLocalPosition({kStartX, kStartY, 0});
}

void KnifeMove::Update() {
    if (!isMoving) return;
    deltaTime = eng::Time::deltaTime();
    if (deltaTime <= 0) return;
    const eng::Vec2 pointer = eng::Input::mousePosition();
    // Speed is measured between positions of one press only. A touch lands wherever the finger
    // comes down, so the jump from where the last one lifted is no stroke; nor is a pointer
    // wandering with nothing pressed. Neither may leave a held peak behind for the next stroke.
    const bool pressed = eng::Input::GetMouseButton(0) && !eng::Input::GetMouseButtonDown(0);
    if (!pressed) {
        mouseDelta = {};
        maxSpeed = mouseSpeed = 0;
        dropTimer = timeToReset;
        lastMousePosition = pointer;
        return;
    }
    mouseDelta = pointer - lastMousePosition;
    const float speed = mouseDelta.Length() / deltaTime;
    // Peak hold: a stroke stays "fast" for a moment after the pointer slows.
    if (speed <= maxSpeed) dropTimer -= deltaTime;
    if (speed > maxSpeed || dropTimer <= 0) {
        maxSpeed = speed;
        dropTimer = timeToReset;
    }
    mouseSpeed = maxSpeed;
    lastMousePosition = pointer;

    const float now = eng::Time::time();
    const eng::Vec3 pos = transform().position();
    const eng::Vec3 moved = pos - oldpos;
    if (mouseSpeed > ScrapeView::MaxSpeed && now - lastMovementSoundTime >= soundCooldown1 &&
        moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= kSwishMinMove2) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("knife_1");
        lastMovementSoundTime = now;
        oldpos = pos;
    }
}

void KnifeMove::SetIsMove(bool /*move*/) {
    // The measurement stays on for the knife's life.
    isMoving = true;
}

void KnifeMove::Destroy() {
    eng::Destroy(gameObject());
}
