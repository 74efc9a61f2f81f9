#pragma once
// The player figure on the boat: walks by the hold buttons, the keys (through FishingLogic) or a
// tap on a spot, and tells the main screen which spot zone it stands in (1 fishing, 2 scraping,
// 3 feeding, 0 none). PlayerMove::Instance() is the latest one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "fishing/SpriteAnim.h"

class ViewBase;

class PlayerMove : public eng::LatestInstance<PlayerMove> {
public:
    static constexpr float kClickInterval = 0.5f;  // game seconds between accepted taps
    static constexpr float kWalkSeconds = 0.5f;    // a tap-to-walk takes this long, any distance
    static constexpr float kArriveDistance = 0.2f;

    // Scene content.
    float speed = 5;  // world units per second
    eng::Ref<eng::GameObject> colliderFishing;
    eng::Ref<eng::GameObject> colliderScrape;
    eng::Ref<eng::GameObject> colliderFeed;
    eng::Ref<eng::SpriteRenderer> feedIcon;
    eng::Ref<eng::SpriteRenderer> roleIcon;
    eng::Ref<SpriteAnim> spriteAnim;
    eng::Ref<eng::Text> tFeed;
    // Screens that stop tap-to-walk while open (the scraping and help screens).
    std::vector<eng::Ref<ViewBase>> blockingViews;
    // True while the customer manager is busy; empty means never.
    std::function<bool()> customerBusy;

    int direction = 0;
    eng::Vec3 pos;
    float deltaTime = 0;
    bool isMoving = false;
    float clickTime = 0;

    void LateUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;

    void MoveLeft(bool down);
    void MoveRight(bool down);
    // 0: "idle"; otherwise "walk", mirrored when `direct` < 0.
    void PlayerAnim(int direct);
    // 1 fishing, 2 scraping, anything else feeding.
    void ClickMoveTo(int index);
    // Index 3: the feed sign and text; otherwise the help sign and text.
    void SetFeedIcon(std::shared_ptr<eng::Sprite> sprite, int index);
    // The sign over the feeding spot (its icon's parent), shown or hidden.
    void ShowFeedSign(bool show);
    void SetRoleSpriteAndAnimation(eng::SpriteRenderer* sp2, SpriteAnim* anim);

    // Any of the blocking screens open (also used by the thunder of the stormy area).
    bool IsBlockingViewOpen() const;

private:
    void Arrive();
};
