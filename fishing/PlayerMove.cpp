/*
 * Moves the figure along x in two ways that keep out of each other's way: LateUpdate steps it
 * while a direction is held, and ClickMoveTo tweens it to a spot, with isMoving holding the steps
 * off until Arrive. Fishing stops the first and refuses the second. The trigger callbacks tell
 * MainView which zone the figure is in, and Arrive runs that view's action.
 */
#include "fishing/PlayerMove.h"

#include <algorithm>

#include "base/LocalInit.h"
#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "fishing/MainView.h"
#include "ui/ViewBase.h"

namespace {
bool Fishing() {
    GameStatus* status = GameStatus::Instance();
    return status && status->isFishing;
}

// The main screen's context action follows the zone the figure stands in.
void ShowAction(int index) {
    if (MainView* view = MainView::Instance()) view->RefreshActionUI(index);
}
// The main screen's action at the spot the figure walked to.
void RunAction() {
    if (MainView* view = MainView::Instance()) view->ClickGoFishing();
}

// Zones are told apart by the collider object's name alone, so renaming one in the scene turns its
// action off. Other colliders give 0 and are ignored by both trigger callbacks.
int ZoneIndex(const std::string& name) {
    if (name == "colliderFishing") return 1;
    if (name == "colliderScrape") return 2;
    if (name == "colliderFeed") return 3;
    return 0;
}
}  // namespace

void PlayerMove::LateUpdate() {
    deltaTime = eng::Time::deltaTime();
    if (direction == 0 || isMoving) return;
    if (Fishing()) {
        // Cleared rather than paused: the walk does not resume after the cast until MoveLeft or
        // MoveRight is called again.
        direction = 0;
        return;
    }
    pos = transform().localPosition();
    pos.x += speed * static_cast<float>(direction) * deltaTime;
    if (colliderFishing && colliderFeed) {
        const float lo = colliderFishing->transform().localPosition().x;
        const float hi = colliderFeed->transform().localPosition().x;
        // std::clamp needs its low end first, and the two spots may stand either way round:
        // fishing at 3 and feeding at -2 still give the range -2 to 3.
        pos.x = std::clamp(pos.x, std::min(lo, hi), std::max(lo, hi));
    }
    pos.z = 0;
    transform().SetLocalPosition(pos);
}

void PlayerMove::OnTriggerEnter2D(eng::Collider2D* other) {
    if (int zone = ZoneIndex(other->gameObject()->name()); zone > 0) ShowAction(zone);
}

void PlayerMove::OnTriggerExit2D(eng::Collider2D* other) {
    if (ZoneIndex(other->gameObject()->name()) > 0) ShowAction(0);
}

void PlayerMove::MoveLeft(bool down) {
    direction = down ? -1 : 0;
    PlayerAnim(direction);
}

void PlayerMove::MoveRight(bool down) {
    direction = down ? 1 : 0;
    PlayerAnim(direction);
}

void PlayerMove::PlayerAnim(int direct) {
    if (direct == 0) {
        if (spriteAnim) spriteAnim->PlayAnim("idle");
        return;
    }
    if (spriteAnim) spriteAnim->PlayAnim("walk");
    if (roleIcon) roleIcon->SetFlipX(direct < 0);
}

bool PlayerMove::IsBlockingViewOpen() const {
    return std::any_of(blockingViews.begin(), blockingViews.end(),
                       [](const eng::Ref<ViewBase>& v) { return v && v->IsOpen(); });
}

void PlayerMove::ClickMoveTo(int index) {
    const float now = eng::Time::time();
    // clickTime is the earliest time of the next accepted tap: one taken at 10.0 blocks others
    // until 10.5. A refused tap does not push it further.
    if (isMoving || Fishing() || now < clickTime || IsBlockingViewOpen()) return;
    if (customerBusy && customerBusy()) return;
    clickTime = now + kClickInterval;

    eng::GameObject* spot = index == 2   ? colliderScrape.Get()
                            : index == 1 ? colliderFishing.Get()
                                         : colliderFeed.Get();
    if (!spot) return;
    // Set before the tween starts, so that neither another tap nor LateUpdate writes the position
    // while the tween drives it.
    isMoving = true;

    const eng::Vec2 here = transform().position().xy();
    const eng::Vec2 there = spot->transform().position().xy();
    if (eng::Vec2::Distance(here, there) < kArriveDistance) {
        Arrive();
    } else {
        // The spot's local x is used directly as the figure's local target, so both must share the
        // same parent space. The clamp in LateUpdate relies on this too.
        const float targetX = spot->transform().localPosition().x;
        PlayerAnim(targetX < transform().localPosition().x ? -1 : 1);
        eng::Tweens::LocalMoveX(transform(), targetX, kWalkSeconds)
            .SetEase(eng::Ease::Linear)
            .OnComplete([this] { Arrive(); });
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("Walk");
}

void PlayerMove::Arrive() {
    PlayerAnim(0);
    // Lowered before the action runs, so whatever the action starts already finds the figure at
    // rest.
    isMoving = false;
    RunAction();
}

void PlayerMove::SetFeedIcon(std::shared_ptr<eng::Sprite> sprite, int index) {
    if (feedIcon) feedIcon->SetSprite(std::move(sprite));
    if (tFeed) tFeed->SetText(LocalInit::Get(index == 3 ? "feed" : "help"));
}

void PlayerMove::ShowFeedSign(bool show) {
    if (!feedIcon) return;
    eng::GameObject* sign = feedIcon->gameObject()->parent();
    (sign ? sign : feedIcon->gameObject())->SetActive(show);
}

void PlayerMove::SetRoleSpriteAndAnimation(eng::SpriteRenderer* sp2, SpriteAnim* anim) {
    roleIcon = sp2;
    spriteAnim = anim;
}
