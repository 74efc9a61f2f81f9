/*
 * Moves one customer model with tweens, and tells CustomerManager through its busy flag when the
 * player has to wait. CustomerManager fills in customerConfig, then calls OnCome or
 * AppearImmediately, feeds the model through GetFood and RefreshProgree, and ends it with OnLeave,
 * which destroys the game object. OnCome clears the flag itself on arrival, while OnLeave leaves
 * it set for the next arrival to clear. The callbacks hold a Ref and test it, since the model can
 * be gone before they run.
 */
#include "processing/Customer.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/LocalInit.h"
#include "core/SoundManager.h"
#include "engine/tween/Ease.h"
#include "engine/time/Routine.h"
#include "processing/CustomerManager.h"

namespace {

using eng::Vec3;

constexpr Vec3 kRest{0, 0, 0};

void PlaySound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Numbers on the label read as whole numbers when they are whole ("25", not "25.0").
std::string Number(float value) {
    return fmt::format("{}", value);
}

}  // namespace

bool Customer::IsHelp() const {
    return customerConfig && customerConfig->type == 2;
}

void Customer::SetBusy(bool busy) {
    if (CustomerManager* manager = CustomerManager::Instance()) manager->isBusy = busy;
}

// The label and the bar each sit on a backing (the label's capsule, the bar's frame) that
// shows and hides with them.
void Customer::ShowInfo(bool show) {
    // Falls back to the object itself when its parent is the model's root, because switching the
    // root off would hide the whole customer.
    auto backing = [this](eng::GameObject* go) {
        eng::GameObject* parent = go->parent();
        return parent && parent != gameObject() ? parent : go;
    };
    if (textName) backing(textName->gameObject())->SetActive(show);
    if (progress) backing(progress->gameObject())->SetActive(show && !IsHelp());
}

void Customer::OnCome() {
    transform().SetLocalPosition(kRest);
    SetBusy(true);
    ShowInfo(false);
    RefreshName();
    PlaySound(autoCome);
    eng::Ref<Customer> self(this);
    if (customer) {
        eng::Transform& body = customer->transform();
        const bool sky = cFrom == CustomerFrom::sky;
        // The path lists only the points after the start, so the body is put at its starting place
        // first: from the sky it goes (20, 20), (10, 6), (0, 0).
        body.SetLocalPosition(sky ? Vec3{20, 20, 0} : Vec3{7, -5, 0});
        const Vec3 through = sky ? Vec3{10, 6, 0} : Vec3{1, -0.5f, 0};
        eng::Tweens::LocalPath(body, {through, kRest}, kComeSeconds)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self] {
                if (!self) return;
                self->ShowInfo(true);
                self->SetBusy(false);
            });
    } else {
        ShowInfo(true);
        SetBusy(false);
    }
    if (rock) {
        eng::Transform& base = rock->transform();
        Vec3 p = base.localPosition();
        // Only the height changes; the rock is up after 0.6 s, before the body arrives at 1 s.
        base.SetLocalPosition({p.x, kRockDownY, p.z});
        eng::Tweens::LocalMoveY(base, 0, kRockRiseSeconds);
    }
}

void Customer::AppearImmediately() {
    SetBusy(false);
    ShowInfo(true);
    if (customer) customer->transform().SetLocalPosition(kRest);
    RefreshName();
}

void Customer::OnLeave() {
    SetBusy(true);
    ShowInfo(false);
    PlaySound(autoLeave);
    eng::Ref<Customer> self(this);
    auto gone = [self] {
        if (self) eng::Destroy(self->gameObject());
    };
    if (customer) {
        eng::Transform& body = customer->transform();
        // Stops a bite or an arrival that is still moving the body, which would pull against the
        // way out.
        eng::Tweens::Kill(&body);
        const bool sky = cFrom == CustomerFrom::sky;
        std::vector<Vec3> path = sky ? std::vector<Vec3>{{-5, 8, 0}, {-22, 15, 0}}
                                     : std::vector<Vec3>{{-1, -0.3f, 0}, {-3, -5, 0}};
        eng::Tweens::LocalPath(body, std::move(path), kLeaveSeconds)
            .SetEase(eng::Ease::InSine)
            .OnComplete(gone);
        if (!sky)
            eng::Tweens::LocalRotate(body, kLeaveWaterDegrees, kLeaveSeconds).SetEase(eng::Ease::InSine);
    } else {
        eng::DelayedCall(kLeaveSeconds, gone, false, this);
    }
    // Delay and sinking take 0.8 + 0.5 = 1.3 s, so the rock is down before the model is destroyed
    // at 1.5 s.
    if (rock)
        eng::Tweens::LocalMoveY(rock->transform(), kRockDownY, kRockSinkSeconds).SetDelay(kRockSinkDelay);
}

void Customer::GetFood() {
    if (!customer) {
        PlaySound(autoEat);
        return;
    }
    eng::Transform& body = customer->transform();
    eng::Ref<Customer> self(this);
    auto seq = eng::Tweens::Sequence();
    // Join runs the lean beside the move, so a bite is 0.1 s out, the callback, then 0.1 s back.
    seq.Append(eng::Tweens::LocalMoveX(body, kBiteX, kBiteSeconds));
    seq.Join(eng::Tweens::LocalRotate(body, kBiteDegrees, kBiteSeconds));
    seq.AppendCallback([self] {
        if (!self) return;
        PlaySound(self->autoEat);
        // An effect still showing from the last bite is left to its own timer rather than given a
        // second one.
        if (self->effect && !self->effect->activeSelf()) {
            self->effect->SetActive(true);
            eng::Ref<eng::GameObject> fx = self->effect;
            eng::DelayedCall(
                kEffectSeconds, [fx] { SetActive(fx, false); }, false, self.Get());
        }
    });
    seq.Append(eng::Tweens::LocalMoveX(body, 0, kBiteSeconds));
    seq.Join(eng::Tweens::LocalRotate(body, 0, kBiteSeconds));
}

std::string Customer::LabelFor(float value) const {
    if (!customerConfig) return {};
    const std::string name = LocalInit::Get(customerConfig->name);
    if (IsHelp()) return name;
    return fmt::format("{}:{}", name, Number(value));
}

void Customer::RefreshName() {
    if (textName && customerConfig) textName->SetText(LabelFor(static_cast<float>(customerConfig->degree)));
}

void Customer::RefreshProgree(float value) {
    if (!customerConfig) return;
    if (textName) textName->SetText(LabelFor(value));
    if (!progress) return;
    const float degree = static_cast<float>(customerConfig->degree);
    // A hunger of 30 out of 120 gives 0.25; a degree of 0 gives an empty bar instead of a division
    // by zero.
    const float ratio = degree > 0 ? std::clamp(value / degree, 0.0f, 1.0f) : 0.0f;
    progress->transform().SetLocalScale({ratio, 1, 1});
}
