#pragma once
// Named frame animations for a world sprite and/or an interface picture: the player figure's
// "idle" and "walk", the lightning bolts' play-once flash.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

struct AnimSprite {
    std::string name;
    float speed = 0.1f;  // seconds per frame
    // Play once, then hide the object (frame 0 is shown again, ready for the next showing).
    bool finishHide = false;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
};

class SpriteAnim : public eng::Component {
public:
    // Scene content.
    eng::Ref<eng::SpriteRenderer> icon;
    eng::Ref<eng::Image> iconUI;
    std::vector<AnimSprite> anims;
    std::string nowName;  // the animation to start with

    const AnimSprite* nowAnim = nullptr;  // points into `anims`
    float _speed = 0;                     // countdown to the next frame
    int index = 0;                        // next frame

    void Start() override;
    void LateUpdate() override;

    // Switches to the first animation named `name`; logs and stops animating when there is none.
    void PlayAnim(const std::string& name);

private:
    void ShowFrame(int frame);
};
